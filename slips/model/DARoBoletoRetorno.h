/*
 * Holds a web-service reply as nested value objects: the reply contains a header, a data part and
 * a list of rejections, and the data part contains the title with its payer and guarantor. Callers
 * fill the nested parts in place through the non-const accessors and read them through the const
 * ones. Copying goes through Assign from the top down, because some levels keep certain values of
 * the target that a plain copy would overwrite.
 */
#pragma once
// The bank-independent tree a web-service reply is stored in. Each title owns
// one reply (its RetornoWeb) and the slip component keeps one per item of a
// list query. The web-service readers fill it; the billing code reads it.
// Every class except the lists copies itself with Assign.
#include "platform/Currency.h"
#include "platform/DateDays.h"
#include "slips/model/DARoEnumeracoes.h"
#include "slips/model/DARoListaDona.h"
#include "slips/model/DARoPropriedade.h"

#include <QString>
#include <QStringList>

namespace orlavo {

// Request identification echoed by the service.
class TDARoBoletoHeader {
    // A DARO_PROPRIEDADE line provides a reader and a writer, here Versao() and SetVersao(), and
    // an optional third argument gives the initial value.
    DARO_PROPRIEDADE(QString, Versao)
    DARO_PROPRIEDADE(QString, Autenticacao)
    DARO_PROPRIEDADE(QString, Usuario_Servico)
    DARO_PROPRIEDADE(QString, Usuario)
    DARO_PROPRIEDADE(TOperacao, Operacao, tpInclui)
    DARO_PROPRIEDADE(int, Indice, 0)
    DARO_PROPRIEDADE(QString, Sistema_Origem)
    DARO_PROPRIEDADE(QString, Id_Origem)
    DARO_PROPRIEDADE(DateDays, Data_Hora)
    DARO_PROPRIEDADE(QString, Id_Processo)
    DARO_PROPRIEDADE(QString, CNPJCPF_Beneficiario)
public:
    // Stored only when not empty and different: an empty value keeps the old one.
    const QString& Agencia() const { return fAgencia; }
    // Because an empty value is ignored, this setter cannot clear a branch number once it is
    // stored. The account setter below works the same way.
    void SetAgencia(const QString& valor);
    const QString& ContaCorrente() const { return fContaCorrente; }
    void SetContaCorrente(const QString& valor);

