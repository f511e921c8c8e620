// Modulo-10 digit, message record and invoice records shared by several
// CNAB 400 layouts.
#include "slips/banks/DARoCnab400Anexos.h"

#include "platform/SlipText.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

// For "567" the products from the right are 14, 6 and 10, counted as 5, 6 and 1; the sum 12 leaves
// 2, so the digit is "8". An empty text gives "0". Only digits may come in, since digitValue()
// yields -1 for other characters.
QString DigitoModulo10(const QString& digitos)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int produto = digitos.at(i).digitValue() * peso;
        soma += produto > 9 ? produto / 10 + produto % 10 : produto;
        peso = peso == 2 ? 1 : 2;
    }
    const int resto = soma % 10;
    return QString::number(resto == 0 ? 0 : 10 - resto);
}

QString RegistroMensagens20(const QStringList& linhas, int numeroRegistro)
{
    if (linhas.isEmpty())
        return {};
    Registro r(400);
    r.campo(1, 2, QStringLiteral("20"));
    int de = 3;
    for (const QString& linha : linhas) {
        // Inclusive range of 69 positions. Five lines fit, the fifth ending at 347; a sixth would
        // run past position 400.
        r.alfa(de, de + 68, linha);
        de += 69;
    }
    r.brancos(de, 394).num(395, 400, int64_t(numeroRegistro), QStringLiteral("Sequência do registro"));
    return r.fechar();
}

void GerarRegistrosNFe(const TDARoTitulo& titulo, QStringList& remessa, int porRegistro, const QString& enchimento)
{
    const TDARoListadeNFes& notas = titulo.ListaDadosNFe();
    for (int i = 0; i < notas.Count(); i += porRegistro) {
        Registro r(400);
        r.campo(1, 1, QStringLiteral("4"));
        int de = 2;
        for (int j = i; j < i + porRegistro; ++j, de += 80) {
            if (j >= notas.Count()) {
                if (!enchimento.isEmpty())
                    r.campo(de, de + 79, enchimento);
                else
                    r.brancos(de, de + 79);
                // The loop still advances `de` by 80 here, so the closing blanks start after the
                // last slot, filled or not.
                continue;
            }
            const TDARoDadosNFe& nf = notas.GetObject(j);
            r.alfa(de, de + 14, nf.NumNFe())
                .valor(de + 15, de + 27, nf.ValorNFe(), QStringLiteral("Valor da nota fiscal"))
                .data(de + 28, de + 35, nf.EmissaoNFe(), QStringLiteral("ddmmyyyy"))
                .codigo(de + 36, de + 79, nf.ChaveNFe());
        }
        // The size is read before the append, so consecutive records get consecutive numbers.
        r.brancos(de, 394).num(395, 400, int64_t(remessa.size()) + 1, QStringLiteral("Sequência do registro"));
        remessa.append(r.fechar());
    }
}

} // namespace orlavo
