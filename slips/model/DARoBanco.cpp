#include "slips/model/DARoBanco.h"

#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"

namespace orlavo {

TDARoBanco::TDARoBanco(TDARoBoleto& AOwner)
    : fDARoBoleto(AOwner), fBancoClass(std::make_unique<TDARoBancoClass>(*this))
{
}

TDARoBanco::~TDARoBanco() = default;

void TDARoBanco::SetTipoCobranca(TDARoTipoCobranca valor)
{
    if (valor == fTipoCobranca)
        return;
    // The titles made so far keep the payment place they read.
    fDARoBoleto.FixarLocalPagamentoDosTitulos();
    // A payment place that is only the old bank's default follows the new bank.
    if (fLocalPagamento == fBancoClass->GetLocalPagamento())
        fLocalPagamento.clear();
    // The new strategy is built before the old one goes, so a failing factory
    // leaves the selector as it was.
    auto nova = CriarBancoClass(valor, *this);
    fBancoClass = std::move(nova);
    fTipoCobranca = valor;
    if (fDARoBoleto.OnQuandoAlterarBanco)
        fDARoBoleto.OnQuandoAlterarBanco(*this);
}

QString TDARoBanco::LocalPagamento() { return LocalPagamentoDosTitulos(); }

const QString& TDARoBanco::LocalPagamentoDosTitulos()
{
    if (fLocalPagamento.isEmpty())
        fLocalPagamento = fBancoClass->GetLocalPagamento();
    return fLocalPagamento;
}

void TDARoBanco::SetLocalPagamento(const QString& valor)
{
    fDARoBoleto.FixarLocalPagamentoDosTitulos();
    // Trailing blanks and control characters removed.
    qsizetype fim = valor.size();
    while (fim > 0 && valor.at(fim - 1).unicode() <= 32)
        --fim;
    fLocalPagamento = valor.left(fim);
}

QString TDARoBanco::ConverterCodigoBarrasITF25ParaLinhaDigitavel(const QString& ACodigoBarras)
{
    QString linha = fBancoClass->MontarLinhaDigitavel(ACodigoBarras, nullptr);
    QString digitos;
    for (QChar c : linha)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    return digitos;
}

} // namespace orlavo
