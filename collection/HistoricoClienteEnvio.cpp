#include "collection/HistoricoClienteEnvio.h"

#include "collection/messaging/Digisac.h"
#include "db/Connection.h"
#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "orders/RecalculoPedido.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Regional.h"
#include "platform/SafeFileName.h"

#include <QFile>

namespace orlavo::cobranca {

namespace {

// The largest number CadClientes.WHATSAPP holds.
constexpr int kTamanhoWhatsApp = 24;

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
    if (v.Eof()) return d;
    const int cliente = v.FieldByName("NumeroCli").AsInteger();
    d.numeroPedido = QString::number(numeroVenda);
    d.cadastro = QString::number(cliente);
    const QDate saida = v.FieldByName("DataSaida").AsDate();
    const QTime hora = v.FieldByName("HoraSaida").AsTime();
    d.dataSaida = regional::formatDate(saida) + " " +
                  (hora.isValid() ? hora.toString("HH:mm") : QString());
    d.valorTotal = regional::formatNumber(v.FieldByName("TotalGeral").AsCurrency(), 2);
    d.motorista = primeiroTexto(principal, "SELECT Vendedor FROM VendasVendedor WHERE NumeroVenda = :Par0", numeroVenda);
    d.atendente = primeiroTexto(principal,
                                "SELECT CA.Atendente FROM VendasAtendente AS VA, CadAtendentes AS CA "
                                "WHERE VA.NumeroVenda = :Par0 and CA.NumAtendente = VA.NumAtendente",
                                numeroVenda);

    db::Query c(&principal);
    c.SQL().Add("SELECT C.Fantasia, C.Endereco_NF, C.Numero_NF, C.Bairro_NF, C.Cidade_NF, C.Cep_NF, C.DDD1_NF,");
    c.SQL().Add("C.Fone1_NF, E.CodCliente AS TemEnt, E.Endereco, E.Numero, E.Bairro, E.Cidade, E.Cep, E.DDD1, E.Fone1,");
    c.SQL().Add("D.Contato, D.PontoRef, D.FormaPagto FROM CadClientes C");
    c.SQL().Add("LEFT JOIN CadClientesEnt E ON E.CodCliente = C.CodCliente");
    c.SQL().Add("LEFT JOIN CadClientesDetTovaldine D ON D.CodCliente = C.CodCliente");
    c.SQL().Add("WHERE C.CodCliente = :Par0");
    c.Params(0).AsInteger(cliente);
    c.Open();
    if (!c.Eof()) {
        const auto t = [&](const char* n) { return c.FieldByName(n).AsString().trimmed(); };
        // The delivery address when the customer has one, else the invoice address.
        const bool entrega = !c.FieldByName("TemEnt").IsNull();
        const auto e = [&](const char* ent, const char* nf) { return entrega ? t(ent) : t(nf); };
        d.cliente = t("Fantasia");
        d.endereco = e("Endereco", "Endereco_NF") + ", " + e("Numero", "Numero_NF");
        d.complemento = e("Bairro", "Bairro_NF") + " | " + e("Cidade", "Cidade_NF") + " | CEP: " + e("Cep", "Cep_NF");
        d.fone = "(" + e("DDD1", "DDD1_NF") + ") " + e("Fone1", "Fone1_NF");
        if (!t("Contato").isEmpty()) d.fone += " | Contato: " + t("Contato");
        d.pontoRef = t("PontoRef");
        d.formaPagto = t("FormaPagto");
    }

    db::Query it(&principal);
    it.SQL().Add("SELECT I.Quantidade, I.Unidade, I.Descricao, I.ValorUnitItem, I.ValorTotalItem,");
    it.SQL().Add("(SELECT COUNT(*) FROM CadProdutosSomaEnt S WHERE S.CodGrupo = I.CodGrupo and");
    it.SQL().Add("S.CodProduto = I.CodProduto) AS ForaDaSoma");
    it.SQL().Add("FROM VendasItens I WHERE I.NumeroVenda = :Par0 ORDER BY I.NumeroLanc, I.IDPK");
    it.Params(0).AsInteger(numeroVenda);
    it.Open();
    Currency qtde;
    for (it.First(); !it.Eof(); it.Next()) {
        const Currency quantidade = it.FieldByName("Quantidade").AsCurrency();
        d.itens.push_back({pedidos::FormatarQuantidade(quantidade), it.FieldByName("Unidade").AsString().trimmed(),
                           it.FieldByName("Descricao").AsString().trimmed(),
                           regional::formatNumber(it.FieldByName("ValorUnitItem").AsCurrency(), 2),
                           regional::formatNumber(it.FieldByName("ValorTotalItem").AsCurrency(), 2)});
        if (it.FieldByName("ForaDaSoma").AsInteger() == 0) qtde += quantidade;
    }
    d.qtdeTotal = pedidos::FormatarQuantidade(qtde);
    return d;
}

TEnvioPedidoWhatsApp::TEnvioPedidoWhatsApp(db::Connection& principal, shell::ConfiguracaoDigisac config)
    : principal_(principal), config_(std::move(config))
{
}

QString TEnvioPedidoWhatsApp::WhatsAppCliente(int codCliente) const
{
    return primeiroTexto(principal_, "SELECT WHATSAPP FROM CADCLIENTES WHERE CODCLIENTE = :CODCLIENTE", codCliente);
}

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
    const QString png = paths::fileInFolder(paths::under(QStringLiteral("TMP")), QStringLiteral("%1.png").arg(numeroVenda));
    struct Limpeza {
        QString pdf, png;
        ~Limpeza()
        {
            if (QFile::exists(png)) QFile::remove(png);
            if (QFile::exists(pdf)) QFile::remove(pdf);
        }
    } limpeza{pdf, png};
    if (QFile::exists(pdf)) QFile::remove(pdf);

    pedidos::TRelatPedidosForm1 relat;
    relat.dados = DadosPedidoArmazenado(principal_, numeroVenda);
    if (relat.dados.numeroPedido.isEmpty() || !relat.GravarPDF(pdf) || !QFile::exists(pdf)) return;

    const int cliente = relat.dados.cadastro.toInt();
    QString numero = WhatsAppCliente(cliente);
    if (numero.isEmpty()) {
        const auto resposta = messages().input(kTituloWhatsAppCliente, kPerguntaWhatsAppCliente, QString());
        const QString digitos = resposta ? shell::SomenteNumeros(*resposta) : QString();
        if (!digitos.isEmpty()) {
            const QString formatado = shell::FormatarNumeroWhatsApp(digitos);
            if (formatado.size() > kTamanhoWhatsApp) {
                ShowMessage(QStringLiteral("Número do WhatsApp inválido."));
                return;
            }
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
    if (cliente_.EnviarPdfTemplate(numero, config_.TemplateId, pdf, {QString::number(numeroVenda)}, retorno, erro))
        ShowMessage(QStringLiteral("Pedido %1 enviado com sucesso pelo WhatsApp.").arg(numeroVenda));
    else
        ShowMessage(QStringLiteral("Não foi possível enviar o pedido pelo WhatsApp.\r\n\r\n") + erro);
}

} // namespace orlavo::cobranca
