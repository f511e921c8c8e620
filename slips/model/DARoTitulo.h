#pragma once
// A title: one bank slip in the list of the slip component. It holds what a
// remittance record needs, what a return file reports back, the last reply of
// a bank web service, the invoice references and the PIX data. Several writes
// consult the component's selected bank and assignor at the moment of the
// write, so both are configured before titles are filled. A refused write
// raises EDARoBoleto and keeps the old value.
#include "platform/Currency.h"
#include "platform/DateDays.h"
#include "slips/model/DARoBoletoRetorno.h"
#include "slips/model/DARoEnumeracoes.h"
#include "slips/model/DARoGrupoRaro.h"
#include "slips/model/DARoListaDona.h"
#include "slips/model/DARoPropriedade.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <memory>

class QByteArray;
class QIODevice;

namespace orlavo {

class TDARoBoleto;
class TDARoTitulo;

// The guarantor ("sacador/avalista").
class TDARoSacadoAvalista {
    DARO_PROPRIEDADE(TDARoPessoa, Pessoa, pFisica)
    DARO_PROPRIEDADE(QString, NomeAvalista)
    DARO_PROPRIEDADE(QString, CNPJCPF)
    DARO_PROPRIEDADE(QString, Logradouro)
    DARO_PROPRIEDADE(QString, Numero)
    DARO_PROPRIEDADE(QString, Complemento)
    DARO_PROPRIEDADE(QString, Bairro)
    DARO_PROPRIEDADE(QString, Cidade)
    DARO_PROPRIEDADE(QString, UF)
    DARO_PROPRIEDADE(QString, CEP)
    DARO_PROPRIEDADE(QString, Email)
    DARO_PROPRIEDADE(QString, Fone)
    DARO_PROPRIEDADE(QString, InscricaoNr)
};

// The payer. Documents, postal codes and e-mails are stored as given.
class TDARoSacado {
    DARO_PROPRIEDADE(QString, NomeSacado)
    DARO_PROPRIEDADE(QString, CNPJCPF)
    DARO_PROPRIEDADE_RARA(fEndereco, EnderecoAvalista, QString, Logradouro)
    DARO_PROPRIEDADE_RARA(fEndereco, EnderecoAvalista, QString, Numero)
    DARO_PROPRIEDADE_RARA(fEndereco, EnderecoAvalista, QString, Complemento)
    DARO_PROPRIEDADE_RARA(fEndereco, EnderecoAvalista, QString, Bairro)
    DARO_PROPRIEDADE_RARA(fEndereco, EnderecoAvalista, QString, Cidade)
    DARO_PROPRIEDADE_RARA(fEndereco, EnderecoAvalista, QString, UF)
    DARO_PROPRIEDADE_RARA(fEndereco, EnderecoAvalista, QString, CEP)
    DARO_PROPRIEDADE_RARA(fEndereco, EnderecoAvalista, QString, Email)
    DARO_PROPRIEDADE_RARA(fEndereco, EnderecoAvalista, QString, Fone)
    DARO_PROPRIEDADE_RARA(fEndereco, EnderecoAvalista, QString, Mensagem)
public:
    // Few payers have a guarantor: it is allocated on its first writable use.
    TDARoSacadoAvalista& SacadoAvalista() { return fEndereco.gravar().avalista.gravar(); }
    const TDARoSacadoAvalista& SacadoAvalista() const { return fEndereco.ler().avalista.ler(); }
    // The guarantor's name.
    const QString& Avalista() const { return SacadoAvalista().NomeAvalista(); }
    void SetAvalista(const QString& valor) { SacadoAvalista().SetNomeAvalista(valor); }

private:
    // The address, the message and the guarantor: remittances, printing and
    // web services set them, return files do not.
    struct EnderecoAvalista {
        QString Logradouro;
        QString Numero;
        QString Complemento;
        QString Bairro;
        QString Cidade;
        QString UF;
        QString CEP;
        QString Email;
        QString Fone;
        QString Mensagem;
        TDARoGrupoRaro<TDARoSacadoAvalista> avalista;
    };
    TDARoGrupoRaro<EnderecoAvalista> fEndereco;
    DARO_PROPRIEDADE(TDARoPessoa, Pessoa, pFisica)
    friend class TDARoTitulo;   // hands the name's buffer to a new reading
};

// One invoice (NF-e) reference attached to a slip.
class TDARoDadosNFe {
    DARO_PROPRIEDADE(QString, NumNFe)
    DARO_PROPRIEDADE(Currency, ValorNFe)
    DARO_PROPRIEDADE(DateDays, EmissaoNFe)
    DARO_PROPRIEDADE(QString, ChaveNFe)
};

using TDARoListadeNFes = TDARoListaDona<TDARoDadosNFe>;

// Settlement data filled by some banks' return readers. The origin and the
// form of payment, which few banks report, are held outside until one is set.
class TDARoTituloLiquidacao {
    DARO_PROPRIEDADE(QString, Agencia)
    DARO_PROPRIEDADE_RARA(fOrigemForma, OrigemForma, QString, Origem)
    DARO_PROPRIEDADE_RARA(fOrigemForma, OrigemForma, QString, FormaPagto)

private:
    struct OrigemForma {
        QString Origem;
        QString FormaPagto;
    };
    TDARoGrupoRaro<OrigemForma> fOrigemForma;
    // Last, so that its owner keeps small fields in the padding after it.
    DARO_PROPRIEDADE(int, Banco, 0)
};

// The occurrence of a title: a remittance command or a returned event. Its
// bank code and text are read from the bank selected at the moment of reading.
// The title holds the fields; this is its view of them, handed out by value
// (TDARoTitulo::OcorrenciaOriginal), so that no title keeps a pointer to
// itself.
class TDARoOcorrencia {
public:
    explicit TDARoOcorrencia(TDARoTitulo& AOwner) : fTitulo(AOwner) {}

