#pragma once
// The bank selector: the sub-component Banco of the slip component. It holds
// exactly one bank strategy, chosen by TipoCobranca; its properties read the
// strategy's bank data and its operations forward to the strategy. Changing
// TipoCobranca replaces the strategy, so values written into the old one
// (layout versions, widths, density, decimal places) are lost.
#include "platform/Currency.h"
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace orlavo {

class TDARoBoleto;
class TDARoTitulo;

class TDARoBanco {
public:
    // Starts with a plain base strategy (bank 0, "Não definido").
    explicit TDARoBanco(TDARoBoleto& AOwner);
    ~TDARoBanco();
    TDARoBanco(const TDARoBanco&) = delete;
    TDARoBanco& operator=(const TDARoBanco&) = delete;

    TDARoBoleto& DARoBoleto() const { return fDARoBoleto; }
    TDARoBancoClass& BancoClass() const { return *fBancoClass; }

    // Bank number, digit, name and correspondent always come from the
    // strategy; their writes are ignored (change TipoCobranca instead).
    int Numero() const { return fBancoClass->Numero(); }
    void SetNumero(int) {}
    int Digito() const { return fBancoClass->Digito(); }
    void SetDigito(int) {}
    QString Nome() const { return fBancoClass->Nome(); }
    void SetNome(const QString&) {}
    int NumeroCorrespondente() const { return fBancoClass->NumeroCorrespondente(); }
    void SetNumeroCorrespondente(int) {}

    TDARoTipoCobranca TipoCobranca() const { return fTipoCobranca; }
    // Replaces the strategy by the new collection type's (nothing happens for
    // the current value) and fires the component's OnQuandoAlterarBanco.
    void SetTipoCobranca(TDARoTipoCobranca valor);

    int TamanhoMaximoNossoNum() const { return fBancoClass->TamanhoMaximoNossoNum(); }
    void SetTamanhoMaximoNossoNum(int v) { fBancoClass->SetTamanhoMaximoNossoNum(v); }
    QStringList& OrientacoesBanco() { return fBancoClass->OrientacoesBanco(); }
    void SetOrientacoesBanco(const QStringList& v) { fBancoClass->OrientacoesBanco() = v; }
    int LayoutVersaoArquivo() const { return fBancoClass->LayoutVersaoArquivo(); }
    void SetLayoutVersaoArquivo(int v) { fBancoClass->SetLayoutVersaoArquivo(v); }
    int LayoutVersaoLote() const { return fBancoClass->LayoutVersaoLote(); }
    void SetLayoutVersaoLote(int v) { fBancoClass->SetLayoutVersaoLote(v); }
    int CasasDecimaisMoraJuros() const { return fBancoClass->CasasDecimaisMoraJuros(); }
    void SetCasasDecimaisMoraJuros(int v) { fBancoClass->SetCasasDecimaisMoraJuros(v); }
    QString DensidadeGravacao() const { return fBancoClass->DensidadeGravacao(); }
    void SetDensidadeGravacao(const QString& v) { fBancoClass->SetDensidadeGravacao(v); }

    // Payment place: the bank's default is stored on first read; a text the
    // user set survives a change of bank.
    QString LocalPagamento();
    // The same text, held here: the titles without a payment place of their
    // own read it.
    const QString& LocalPagamentoDosTitulos();
    void SetLocalPagamento(const QString& valor);

    const QString& CIP() const { return fCIP; }
    void SetCIP(const QString& v) { fCIP = v; }

    int TamanhoAgencia() const { return fBancoClass->TamanhoAgencia(); }
    int TamanhoConta() const { return fBancoClass->TamanhoConta(); }
    int TamanhoCarteira() const { return fBancoClass->TamanhoCarteira(); }
    QString CodigosMoraAceitos() const { return fBancoClass->CodigosMoraAceitos(); }
    QString CodigosGeracaoAceitos() const { return fBancoClass->CodigosGeracaoAceitos(); }
    int TamanhoNumeroDocumento() const { return fBancoClass->TamanhoNumeroDocumento(); }

    // ---- Forwarding to the strategy ----
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia t) { return fBancoClass->TipoOcorrenciaToDescricao(t); }
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int c) { return fBancoClass->CodOcorrenciaToTipo(c); }
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia t) { return fBancoClass->TipoOcorrenciaToCod(t); }
    QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia t, int c)
    {
        return fBancoClass->CodMotivoRejeicaoToDescricao(t, c);
    }
    QString CompOcorrenciaOutrosDadosToDescricao(TDARoComplementoOcorrenciaOutrosDados c)
    {
        return fBancoClass->CompOcorrenciaOutrosDadosToDescricao(c);
    }
    QString CompOcorrenciaOutrosDadosToCodigo(TDARoComplementoOcorrenciaOutrosDados c)
    {
        return fBancoClass->CompOcorrenciaOutrosDadosToCodigo(c);
    }
    TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int c) { return fBancoClass->CodOcorrenciaToTipoRemessa(c); }
    QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia t) { return fBancoClass->TipoOcorrenciaToCodRemessa(t); }
    QString CalcularDigitoVerificador(TDARoTitulo& t) { return fBancoClass->CalcularDigitoVerificador(t); }
    int CalcularTamMaximoNossoNumero(const QString& carteira, const QString& nossoNumero = QString(),
                                     const QString& convenio = QString())
    {
        return fBancoClass->CalcularTamMaximoNossoNumero(carteira, nossoNumero, convenio);
    }
    QString MontarCampoCarteira(TDARoTitulo& t) { return fBancoClass->MontarCampoCarteira(t); }
    QString MontarCampoCodigoCedente(TDARoTitulo& t) { return fBancoClass->MontarCampoCodigoCedente(t); }
    QString MontarCampoNossoNumero(TDARoTitulo& t) { return fBancoClass->MontarCampoNossoNumero(t); }
    QString MontarCodigoBarras(TDARoTitulo& t) { return fBancoClass->MontarCodigoBarras(t); }
    QString MontarLinhaDigitavel(const QString& codigoBarras, TDARoTitulo* t)
    {
        return fBancoClass->MontarLinhaDigitavel(codigoBarras, t);
    }
    void GerarRegistroHeader400(int numeroRemessa, QStringList& remessa)
    {
        fBancoClass->GerarRegistroHeader400(numeroRemessa, remessa);
    }
    QString GerarRegistroHeader240(int numeroRemessa) { return fBancoClass->GerarRegistroHeader240(numeroRemessa); }
    void GerarRegistroTransacao400(TDARoTitulo& t, QStringList& remessa)
    {
        fBancoClass->GerarRegistroTransacao400(t, remessa);
    }
    QString GerarRegistroTransacao240(TDARoTitulo& t) { return fBancoClass->GerarRegistroTransacao240(t); }
    void GerarRegistroTrailler400(QStringList& remessa) { fBancoClass->GerarRegistroTrailler400(remessa); }
    QString GerarRegistroTrailler240(QStringList& remessa) { return fBancoClass->GerarRegistroTrailler240(remessa); }
    void LerRetorno400(const TDARoLinhasRetorno& retorno) { fBancoClass->LerRetorno400(retorno); }
    void LerRetorno240(const TDARoLinhasRetorno& retorno) { fBancoClass->LerRetorno240(retorno); }
    QString CalcularNomeArquivoRemessa() { return fBancoClass->CalcularNomeArquivoRemessa(); }
    bool ValidarDadosRetorno(const QString& agencia, const QString& conta, bool validaCodCedente = false,
                             const QString& cnpjCpf = QString())
    {
        return fBancoClass->ValidarDadosRetorno(agencia, conta, validaCodCedente, cnpjCpf);
    }

    // The 47-digit typeable line of a 44-digit barcode, digits only.
    QString ConverterCodigoBarrasITF25ParaLinhaDigitavel(const QString& ACodigoBarras);

private:
    TDARoBoleto& fDARoBoleto;
    TDARoTipoCobranca fTipoCobranca = cobNenhum;
    std::unique_ptr<TDARoBancoClass> fBancoClass;
    QString fLocalPagamento;
    QString fCIP;
};

} // namespace orlavo