    // Copies the other fields as they are, even when empty, but passes branch and account through
    // the rule of their setters, so a source without them does not erase the ones held here.
    void Assign(const TDARoBoletoHeader& origem);

private:
    // Written out by hand instead of with DARO_PROPRIEDADE because their setters carry a
    // condition.
    QString fAgencia;
    QString fContaCorrente;
};

// Its OriRetorno and CodRetorno are separate from the fields of the same names in
// TDARoBoletoRetornoWS; setting one pair does not change the other.
class TDARoBoletoControleNegocial {
    DARO_PROPRIEDADE(QString, OriRetorno)
    DARO_PROPRIEDADE(QString, CodRetorno)
    DARO_PROPRIEDADE(QString, NSU)
    DARO_PROPRIEDADE(QString, Retorno)
public:
    // A plain member copy: empty source values do overwrite here, unlike branch and account in the
    // header.
    void Assign(const TDARoBoletoControleNegocial& origem) { *this = origem; }
};

// The time is kept as text beside the date, so Data alone does not carry it.
class TDARoBoletoComprovante {
    DARO_PROPRIEDADE(QString, Hora)
    DARO_PROPRIEDADE(DateDays, Data)
public:
    void Assign(const TDARoBoletoComprovante& origem) { *this = origem; }
};

// CodBarras, LinhaDig and URL also exist in TDARoBoletoTituloRet. Nothing in these classes keeps
// the two sets equal, so code that needs both must set both.
class TDARoBoletoIDBoleto {
    DARO_PROPRIEDADE(QString, CodBarras)
    DARO_PROPRIEDADE(QString, LinhaDig)
    DARO_PROPRIEDADE(QString, NossoNum)
    DARO_PROPRIEDADE(QString, URL)
    DARO_PROPRIEDADE(QString, IDBoleto)
    DARO_PROPRIEDADE(QString, URLPDF)
public:
    void Assign(const TDARoBoletoIDBoleto& origem) { *this = origem; }
};

// Pessoa starts as pFisica, so that value alone does not show that the service sent a person type.
class TDARoBoletoSacadoRet {
    DARO_PROPRIEDADE(TDARoPessoa, Pessoa, pFisica)
    DARO_PROPRIEDADE(QString, NomeSacado)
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
public:
    void Assign(const TDARoBoletoSacadoRet& origem) { *this = origem; }
};

// Has the same pFisica start value as the payer, so an empty NomeAvalista or CNPJCPF says more
// about an absent guarantor than Pessoa does.
class TDARoBoletoSacadoAvalistaRet {
    DARO_PROPRIEDADE(TDARoPessoa, Pessoa, pFisica)
    DARO_PROPRIEDADE(QString, NomeAvalista)
    DARO_PROPRIEDADE(QString, CNPJCPF)
public:
    void Assign(const TDARoBoletoSacadoAvalistaRet& origem) { *this = origem; }
};

// The title as the bank holds it. Real-valued amounts of the bank's reply
// (tariff, current value) are kept as Currency like every other amount.
class TDARoBoletoTituloRet {
    // The enumerations start at ordinary values such as atSim or cjValorDia, so a reader of this
    // class cannot tell an unsent value from one equal to the default. A property added here is
    // copied by Assign without further work; one that must survive Assign has to be saved and
    // restored there, like the four named below.
    DARO_PROPRIEDADE(QString, CodBarras)
    DARO_PROPRIEDADE(QString, LinhaDig)
    DARO_PROPRIEDADE(QString, URL)
    DARO_PROPRIEDADE(QString, Instrucao1)
    DARO_PROPRIEDADE(QString, Instrucao2)
    DARO_PROPRIEDADE(QString, Instrucao3)
    DARO_PROPRIEDADE(int, Parcela, 0)
    DARO_PROPRIEDADE(Currency, PercentualMulta)
    DARO_PROPRIEDADE(bool, MultaValorFixo, false)
    DARO_PROPRIEDADE(QString, SeuNumero)
    DARO_PROPRIEDADE(TDARoTipoDiasIntrucao, TipoDiasProtesto, diCorridos)
    DARO_PROPRIEDADE(Currency, ValorTarifa)
    DARO_PROPRIEDADE(DateDays, Vencimento)
    DARO_PROPRIEDADE(DateDays, DataDocumento)
    DARO_PROPRIEDADE(QString, NumeroDocumento)
    DARO_PROPRIEDADE(QString, EspecieDoc)
    DARO_PROPRIEDADE(TDARoAceiteTitulo, Aceite, atSim)
    DARO_PROPRIEDADE(DateDays, DataProcessamento)
    DARO_PROPRIEDADE(QString, NossoNumero)
    DARO_PROPRIEDADE(QString, UsoBanco)
    DARO_PROPRIEDADE(QString, Carteira)
    DARO_PROPRIEDADE(QString, EspecieMod)
    DARO_PROPRIEDADE(Currency, ValorDocumento)
    DARO_PROPRIEDADE(DateDays, DataCredito)
    DARO_PROPRIEDADE(DateDays, DataAbatimento)
    DARO_PROPRIEDADE(DateDays, DataDesconto)
    DARO_PROPRIEDADE(DateDays, DataDesconto2)
    DARO_PROPRIEDADE(DateDays, DataDesconto3)
    DARO_PROPRIEDADE(DateDays, DataMoraJuros)
    DARO_PROPRIEDADE(DateDays, DataMulta)
    DARO_PROPRIEDADE(DateDays, DataProtesto)
    DARO_PROPRIEDADE(int, DiasDeProtesto, 0)
    DARO_PROPRIEDADE(DateDays, DataBaixa)
    DARO_PROPRIEDADE(QString, HoraBaixa)
    DARO_PROPRIEDADE(DateDays, DataLimitePagto)
    DARO_PROPRIEDADE(Currency, ValorDespesaCobranca)
    DARO_PROPRIEDADE(Currency, ValorAbatimento)
    DARO_PROPRIEDADE(Currency, valorAbatimentoTituloCobranca)
    DARO_PROPRIEDADE(Currency, ValorDesconto)
    DARO_PROPRIEDADE(Currency, ValorDesconto2)
    DARO_PROPRIEDADE(Currency, ValorDesconto3)
    DARO_PROPRIEDADE(Currency, ValorMoraJuros)
    DARO_PROPRIEDADE(Currency, ValorMulta)
    DARO_PROPRIEDADE(Currency, ValorIOF)
    DARO_PROPRIEDADE(Currency, ValorOutrasDespesas)
    DARO_PROPRIEDADE(Currency, ValorOutrosCreditos)
    DARO_PROPRIEDADE(Currency, ValorRecebido)
    DARO_PROPRIEDADE(QString, CodigoMora)
    DARO_PROPRIEDADE(TDARoCarteiraEnvio, CarteiraEnvio, tceCedente)
    DARO_PROPRIEDADE(TDARoCodigoNegativacao, CodigoNegativacao, cnNenhum)
    DARO_PROPRIEDADE(TDARoCodigoDesconto, CodigoDesconto, cdSemDesconto)
    DARO_PROPRIEDADE(TDARoCodigoJuros, CodigoMoraJuros, cjValorDia)
    DARO_PROPRIEDADE(TDARoCodigoMulta, CodigoMulta, cmValorFixo)
    DARO_PROPRIEDADE(Currency, ValorPago)
    DARO_PROPRIEDADE(TDARoCaracTitulo, CaracTitulo, tcSimples)
    DARO_PROPRIEDADE(TTipo_Pagamento, TipoPagamento, tpAceita_Qualquer_Valor)
    DARO_PROPRIEDADE(int, QtdePagamentoParcial, 0)
    DARO_PROPRIEDADE(int, QtdeParcelas, 0)
    DARO_PROPRIEDADE(Currency, ValorMinPagamento)
    DARO_PROPRIEDADE(Currency, ValorMaxPagamento)
    DARO_PROPRIEDADE(Currency, PercentualMinPagamento)
    DARO_PROPRIEDADE(Currency, PercentualMaxPagamento)
    DARO_PROPRIEDADE(int, Modalidade, 0)
    DARO_PROPRIEDADE(QString, CodigoCliente)
    DARO_PROPRIEDADE(DateDays, DataRegistro)
    DARO_PROPRIEDADE(Currency, ValorAtual)
    DARO_PROPRIEDADE(QString, Contrato)
    DARO_PROPRIEDADE(QString, CodigoEstadoTituloCobranca)
    DARO_PROPRIEDADE(QString, EstadoTituloCobranca)
    DARO_PROPRIEDADE(DateDays, DataMovimento)
    DARO_PROPRIEDADE(QString, EMV)
    DARO_PROPRIEDADE(QString, UrlPix)
    DARO_PROPRIEDADE(QString, TxId)
    DARO_PROPRIEDADE(QString, CodigoOcorrenciaCartorio)
    DARO_PROPRIEDADE(QString, CodigoCanalTituloCobranca)
    DARO_PROPRIEDADE(QString, NossoNumeroCorrespondente)
    DARO_PROPRIEDADE(TDARoResponEmissao, ResponsavelPelaEmissao, tbCliEmite)
    DARO_PROPRIEDADE(int, LiquidadoBanco, 0)
public:
    // The three text lists have no setter: callers change them in place through the non-const
    // accessor. The reference is valid only as long as this title exists.
    QStringList& Mensagem() { return fMensagem; }
    const QStringList& Mensagem() const { return fMensagem; }
    QStringList& Informativo() { return fInformativo; }
    const QStringList& Informativo() const { return fInformativo; }
    QStringList& Instrucoes() { return fInstrucoes; }
    const QStringList& Instrucoes() const { return fInstrucoes; }
    // Returns the object held inside the title, not a copy, so changes made through the reference
    // are changes to the title.
    TDARoBoletoSacadoRet& Sacado() { return fSacado; }
    const TDARoBoletoSacadoRet& Sacado() const { return fSacado; }
    TDARoBoletoSacadoAvalistaRet& SacadoAvalista() { return fSacadoAvalista; }
    const TDARoBoletoSacadoAvalistaRet& SacadoAvalista() const { return fSacadoAvalista; }

