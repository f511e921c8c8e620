#include "slips/webservice/JsonOrdenado.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

namespace orlavo::ws {

QString jsonString(const QString& valor)
{
    QString saida;
    saida.reserve(valor.size() + 2);
    saida += QChar('"');
    for (const QChar c : valor) {
        switch (c.unicode()) {
        case '"': saida += QStringLiteral("\\\""); break;
        case '\\': saida += QStringLiteral("\\\\"); break;
        case '\b': saida += QStringLiteral("\\b"); break;
        case '\f': saida += QStringLiteral("\\f"); break;
        case '\n': saida += QStringLiteral("\\n"); break;
        case '\r': saida += QStringLiteral("\\r"); break;
        case '\t': saida += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                saida += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
            else
                saida += c;
        }
    }
    saida += QChar('"');
    return saida;
}

JsonObjeto& JsonObjeto::texto(const QString& nome, const QString& valor)
{
    membros_.emplace_back(nome, jsonString(valor));
    return *this;
}

JsonObjeto& JsonObjeto::inteiro(const QString& nome, qint64 valor)
{
    membros_.emplace_back(nome, QString::number(valor));
    return *this;
}

JsonObjeto& JsonObjeto::booleano(const QString& nome, bool valor)
{
    membros_.emplace_back(nome, valor ? QStringLiteral("true") : QStringLiteral("false"));
    return *this;
}

JsonObjeto& JsonObjeto::objeto(const QString& nome, const JsonObjeto& valor)
{
    membros_.emplace_back(nome, valor.compacto());
    return *this;
}

JsonObjeto& JsonObjeto::array(const QString& nome, const JsonArray& valor)
{
    membros_.emplace_back(nome, valor.compacto());
    return *this;
}

QString JsonObjeto::compacto() const
{
    QString saida = QStringLiteral("{");
    bool primeiro = true;
    for (const auto& [nome, valor] : membros_) {
        if (!primeiro)
            saida += QChar(',');
        primeiro = false;
        saida += jsonString(nome) + QChar(':') + valor;
    }
    return saida + QChar('}');
}

JsonArray& JsonArray::objeto(const JsonObjeto& valor)
{
    itens_.push_back(valor.compacto());
    return *this;
}

QString JsonArray::compacto() const
{
    QString saida = QStringLiteral("[");
    for (std::size_t i = 0; i < itens_.size(); ++i) {
        if (i > 0)
            saida += QChar(',');
        saida += itens_[i];
    }
    return saida + QChar(']');
}

QString jsonCompactado(const QString& texto)
{
    QJsonParseError erro{};
    QJsonDocument::fromJson(texto.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError)
        return {};
    QString saida;
    saida.reserve(texto.size());
    bool emTexto = false;
    bool escape = false;
    for (const QChar c : texto) {
        if (emTexto) {
            saida += c;
            if (escape)
                escape = false;
            else if (c == QChar('\\'))
                escape = true;
            else if (c == QChar('"'))
                emTexto = false;
            continue;
        }
        if (c == QChar('"'))
            emTexto = true;
        if (c == QChar(' ') || c == QChar('\t') || c == QChar('\n') || c == QChar('\r'))
            continue;
        saida += c;
    }
    return saida;
}

bool lerObjetoJson(const QString& texto, QJsonObject& objeto)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    objeto = doc.object();
    return true;
}

QString jTexto(const QJsonObject& o, const QString& nome)
{
    const QJsonValue v = o.value(nome);
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (std::floor(d) == d && std::fabs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

qint64 inteiroDoTexto(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

qint64 jInteiro(const QJsonObject& o, const QString& nome)
{
    const QJsonValue v = o.value(nome);
    if (v.isDouble())
        return qint64(v.toDouble());
    if (v.isString())
        return inteiroDoTexto(v.toString());
    return 0;
}

double jNumero(const QJsonObject& o, const QString& nome)
{
    const QJsonValue v = o.value(nome);
    if (v.isDouble())
        return v.toDouble();
    if (v.isString()) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    return 0.0;
}

Currency jMoeda(const QJsonObject& o, const QString& nome)
{
    const QJsonValue v = o.value(nome);
    if (v.isString())
        return Currency::parseOr0(v.toString().trimmed().toStdString());
    if (v.isDouble()) {
        // A JSON number keeps its digits best as text with four decimals.
        return Currency::parseOr0(QString::number(v.toDouble(), 'f', 4).toStdString());
    }
    return Currency{};
}

QJsonObject jObjeto(const QJsonObject& o, const QString& nome) { return o.value(nome).toObject(); }
QJsonArray jArray(const QJsonObject& o, const QString& nome) { return o.value(nome).toArray(); }
bool jEhObjeto(const QJsonObject& o, const QString& nome) { return o.value(nome).isObject(); }
bool jEhArray(const QJsonObject& o, const QString& nome) { return o.value(nome).isArray(); }

} // namespace orlavo::ws
