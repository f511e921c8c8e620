#pragma once
// Base of every bank strategy. A strategy knows one bank's numbers, field
// widths and layout versions, computes its check digits, barcode and typeable
// line, writes its CNAB 400 and CNAB 240 remittance records and reads its
// return files. The bank selector (TDARoBanco) owns exactly one strategy; the
// slip component, the titles and the return reader reach the bank only through
// the virtual operations below, declared in slot order. A bank class overrides
// what its layout changes and inherits the rest.
//
// The base definitions live in three files: DARoBancoClass.cpp (field codes,
// positions, checks, code tables, barcode), DARoBancoClass400.cpp (generic CNAB
// 400 records and reader) and DARoBancoClass240.cpp (generic CNAB 240 records
// and reader).
#include "platform/Currency.h"
#include "platform/DateDays.h"
#include "slips/model/DARoEnumeracoes.h"
#include "slips/model/DARoLinhasRetorno.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace orlavo {

class TDARoBanco;
class TDARoBoleto;
class TDARoCedente;
class TDARoTitulo;
class TDARoCalcDigito;
class TDARoSaidaRemessa;

class TDARoBancoClass {
public:
    explicit TDARoBancoClass(TDARoBanco& AOwner);
    virtual ~TDARoBancoClass();
    TDARoBancoClass(const TDARoBancoClass&) = delete;
    TDARoBancoClass& operator=(const TDARoBancoClass&) = delete;

    // ---- Bank data (read-only for callers; bank constructors set the fp fields) ----
    int Digito() const { return fpDigito; }
    const QString& Nome() const { return fpNome; }
    int Numero() const { return fpNumero; }
    TDARoCalcDigito& Modulo() const { return *fpModulo; }
    int TamanhoAgencia() const { return fpTamanhoAgencia; }
    int TamanhoCarteira() const { return fpTamanhoCarteira; }
    int TamanhoConta() const { return fpTamanhoConta; }
    TDARoBanco& DARoBanco() const { return fpAOwner; }
    int TamanhoMaximoNossoNum() const { return fpTamanhoMaximoNossoNum; }
    int TamanhoNumeroDocumento() const { return fpTamanhoNumeroDocumento; }
    QStringList& OrientacoesBanco() { return fpOrientacoesBanco; }
    const QStringList& OrientacoesBanco() const { return fpOrientacoesBanco; }
    const QString& CodigosMoraAceitos() const { return fpCodigosMoraAceitos; }
    const QString& CodigosGeracaoAceitos() const { return fpCodigosGeracaoAceitos; }
    int NumeroCorrespondente() const { return fpNumeroCorrespondente; }
    int LayoutVersaoArquivo() const { return fpLayoutVersaoArquivo; }
    int LayoutVersaoLote() const { return fpLayoutVersaoLote; }
    int CasasDecimaisMoraJuros() const { return fpCasasDecimaisMoraJuros; }
    int ModuloMultiplicadorInicial() const { return fpModuloMultiplicadorInicial; }
    int ModuloMultiplicadorFinal() const { return fpModuloMultiplicadorFinal; }
    int ModuloMultiplicadorAtual() const { return fpModuloMultiplicadorAtual; }
    const QString& CodParametroMovimento() const { return fpCodParametroMovimento; }
    const QString& DensidadeGravacao() const { return fpDensidadeGravacao; }
    QString LocalPagamento() { return GetLocalPagamento(); }

    // Values the selector writes through its own properties.
    void SetTamanhoMaximoNossoNum(int v) { fpTamanhoMaximoNossoNum = v; }
    void SetLayoutVersaoArquivo(int v) { fpLayoutVersaoArquivo = v; }
    void SetLayoutVersaoLote(int v) { fpLayoutVersaoLote = v; }
    void SetCasasDecimaisMoraJuros(int v) { fpCasasDecimaisMoraJuros = v; }
    void SetDensidadeGravacao(const QString& v) { fpDensidadeGravacao = v; }

