/*
 * Builds JSON text member by member and reads values back out of parsed JSON. The writers store
 * each value already serialised, so nesting an object or array copies its text at that moment, and
 * compacto() only joins the pieces with commas. Reading starts with lerObjetoJson, whose object is
 * then passed to the typed readers; the numeric ones also accept a number sent as a string, and a
 * missing member falls back to an empty value or zero. Only jMoeda throws, on a string or number
 * it cannot turn into an amount.
 */
#include "slips/webservice/JsonOrdenado.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <limits>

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
    // Names are not compared with earlier ones: a name added twice is written twice.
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

// The child is serialised here, so members added to `valor` afterwards do not reach this object;
// fill it before passing it in.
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
    // The parse only decides whether the text is JSON; its result is dropped because a QJsonObject
    // would sort the members. Copying from the received text also keeps each number as it was
    // spelled, such as 1.50.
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
            // An escaped character does not close the string: in "a\" b" the backslash sets
            // `escape`, the quote after it only clears the flag, and the blank is kept because the
            // string is still open.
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
    // Valid JSON whose root is an array fails too, and on failure `objeto` keeps what it held.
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
        // Whole numbers below this limit are exact in a double and are printed in full; 'g' with
        // 15 digits would turn 1000000000000000 into 1e+15. A fraction takes the other path, so
        // 12.50 comes back as 12.5.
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
    // The whole trimmed text must be an integer within 64 bits: " 42 " gives 42, while "12.5" and
    // an empty text give 0.
    return ok ? n : 0;
}

std::optional<qint64> inteiroDoNumero(double valor)
{
    // 2^63 is exact as a double; every double in [-2^63, 2^63) truncates to
    // a 64-bit integer.
    constexpr double kLimite = 9223372036854775808.0;
    if (!(valor >= -kLimite && valor < kLimite))   // NaN fails too
        return std::nullopt;
    return qint64(valor);
}

// Pages counted from 0 end one number earlier: with 3 pages, page 1 leaves 3 - 1 - 1 = 1, so the
// next index is 2, and page 2 leaves 0 and stops. Counted from 1, page 2 still leaves 1 and the
// next is 3. `indice` means something only when `continua` is true.
ProximaPagina proximaPagina(qint64 totalPaginas, qint64 pagina, int primeira)
{
    // total - (primeira == 0 ? 1 : 0) - pagina > 0, computed in 128 bits.
    const __int128 restantes = __int128(totalPaginas) - (primeira == 0 ? 1 : 0) - __int128(pagina);
    ProximaPagina p;
    // The next page is kept as an int index; a page beyond that range ends
    // the listing instead of wrapping.
    if (restantes > 0 && pagina >= qint64(std::numeric_limits<int>::min()) - 1 &&
        pagina < std::numeric_limits<int>::max()) {
        p.continua = true;
        p.indice = int(pagina + 1);
    }
    return p;
}

qint64 jInteiro(const QJsonObject& o, const QString& nome)
{
    const QJsonValue v = o.value(nome);
    if (v.isDouble()) {
        // An integer the parser kept as such keeps all its 64 bits; any
        // other number is truncated when it fits and 0 when it does not.
        if (v.toVariant().typeId() == QMetaType::LongLong)
            return v.toInteger();
        return inteiroDoNumero(v.toDouble()).value_or(0);
    }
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
        // A string that is no number gives 0.0, just as an absent member does, so the caller
        // cannot tell the two apart.
        return ok ? d : 0.0;
    }
    return 0.0;
}

Currency jMoeda(const QJsonObject& o, const QString& nome)
{
    const QJsonValue v = o.value(nome);
    if (v.isString()) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty()) return Currency{};   // sent empty: no amount, as when absent
        if (const auto c = Currency::parsePlain(t.toStdString())) return *c;
        throw ErroNumeroJson(QStringLiteral("o membro %1 contém \"%2\", que não é um número").arg(nome, t).toStdString());
    }
    if (v.isDouble()) {
        // A JSON number keeps its digits best as text with four decimals
        // (beyond the amounts' range it is no amount either).
        if (const auto c = Currency::parsePlain(QString::number(v.toDouble(), 'f', 4).toStdString())) return *c;
        throw ErroNumeroJson(QStringLiteral("o membro %1 está fora da faixa dos valores").arg(nome).toStdString());
    }
    // Reached by an absent or null member, and also by a boolean, object or array, which count as
    // no amount instead of raising.
    return Currency{};
}

// A member that is absent or of another type yields an empty object or array, so nested reads can
// be chained without checks; jEhObjeto and jEhArray tell an empty value that was sent from a
// missing one.
QJsonObject jObjeto(const QJsonObject& o, const QString& nome) { return o.value(nome).toObject(); }
QJsonArray jArray(const QJsonObject& o, const QString& nome) { return o.value(nome).toArray(); }
bool jEhObjeto(const QJsonObject& o, const QString& nome) { return o.value(nome).isObject(); }
bool jEhArray(const QJsonObject& o, const QString& nome) { return o.value(nome).isArray(); }

} // namespace orlavo::ws
