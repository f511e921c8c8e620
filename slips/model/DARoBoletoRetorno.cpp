/*
 * Copies web-service replies from one tree to another, going down from the reply to its header,
 * data and title. Most values are overwritten, but the header and the title save a few fields
 * around the whole-object copy and put them back.
 */
#include "slips/model/DARoBoletoRetorno.h"

#include <memory>

namespace orlavo {

void TDARoBoletoHeader::SetAgencia(const QString& valor)
{
    if (!valor.isEmpty() && valor != fAgencia)
        fAgencia = valor;
}

void TDARoBoletoHeader::SetContaCorrente(const QString& valor)
{
    if (!valor.isEmpty() && valor != fContaCorrente)
        fContaCorrente = valor;
}

void TDARoBoletoHeader::Assign(const TDARoBoletoHeader& origem)
{
    // Saved by value because the next statement overwrites both. The setters then apply the
    // source's values unless empty: own "1234" with an empty source stays "1234".
    const QString agencia = fAgencia;
    const QString conta = fContaCorrente;
    *this = origem;
    fAgencia = agencia;
    fContaCorrente = conta;
    SetAgencia(origem.Agencia());
    SetContaCorrente(origem.ContaCorrente());
}

void TDARoBoletoTituloRet::Assign(const TDARoBoletoTituloRet& origem)
{
    // These must be copies, not references, or they would show the source's values after the
    // assignment.
    const Currency tarifa = ValorTarifa();
    const Currency abatimento = valorAbatimentoTituloCobranca();
    const QString cartorio = CodigoOcorrenciaCartorio();
    const TDARoResponEmissao respon = ResponsavelPelaEmissao();
    *this = origem; // lists copied line by line, payer and guarantor assigned
    SetValorTarifa(tarifa);
    SetvalorAbatimentoTituloCobranca(abatimento);
    SetCodigoOcorrenciaCartorio(cartorio);
    SetResponsavelPelaEmissao(respon);
}

void TDARoBoletoDadosRet::Assign(const TDARoBoletoDadosRet& origem)
{
    SetExcecao(origem.Excecao());
    fControleNegocial.Assign(origem.ControleNegocial());
    fComprovante.Assign(origem.Comprovante());
    fIDBoleto.Assign(origem.IDBoleto());
    fTituloRet.Assign(origem.TituloRet());
}

TDARoBoletoRejeicao& TDARoBoletoRetornoWS::CriarRejeicaoLista()
{
    // The list takes ownership, and the index from Add leads back to the new entry.
    const int i = fListaRejeicao.Add(std::make_unique<TDARoBoletoRejeicao>());
    return fListaRejeicao.GetObject(i);
}

void TDARoBoletoRetornoWS::Assign(const TDARoBoletoRetornoWS& origem)
{
    // Without this exit, a self-assignment would append the list's own rejections again.
    if (&origem == this)
        return;
    SetCodRetorno(origem.CodRetorno());
    SetOriRetorno(origem.OriRetorno());
    SetMsgRetorno(origem.MsgRetorno());
    SetHTTPResultCode(origem.HTTPResultCode());
    SetJSON(origem.JSON());
    SetindicadorContinuidade(origem.indicadorContinuidade());
    SetproximoIndice(origem.proximoIndice());
    fHeader.Assign(origem.Header());
    fDadosRet.Assign(origem.DadosRet());
    const int n = origem.ListaRejeicao().Count(); // fixed first: self-assign is excluded above
    for (int i = 0; i < n; ++i)
        CriarRejeicaoLista().Assign(origem.ListaRejeicao().GetObject(i));
}

} // namespace orlavo