    // Working state of one CNAB 240 remittance: detail writers add to these, the
    // generic 240 trailer writes them and resets all three to 0.
    int QtdRegsLote() const { return fpQtdRegsLote; }
    void SetQtdRegsLote(int v) { fpQtdRegsLote = v; }
    int QtdRegsCobranca() const { return fpQtdRegsCobranca; }
    void SetQtdRegsCobranca(int v) { fpQtdRegsCobranca = v; }
    Currency VlrRegsCobranca() const { return fpVlrRegsCobranca; }
    void SetVlrRegsCobranca(Currency v) { fpVlrRegsCobranca = v; }

    // The slip component, its assignor (reached through the selector).
    TDARoBoleto& DARoBoleto() const;
    TDARoCedente& Cedente() const;

    // ---- The 86 virtual operations, in slot order ----
    virtual QString GetLocalPagamento();                                            // 1
    virtual QString CalcularDigitoCodigoBarras(const QString& CodigoBarras);         // 2
    virtual QString CalcularFatorVencimento(DateDays DataVencimento);               // 3
    virtual QString DefineValorMoraJuros(int Tamanho, TDARoTitulo& ATitulo);         // 4
    virtual QString DefineCarteiraNossoNumero(TDARoTitulo& ATitulo);                 // 5
    // The same text written into `texto`, whose buffer a bank may reuse: the
    // check digit of every title of a remittance is computed from it.
    virtual void MontarCarteiraNossoNumero(TDARoTitulo& ATitulo, QString& texto);
    virtual QString DefineDigitoFinal();                                             // 6
    virtual QString DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo);              // 7
    virtual void DefineNossoNumeroRemessa(QString& ANossoNumero, QString& ADigito,
                                          TDARoTitulo& ATitulo);                     // 8
    virtual QString MontaInstrucoesCNAB400(TDARoTitulo& ATitulo, int nRegistro);     // 9
    virtual QString DefineEspecieDoc(TDARoTitulo& ATitulo);                          // 10
    virtual QString DefineTipoSacado(TDARoTitulo& ATitulo);                          // 11
    virtual QString DefineTipoSacadoAvalista(TDARoTitulo& ATitulo);                  // 12
    virtual QString DefineCarteiraEnvio(TDARoTitulo& ATitulo);                       // 13
    virtual QString DefineInstrucoesRemessa(TDARoTitulo& ATitulo);                   // 14
    virtual QString DefineCaracTitulo(TDARoTitulo& ATitulo);                         // 15
    virtual QString DefineCodigoNegativacao(TDARoTitulo& ATitulo);                   // 16
    virtual QString DefineTipoDiasProtesto(TDARoTitulo& ATitulo);                    // 17
    virtual QString DefineAceite(TDARoTitulo& ATitulo);                              // 18
    virtual QString DefineCodigoMoraJuros(TDARoTitulo& ATitulo);                     // 19
    virtual QString DefineDataMoraJuros(TDARoTitulo& ATitulo,
                                        const QString& AFormat = QStringLiteral("ddmmyyyy")); // 20
    virtual QString DefineCodigoDesconto(TDARoTitulo& ATitulo);                      // 21
    virtual QString DefineDataDesconto(TDARoTitulo& ATitulo,
                                       const QString& AFormat = QStringLiteral("ddmmyyyy"));  // 22
    virtual QString DefineCodigoMulta(TDARoTitulo& ATitulo);                         // 23
    virtual QString DefineDataMulta(TDARoTitulo& ATitulo,
                                    const QString& AFormat = QStringLiteral("ddmmyyyy"));     // 24
    virtual QString DefineNossoNumeroRetorno(const QString& Retorno);                // 25
    virtual int DefineTamanhoContaRetorno();                                         // 26
    virtual int DefineTamanhoAgenciaRetorno();                                       // 27
    virtual int DefinePosicaoNossoNumeroRetorno();                                   // 28
    virtual int DefineTamanhoNossoNumeroRetorno();                                   // 29
    virtual int DefinePosicaoCarteiraRetorno();                                      // 30
    virtual QString DefineDataOcorrencia(const QString& ALinha);                     // 31
    virtual QString DefineSeuNumeroRetorno(const QString& ALinha);                   // 32
    virtual QString DefinerCnpjCPFRetorno240(const QString& ALinha);                 // 33
    virtual QString DefineNumeroDocumentoRetorno(const QString& ALinha);             // 34
    virtual int DefinePosicaoAgenciaRetorno();                                       // 35
    virtual int DefinePosicaoAgenciaDigiretorno();                                   // 36
    virtual int DefinePosicaoContaRetorno();                                         // 37
    virtual int DefinePosicaoContaDigitoRetorno();                                   // 38
    virtual void DefineRejeicaoComplementoRetorno(const QString& ALinha, TDARoTitulo& ATitulo); // 39
    virtual void DefineCanalLiquidacaoRetorno240(const QString& ALinha, TDARoTitulo& ATitulo);  // 40
    virtual QString DefineTipoInscricao();                                           // 41
    virtual QString DefineResponsabilidadeEmissao();                                 // 42
    virtual QString DefineConvenio(int ATam = 20);                                   // 43
    virtual QString DefineDigitoAgencia();                                           // 44
    virtual QString DefineDigitoConta();                                             // 45
    virtual QString DefineDigitoAgenciaConta();                                      // 46
    virtual QString DefineComplementoHeader240();                                    // 47
    virtual QString DefineCodigoBeneficiario();                                      // 48
    virtual QString DefineTipoDocumento();                                           // 49
    virtual QString DefineAceiteSimNao(TDARoTitulo& ATitulo);                        // 50
    virtual void EhObrigatorioAgencia();                                             // 51
    virtual void EhObrigatorioAgenciaDV();                                           // 52
    virtual void EhObrigatorioConta();                                               // 53
    virtual void EhObrigatorioContaDV();                                             // 54
    virtual void EhObrigatorioNomeBeneficiario();                                    // 55
    virtual void NaoPermiteFiltroWSNenhum();                                         // 56
    virtual QString CalcularDigitoVerificador(TDARoTitulo& ATitulo);                 // 57
    virtual int CalcularTamMaximoNossoNumero(const QString& Carteira,
                                             const QString& NossoNumero = QString(),
                                             const QString& Convenio = QString());   // 58
    virtual QString TipoDescontoToString(TDARoTipoDesconto AValue);                  // 59
    virtual QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia);   // 60
    virtual TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia);              // 61
    virtual QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia);         // 62
    // Rejection text of an integer reason code: the form the selector forwards
    // and the CNAB 240 reader calls.
    virtual QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia,
                                                 int CodMotivo);                     // 63
    // Rejection text of a reason code as read (two characters): the form the
    // CNAB 400 reader calls. A distinct name, so that a bank overriding one
    // form never hides the other.
    virtual QString CodMotivoRejeicaoToDescricaoTexto(TDARoTipoOcorrencia TipoOcorrencia,
                                                      const QString& CodMotivo);     // 64
    virtual QString CompOcorrenciaOutrosDadosToDescricao(
        TDARoComplementoOcorrenciaOutrosDados CompOcorrencia);                       // 65
    virtual QString CompOcorrenciaOutrosDadosToCodigo(
        TDARoComplementoOcorrenciaOutrosDados CompOcorrencia);                       // 66
    virtual TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia);       // 67
    virtual QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia TipoOcorrencia);  // 68
    virtual QString MontarCodigoBarras(TDARoTitulo& ATitulo);                        // 69
    virtual QString MontarCampoNossoNumero(TDARoTitulo& ATitulo);                    // 70
    // The title is not used by the base and may be absent.
    virtual QString MontarLinhaDigitavel(const QString& CodigoBarras, TDARoTitulo* ATitulo); // 71
    virtual QString MontarCampoCodigoCedente(TDARoTitulo& ATitulo);                  // 72
    virtual QString MontarCampoCarteira(TDARoTitulo& ATitulo);                       // 73
    virtual void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa);   // 74
    virtual QString GerarRegistroHeader240(int NumeroRemessa);                       // 75
    virtual void GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa); // 76
    virtual QString GerarRegistroTransacao240(TDARoTitulo& ATitulo);                 // 77
    virtual void GerarRegistroTrailler400(QStringList& ARemessa);                    // 78
    virtual QString GerarRegistroTrailler240(QStringList& ARemessa);                 // 79
    // The whole remittance of the component's titles, its records handed to
    // `saida` in order. The base builds it through the operations above, as
    // a list of texts, and hands each text over; a bank may write its records
    // straight to `saida` instead.
    virtual void GerarRemessa400(int NumeroRemessa, TDARoSaidaRemessa& saida);
    virtual void GerarRemessa240(int NumeroRemessa, TDARoSaidaRemessa& saida);
    virtual void LerRetorno400(const TDARoLinhasRetorno& ARetorno);                         // 80
    virtual void LerRetorno240(const TDARoLinhasRetorno& ARetorno);                         // 81
    // Type-4 lines of a CNAB 400 return; ATitulo is the title created last, or
    // none before the first type-1 line.
    virtual void LerRetorno400Transacao4(TDARoTitulo* ATitulo, const QString& ALinha); // 82
    virtual Currency CalcularPadraoJuros(TDARoTitulo& ATitulo);                      // 83
    virtual Currency CalcularPadraoMulta(TDARoTitulo& ATitulo);                      // 84
    virtual QString CalcularNomeArquivoRemessa();                                    // 85
    virtual bool ValidarDadosRetorno(const QString& AAgencia, const QString& AContaCedente,
                                     bool AValidaCodCedente = false,
                                     const QString& ACNPJCPF = QString());           // 86