    // Copies every field but ValorTarifa, valorAbatimentoTituloCobranca,
    // CodigoOcorrenciaCartorio and ResponsavelPelaEmissao, which keep their values.
    void Assign(const TDARoBoletoTituloRet& origem);

private:
    // Held by value so that the whole-object copy in Assign includes them. Qt shares the list data
    // until one side changes it, so later edits to the copy do not reach the source.
    QStringList fMensagem;
    QStringList fInformativo;
    QStringList fInstrucoes;
    TDARoBoletoSacadoRet fSacado;
    TDARoBoletoSacadoAvalistaRet fSacadoAvalista;
};

// Data of the reply.
class TDARoBoletoDadosRet {
    DARO_PROPRIEDADE(QString, Excecao)
public:
    // Each part has a pair of accessors: the non-const one lets the service readers fill it in
    // place, and the const one is what Assign uses on its source.
    TDARoBoletoControleNegocial& ControleNegocial() { return fControleNegocial; }
    const TDARoBoletoControleNegocial& ControleNegocial() const { return fControleNegocial; }
    TDARoBoletoComprovante& Comprovante() { return fComprovante; }
    const TDARoBoletoComprovante& Comprovante() const { return fComprovante; }
    TDARoBoletoIDBoleto& IDBoleto() { return fIDBoleto; }
    const TDARoBoletoIDBoleto& IDBoleto() const { return fIDBoleto; }
    TDARoBoletoTituloRet& TituloRet() { return fTituloRet; }
    const TDARoBoletoTituloRet& TituloRet() const { return fTituloRet; }