    TDARoTipoOcorrencia Tipo() const;
    void SetTipo(TDARoTipoOcorrencia valor);
    TDARoComplementoOcorrenciaOutrosDados ComplementoOutrosDados() const;
    void SetComplementoOutrosDados(TDARoComplementoOcorrenciaOutrosDados valor);

    QString CodigoBanco() const;
    QString Descricao() const;

private:
    TDARoTitulo& fTitulo;
};

// PIX data of a slip.
class TDARoBoletoPIXQRCode {
    DARO_PROPRIEDADE(QString, url)
    DARO_PROPRIEDADE(QString, txId)
    DARO_PROPRIEDADE(QString, emv)
public:
    // Builds the dynamic PIX BR Code of the title's assignor for the location
    // URL; raises "URL e TXID é obrigatório!" when either is empty.
    void PIXQRCodeDinamico(const QString& AURL, const QString& ATXID, TDARoTitulo& ATitulo);
};

class TDARoTitulo {
    // The texts and terms only remittances, printing and web services set
    // live in a group declared below; the rest is stored here.
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, DateDays, DataRegistro)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, DateDays, DataDocumento)
    DARO_PROPRIEDADE(QString, NumeroDocumento)
    DARO_PROPRIEDADE(QString, EspecieDoc, QStringLiteral("DM"))
    DARO_PROPRIEDADE(DateDays, DataProcessamento)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, QString, NossoNumeroCorrespondente)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, QString, UsoBanco)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, TDARoCodigoNegativacao, CodigoNegativacao)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, QString, EspecieMod)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, QString, Instrucao1)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, QString, Instrucao2)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, QString, Instrucao3)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, QString, Instrucao4)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, QString, Instrucao5)
    DARO_PROPRIEDADE(QString, CodigoLiquidacao)
    DARO_PROPRIEDADE(QString, CodigoLiquidacaoDescricao)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, bool, Verso)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, QString, ArquivoLogoEmp)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, QString, Competencia)
    DARO_PROPRIEDADE(DateDays, DataOcorrencia)
    DARO_PROPRIEDADE(DateDays, DataCredito)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, DateDays, DataAbatimento)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, DateDays, DataDesconto)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, DateDays, DataMoraJuros)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, DateDays, DataMulta)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, QString, OrgaoNegativador)
    DARO_PROPRIEDADE(DateDays, DataBaixa)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, DateDays, DataLimitePagto)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, QString, HoraBaixa)
    DARO_PROPRIEDADE(Currency, ValorDespesaCobranca)
    DARO_PROPRIEDADE_RARA(fValores, GrupoValores, Currency, ValorAbatimento)
    DARO_PROPRIEDADE_RARA(fValores, GrupoValores, Currency, ValorDesconto)
    // An amount or a rate, as CodigoMoraJuros says.
    DARO_PROPRIEDADE(Currency, ValorMoraJuros)
    DARO_PROPRIEDADE_RARA(fValores, GrupoValores, Currency, ValorIOF)
    DARO_PROPRIEDADE_RARA(fValores, GrupoValores, Currency, ValorOutrasDespesas)
    DARO_PROPRIEDADE_RARA(fValores, GrupoValores, Currency, ValorOutrosCreditos)
    DARO_PROPRIEDADE(Currency, ValorPago)
    DARO_PROPRIEDADE(Currency, ValorRecebido)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, QString, Referencia)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, QString, Versao)
    DARO_PROPRIEDADE(QString, SeuNumero)
    // A percentage, or an amount when MultaValorFixo is set.
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, Currency, PercentualMulta)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, bool, MultaValorFixo)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, Currency, ValorDescontoAntDia)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, QString, TextoLivre)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, TDARoTipoImpressao, TipoImpressao)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, TTipo_Pagamento, TipoPagamento)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, int, QtdePagamentoParcial)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, int, QtdeParcelas)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, Currency, ValorMinPagamento)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, Currency, ValorMaxPagamento)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, Currency, PercentualMinPagamento)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, Currency, PercentualMaxPagamento)
public:
    // Only the slip component creates titles (TDARoBoleto::CriarTituloNaLista);
    // the defaults are taken from its bank selector and assignor now.
    explicit TDARoTitulo(TDARoBoleto& AOwner);
    ~TDARoTitulo();
    TDARoTitulo(const TDARoTitulo&) = delete;
    TDARoTitulo& operator=(const TDARoTitulo&) = delete;

    TDARoBoleto& DARoBoleto() const { return fDARoBoleto; }

    // The payment place: the bank selector's until one is set for the title.
    // Titles share the bank's text instead of each holding a copy; before the
    // bank or its payment place changes, the component gives the titles of
    // its list the old text as their own (FixarLocalPagamento).
    const QString& LocalPagamento() const;
    void SetLocalPagamento(const QString& valor);
    // Makes `doBanco` (the bank's payment place now) the title's own when it
    // has none.
    void FixarLocalPagamento(const QString& doBanco);

    // Titles are taken from a reserve of their own: a return file creates
    // and frees them by the hundred thousand.
    static void* operator new(std::size_t n);
    static void operator delete(void* p, std::size_t n) noexcept;

    // `antigo`, a title of the component's list, made anew in place for a
    // new reading: it is built again with the defaults, as a new title of
    // the component.
    static std::unique_ptr<TDARoTitulo> Reaproveitar(std::unique_ptr<TDARoTitulo> antigo);
    // Ask the processor ahead of time for the title's memory, then for its
    // texts: the old titles of a list lie far apart.
    void Antecipar() const;
    void AnteciparTextos() const;
    // The same for a remittance, which reads more of each title: its groups
    // once the title is at hand, then the payer's document and address and
    // the carteira once the groups are.
    void AnteciparGrupos() const;
    void AnteciparTextosDoPagador() const;

    // The second and third discounts, held outside the title until one is set.
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, TDARoTipoDesconto, TipoDesconto2)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, TDARoTipoDesconto, TipoDesconto3)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, DateDays, DataDesconto2)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, DateDays, DataDesconto3)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, Currency, ValorDesconto2)
    DARO_PROPRIEDADE_RARA(fRemessa, GrupoRemessa, Currency, ValorDesconto3)
