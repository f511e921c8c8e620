/*
 * Writes off at the bank a slip that was registered online, and records the bank's answer in its
 * BOLETOSAPIWS row. BaixarBoleto finds the registration, loads the configuration it was made with,
 * sends the request and, when the bank answers 202 (accepted but not finished), asks again at
 * intervals until it is confirmed or the attempts run out. AtualizarBaixaBoletoAPIWS then turns
 * the final HTTP code into the row's status. The wait handles window events, so a process-wide
 * busy flag turns away a second write-off started meanwhile.
 */
#include "collection/gateway/BaixaBoletoAPIWS.h"

#include "collection/gateway/BoletoOnlineGateway.h"
#include "collection/gateway/ConfigBoletoAPIWS.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>

namespace orlavo::gateway {

namespace {

// One wait function for the whole process; while it is empty, BaixarBoleto uses EsperaPadrao.
TBaixaBoletoAPIWS::Espera& EsperaAtual()
{
    static TBaixaBoletoAPIWS::Espera espera;
    return espera;
}

// A plain flag without a lock: it guards against re-entry from the event loop on the same thread,
// not against other threads.
bool& Ocupado()
{
    static bool ocupado = false;
    return ocupado;
}

// The thread sleeps for the full interval and handles pending events afterwards. A click made
// meanwhile is therefore run inside the wait, and may call BaixarBoleto again.
void EsperaPadrao(int ms)
{
    QThread::msleep(static_cast<unsigned long>(ms));
    QCoreApplication::processEvents();
}

// Clears the flag on every way out, an exception from the gateway included. It does not count, so
// a nested one would clear the flag too early; BaixarBoleto tests Ocupado before making it.
struct Guarda {
    Guarda() { Ocupado() = true; }
    ~Guarda() { Ocupado() = false; }
};

// A missing column, a null and a blank text all come back as an empty string, so callers need one
// test. Trimming also removes the padding of fixed-width columns.
QString CampoDe(db::Dataset& ds, const char* coluna)
{
    db::Field* f = ds.FindField(QString::fromLatin1(coluna));
    return (f == nullptr || f->IsNull()) ? QString() : f->AsString().trimmed();
}

// "0123" gives 123; an empty text or one with other characters, such as "12-3", gives 0.
int NumeroOuZero(const QString& s)
{
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Searches the raw answer text, in any letter case, without parsing it as JSON; the pattern has no
// space around the colon.
bool PagoSegundoOBanco(const QString& retorno)
{
    static const QRegularExpression re(QStringLiteral("\"valor\":\"LIQUIDADO\""),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(retorno).hasMatch();
}

} // namespace

// Passing an empty function brings the default wait back.
void TBaixaBoletoAPIWS::DefinirEspera(Espera espera) { EsperaAtual() = std::move(espera); }
bool TBaixaBoletoAPIWS::EmAndamento() { return Ocupado(); }

// Joins branch (4 digits), account (7 digits), the first character of the check digit, carteira
// and our-number. Branch "123", account "4567", digit "8", carteira "109" and number "00012345"
// give "01230004567810900012345". Padding never shortens, so a longer branch or account makes a
// longer id.
QString IdBoletoComposto(const TBoletoCredenciais& c, const QString& carteira, const QString& nossoNumero)
{
    return QString::number(NumeroOuZero(c.Agencia)).rightJustified(4, u'0')
           + QString::number(NumeroOuZero(c.Conta)).rightJustified(7, u'0') + c.DigitoConta.left(1) + carteira
           + nossoNumero;
}

// True means that the query succeeded, not that the slip is written off; for that the caller also
// checks BaixaConfirmada.
bool ConsultarBaixaBoletoAPIWS(const TBoletoConfigBanco& Config, const QString& NossoNumero, const QString& Carteira,
                               TBoletoResposta& Resposta)
{
    TBoletoTituloData t;
    t.Carteira = Carteira;
    Resposta = TBoletoOnlineGateway(Config).Executar(TBoletoOperacao::Consultar, t, NossoNumero);
    return Resposta.Sucesso;
}

// Code 204 closes the row as BAIXADO and 202 leaves it PENDENTE_BAIXA without a write-off date.
// With any other code the answer is recorded but STATUS and ATIVO stay as they were, so a
// registered slip can be tried again. Returns the rows changed, 0 when the status was no longer
// one of the two allowed.
int AtualizarBaixaBoletoAPIWS(db::Query& Query, int Id, const QString& IdBoleto, const TBoletoResposta& Resposta)
{
    QString sql = QStringLiteral(
        "UPDATE BOLETOSAPIWS SET CODIGOHTTPBAIXA = :CODIGOHTTPBAIXA, MENSAGEMBAIXA = :MENSAGEMBAIXA, "
        "PAYLOADENVIOBAIXA = :PAYLOADENVIOBAIXA, PAYLOADRETORNOBAIXA = :PAYLOADRETORNOBAIXA, "
        "IDPROCESSOBAIXA = :IDPROCESSOBAIXA, IDBOLETOBAIXA = :IDBOLETOBAIXA, QTDECONSULTASBAIXA = :QTDECONSULTASBAIXA, "
        "CODIGOHTTPCONSULTABAIXA = :CODIGOHTTPCONSULTABAIXA, MENSAGEMCONSULTABAIXA = :MENSAGEMCONSULTABAIXA, "
        "PAYLOADCONSULTABAIXA = :PAYLOADCONSULTABAIXA, DATASOLICITACAOBAIXA = CURRENT_TIMESTAMP");
    if (Resposta.CodigoHTTP == 204)
        sql += QStringLiteral(", STATUS = 'BAIXADO', DATABAIXA = CURRENT_TIMESTAMP, ATIVO = 'N'");
    else if (Resposta.CodigoHTTP == 202)
        sql += QStringLiteral(", STATUS = 'PENDENTE_BAIXA', DATABAIXA = NULL, ATIVO = 'N'");
    if (Resposta.QtdeConsultasBaixa > 0)
        sql += QStringLiteral(", DATAULTCONSULTABAIXA = CURRENT_TIMESTAMP");
    // A late answer never undoes another workstation's recorded outcome:
    // only a row still registered or waiting for its confirmation changes.
    sql += QStringLiteral(" WHERE ID = :ID AND TRIM(STATUS) IN ('REGISTRADO', 'PENDENTE_BAIXA')");
    Query.Close();
    Query.SQL().SetText(sql);
    Query.ParamByName(QStringLiteral("CODIGOHTTPBAIXA")).AsInteger(Resposta.CodigoHTTP);
    // Messages are cut to 500 characters and ids to 100, while the payloads keep the whole answer.
    Query.ParamByName(QStringLiteral("MENSAGEMBAIXA")).AsString(Resposta.Mensagem.left(500));
    Query.ParamByName(QStringLiteral("PAYLOADENVIOBAIXA")).AsMemo(Resposta.PayloadEnvio);
    Query.ParamByName(QStringLiteral("PAYLOADRETORNOBAIXA")).AsMemo(Resposta.PayloadRetorno);
    Query.ParamByName(QStringLiteral("IDPROCESSOBAIXA")).AsString(Resposta.IdProcessoBaixa.left(100));
    Query.ParamByName(QStringLiteral("IDBOLETOBAIXA")).AsString(IdBoleto.left(100));
    Query.ParamByName(QStringLiteral("QTDECONSULTASBAIXA")).AsInteger(Resposta.QtdeConsultasBaixa);
    Query.ParamByName(QStringLiteral("CODIGOHTTPCONSULTABAIXA")).AsInteger(Resposta.CodigoHTTPConsultaBaixa);
    Query.ParamByName(QStringLiteral("MENSAGEMCONSULTABAIXA")).AsString(Resposta.MensagemConsultaBaixa.left(500));
    Query.ParamByName(QStringLiteral("PAYLOADCONSULTABAIXA")).AsMemo(Resposta.PayloadConsultaBaixa);
    Query.ParamByName(QStringLiteral("ID")).AsInteger(Id);
    Query.ExecSQL();
    return int(Query.RowsAffected());
}

// Returns true when the bank accepted the request, which includes a write-off still pending (202).
// The refusals before the request return false with the reason in mensagem and leave the table
// untouched.
bool TBaixaBoletoAPIWS::BaixarBoleto(TDARoBoleto*, db::Dataset*, db::Dataset*, db::Dataset& fatura,
                                     db::Dataset&, db::Query& consultaVesk,
                                     db::Query& consultaPrincipal, int codEmpresa, QString& mensagem)
{
    mensagem.clear();
    if (Ocupado()) {
        mensagem = QStringLiteral("Já existe uma baixa de boleto via API/WS aguardando o banco.");
        return false;
    }
    const QString documento = CampoDe(fatura, "NUMEROFAT");
    if (documento.isEmpty()) {
        mensagem = QStringLiteral("Baixa via API/WS: o boleto não tem número da fatura (NumeroFat).");
        return false;
    }
    if (codEmpresa <= 0) {
        mensagem = QStringLiteral("Baixa via API/WS: a empresa do boleto não foi informada.");
        return false;
    }
    // The registration decides the account: a company with several
    // configurations writes each slip off under the one it was registered with.
    consultaPrincipal.Close();
    consultaPrincipal.SQL().SetText(QStringLiteral(
        "SELECT ID, IDCONFIGBOLETO, TRIM(STATUS) AS STATUS, SUCESSO, NOSSONUMERO, NOSSONUMEROCORRESP FROM BOLETOSAPIWS "
        "WHERE CODEMPRESA = :CODEMPRESA AND NUMERODOCUMENTO = :NUMERODOCUMENTO ORDER BY ID DESC"));
    consultaPrincipal.ParamByName(QStringLiteral("CODEMPRESA")).AsInteger(codEmpresa);
    consultaPrincipal.ParamByName(QStringLiteral("NUMERODOCUMENTO")).AsString(documento);
    consultaPrincipal.Open();
    int idRegistro = 0, idConfig = 0;
    QString nossoNumero, nossoCorresp, jaBaixado;
    // Rows come newest first and the first successful REGISTRADO one wins, even behind a newer
    // closed row: with 9 BAIXADO and 7 REGISTRADO, 7 is used. Failing that, jaBaixado holds the
    // newest closed status, to explain the refusal.
    for (consultaPrincipal.First(); !consultaPrincipal.Eof(); consultaPrincipal.Next()) {
        const QString status = CampoDe(consultaPrincipal, "STATUS");
        if (CampoDe(consultaPrincipal, "SUCESSO") == u"S" && status == u"REGISTRADO") {
            idRegistro = consultaPrincipal.FieldByName(QStringLiteral("ID")).AsInteger();
            idConfig = NumeroOuZero(CampoDe(consultaPrincipal, "IDCONFIGBOLETO"));
            nossoNumero = CampoDe(consultaPrincipal, "NOSSONUMERO");
            nossoCorresp = CampoDe(consultaPrincipal, "NOSSONUMEROCORRESP");
            break;
        }
        if (jaBaixado.isEmpty() && (status == u"BAIXADO" || status == u"PENDENTE_BAIXA"))
            jaBaixado = status;
    }
    // Closed here because the same query object later runs the update.
    consultaPrincipal.Close();
    if (idRegistro == 0) {
        if (jaBaixado == u"BAIXADO")
            mensagem = QStringLiteral("O boleto da fatura %1 já foi baixado no banco (BAIXADO).").arg(documento);
        else if (jaBaixado == u"PENDENTE_BAIXA")
            mensagem = QStringLiteral("A baixa do boleto da fatura %1 já foi pedida ao banco e aguarda a "
                                      "confirmação (PENDENTE_BAIXA).").arg(documento);
        else
            mensagem = QStringLiteral("Baixa via API/WS: nenhum registro online do boleto da fatura %1 foi "
                                      "encontrado.").arg(documento);
        return false;
    }
    if (idConfig <= 0) {
        mensagem = QStringLiteral("Baixa via API/WS: o registro online do boleto da fatura %1 não informa a "
                                  "configuração de boletos.").arg(documento);
        return false;
    }
    TBoletoConfigBanco config;
    if (!CarregarConfigBoletoAPIWS(idConfig, consultaVesk, config)) {
        mensagem = QStringLiteral("Baixa via API/WS: a configuração de boletos %1 não foi encontrada.").arg(idConfig);
        return false;
    }
    if (nossoNumero.isEmpty()) {
        // The bank's API is addressed by our-number; the correspondent's
        // number alone does not identify the slip there.
        mensagem = nossoCorresp.isEmpty()
                       ? QStringLiteral("Baixa via API/WS: o registro online do boleto da fatura %1 não tem nosso "
                                        "número.").arg(documento)
                       : QStringLiteral("Baixa via API/WS: o registro online do boleto da fatura %1 só tem o nosso "
                                        "número do correspondente.").arg(documento);
        return false;
    }

    const QString carteira = config.Credenciais.CarteiraPadrao;
    const QString idBoleto = IdBoletoComposto(config.Credenciais, carteira, nossoNumero);
    TBoletoTituloData titulo;
    titulo.Carteira = carteira;

    // Taken after the last check and held until the function returns, so the busy time covers the
    // request, the waits and the recording.
    Guarda guarda;
    TBoletoResposta r = TBoletoOnlineGateway(config).Executar(TBoletoOperacao::Baixar, titulo, nossoNumero);
    if (r.CodigoHTTP == 202) {
        // A local copy, so a DefinirEspera call made from an event during the wait cannot replace
        // the function while it runs.
        const Espera espera = EsperaAtual() ? EsperaAtual() : Espera(&EsperaPadrao);
        for (int tentativa = 1; tentativa <= kMaximoConsultas; ++tentativa) {
            espera(kIntervaloConsultaMs);
            TBoletoResposta c;
            const bool ok = ConsultarBaixaBoletoAPIWS(config, nossoNumero, carteira, c);
            // Each attempt overwrites the one before, so the row ends up with the number of
            // queries made and the last answer.
            r.QtdeConsultasBaixa = tentativa;
            r.CodigoHTTPConsultaBaixa = c.CodigoHTTP;
            r.MensagemConsultaBaixa = c.Mensagem;
            r.PayloadConsultaBaixa = c.PayloadRetorno;
            if (ok && c.BaixaConfirmada) {
                // Turning 202 into 204 makes the update below write BAIXADO. When no attempt
                // confirms, the code stays 202 and the row is recorded as pending.
                r.CodigoHTTP = 204;
                r.Sucesso = true;
                r.Mensagem = QStringLiteral("Baixa confirmada pelo banco.");
                r.PayloadRetorno = c.PayloadRetorno;
                r.DataBaixa = c.DataBaixa;
                r.MotivoBaixa = c.MotivoBaixa;
                r.SituacaoBoleto = c.SituacaoBoleto;
                r.BaixaConfirmada = true;
                break;
            }
        }
    }
    // For a refused request, an answer saying the slip is already paid gets a clear text in place
    // of the bank's own; that text is both shown and stored.
    if (r.CodigoHTTP != 202 && r.CodigoHTTP != 204 && PagoSegundoOBanco(r.PayloadRetorno))
        r.Mensagem = QStringLiteral("O boleto não pode ser cancelado porque o Itaú informou que o título está "
                                    "LIQUIDADO.\rIsso indica que o boleto já foi pago.\rConsulte o recebimento no "
                                    "banco antes de alterar ou cancelar o pedido.");
    mensagem = r.Mensagem;
    // Refusals by the bank are recorded too, so the row keeps the code and payloads of the failed
    // attempt.
    AtualizarBaixaBoletoAPIWS(consultaPrincipal, idRegistro, idBoleto, r);
    return r.CodigoHTTP == 202 || r.CodigoHTTP == 204;
}

} // namespace orlavo::gateway