    // Goes part by part instead of using a plain assignment, because the title's Assign keeps four
    // of its own values and a plain copy would replace them.
    void Assign(const TDARoBoletoDadosRet& origem);

private:
    // Created and destroyed together with the data part, so the accessors have no null case to
    // handle.
    TDARoBoletoControleNegocial fControleNegocial;
    TDARoBoletoComprovante fComprovante;
    TDARoBoletoIDBoleto fIDBoleto;
    TDARoBoletoTituloRet fTituloRet;
};

// One rejection of the bank.
class TDARoBoletoRejeicao {
    DARO_PROPRIEDADE(QString, Campo)
    DARO_PROPRIEDADE(QString, Mensagem)
    DARO_PROPRIEDADE(QString, Valor)
    DARO_PROPRIEDADE(QString, Codigo)
    DARO_PROPRIEDADE(QString, Versao)
    DARO_PROPRIEDADE(QString, Ocorrencia)
public:
    // Copies all six texts, empty ones included. TDARoBoletoRetornoWS::Assign calls it on an entry
    // it has just created, so there is nothing older to keep.
    void Assign(const TDARoBoletoRejeicao& origem) { *this = origem; }
};

using TDARoBoletoListaRejeicao = TDARoListaDona<TDARoBoletoRejeicao>;

// One web-service reply.
class TDARoBoletoRetornoWS {
    // JSONEnvio is the one property here that Assign leaves alone, so the target keeps its own
    // text. A property added here is not copied until a line for it is added to Assign, since that
    // method lists them one by one.
    DARO_PROPRIEDADE(QString, CodRetorno)
    DARO_PROPRIEDADE(QString, OriRetorno)
    DARO_PROPRIEDADE(QString, MsgRetorno)
    DARO_PROPRIEDADE(int, HTTPResultCode, 0)
    DARO_PROPRIEDADE(QString, JSON)
    DARO_PROPRIEDADE(QString, JSONEnvio)
    DARO_PROPRIEDADE(bool, indicadorContinuidade, false)
    DARO_PROPRIEDADE(int, proximoIndice, 0)
public:
    // Declaring the copy constructor suppresses the implicit default one, so it is requested
    // explicitly.
    TDARoBoletoRetornoWS() = default;
    // Copying is disabled so that Assign stays the one way to duplicate a reply, with its rules on
    // kept and appended values. The deleted copies also leave the class without move operations,
    // so it cannot be passed or returned by value from a named object.
    TDARoBoletoRetornoWS(const TDARoBoletoRetornoWS&) = delete;
    TDARoBoletoRetornoWS& operator=(const TDARoBoletoRetornoWS&) = delete;

    TDARoBoletoHeader& Header() { return fHeader; }
    const TDARoBoletoHeader& Header() const { return fHeader; }
    TDARoBoletoDadosRet& DadosRet() { return fDadosRet; }
    const TDARoBoletoDadosRet& DadosRet() const { return fDadosRet; }
    TDARoBoletoListaRejeicao& ListaRejeicao() { return fListaRejeicao; }
    const TDARoBoletoListaRejeicao& ListaRejeicao() const { return fListaRejeicao; }

    // Appends an empty rejection and returns it.
    TDARoBoletoRejeicao& CriarRejeicaoLista();

    // Copies the reply (not JSONEnvio); the source's rejections are appended
    // after the ones already present.
    void Assign(const TDARoBoletoRetornoWS& origem);

private:
    // Assign applies a different rule to each: the header may keep branch and account, and the
    // data part keeps four values of its title.
    TDARoBoletoHeader fHeader;
    TDARoBoletoDadosRet fDadosRet;
    // Grows with each Assign: a reply holding 2 rejections that is assigned one with 3 ends with
    // 5, the older ones first. A caller that wants only the source's rejections must start from an
    // empty list.
    TDARoBoletoListaRejeicao fListaRejeicao;
};

using TListaDARoBoletoRetornoWS = TDARoListaDona<TDARoBoletoRetornoWS>;

} // namespace orlavo
