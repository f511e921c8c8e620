#pragma once
// A JSON writer that keeps members in the order they are added (Qt's JSON
// objects sort their keys, but bank requests are written in a fixed order),
// and typed readers over parsed replies in which absent members give empty
// texts or 0.
#include "platform/Currency.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace orlavo::ws {

class JsonArray;

// A member that must hold a number holds something else.
struct ErroNumeroJson : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One JSON object under construction; members serialise in insertion order.
class JsonObjeto {
public:
    JsonObjeto& texto(const QString& nome, const QString& valor);
    JsonObjeto& inteiro(const QString& nome, qint64 valor);
    JsonObjeto& booleano(const QString& nome, bool valor);
    JsonObjeto& objeto(const QString& nome, const JsonObjeto& valor);
    JsonObjeto& array(const QString& nome, const JsonArray& valor);

    bool vazio() const { return membros_.empty(); }
    // Compact text: no insignificant blanks, standard string escaping.
    QString compacto() const;

private:
    std::vector<std::pair<QString, QString>> membros_; // name, serialised value
};

class JsonArray {
public:
    JsonArray& objeto(const JsonObjeto& valor);
    bool vazio() const { return itens_.empty(); }
    QString compacto() const;

private:
    std::vector<QString> itens_;
};

// A JSON string literal with its quotes.
QString jsonString(const QString& valor);

// The text with every blank outside strings removed, members kept in the
// order received; empty when the text is no JSON.
QString jsonCompactado(const QString& texto);

// Parses an object; false when the text is no JSON object.
bool lerObjetoJson(const QString& texto, QJsonObject& objeto);

// Typed member access; absent members give empty texts or 0.
QString jTexto(const QJsonObject& o, const QString& nome);
qint64 jInteiro(const QJsonObject& o, const QString& nome);
double jNumero(const QJsonObject& o, const QString& nome);
// An amount member: a JSON number, or a string holding one as programs write
// it ("1234.56": an optional '-', digits, a '.' and the decimals); a string
// in any other form raises ErroNumeroJson. An absent, null or empty member is 0.
Currency jMoeda(const QJsonObject& o, const QString& nome);
QJsonObject jObjeto(const QJsonObject& o, const QString& nome);
QJsonArray jArray(const QJsonObject& o, const QString& nome);
bool jEhObjeto(const QJsonObject& o, const QString& nome);
bool jEhArray(const QJsonObject& o, const QString& nome);
// A text read as an integer as the bank code readers do (0 when it is none).
qint64 inteiroDoTexto(const QString& texto);
// A JSON number as a 64-bit integer (the fraction dropped); nullopt when it
// lies outside the 64-bit range, which a plain cast would not survive.
std::optional<qint64> inteiroDoNumero(double valor);
// Whether a reply's page `pagina` of `totalPaginas` has more pages after it,
// with pages numbered from `primeira` (0 or 1), and the next page number as
// an index; no arithmetic on the reply's numbers can overflow.
struct ProximaPagina {
    bool continua = false;
    int indice = 0;
};
ProximaPagina proximaPagina(qint64 totalPaginas, qint64 pagina, int primeira);

} // namespace orlavo::ws
