// Modulo-10 digit, message record and invoice records shared by several
// CNAB 400 layouts.
#include "slips/banks/DARoCnab400Anexos.h"

#include "platform/SlipText.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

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

QString RegistroMensagens20(const TDARoTitulo& titulo, int numeroRegistro)
{
    const QStringList& mensagem = titulo.Mensagem();
    if (mensagem.isEmpty())
        return {};
    Registro r(400);
    r.campo(1, 2, QStringLiteral("20"));
    int de = 3;
    for (int i = 0; i < 4 && i < mensagem.size(); ++i, de += 69)
        r.alfa(de, de + 68, mensagem.at(i));
    r.brancos(de, 394).num(395, 400, int64_t(numeroRegistro), QStringLiteral("Sequência do registro"));
    return r.fechar();
}

void GerarRegistrosNFe(const TDARoTitulo& titulo, QStringList& remessa)
{
    const TDARoListadeNFes& notas = titulo.ListaDadosNFe();
    for (int i = 0; i < notas.Count(); ++i) {
        const TDARoDadosNFe& nf = notas.GetObject(i);
        Registro r(400);
        r.campo(1, 1, QStringLiteral("4"))
            .alfa(2, 16, nf.NumNFe())
            .valor(17, 29, nf.ValorNFe(), QStringLiteral("Valor da nota fiscal"))
            .data(30, 37, nf.EmissaoNFe(), QStringLiteral("ddmmyyyy"))
            .codigo(38, 81, nf.ChaveNFe())
            .brancos(82, 394)
            .num(395, 400, int64_t(remessa.size()) + 1, QStringLiteral("Sequência do registro"));
        remessa.append(r.fechar());
    }
}

} // namespace orlavo