public:

    // Due date; a change recomputes the protest and then the negativation pair.
    DateDays Vencimento() const { return fVencimento; }
    void SetVencimento(DateDays valor);

    // Digits only, zero-padded to the bank's maximum; longer numbers are refused.
    // Reading "0" or all zeros takes the web-service reply's number when it has one.
    QString NossoNumero() const;
    void SetNossoNumero(const QString& valor);

    // A numeric carteira is zero-padded to the bank's carteira width.
    const QString& Carteira() const { return fCarteira; }
    void SetCarteira(const QString& valor);

    // Rounded to cents by ABNT NBR 5891.
    Currency ValorDocumento() const { return fValorDocumento; }
    void SetValorDocumento(Currency valor);

    // Must be one of the bank's accepted interest codes.
    const QString& CodigoMora() const { return fRemessa.ler().CodigoMora; }
    void SetCodigoMora(const QString& valor);

    // Must be one of the bank's accepted generation codes (three characters
    // pass when the bank issues the slips).
    const QString& CodigoGeracao() const { return fRemessa.ler().CodigoGeracao; }
    void SetCodigoGeracao(const QString& valor);

    // Instalments; checked against each other only for a booklet print layout.
    int Parcela() const { return fRemessa.ler().Parcela; }
    void SetParcela(int valor);
    int TotalParcelas() const { return fRemessa.ler().TotalParcelas; }
    void SetTotalParcelas(int valor);

    // Protest: a date, or days after the due date (calendar or business days);
    // either follows from the other once there is a due date.
    DateDays DataProtesto() const { return fRemessa.ler().protesto.data; }
    void SetDataProtesto(DateDays valor);
    int DiasDeProtesto() const { return fRemessa.ler().protesto.dias; }
    void SetDiasDeProtesto(int valor);
    TDARoTipoDiasIntrucao TipoDiasProtesto() const { return fRemessa.ler().protesto.tipo; }
    void SetTipoDiasProtesto(TDARoTipoDiasIntrucao valor);

    // Negativation: the same rules as protest, with its own fields.
    DateDays DataNegativacao() const { return fRemessa.ler().negativacao.data; }
    void SetDataNegativacao(DateDays valor);
    int DiasDeNegativacao() const { return fRemessa.ler().negativacao.dias; }
    void SetDiasDeNegativacao(int valor);
    TDARoTipoDiasIntrucao TipoDiasNegativacao() const { return fRemessa.ler().negativacao.tipo; }
    void SetTipoDiasNegativacao(TDARoTipoDiasIntrucao valor);

    // Always empty: the typeable line comes from the bank selector.
    QString LinhaDigitada() const { return {}; }

    // The lists are held outside the title, allocated on their first writable use.
    QStringList& Mensagem() { return Listas().mensagem; }
    const QStringList& Mensagem() const { return Listas().mensagem; }
    void SetMensagem(const QStringList& v) { Listas().mensagem = v; }
    QStringList& Informativo() { return Listas().informativo; }
    const QStringList& Informativo() const { return Listas().informativo; }
    void SetInformativo(const QStringList& v) { Listas().informativo = v; }
    QStringList& Detalhamento() { return Listas().detalhamento; }
    const QStringList& Detalhamento() const { return Listas().detalhamento; }
    void SetDetalhamento(const QStringList& v) { Listas().detalhamento = v; }
    QStringList& MotivoRejeicaoComando() { return Listas().motivo; }
    const QStringList& MotivoRejeicaoComando() const { return Listas().motivo; }
    void SetMotivoRejeicaoComando(const QStringList& v) { Listas().motivo = v; }
    QStringList& DescricaoMotivoRejeicaoComando() { return Listas().descricaoMotivo; }
    const QStringList& DescricaoMotivoRejeicaoComando() const { return Listas().descricaoMotivo; }
    void SetDescricaoMotivoRejeicaoComando(const QStringList& v) { Listas().descricaoMotivo = v; }

    TDARoSacado& Sacado() { return fSacado; }
    const TDARoSacado& Sacado() const { return fSacado; }
    TDARoTituloLiquidacao& Liquidacao() { return fLiquidacao; }
    const TDARoTituloLiquidacao& Liquidacao() const { return fLiquidacao; }
    TDARoOcorrencia OcorrenciaOriginal() { return TDARoOcorrencia(*this); }
    // Read only: its setters need a title that may be written.
    const TDARoOcorrencia OcorrenciaOriginal() const { return TDARoOcorrencia(const_cast<TDARoTitulo&>(*this)); }
    TDARoListadeNFes& ListaDadosNFe() { return Listas().nfes; }
    const TDARoListadeNFes& ListaDadosNFe() const { return Listas().nfes; }
    // Appends an empty invoice reference and returns it.
    TDARoDadosNFe& CriarNFeNaLista();
    // When no PIX code is stored yet, the web-service reply's is taken first.
    TDARoBoletoPIXQRCode& QrCode();
    // The web-service reply, allocated on its first writable use.
    TDARoBoletoRetornoWS& RetornoWeb() { return fExtras.gravar().retornoWeb.gravar(); }
    const TDARoBoletoRetornoWS& RetornoWeb() const { return fExtras.ler().retornoWeb.ler(); }

    // ---- Printing, PDF and e-mail of this title alone (DARoBoletoImpressao.cpp) ----
    // Each needs the component's print engine and a non-empty title list and
    // calls the component's operation with this title's index.
    void Imprimir();
    void Imprimir(QIODevice* AStream);
    QString GerarPDF();
    void GerarPDF(QIODevice* AStream);
    // Also needs the mail link; the engine's IndiceImprimirIndividual is
    // this title's index for the call and -1 afterwards, also on error.
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem = nullptr,
                     bool EnviaPDF = true, const QStringList* sCC = nullptr, const QStringList* Anexos = nullptr,
                     const QStringList* AReplyTo = nullptr, const QStringList* sBCC = nullptr);
    // Loads the file ArquivoLogoEmp into PictureLogo when it exists.
    void CarregaLogoEmp(QByteArray& PictureLogo) const;

