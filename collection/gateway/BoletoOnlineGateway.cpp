/*
 * Runs one bank-slip operation per call by choosing a provider for the configured bank and letting
 * it drive a slip component built for that call alone. The shared base provider configures the
 * component, adds a single title and sends it, and each bank's provider supplies only the
 * collection type, certificates and similar bank settings. Building the component and title
 * happens outside the try blocks, so set-up errors reach the caller as exceptions, while failures
 * of the send or of PDF generation come back inside the answer. Write-off and query read the
 * bank's reply from title 0, which must therefore be the one just added.
 */
#include "collection/gateway/BoletoOnlineGateway.h"

#include "collection/gateway/PixBRCode.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoBoletoFC.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoTitulo.h"

#include <QStringBuilder>

#include <exception>

namespace orlavo::gateway {

namespace {

// Counts digits only, so punctuation does not matter: "123.456.789-09" gives 11.
int SomenteDigitosContados(const QString& s)
{
    int n = 0;
    for (QChar c : s)
        n += c.isDigit() ? 1 : 0;
    return n;
}

// The request, reply and status of the component's only title after a send.
void CopiarTroca(const TDARoBoleto& b, TBoletoResposta& r)
{
    // Without a title the answer keeps its defaults. CodigoHTTP then stays 0, which the exception
    // handlers of the write-off and the query turn into 500.
    if (b.ListadeBoletos().Count() == 0)
        return;
    const TDARoBoletoRetornoWS& ret = b.ListadeBoletos()[0].RetornoWeb();
    r.PayloadEnvio = ret.JSONEnvio();
    r.PayloadRetorno = ret.JSON();
    r.CodigoHTTP = ret.HTTPResultCode();
    r.IdProcessoBaixa = ret.Header().Id_Processo();
}

} // namespace

// The configuration is copied, so changes the caller makes to its own record afterwards do not
// reach this provider.
TProviderBase::TProviderBase(const TBoletoConfigBanco& AConfig) : FConfig(AConfig) {}
TProviderBase::~TProviderBase() = default;

std::unique_ptr<TDARoBoleto> TProviderBase::CriarComponente()
{
    auto b = std::make_unique<TDARoBoleto>();
    // An error here frees the component (unique_ptr) and passes on.
    ConfigurarProxy(*b);
    ConfigurarAmbiente(*b);
    ConfigurarCedente(*b);
    ConfigurarBanco(*b);
    // The component fits agency and account to the selected bank's widths
    // when they are written: written again once the bank is known.
    b->Cedente().SetAgencia(FConfig.Credenciais.Agencia);
    b->Cedente().SetConta(FConfig.Credenciais.Conta);
    ConfigurarCredenciais(*b);
    return b;
}

void TProviderBase::ConfigurarProxy(TDARoBoleto& b)
{
    const TBoletoCredenciais& c = FConfig.Credenciais;
    // An empty host leaves all the component's proxy settings as they were, even when a port or
    // user is configured.
    if (c.ProxyHost.isEmpty())
        return;
    TDARoWebService& w = b.Configuracoes().WebService();
    w.SetProxyHost(c.ProxyHost);
    bool ok = false;
    // Blanks around the port are accepted, so " 8080 " gives 8080. An empty or non-numeric port
    // becomes 0 instead of an error.
    const int porta = c.ProxyPort.trimmed().toInt(&ok);
    w.SetProxyPort(QString::number(ok ? porta : 0));
    w.SetProxyUser(c.ProxyUser);
    w.SetProxyPass(c.ProxyPass);
}

void TProviderBase::ConfigurarAmbiente(TDARoBoleto& b)
{
    b.Configuracoes().WebService().SetAmbiente(FConfig.Credenciais.Ambiente == TAmbienteWS::Producao ? tawsProducao
                                                                                                       : tawsHomologacao);
}

void TProviderBase::ConfigurarCedente(TDARoBoleto& b)
{
    const TBoletoCredenciais& c = FConfig.Credenciais;
    TDARoCedente& ced = b.Cedente();
    ced.SetNome(c.NomeCedente);
    ced.SetCNPJCPF(c.CNPJCPF);
    // 1 and 2 decide the kind directly. Any other value falls back to the digit count of the
    // document: a CPF has 11 digits and gives a person, a CNPJ has 14 and gives a company. An
    // empty document counts 0 and so gives a person.
    if (c.TipoInscricao == 1)
        ced.SetTipoInscricao(pFisica);
    else if (c.TipoInscricao == 2)
        ced.SetTipoInscricao(pJuridica);
    else
        ced.SetTipoInscricao(SomenteDigitosContados(c.CNPJCPF) < 12 ? pFisica : pJuridica);
    ced.SetAgencia(c.Agencia);
    ced.SetConta(c.Conta);
    ced.SetContaDigito(c.DigitoConta);
    ced.SetCodigoCedente(c.CodigoBeneficiario);
}

void TProviderBase::ConfigurarCredenciais(TDARoBoleto& b)
{
    const TBoletoCredenciais& c = FConfig.Credenciais;
    TDARoCedenteWS& ws = b.Cedente().CedenteWS();
    ws.SetClientID(c.ClientID);
    ws.SetClientSecret(c.ClientSecret);
    ws.SetScope(c.Scope);
    ws.SetKeyUser(c.ApiKeyUser);
}

TDARoTitulo& TProviderBase::PreencherTitulo(TDARoBoleto& b, const TBoletoTituloData& t)
{
    // The title belongs to the component's list, so the returned reference is valid only while the
    // component lives. The bank must already be configured at this point, because the our-number
    // is checked against that bank's limits.
    TDARoTitulo& tit = b.CriarTituloNaLista();
    tit.SetNumeroDocumento(t.NumeroDocumento);
    tit.SetNossoNumero(t.NossoNumero);
    tit.SetDataDocumento(t.DataDocumento);
    tit.SetVencimento(t.DataVenc);
    tit.SetValorDocumento(t.Valor);
    tit.SetEspecieDoc(t.EspecieDoc);
    tit.SetAceite(t.Aceite.toUpper() == u'S' ? atSim : atNao);
    // Only registration and change fall back to the default wallet. Write-off and query use
    // TituloDeId, which passes an empty wallet on as it is.
    tit.SetCarteira(t.Carteira.isEmpty() ? FConfig.Credenciais.CarteiraPadrao : t.Carteira);
    // Instructions, fine and discount travel in the title's own fields; the
    // interest rate has no matching title field.
    if (!t.Instrucoes.isEmpty())
        tit.Mensagem() << t.Instrucoes;
    // The date decides whether there is a discount: a discount value without a date is not passed
    // to the title.
    if (!t.DescontoData.isNull()) {
        tit.SetDataDesconto(t.DescontoData);
        tit.SetValorDesconto(t.DescontoValor);
    }
    TDARoSacado& s = tit.Sacado();
    s.SetNomeSacado(t.Sacado.Nome);
    s.SetCNPJCPF(t.Sacado.Documento);
    s.SetLogradouro(t.Sacado.Logradouro);
    s.SetNumero(t.Sacado.Numero);
    s.SetBairro(t.Sacado.Bairro);
    s.SetCidade(t.Sacado.Cidade);
    s.SetUF(t.Sacado.UF);
    s.SetCEP(t.Sacado.CEP);
    s.SetEmail(t.Sacado.Email);
    return tit;
}

QString TProviderBase::GerarPix(const TBoletoTituloData& t)
{
    // An inactive Pix gives an empty text, which leaves PixEMV empty in the registration's answer.
    if (!t.PixAtivo)
        return {};
    const QString nome = t.PixBeneficiarioNome.isEmpty() ? FConfig.Credenciais.NomeCedente : t.PixBeneficiarioNome;
    const QString cidade = t.PixCidade.isEmpty() ? QStringLiteral("SAO PAULO") : t.PixCidade;
    // The document number stands in for a missing transaction id. The cut to 25 characters applies
    // to either source, so a 30-character id loses its last five.
    const QString txid = (t.PixTxId.isEmpty() ? t.NumeroDocumento : t.PixTxId).left(25);
    return MontarPixBRCode(t.PixChave.trimmed(), nome, cidade, txid, t.Valor, t.PixInfoAdicional);
}

void TProviderBase::ExecutarRegistro(TDARoBoleto& b)
{
    b.Configuracoes().WebService().SetOperacao(tpInclui);
    b.EnviarBoleto();
}

void TProviderBase::ExecutarAlteracao(TDARoBoleto& b)
{
    b.Configuracoes().WebService().SetOperacao(tpAltera);
    b.EnviarBoleto();
}

// Turns the bank's reply to a write-off into an answer in which Sucesso is true for one case only:
// status 204 with an empty rejection list. Exceptions of the send are caught here, so BaixarBoleto
// needs no handler of its own.
TBoletoResposta TProviderBase::ExecutarBaixa(TDARoBoleto& b)
{
    TBoletoResposta r;
    b.Configuracoes().WebService().SetOperacao(tpBaixa);
    bool enviado = false;
    try {
        enviado = b.EnviarBoleto();
    } catch (const std::exception& e) {
        // The exchange is copied before the status is examined, so the bodies and any status the
        // component already holds survive the exception. A positive status such as 400 is kept,
        // and only 0 or less becomes 500.
        CopiarTroca(b, r);
        if (r.CodigoHTTP <= 0)
            r.CodigoHTTP = 500;
        r.Sucesso = false;
        r.Mensagem = u"Falha na baixa: " % MensagemDaExcecao(e);
        return r;
    }
    if (b.ListadeBoletos().Count() == 0)
        return r;
    CopiarTroca(b, r);
    const TDARoBoletoRetornoWS& ret = b.ListadeBoletos()[0].RetornoWeb();
    if (r.CodigoHTTP == 0 && !enviado) {
        // No reply at all (connection refused or closed): not an HTTP 200.
        r.CodigoHTTP = 500;
        r.Sucesso = false;
        r.Mensagem = u"Falha na baixa: "
                     % (ret.MsgRetorno().isEmpty() ? QStringLiteral("o banco não respondeu.") : ret.MsgRetorno());
        return r;
    }
    // Status 0 gets here only when the send reported true. It becomes 200, which matches neither
    // 204 nor 202, so the answer ends as "Baixa não confirmada pelo banco. HTTP 200" with Sucesso
    // false.
    if (r.CodigoHTTP == 0)
        r.CodigoHTTP = 200;
    const auto& rej = ret.ListaRejeicao();
    // A 204 alone does not prove acceptance, because the component may still list rejections. The
    // list must be empty too; otherwise the next branch joins every rejection into one message,
    // adding occurrence and value only when they are not blank.
    if (r.CodigoHTTP == 204 && rej.Count() == 0) {
        r.Sucesso = true;
        r.Mensagem = QStringLiteral("Baixa solicitada.");
    } else if (r.CodigoHTTP == 204) {
        QString m = QStringLiteral("Baixa rejeitada pelo banco.");
        for (int i = 0; i < rej.Count(); ++i) {
            const TDARoBoletoRejeicao& x = rej[i];
            m += u" Código: " % x.Codigo() % u" | Mensagem: " % x.Mensagem();
            if (!x.Ocorrencia().trimmed().isEmpty())
                m += u" | Ocorrência: " % x.Ocorrencia();
            if (!x.Valor().trimmed().isEmpty())
                m += u" | Valor: " % x.Valor();
        }
        r.Sucesso = false;
        r.Mensagem = m;
    } else if (r.CodigoHTTP == 202) {
        // Accepted for processing is not yet a completed write-off, so Sucesso stays false. A
        // caller that wants to follow it up has to test CodigoHTTP for 202, since Sucesso alone
        // looks like a refusal.
        r.Sucesso = false;
        r.Mensagem = QStringLiteral("Baixa recebida pelo banco, porém ainda está em processamento.");
    } else {
        r.Sucesso = false;
        r.Mensagem = u"Baixa não confirmada pelo banco. HTTP " % QString::number(r.CodigoHTTP);
    }
    return r;
}

// Asks for the title's details and reports two separate results: Sucesso says whether the query
// itself worked, BaixaConfirmada whether the title has been written off. A query can succeed with
// status 200 while the title is still open.
TBoletoResposta TProviderBase::ExecutarConsulta(TDARoBoleto& b)
{
    TBoletoResposta r;
    b.Configuracoes().WebService().SetOperacao(tpConsultaDetalhe);
    bool enviado = false;
    try {
        enviado = b.EnviarBoleto();
    } catch (const std::exception& e) {
        CopiarTroca(b, r);
        r.IdProcessoBaixa.clear();
        if (r.CodigoHTTP <= 0)
            r.CodigoHTTP = 500;
        r.Sucesso = false;
        r.Mensagem = u"Falha na consulta: " % MensagemDaExcecao(e);
        return r;
    }
    if (b.ListadeBoletos().Count() == 0)
        return r;
    CopiarTroca(b, r);
    // CopiarTroca fills this field from the reply header, but it identifies a write-off process.
    // Clearing it here and in the handler above keeps a query's answer from passing for one that
    // started a write-off.
    r.IdProcessoBaixa.clear();
    const TDARoBoletoRetornoWS& ret = b.ListadeBoletos()[0].RetornoWeb();
    const TDARoBoletoTituloRet& t = ret.DadosRet().TituloRet();
    r.DataBaixa = t.DataBaixa();
    r.MotivoBaixa = t.Mensagem().join(u'\n');
    r.SituacaoBoleto = t.EstadoTituloCobranca();
    // The write-off date is the only evidence used: neither the situation text nor the HTTP status
    // takes part. A title without a date counts as not written off.
    r.BaixaConfirmada = r.DataBaixa.value() > 0;
    if (r.CodigoHTTP == 0 && !enviado) {
        r.CodigoHTTP = 500;
        r.Sucesso = false;
        r.Mensagem = u"Falha na consulta: "
                     % (ret.MsgRetorno().isEmpty() ? QStringLiteral("o banco não respondeu.") : ret.MsgRetorno());
        return r;
    }
    if (r.CodigoHTTP == 0)
        r.CodigoHTTP = 200;
    // Any status of the 2xx range counts, so 204 succeeds here as well as 200, while 302 and 404
    // fail.
    r.Sucesso = r.CodigoHTTP >= 200 && r.CodigoHTTP <= 299;
    r.Mensagem = r.Sucesso ? QStringLiteral("Consulta realizada.")
                           : u"Falha na consulta. HTTP " % QString::number(r.CodigoHTTP);
    return r;
}

void TProviderBase::GerarPDFLocal(TDARoBoleto& b, const QString& destino)
{
    // Without a print engine linked to the component GerarPDF refuses with its own message.
    if (TDARoBoletoFCClass* fc = b.DARoBoletoFC())
        fc->SetNomeArquivo(destino);
    b.GerarPDF();
}

// Adds a title that carries only what identifies the slip. The same id is written as our-number
// and as document number.
TDARoTitulo& TProviderBase::TituloDeId(TDARoBoleto& b, const QString& id, const QString& carteira)
{
    TDARoTitulo& t = b.CriarTituloNaLista();
    t.SetNossoNumero(id);
    t.SetNumeroDocumento(id);
    t.SetCarteira(carteira);
    return t;
}

TBoletoResposta TProviderBase::RegistrarBoleto(const TBoletoTituloData& Titulo)
{
    std::unique_ptr<TDARoBoleto> b = CriarComponente();
    PreencherTitulo(*b, Titulo);
    TBoletoResposta r;
    // The Pix text is built before the send and outside the try block. An error in it stops the
    // registration before anything goes to the bank, and a failed send still returns the text.
    r.PixEMV = GerarPix(Titulo);
    try {
        ExecutarRegistro(*b);
        r.Sucesso = true;
        r.CodigoHTTP = 200;
        r.Mensagem = QStringLiteral("Registro enviado.");
    } catch (const std::exception& e) {
        r.Sucesso = false;
        r.CodigoHTTP = 500;
        r.Mensagem = u"Falha no registro: " % MensagemDaExcecao(e);
    }
    return r;
}

TBoletoResposta TProviderBase::AlterarBoleto(const TBoletoTituloData& Titulo)
{
    std::unique_ptr<TDARoBoleto> b = CriarComponente();
    PreencherTitulo(*b, Titulo);
    TBoletoResposta r;
    try {
        ExecutarAlteracao(*b);
        r.Sucesso = true;
        r.CodigoHTTP = 200;
        r.Mensagem = QStringLiteral("Alteração solicitada.");
    } catch (const std::exception& e) {
        r.Sucesso = false;
        r.CodigoHTTP = 500;
        r.Mensagem = u"Falha na alteração: " % MensagemDaExcecao(e);
    }
    return r;
}

// The component is freed on return. The answer holds its own copies of the reply, so it stays
// usable afterwards.
TBoletoResposta TProviderBase::BaixarBoleto(const QString& NossoNumeroOuId, const QString& Carteira)
{
    std::unique_ptr<TDARoBoleto> b = CriarComponente();
    TituloDeId(*b, NossoNumeroOuId, Carteira);
    return ExecutarBaixa(*b);
}

TBoletoResposta TProviderBase::ConsultarBoleto(const QString& NossoNumeroOuId, const QString& Carteira)
{
    std::unique_ptr<TDARoBoleto> b = CriarComponente();
    TituloDeId(*b, NossoNumeroOuId, Carteira);
    return ExecutarConsulta(*b);
}

TBoletoResposta TProviderBase::ObterPDF(const QString& NossoNumeroOuId, const QString& DestinoArquivo)
{
    std::unique_ptr<TDARoBoleto> b = CriarComponente();
    // The wallet is left empty and no send takes place: the PDF is made from a title that has
    // nothing but its id.
    TituloDeId(*b, NossoNumeroOuId, QString());
    TBoletoResposta r;
    try {
        GerarPDFLocal(*b, DestinoArquivo);
        r.Sucesso = true;
        r.CodigoHTTP = 200;
        r.PDFFileName = DestinoArquivo;
        r.Mensagem = QStringLiteral("PDF gerado localmente.");
    } catch (const std::exception& e) {
        r.Sucesso = false;
        r.CodigoHTTP = 500;
        r.Mensagem = u"Falha ao gerar PDF: " % MensagemDaExcecao(e);
    }
    return r;
}

namespace {

// A collection type by its published name; a name the slip component does
// not have is refused.
TDARoTipoCobranca TipoCobrancaNomeado(const char* nome)
{
    // Looking the type up by name at run time lets the code build even if the component has no
    // such enumerator. The refusal then comes when the provider is used, from inside
    // CriarComponente and so as an exception to the caller.
    const auto t = ValorDeNome<TDARoTipoCobranca>(QString::fromLatin1(nome));
    if (!t)
        throw EDARoBoleto(u"Tipo de cobrança desconhecido pelo componente de boletos: " % QLatin1StringView(nome));
    return *t;
}

void ConfigurarPfx(TDARoBoleto& b, const TBoletoCredenciais& c)
{
    // The password is written only together with a certificate path.
    if (c.CertPathPFX.isEmpty())
        return;
    TDARoWebService& w = b.Configuracoes().WebService();
    w.SetArquivoPFX(c.CertPathPFX);
    w.SetSenha(c.CertPassword);
}

} // namespace

// The PFX, CRT and KEY paths are independent, and each is written only when configured. The client
// certificate and TLS 1.3 are set in every case.
void TItauApiProvider::ConfigurarBanco(TDARoBoleto& b)
{
    const TBoletoCredenciais& c = FConfig.Credenciais;
    b.Banco().SetTipoCobranca(cobItau);
    TDARoWebService& w = b.Configuracoes().WebService();
    w.SetVersaoDF(QStringLiteral("V2"));
    ConfigurarPfx(b, c);
    if (!c.CertPathCRT.isEmpty())
        w.SetArquivoCRT(c.CertPathCRT);
    if (!c.CertPathKEY.isEmpty())
        w.SetArquivoKEY(c.CertPathKEY);
    w.SetUseCertificateHTTP(true);
    w.SetSSLType(LT_TLSv1_3);
}

void TSicoobWsProvider::ConfigurarBanco(TDARoBoleto& b)
{
    // The slip component has no Sicoob web service: the set-up is refused
    // before the web-service user, password and company code would be set.
    b.Banco().SetTipoCobranca(TipoCobrancaNomeado("cobSicoob"));
}

void TBbApiProvider::ConfigurarBanco(TDARoBoleto& b)
{
    b.Banco().SetTipoCobranca(cobBancoDoBrasil);
    ConfigurarPfx(b, FConfig.Credenciais);
}

void TInterApiProvider::ConfigurarBanco(TDARoBoleto& b)
{
    // The type comes first, so an unknown one is refused before the certificate is touched.
    b.Banco().SetTipoCobranca(TipoCobrancaNomeado("cobInter"));
    ConfigurarPfx(b, FConfig.Credenciais);
}

// Builds a fresh provider for each call and hands it the arguments its operation needs.
// Registration and change read the whole title, write-off and query take only its wallet next to
// the id, and the PDF uses the id and the target file.
TBoletoResposta TBoletoOnlineGateway::Executar(TBoletoOperacao Oper, const TBoletoTituloData& Titulo,
                                               const QString& IdOuNossoNumero, const QString& DestinoPDF)
{
    std::unique_ptr<IBoletoProvider> p;
    switch (FConfig.Banco) {
    case TBancoID::Itau: p = std::make_unique<TItauApiProvider>(FConfig); break;
    case TBancoID::Sicoob: p = std::make_unique<TSicoobWsProvider>(FConfig); break;
    case TBancoID::BancoDoBrasil: p = std::make_unique<TBbApiProvider>(FConfig); break;
    case TBancoID::BancoInter: p = std::make_unique<TInterApiProvider>(FConfig); break;
    default: throw Exception(QStringLiteral("Banco não suportado nesta versão do Gateway."));
    }
    switch (Oper) {
    case TBoletoOperacao::Registrar: return p->RegistrarBoleto(Titulo);
    case TBoletoOperacao::Alterar: return p->AlterarBoleto(Titulo);
    case TBoletoOperacao::Baixar: return p->BaixarBoleto(IdOuNossoNumero, Titulo.Carteira);
    case TBoletoOperacao::Consultar: return p->ConsultarBoleto(IdOuNossoNumero, Titulo.Carteira);
    case TBoletoOperacao::ObterPDF: return p->ObterPDF(IdOuNossoNumero, DestinoPDF);
    }
    // Reached only with a value outside the enumeration, since every operation above returns.
    throw Exception(QStringLiteral("Operação inválida"));
}

} // namespace orlavo::gateway
