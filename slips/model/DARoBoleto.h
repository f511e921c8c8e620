#pragma once
// The bank-slip component: the one object the collection screens create and
// drive. It owns the bank selector, the assignor, the settings, the list of
// titles and the list of list-query replies. It writes CNAB 240 / 400
// remittances through the selected bank's record operations, reads a bank's
// return file into new titles, and hands online operations to the bank
// web-service layer.
//
// Configure in this order: the bank (Banco().SetTipoCobranca), the layout
// (SetLayoutRemessa), the assignor (name, tax number, agency, account), then
// the titles (CriarTituloNaLista).
#include "platform/DateDays.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoletoRetorno.h"
#include "slips/model/DARoCedente.h"
#include "slips/model/DARoConferenciaRetorno.h"
#include "slips/model/DARoConfiguracoes.h"
#include "slips/model/DARoEnumeracoes.h"
#include "slips/model/DARoListaDona.h"
#include "slips/model/DARoPropriedade.h"
#include "slips/model/DARoTitulo.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace orlavo {

class TDARoBoletoFCClass;
class TDARoMail;

using TListadeBoletos = TDARoListaDona<TDARoTitulo>;

// Occurrence lists of the standard messages.
struct TDARoOcorrenciaRemessa {
    TDARoTipoOcorrencia Tipo = toRemessaRegistrar;
    QString Descricao;
};
struct TDARoOcorrenciaRetorno {
    TDARoTipoOcorrencia Tipo = toRemessaRegistrar;
    QString Descricao;
};
using TDARoOcorrenciasRemessa = std::vector<TDARoOcorrenciaRemessa>;
using TDARoOcorrenciasRetorno = std::vector<TDARoOcorrenciaRetorno>;

class TDARoBoleto {
    DARO_PROPRIEDADE(bool, Homologacao, false)
    DARO_PROPRIEDADE(QString, PrefixArqRemessa)
    DARO_PROPRIEDADE(QString, NomeArqRemessa)
    DARO_PROPRIEDADE(QString, DirArqRemessa)
    DARO_PROPRIEDADE(QString, NomeArqRetorno)
    DARO_PROPRIEDADE(QString, DirArqRetorno)
    DARO_PROPRIEDADE(int, NumeroArquivo, 0)
    DARO_PROPRIEDADE(DateDays, DataArquivo)
    DARO_PROPRIEDADE(DateDays, DataCreditoLanc)
    DARO_PROPRIEDADE(bool, LeCedenteRetorno, false)
    DARO_PROPRIEDADE(TDARoLayoutRemessa, LayoutRemessa, c400)
    DARO_PROPRIEDADE(bool, ImprimirMensagemPadrao, true)
    DARO_PROPRIEDADE(bool, RemoveAcentosArqRemessa, false)
    DARO_PROPRIEDADE(bool, LerNossoNumeroCompleto, false)
    DARO_PROPRIEDADE(QString, KeySoftwareHouse)
public:
    TDARoBoleto();
    ~TDARoBoleto();
    TDARoBoleto(const TDARoBoleto&) = delete;
    TDARoBoleto& operator=(const TDARoBoleto&) = delete;

    TDARoBanco& Banco() { return *fBanco; }
    const TDARoBanco& Banco() const { return *fBanco; }
    TDARoCedente& Cedente() { return *fCedente; }
    const TDARoCedente& Cedente() const { return *fCedente; }
    TConfiguracoes& Configuracoes() { return *fConfiguracoes; }
    const TConfiguracoes& Configuracoes() const { return *fConfiguracoes; }
    TListadeBoletos& ListadeBoletos() { return *fListadeBoletos; }
    const TListadeBoletos& ListadeBoletos() const { return *fListadeBoletos; }
    TListaDARoBoletoRetornoWS& ListaConsultaRetornoWeb() { return *fListaConsultaRetornoWeb; }
    const TListaDARoBoletoRetornoWS& ListaConsultaRetornoWeb() const { return *fListaConsultaRetornoWeb; }

