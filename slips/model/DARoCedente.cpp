#include "slips/model/DARoCedente.h"

#include "platform/SlipText.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoExcecao.h"

namespace orlavo {

namespace {

// A value that reads as an integer other than 0 is zero-padded to the
// bank's width (a longer result keeps its first characters); anything else
// is kept as written. A width of 0 keeps the number unpadded. Numbers are
// read as 64-bit integers, so that long accounts are padded like short ones.
QString AjustarNumero(const QString& valor, int largura)
{
    const std::optional<int64_t> n = TryStrToInt64(valor.trimmed());
    if (!n || *n == 0)
        return valor;
    const QString texto = QString::number(*n);
    return largura > 0 ? PadLeft(texto, largura, u'0') : texto;
}

QString Formatar(const QString& t, const char* mascara)
{
    QString r;
    qsizetype i = 0;
    for (const char* m = mascara; *m; ++m)
        r += (*m == '9') ? t.at(i++) : QChar(QLatin1Char(*m));
    return r;
}

} // namespace

void TDARoCedente::SetAgencia(const QString& valor)
{
    if (valor == fAgencia)
        return;
    fAgencia = AjustarNumero(valor, fDARoBoleto.Banco().TamanhoAgencia());
}

void TDARoCedente::SetConta(const QString& valor)
{
    if (valor == fConta)
        return;
    fConta = AjustarNumero(valor, fDARoBoleto.Banco().TamanhoConta());
}

void TDARoCedente::SetCNPJCPF(const QString& valor)
{
    if (valor == fCNPJCPF)
        return;
    const QString t = OnlyAlphaNum(valor);
    if (t.isEmpty()) {
        fCNPJCPF.clear();
        return;
    }
    const bool cpf = fTipoInscricao == pFisica || t.size() == 11;
    // A number whose leading zeros were lost is checked with them restored.
    const QString doc = cpf ? PadLeft(t.right(11), 11, u'0') : PadLeft(t.right(14), 14, u'0');
    const QString erro = cpf ? ValidarCPF(doc) : ValidarCNPJ(doc);
    if (!erro.isEmpty())
        throw EDARoBoleto(erro);
    fCNPJCPF = cpf ? Formatar(doc, "999.999.999-99") : Formatar(doc, "99.999.999/9999-99");
}

} // namespace orlavo
