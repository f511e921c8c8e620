/*
 * Sends a stored sale to its customer as a PDF through WhatsApp. Enviar gathers the sale's data
 * with DadosPedidoArmazenado, prints it to a temporary PDF, finds the customer's number or asks
 * for it, and hands both to the messaging client. An empty order number in the gathered data is
 * the signal that the sale does not exist. The files live only as long as the call.
 */
#include "collection/HistoricoClienteEnvio.h"

#include "collection/messaging/Digisac.h"
#include "db/Connection.h"
#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "orders/RelatPedidosDados.h"
#include "orders/TabelaTitulosVenda.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Regional.h"
#include "platform/SafeFileName.h"

#include <QFile>

namespace orlavo::cobranca {

namespace {

// Gives the first column of the first row, trimmed. The query must take one integer parameter,
// bound by position, so its name is free. No row and a blank value both give an empty text.
QString primeiroTexto(db::Connection& c, const QString& sql, int chave)
{
    db::Query q(&c);
    q.SQL().SetText(sql);
    q.Params(0).AsInteger(chave);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
}

} // namespace

pedidos::DadosRelatPedido DadosPedidoArmazenado(db::Connection& principal, int numeroVenda)
{
    pedidos::DadosRelatPedido d;
    pedidos::PreencherFirma(d);
    db::Query v(&principal);
    v.SQL().Add("SELECT NumeroCli, DataSaida, HoraSaida, TotalGeral FROM Vendas WHERE NumeroVenda = :Par0");
    v.Params(0).AsInteger(numeroVenda);
    v.Open();
    // A missing sale returns with the firm's data only; Enviar recognises it by the empty
    // numeroPedido.
    if (v.Eof()) return d;
    const int cliente = v.FieldByName("NumeroCli").AsInteger();
    d.numeroPedido = QString::number(numeroVenda);
    // Enviar converts this text back to the customer code to look up the WhatsApp number, so it
    // must stay a plain number.
    d.cadastro = QString::number(cliente);
    const QDate saida = v.FieldByName("DataSaida").AsDate();
    const QTime hora = v.FieldByName("HoraSaida").AsTime();
    d.dataSaida = regional::formatDate(saida) + " " +
                  (hora.isValid() ? hora.toString("HH:mm") : QString());
    d.valorTotal = regional::formatNumber(v.FieldByName("TotalGeral").AsCurrency(), 2);
    d.motorista = pedidos::LerVendedorVenda(principal, numeroVenda).vendedor;
    d.atendente = primeiroTexto(principal,
                                "SELECT CA.Atendente FROM VendasAtendente AS VA, CadAtendentes AS CA "
                                "WHERE VA.NumeroVenda = :Par0 and CA.NumAtendente = VA.NumAtendente",
                                numeroVenda);

    // The trade name alone names the customer here.
    pedidos::PreencherClienteRelat(d, principal, cliente);
    db::Query it(&principal);
    it.SQL().Add("SELECT Quantidade, Unidade, Descricao, ValorUnitItem, ValorTotalItem, Desconto, CodGrupo, CodProduto");
    it.SQL().Add("FROM VendasItens WHERE NumeroVenda = :Par0 ORDER BY NumeroLanc, IDPK");
    it.Params(0).AsInteger(numeroVenda);
    it.Open();
    // Each line prints its part of the stored total, under the billing version in force.
    int versao = 1;
    // Version 1 applies when the table is absent, has no such row or holds a null there.
    if (principal.TableExists("TABMETODOFAT")) {
        db::Query m(&principal);
        m.SQL().Add("SELECT VERSAOFATURAMENTO FROM TABMETODOFAT WHERE IDPK = 1");
        m.Open();
        if (!m.IsEmpty() && !m.Fields(0).IsNull()) versao = m.Fields(0).AsInteger();
    }
    pedidos::PreencherItensRelat(d, principal, it, false, versao);
    return d;
}

// The connection is kept by reference and must outlive this object; the configuration is held as
// its own copy.
TEnvioPedidoWhatsApp::TEnvioPedidoWhatsApp(db::Connection& principal, shell::ConfiguracaoDigisac config)
    : principal_(principal), config_(std::move(config))
{
}

QString TEnvioPedidoWhatsApp::WhatsAppCliente(int codCliente) const
{
    return primeiroTexto(principal_, "SELECT WHATSAPP FROM CADCLIENTES WHERE CODCLIENTE = :CODCLIENTE", codCliente);
}

// Formats the number itself, so it takes raw digits. The caller must first check that the rule
// accepts them, as Enviar does, or a refused number would overwrite the stored one with an empty
// text.
void TEnvioPedidoWhatsApp::GravarWhatsAppCliente(int codCliente, const QString& digitos) const
{
    db::ExecutarSql(principal_, "UPDATE CADCLIENTES SET WHATSAPP = :WHATSAPP WHERE CODCLIENTE = :CODCLIENTE",
                    {shell::FormatarNumeroWhatsApp(digitos), codCliente});
}

void TEnvioPedidoWhatsApp::Enviar(int numeroVenda)
{
    const QString pasta = paths::under(QStringLiteral("PDF"));
    paths::ensureFolder(pasta);
    const QString pdf = paths::fileInFolder(pasta, QStringLiteral("pedido_%1.pdf").arg(numeroVenda));
    const QString png =
        paths::fileInFolder(paths::under(QStringLiteral("TMP")), QStringLiteral("%1.png").arg(numeroVenda));
    // Its destructor removes both files on each way out of Enviar, early returns and exceptions
    // included, so a cancelled or failed send leaves no copy of the order behind.
    struct Limpeza {
        QString pdf, png;
        ~Limpeza()
        {
            if (QFile::exists(png)) QFile::remove(png);
            if (QFile::exists(pdf)) QFile::remove(pdf);
        }
    } limpeza{pdf, png};
    // Removing a leftover first means that the existence test after GravarPDF can only be met by a
    // newly written file.
    if (QFile::exists(pdf)) QFile::remove(pdf);

    pedidos::TRelatPedidosForm1 relat;
    relat.dados = DadosPedidoArmazenado(principal_, numeroVenda);
    // An unknown sale or a failed PDF ends the call without a message.
    if (relat.dados.numeroPedido.isEmpty() || !relat.GravarPDF(pdf) || !QFile::exists(pdf)) return;

    const int cliente = relat.dados.cadastro.toInt();
    QString numero = WhatsAppCliente(cliente);
    if (numero.isEmpty()) {
        const auto resposta = messages().input(kTituloWhatsAppCliente, kPerguntaWhatsAppCliente, QString());
        // A cancelled prompt and an answer without digits both leave this empty, which leads to
        // the cancellation message below.
        const QString digitos = resposta ? shell::SomenteNumeros(*resposta) : QString();
        if (!digitos.isEmpty()) {
            // A number the rule refuses is neither stored nor sent.
            const QString formatado = shell::FormatarNumeroWhatsApp(digitos);
            if (formatado.isEmpty()) {
                ShowMessage(QStringLiteral("Número do WhatsApp inválido."));
                return;
            }
            // Stored before sending, so the number is kept for the next order even if this send
            // fails.
            GravarWhatsAppCliente(cliente, digitos);
            numero = formatado;
        }
    }
    if (numero.isEmpty()) {
        ShowMessage(kEnvioCancelado);
        return;
    }
    mensagens::TDigisacEnvioDocumentos cliente_(config_.UrlBase, config_.Token, config_.ServiceId);
    QString retorno, erro;
    // The sale number is the only value passed for the template's text. On failure the user sees
    // erro; retorno is not shown.
    if (cliente_.EnviarPdfTemplate(numero, config_.TemplateId, pdf, {QString::number(numeroVenda)}, retorno, erro))
        ShowMessage(QStringLiteral("Pedido %1 enviado com sucesso pelo WhatsApp.").arg(numeroVenda));
    else
        ShowMessage(QStringLiteral("Não foi possível enviar o pedido pelo WhatsApp.\r\n\r\n") + erro);
}

} // namespace orlavo::cobranca