protected:
    // ---- Parts of the generic CNAB 240 headers (GerarRegistroHeader240) ----
    // The file header and the batch header share one frame: the bank number,
    // record kinds, the assignor's inscription, document and name, the bank's
    // name, the moment of writing and the remittance number. A bank whose
    // layout keeps that frame overrides only the parts below that it writes
    // otherwise. The records are fixed-width records (slips/model/
    // DARoHeader240.h defines them).
    class RegistroHeader240;
    // Position 18 of both records.
    virtual QString InscricaoHeader240();
    // 19-32 of the file header (`lote` false) and 19-33 of the batch header.
    virtual QString DocumentoHeader240(bool lote);
    // Agreement, agency and account: 33-72 of the file header, 34-73 of the
    // batch header.
    virtual void ContaHeader240(RegistroHeader240& registro, bool lote);
    // 73-102 of the file header and 74-103 of the batch header.
    virtual QString NomeCedenteHeader240(bool lote);
    // 103-132 of the file header.
    virtual QString NomeBancoHeader240();
    // 164-166 of the file header and 14-16 of the batch header.
    virtual int VersaoHeader240(bool lote);
    // 12-13 of the batch header (blanks).
    virtual QString ReservadoHeaderLote240();
    // The end of each record: 167-240 of the file header (recording density
    // and complement), 200-240 of the batch header.
    virtual void FinalHeader240(RegistroHeader240& registro, bool lote);

    // The trailer record of GerarRegistroTrailler400, numbered after the
    // texts `saida` holds.
    void Trailler400(TDARoSaidaRemessa& saida);
    // The batch and file trailers of GerarRegistroTrailler240 for a list of
    // `textos` texts (the header's and one per title).
    QString Trailler240(qsizetype textos);

    int fpDigito = 0;
    QString fpNome;
    int fpNumero = 0;
    std::unique_ptr<TDARoCalcDigito> fpModulo;
    int fpTamanhoAgencia = 4;
    int fpTamanhoCarteira = 0;
    int fpTamanhoConta = 10;
    TDARoBanco& fpAOwner;
    int fpTamanhoMaximoNossoNum = 10;
    int fpTamanhoNumeroDocumento = 15;
    QStringList fpOrientacoesBanco;
    QString fpCodigosMoraAceitos;
    QString fpCodigosGeracaoAceitos;
    int fpNumeroCorrespondente = 0;
    int fpLayoutVersaoArquivo = 0;
    int fpLayoutVersaoLote = 0;
    int fpCasasDecimaisMoraJuros = 2;
    int fpModuloMultiplicadorInicial = 0;
    int fpModuloMultiplicadorFinal = 0;
    int fpModuloMultiplicadorAtual = 0;
    QString fpCodParametroMovimento;
    QString fpDensidadeGravacao;
    int fpQtdRegsLote = 0;
    int fpQtdRegsCobranca = 0;
    Currency fpVlrRegsCobranca;
    // Digits of the sequence in the default remittance file name.
    int FDigitosSequencialArquivoRemessa = 2;
};

} // namespace orlavo