    // Link to a print engine owned elsewhere (none by default). The link is
    // two-way: the engine's DARoBoleto follows, a previous engine is
    // unlinked, and destroying either side clears it (DARoBoletoImpressao.cpp).
    TDARoBoletoFCClass* DARoBoletoFC() const { return fDARoBoletoFC; }
    void SetDARoBoletoFC(TDARoBoletoFCClass* engine);
    // Link to a mail component owned elsewhere (none by default); cleared
    // when the mail component is destroyed.
    TDARoMail* MAIL() const { return fMAIL; }
    void SetMAIL(TDARoMail* mail);

    // Events of the web-service layer's authentication and of the selector.
    std::function<void(QString& AToken, DateDays& AValidadeToken)> OnAntesAutenticar;
    std::function<void(const QString& AToken, DateDays AValidadeToken)> OnDepoisAutenticar;
    std::function<void(QString& AToken, DateDays& AValidadeToken)> OnPrecisaAutenticar;
    std::function<void(TDARoBanco& Sender)> OnQuandoAlterarBanco;

    // A new title owned by this component, appended to ListadeBoletos.
    TDARoTitulo& CriarTituloNaLista();
    // The bank's payment place now made their own by the titles of the list
    // that read the bank's (called before the bank or its payment place
    // changes).
    void FixarLocalPagamentoDosTitulos();
    // A new empty reply appended to ListaConsultaRetornoWeb (list-query readers).
    TDARoBoletoRetornoWS& CriarRetornoWebNaLista();
    // The number of titles (their replies are counted through the titles).
    int TotalListaRetornoWeb() const { return fListadeBoletos->Count(); }
    // RetornoWeb of title Indice; std::out_of_range outside the list.
    TDARoBoletoRetornoWS& GetListaRetornoWeb(int Indice);

    // The assignor's mandatory data, checked through the bank strategy in
    // this order: name, account, account digit, agency, agency digit.
    void ChecarDadosObrigatorios();
    void EhObrigatorioNomeBeneficiario();
    void EhObrigatorioConta();
    void EhObrigatorioContaDV();
    void EhObrigatorioAgencia();
    void EhObrigatorioAgenciaDV();
    void NaoPermiteFiltroWSNenhum();

    // Writes the remittance of every title to `Stream` (Windows-1252, CR LF
    // after every line) and returns the file name it would have; nothing is
    // written to disk.
    QString GerarRemessaStream(int NumeroRemessa, QIODevice& Stream);
    // Writes the remittance file (creating the folder) and returns its name.
    // A failure anywhere leaves no file.
    QString GerarRemessa(int NumeroRemessa);

    // Reads a return file (AStream, or the file NomeArqRetorno) into new
    // titles, switching the bank when LeCedenteRetorno allows it. A final
    // Ctrl-Z and empty lines at the end of the file are left out.
    void LerRetorno(QIODevice* AStream = nullptr);
    // What the last LerRetorno found damaged (lines of the wrong width,
    // amounts, dates and title numbers that are not numbers), in line order,
    // and what the file's trailer says. The reading itself does not refuse
    // them; a caller that writes titles off does.
    const std::vector<TDARoDanoRetorno>& DanosRetorno() const { return fDanosRetorno; }
    const TDARoTrailerRetorno& TrailerRetorno() const { return fTrailerRetorno; }

    // Sends the titles (or one list query) to the bank's web service.
    bool Enviar();
    bool EnviarBoleto() { return Enviar(); }
    // A new authentication token from the bank's web service.
    bool GerarTokenAutenticacao(QString& AToken, DateDays& AValidadeToken);

    // The due-date factor turned back into a date (0 gives no date).
    DateDays CalcularVencimentoBoletoFatorParaData(std::uint32_t AFatorVencimento, bool AReset22Fev2025);

    // The collection type of a bank number read from a return file or a web
    // reply; banks 637 and 643 depend on the carteira. An unknown number
    // raises EDARoBoleto.
    TDARoTipoCobranca GetTipoCobranca(int NumeroBanco, const QString& Carteira = QString());

