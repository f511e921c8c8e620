/*
 * Turns the address rows into CSV text and saves it. MapaEnderecos walks the dataset from its
 * first row, passes each joined field through CampoMapa and encodes the finished text once;
 * GravarMapaEnderecos puts those bytes on disk.
 */
#include "closing/MapaEnderecos.h"

#include "db/Dataset.h"
#include "platform/Cp1252.h"

#include <QSaveFile>

namespace orlavo::closing {

QString CampoMapa(const QString& texto)
{
    const bool aspas = texto.contains(QLatin1Char(',')) || texto.contains(QLatin1Char('"'))
        || texto.contains(QLatin1Char('\r')) || texto.contains(QLatin1Char('\n'));
    if (!aspas) return texto;
    // Quotes are doubled before the outer pair is added: Rua "A", 5 becomes "Rua ""A"", 5".
    QString t = texto;
    t.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QByteArray MapaEnderecos(db::Dataset& e)
{
    const auto campo = [&e](const char* nome) { return e.FieldByName(QString::fromLatin1(nome)).AsString(); };
    QString texto = QStringLiteral("Cliente,endereço,bairro,cidade,cep,UF\r\n");
    for (e.First(); !e.Eof(); e.Next()) {
        const QStringList campos = {
            campo("CodCliente") + QLatin1Char('-') + campo("Nome"),
            campo("Endereco") + QLatin1Char(' ') + campo("Numero"),
            campo("Bairro"), campo("Cidade"), campo("CEP"), campo("UF"),
        };
        QStringList saida;
        for (const QString& c : campos) saida << CampoMapa(c);
        texto += saida.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return ToCp1252(texto);
}

bool GravarMapaEnderecos(db::Dataset& enderecos, const QString& arquivo)
{
    // QSaveFile writes to a temporary file, and commit returns false after a failed write, leaving
    // the earlier file in place.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(MapaEnderecos(enderecos));
    return f.commit();
}

} // namespace orlavo::closing
