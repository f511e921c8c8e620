/*
 * Each handler works on the selected row of the local order list and does nothing when that list
 * is closed or empty. The error window joins rows of two main-database tables into one text. The
 * retry writes the base status to Vendas and then drops the local row, and the re-send only marks
 * a log row. The message tools first turn the row's WhatsApp number into a contact identifier,
 * then query the messaging service with it and put the result in the screen's memo.
 */
#include "orders/stored/FerramentasEmissao.h"

#include "collection/PedidosWhatsApp.h"
#include "collection/messaging/Digisac.h"
#include "db/Query.h"
#include "orders/ConclusaoPedido.h"
#include "orders/LancamentoPedidos.h"
#include "orders/VendasRegistros.h"
#include "platform/Messages.h"
#include "shell/Comum.h"
#include "shell/MD_DadosVesk.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"
#include "shell/Telas.h"

namespace orlavo::pedidos {

namespace {

db::Query* lista() { return shell::MD_SQLite ? shell::MD_SQLite->QyListaLancamentosPD.get() : nullptr; }

// Guards every handler: campoLista and the handlers use the list and shell::MD with no null test
// of their own, so this check has to come first.
bool listaComLinhas()
{
    db::Query* l = lista();
    return shell::MD && l && l->Active() && !l->IsEmpty();
}

// An absent column and a null value both give an empty string, so a caller can't tell them apart.
QString campoLista(const char* campo)
{
    db::Field* f = lista()->FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

void esvaziar(db::Query& q)
{
    q.Close();
    q.SQL().Clear();
}

// The contact of the selected row's WhatsApp number; false with the error.
bool contato(const shell::ConfiguracaoDigisac& cfg, QString& contactId, QString& erro)
{
    QString retorno;
    return mensagens::TDigisacContatos::BuscarPorNumero(cfg.UrlBase, cfg.Token, cfg.ServiceId, campoLista("WhatsApp"),
                                                        contactId, retorno, erro);
}

} // namespace

QString StatusSemFalha(const QString& situacao) { return vendas::situacaoBase(situacao); }

// The suffix may stand anywhere in the status, not only at its end; "pnfrej " is first normalised
// to "PNFREJ" and matches on "REJ".
bool MostraFalhaEmissao(const QString& situacao)
{
    const QString s = situacao.trimmed().toUpper();
    for (const QString& sufixo : vendas::SufixosFalhaEmissao)
        if (s.contains(sufixo)) return true;
    return false;
}

std::vector<ErroEmissao> LerErrosEmissao(db::Connection& c, int numeroVenda)
{
    db::Query q(&c);
    // ORDEM keeps the ERROSGERAIS rows ahead of the others, and the positions in ORDER BY 1, 3
    // mean ORDEM and then IDPK, so inserting a column before IDPK changes the sorting. Each half
    // of the union has its own parameter, hence the order number bound twice.
    q.SQL().SetText("SELECT 1 AS ORDEM, CAST('ERROSGERAIS' AS VARCHAR(20)) AS ORIGEM, IDPK, MOTIVO FROM ERROSGERAIS "
                    "WHERE NUMEROVENDA = :Par0 UNION ALL "
                    "SELECT 2, CAST('NFNAOEMITIDAS' AS VARCHAR(20)), IDPK, MOTIVO FROM NFNAOEMITIDAS "
                    "WHERE NUMEROVENDA = :Par1 ORDER BY 1, 3");
    q.Params(0).AsInteger(numeroVenda);
    q.Params(1).AsInteger(numeroVenda);
    q.Open();
    std::vector<ErroEmissao> r;
    for (q.First(); !q.Eof(); q.Next())
        r.push_back({q.FieldByName("ORIGEM").AsString().trimmed(), q.FieldByName("MOTIVO").AsString().trimmed()});
    return r;
}

// With no errors the text is the heading followed by the "none registered" sentence; otherwise
// each error adds its origin, a rule of 55 dashes and its reason.
QString TextoErrosEmissao(int numeroVenda, const QString& situacao, const std::vector<ErroEmissao>& erros)
{
    const QString nl = QStringLiteral("\r\n");
    QString t = QStringLiteral("PENDÊNCIAS NA EMISSÃO DA NF-e") + nl + QStringLiteral("Pedido: ")
                + QString::number(numeroVenda) + nl + QStringLiteral("Situação: ") + situacao.trimmed().toUpper() + nl
                + nl;
    if (erros.empty()) return t + TextoSemErrosEmissao;
    for (const ErroEmissao& e : erros)
        t += QStringLiteral("ORIGEM: ") + e.origem + nl + QString(55, u'-') + nl + e.motivo + nl + nl;
    return t;
}

void ErrosEmissao(TLancamentoPedidos&)
{
    if (!listaComLinhas()) return;
    const QString situacao = campoLista("Situacao");
    if (!MostraFalhaEmissao(situacao)) return;
    const int numeroVenda = lista()->FieldByName("NumeroVenda").AsInteger();
    const QString texto =
        TextoErrosEmissao(numeroVenda, situacao, LerErrosEmissao(*shell::MD->ZConnection1, numeroVenda));
    // A presentation hook, when set, takes the text in place of the modal window.
    if (Apresentacao().PendenciasFiscais) Apresentacao().PendenciasFiscais(texto);
    else telas::ExibirModal(CriarPendentesFiscais(texto));
}

void ReprocessarPedido(TLancamentoPedidos&)
{
    if (!listaComLinhas()) return;
    db::Query* l = lista();
    const int numeroVenda = l->FieldByName("NumeroVenda").AsInteger();
    const int numeroCli = l->FieldByName("NumeroCli").AsInteger();
    {
        db::Query q(shell::MD->ZConnection1.get());
        q.SQL().SetText("UPDATE Vendas SET SITUACAO = :Par0 WHERE NUMEROVENDA = :Par1");
        // The status comes from the local row, so this has to run before that row is deleted
        // below. "PNFREJ" in the list is stored as "PNF".
        q.Params(0).AsString(StatusSemFalha(campoLista("Situacao")));
        q.Params(1).AsInteger(numeroVenda);
        q.ExecSQL();
    }
    esvaziar(*shell::MD->Query1);
    if (shell::MD_Vesk) esvaziar(*shell::MD_Vesk->FDQuery1);
    shell::MD->QyVendasFatura->Close();
    // Only the local copy goes; the order stays in Vendas. The delete runs through a separate
    // query, so the open list shows the row until Refresh.
    db::Query del(shell::MD_SQLite->FDConnection1.get());
    del.SQL().SetText("DELETE FROM ListaLancamentosPD WHERE NumeroCli = :Par0 AND NumeroVenda = :Par1");
    del.Params(0).AsInteger(numeroCli);
    del.Params(1).AsInteger(numeroVenda);
    del.ExecSQL();
    l->Refresh();
    ShowMessage(TextoPedidoLiberado);
}

void ReenviarMensagem(TLancamentoPedidos& p)
{
    if (!listaComLinhas()) return;
    db::Connection& c = *shell::MD->ZConnection1;
    const int codCliente = lista()->FieldByName("NumeroCli").AsInteger();
    db::Query q(&c);
    // The number is read from the customer record, not from the list row, so one registered after
    // the list was loaded counts.
    q.SQL().SetText("SELECT WHATSAPP FROM CADCLIENTES WHERE CODCLIENTE = :Par0");
    q.Params(0).AsInteger(codCliente);
    q.Open();
    const QString whatsapp = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    db::Query& log = *shell::MD->QyLogEnvioDocumentos;
    if (whatsapp.isEmpty()) {
        ShowMessage(TextoSemWhatsApp);
    } else if (log.Active() && !log.IsEmpty()) {
        // Marks just the log's current row, by its IDPK; nothing is sent here.
        db::Query u(&c);
        u.SQL().SetText("UPDATE LOGENVIODOCUMENTOS SET STATUS = 'PRONTO_REENVIO', ACAOUSUARIO = 'N' WHERE IDPK = :Par0");
        u.Params(0).AsInteger(log.FieldByName("IDPK").AsInteger());
        u.ExecSQL();
    }
    // Runs on every path, even when the number is missing or no log row was marked.
    p.AtualizarMensagemNaoEnviada(codCliente);
}

void LerMensagensCliente(TLancamentoPedidos& p)
{
    if (!listaComLinhas()) return;
    // Cleared before the calls, so a failed lookup leaves an empty memo and not the messages of
    // another customer.
    p.estado.memoMensagens.clear();
    const shell::ConfiguracaoDigisac cfg = shell::ConfiguracoesDigisac();
    QString contactId, retorno, erro;
    if (!contato(cfg, contactId, erro)) return ShowMessage(erro);
    if (!mensagens::TDigisacContatos::BuscarMensagens(cfg.UrlBase, cfg.Token, contactId, retorno, erro))
        return ShowMessage(erro);
    p.estado.memoMensagens = mensagens::TDigisacContatos::FormatarMensagens(retorno).join(u'\n');
}

void MensagemPorId(TLancamentoPedidos& p)
{
    if (!listaComLinhas()) return;
    const std::optional<QString> id = messages().input(QStringLiteral("ID Mensagem"), QStringLiteral("ID: "), QString());
    // No value means the input was cancelled, and the memo keeps its text.
    if (!id) return;
    const shell::ConfiguracaoDigisac cfg = shell::ConfiguracoesDigisac();
    QString contactId, retorno, erro;
    if (!contato(cfg, contactId, erro)) return;
    if (!mensagens::TDigisacContatos::BuscarMensagemPorId(cfg.UrlBase, cfg.Token, contactId, id->trimmed(), retorno,
                                                          erro))
        return ShowMessage(erro);
    p.estado.memoMensagens = retorno;
}

void MensagensWhatsApp(TLancamentoPedidos& p)
{
    if (!listaComLinhas()) return;
    // Owned by the order screen, the view over `p`.
    cobranca::TPedidosWhatsAppForm1 f(qobject_cast<QWidget*>(p.parent()));
    // The global pointer refers to a form on the stack, so it is set only while the window runs
    // and reset before the form is destroyed.
    cobranca::PedidosWhatsAppForm1 = &f;
    f.InicializarCliente(lista()->FieldByName("NumeroCli").AsInteger(), campoLista("WhatsApp"));
    shell::Executar(f);
    cobranca::PedidosWhatsAppForm1 = nullptr;
}

} // namespace orlavo::pedidos