    // ---- Standard messages and occurrence lists (DARoBoletoMensagens.cpp) ----
    // Appends the standard instruction lines of Titulo (protest, negativation,
    // rebate, discounts, interest, fine, payment limit) unless
    // ImprimirMensagemPadrao is off. May set Titulo's CodigoMoraJuros from
    // its CodigoMora.
    void AdicionarMensagensPadroes(TDARoTitulo& Titulo, QStringList& AStringList);
    // Every remittance command / return event with its fixed description.
    TDARoOcorrenciasRemessa GetOcorrenciasRemessa() const;
    TDARoOcorrenciasRetorno GetOcorrenciasRetorno() const;

    // ---- Printing, PDF and e-mail (DARoBoletoImpressao.cpp) ----
    // Each needs a linked print engine ("Nenhum componente "DARoBoletoFC"
    // associado") and runs ChecarDadosObrigatorios first; printing also needs
    // a selected bank. An index selects one title for the call only.
    void Imprimir();
    void Imprimir(int AIndice);
    void Imprimir(QIODevice* AStream);
    void Imprimir(int AIndice, QIODevice* AStream);
    QString GerarPDF();
    QString GerarPDF(int AIndex);
    void GerarPDF(QIODevice* AStream);
    void GerarPDF(int AIndex, QIODevice* AStream);
    void GerarHTML();
    void GerarJPG();
    // Sends the slips (as PDF, or as HTML without EnviaPDF) through the mail
    // link to the addresses of sPara (split at ";" or ","); a missing list is
    // passed as nullptr.
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem = nullptr,
                     bool EnviaPDF = true, const QStringList* sCC = nullptr, const QStringList* Anexos = nullptr,
                     const QStringList* AReplyTo = nullptr, const QStringList* sBCC = nullptr);

    // ---- Slip INI file (DARoBoletoIni.cpp) ----
    // Reads configuration, titles, invoice references and the list-query
    // filter from INI text (when it holds "[", "]" and "=") or from the INI
    // file of that name. True when an assignor, bank, account, web-service,
    // title or query section was read. What was read before an error stays.
    bool LerArqIni(const QString& AIniBoletos);
    bool LerConfiguracao(const QString& AIniBoletos) { return LerArqIni(AIniBoletos); }
    // The configuration and, unless SomenteConfig, one section per title as
    // INI text, based on the file DirIniRetorno + NomeArquivo ("Retorno.ini"
    // when empty) when it exists (the file is not written). Client secret, key
    // user and certificate password are written empty unless GravarSegredos.
    QString GravarArqIni(const QString& DirIniRetorno, const QString& NomeArquivo, bool SomenteConfig = false,
                         bool GravarSegredos = false);
    // Writes the configuration INI to DirIniRetorno + NomeArquivo
    // (Windows-1252, CR LF); file-system failures raise.
    bool GravarConfiguracao(const QString& DirIniRetorno, const QString& NomeArquivo, bool GravarSegredos = false);

    // While a return is read: the moment of that reading, the default
    // DataProcessamento of every title it makes (the clock read once for the
    // file); null outside a reading.
    DateDays MomentoLeitura() const { return fMomentoLeitura; }

private:
    DateDays fMomentoLeitura;
    std::unique_ptr<TListadeBoletos> fListadeBoletos;
    // While a return is read: the titles it replaces, made anew in place
    // for the titles it creates (the last one first); freed when it ends.
    std::vector<std::unique_ptr<TDARoTitulo>> fTitulosSubstituidos;
    std::unique_ptr<TListaDARoBoletoRetornoWS> fListaConsultaRetornoWeb;
    std::unique_ptr<TDARoBanco> fBanco;
    std::unique_ptr<TDARoCedente> fCedente;
    std::unique_ptr<TConfiguracoes> fConfiguracoes;
    std::vector<TDARoDanoRetorno> fDanosRetorno;
    TDARoTrailerRetorno fTrailerRetorno;
    TDARoBoletoFCClass* fDARoBoletoFC = nullptr;
    TDARoMail* fMAIL = nullptr;
    // Clears the engine's and the mail component's links to this component.
    void DesligarImpressaoEMail();
    TDARoBoletoFCClass& MotorImpressao() const;
};

} // namespace orlavo
