#include "slips/model/DARoCnabGenerico.h"

namespace orlavo {

void LerValoresSegmentoU(const LinhaRetorno& u, TDARoTitulo& titulo, TDARoValorPagoSegmentoU pago)
{
    titulo.SetValorMoraJuros(u.valor(18, 32));
    titulo.SetValorDesconto(u.valor(33, 47));
    titulo.SetValorAbatimento(u.valor(48, 62));
    titulo.SetValorIOF(u.valor(63, 77));
    if (pago == TDARoValorPagoSegmentoU::PagoERecebido) {
        titulo.SetValorPago(u.valor(78, 92));
        titulo.SetValorRecebido(u.valor(93, 107));
    } else {
        titulo.SetValorRecebido(u.valor(78, 92));
    }
    titulo.SetValorOutrasDespesas(u.valor(108, 122));
    titulo.SetValorOutrosCreditos(u.valor(123, 137));
}

void LerDatasSegmentoU(const LinhaRetorno& u, TDARoTitulo& titulo, TDARoDatasSegmentoU datas)
{
    const QString formato = QStringLiteral("DDMMYYYY");
    const bool sempre = datas == TDARoDatasSegmentoU::Sempre;
    if (sempre || u.texto(138, 145) != u"00000000")
        titulo.SetDataOcorrencia(u.data(138, 145, formato));
    if (sempre || u.texto(146, 153) != u"00000000")
        titulo.SetDataCredito(u.data(146, 153, formato));
}

} // namespace orlavo