private:
    // A date, its days after the due date and how they are counted.
    struct ParInstrucao {
        DateDays data;
        int dias = 0;
        TDARoTipoDiasIntrucao tipo = diCorridos;
    };
    void Recalcular(ParInstrucao& par) const;
    void GravarData(ParInstrucao& par, DateDays valor);
    void GravarDias(ParInstrucao& par, int valor);
    void GravarTipo(ParInstrucao& par, TDARoTipoDiasIntrucao valor);
    bool EhCarne() const;
    struct GrupoRemessa;
    // Runs gravar on the group's pair, unless there is no group and the value
    // is the one the empty pair already reads (the write would change nothing).
    template <class V>
    void GravarPar(ParInstrucao GrupoRemessa::*par, V ParInstrucao::*campo, V valor,
                   void (TDARoTitulo::*gravar)(ParInstrucao&, V));

    // The rarely used groups: each lives on the heap once written; until then
    // the readers see a shared empty group.
    // What only remittances, printing and web services set: texts first.
    struct GrupoRemessa {
        QString LocalPagamento;   // null: the bank's
        QString NossoNumeroCorrespondente;
        QString UsoBanco;
        QString EspecieMod;
        QString Instrucao1;
        QString Instrucao2;
        QString Instrucao3;
        QString Instrucao4;
        QString Instrucao5;
        QString ArquivoLogoEmp;
        QString Competencia;
        QString OrgaoNegativador;
        QString HoraBaixa;
        QString Referencia;
        QString Versao;
        QString TextoLivre;
        QString CodigoMora;
        QString CodigoGeracao = QStringLiteral("2");
        // The terms: dates, fines, discounts, partial payments, protest and
        // negativation.
        DateDays DataRegistro;
        DateDays DataDocumento;
        DateDays DataAbatimento;
        DateDays DataDesconto;
        DateDays DataMoraJuros;
        DateDays DataMulta;
        DateDays DataLimitePagto;
        DateDays DataDesconto2;
        DateDays DataDesconto3;
        Currency PercentualMulta;
        Currency ValorDescontoAntDia;
        Currency ValorMinPagamento;
        Currency ValorMaxPagamento;
        Currency PercentualMinPagamento;
        Currency PercentualMaxPagamento;
        Currency ValorDesconto2;
        Currency ValorDesconto3;
        ParInstrucao protesto;
        ParInstrucao negativacao;
        int QtdePagamentoParcial = 0;
        int QtdeParcelas = 0;
        int Parcela = 1;
        int TotalParcelas = 1;
        TTipo_Pagamento TipoPagamento = tpNao_Aceita_Valor_Divergente;
        TDARoTipoImpressao TipoImpressao = tipNormal;
        TDARoCodigoNegativacao CodigoNegativacao = cnNaoProtestar;
        TDARoTipoDesconto TipoDesconto2 = tdNaoConcederDesconto;
        TDARoTipoDesconto TipoDesconto3 = tdNaoConcederDesconto;
        bool MultaValorFixo = false;
        bool Verso = false;
    };
    // The amounts most titles leave at zero: abatements, discounts, taxes
    // and other charges and credits.
    struct GrupoValores {
        Currency ValorAbatimento;
        Currency ValorDesconto;
        Currency ValorIOF;
        Currency ValorOutrasDespesas;
        Currency ValorOutrosCreditos;
    };
    struct GrupoListas {
        QStringList mensagem;
        QStringList informativo;
        QStringList detalhamento;
        QStringList motivo;
        QStringList descricaoMotivo;
        TDARoListadeNFes nfes;
    };
    // The lists, the PIX data and the web-service reply, each allocated on
    // its first writable use, behind one pointer of the title.
    struct GrupoExtras {
        TDARoGrupoRaro<GrupoListas> listas;
        TDARoGrupoRaro<TDARoBoletoPIXQRCode> qrCode;
        TDARoGrupoRaro<TDARoBoletoRetornoWS> retornoWeb;
    };
    const GrupoListas& Listas() const { return fExtras.ler().listas.ler(); }
    GrupoListas& Listas() { return fExtras.gravar().listas.gravar(); }

    // Wider fields first; each small field after a class member sits in the
    // padding at that member's end, so the title has no holes.
    TDARoBoleto& fDARoBoleto;
    mutable QString fNossoNumero;
    QString fCarteira;
    DateDays fVencimento;
    Currency fValorDocumento;
    TDARoGrupoRaro<GrupoRemessa> fRemessa;
    TDARoGrupoRaro<GrupoValores> fValores;
    TDARoGrupoRaro<GrupoExtras> fExtras;
    [[no_unique_address]] TDARoSacado fSacado;
    DARO_PROPRIEDADE(TDARoAceiteTitulo, Aceite, atNao)
    DARO_PROPRIEDADE(TDARoCarteiraEnvio, CarteiraEnvio, tceBanco)
    DARO_PROPRIEDADE(TDARoCodigoDesconto, CodigoDesconto, cdSemDesconto)
    DARO_PROPRIEDADE(TDARoCodigoJuros, CodigoMoraJuros, cjIsento)
    DARO_PROPRIEDADE(TDARoCodigoMulta, CodigoMulta, cmValorFixo)
    DARO_PROPRIEDADE(TDARoTipoDesconto, TipoDesconto, tdNaoConcederDesconto)
    DARO_PROPRIEDADE(TDARoCaracTitulo, CaracTitulo, tcSimples)
private:
    [[no_unique_address]] TDARoTituloLiquidacao fLiquidacao;
    // The occurrence's fields (TDARoOcorrencia), in the padding at the end
    // of the settlement data.
    TDARoTipoOcorrencia fTipoOcorrencia = toRemessaRegistrar;
    TDARoComplementoOcorrenciaOutrosDados fComplementoOcorrencia = TCompDesconto;
    friend class TDARoOcorrencia;
};

inline TDARoTipoOcorrencia TDARoOcorrencia::Tipo() const { return fTitulo.fTipoOcorrencia; }
inline void TDARoOcorrencia::SetTipo(TDARoTipoOcorrencia valor) { fTitulo.fTipoOcorrencia = valor; }
inline TDARoComplementoOcorrenciaOutrosDados TDARoOcorrencia::ComplementoOutrosDados() const
{
    return fTitulo.fComplementoOcorrencia;
}
inline void TDARoOcorrencia::SetComplementoOutrosDados(TDARoComplementoOcorrenciaOutrosDados valor)
{
    fTitulo.fComplementoOcorrencia = valor;
}

} // namespace orlavo
