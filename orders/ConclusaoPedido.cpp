#include "orders/ConclusaoPedido.h"

#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "orders/DebitosAnteriores.h"
#include "orders/EstoqueItensPedido.h"
#include "orders/FaturasPedido.h"
#include "orders/GravacaoPedido.h"
#include "orders/ImpressoraPedido.h"
#include "orders/LancamentoPedidos.h"
#include "orders/ListasPedidos.h"
#include "orders/RecalculoPedido.h"
#include "orders/RelatPedidos.h"
#include "orders/RelatPedidosDados.h"
#include "orders/ValidacaoFiscalPedido.h"
#include "platform/Messages.h"
#include "platform/Regional.h"
#include "platform/ui/TextReport.h"
#include "shell/Comum.h"
#include "shell/DialogosComuns.h"
#include "shell/EmpresaPadrao.h"
#include "shell/MD_DadosVesk.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"
#include "shell/MenuPrincipal.h"
#include "shell/NomesTelas.h"
#include "shell/Teclado.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QDateTime>
#include <functional>
#include <optional>
#include <stdexcept>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orlavo::pedidos {

ApresentacaoConclusao& Apresentacao()
{
    static ApresentacaoConclusao a;
    return a;
}

QWidget* CriarPendentesFiscais(const QString& texto, QWidget* parent)
{
    auto* d = new QDialog(parent);
    d->setObjectName(telas::kTPendentesFiscaisForm1);
    d->setWindowTitle(QStringLiteral("Pendências Fiscais"));
    auto* lay = new QVBoxLayout(d);
    lay->addWidget(new QLabel(QStringLiteral("Não é possível concluir o pedido."), d));
    lay->addWidget(new QLabel(QStringLiteral("Corrija os dados fiscais dos produtos abaixo:"), d));
    auto* memo = new QPlainTextEdit(d);
    memo->setObjectName("Memo1");
    memo->setReadOnly(true);
    memo->setPlainText(QString(texto).replace("\r\n", "\n").replace('\r', '\n'));
    lay->addWidget(memo);
    auto* ok = new QPushButton(QStringLiteral("OK"), d);
    ok->setObjectName("SpeedButton1");
    QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    lay->addWidget(ok);
    // Esc does not close this window.
    teclado::AoPressionar(d, {Qt::Key_Escape}, [] {});
    d->resize(640, 420);
    visual::AplicarVisualCRM(d);
    return d;
}

namespace {

db::Query* lista() { return shell::MD_SQLite ? shell::MD_SQLite->QyListaLancamentosPD.get() : nullptr; }
db::Query* itens() { return shell::MD_SQLite ? shell::MD_SQLite->QyListaItensPD.get() : nullptr; }

QString lerTexto(db::Connection& c, const QString& sql, const db::Value& chave)
{
    db::Query q(&c);
    q.SQL().Add(sql);
    q.Params(0).SetValue(chave);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

// The purchase-order references an invoiced order of such a customer needs.
bool faltaPDCompra(db::Connection& c, int codCliente, db::Dataset& it)
{
    db::Query q(&c);
    q.SQL().Add("SELECT INFORMARNUMPDCOMPXPED FROM CADCLIENTESLEMB WHERE CODCLIENTE = :Par0");
    q.Params(0).AsInteger(codCliente);
    q.Open();
    if (q.IsEmpty() || !q.Fields(0).AsBoolean()) return false;
    for (it.First(); !it.Eof(); it.Next()) {
        if (it.FieldByName("CodGrupo").AsString().trimmed() == GrupoSemValor) continue;
        if (TodosCamposVazios(it, {"xPed", "nItemPed"})) return true;
    }
    return false;
}

} // namespace

void PreencherRelatPedido(db::Connection& c, int numeroCli, db::Dataset& it, bool valorUnitarioFiscal,
                          DadosRelatPedido& rel, int versaoFaturamento)
{
    PreencherFirma(rel);
    rel.cadastro = QString::number(numeroCli);
    if (const auto ordem = PreencherClienteRelat(rel, c, numeroCli)) rel.cliente += " | " + *ordem;
    PreencherItensRelat(rel, c, it, valorUnitarioFiscal, versaoFaturamento);
}

namespace {

DadosRelatPedido dadosRelatorio(db::Connection& c, const DadosGravacao& d, const ResultadoGravacao& r,
                                const QString& atendente, db::Dataset& it)
{
    DadosRelatPedido rel;
    PreencherRelatPedido(c, d.numeroCli, it, false, rel, d.versaoFaturamento);
    rel.numeroPedido = QString::number(r.numeroVenda);
    rel.dataSaida = d.dataSaida.trimmed() + " " + r.horaSaida.toString("HH:mm");
    rel.motorista = VendedorDoPedido(d);
    rel.atendente = atendente;
    db::Query t(&c);
    t.SQL().Add("SELECT TOTALGERAL FROM VENDAS WHERE NUMEROVENDA = :Par0");
    t.Params(0).AsInteger(r.numeroVenda);
    t.Open();
    rel.valorTotal = regional::formatNumber(t.IsEmpty() ? Currency() : t.Fields(0).AsCurrency(), 2);
    return rel;
}

// The order printout and, with open debts, the previous-debts list: to the
// printer, or, for the print-to-file target, each to its own PDF in the
// install root's PDF folder (the text list in graphic mode, whatever kind
// this workstation's printer is set to), saying where it was written.
void imprimir(db::Connection& c, const DadosGravacao& d, const ResultadoGravacao& r, const QString& atendente,
              bool emArquivo)
{
    db::Dataset& it = *itens();
    TRelatPedidosForm1 relat;
    relat.dados = dadosRelatorio(c, d, r, atendente, it);

    const auto debitos = LerDebitosAnteriores(c, d.numeroCli, r.numeroVenda, shell::CodEmpresaPadrao);
    shell::FecharMensagemEspera();
    const QDateTime momento = QDateTime::currentDateTime();
    if (emArquivo) {
        ShowMessage(TextoArquivoGravado(GravarPedidoEmPdf(relat, r.numeroVenda, momento)));
    } else if (Apresentacao().RelatorioPedido) {
        Apresentacao().RelatorioPedido(relat);
    } else {
        relat.Preview();
    }
    if (!TemDebitoEmAberto(debitos)) return;

    ui::TextReport rep;
    const QString fantasia = lerTexto(c, "SELECT FANTASIA FROM CADCLIENTES WHERE CODCLIENTE = :Par0", d.numeroCli);
    const QString nome = lerTexto(c, "SELECT NOME FROM CADCLIENTES WHERE CODCLIENTE = :Par0", d.numeroCli);
    TipoImpressoraPC tipo = LerTipoImpressora(c, shell::ObterNomeComputador());
    if (emArquivo) tipo = TipoImpressoraPC{true, ImpressoraGrafico, false};
    ImprimirDebitosAnteriores(rep, debitos, LerConfigPagina(c), tipo, relat.dados.firmaNome, d.numeroCli, fantasia,
                              nome);
    if (emArquivo) {
        // gerarPDF reports a file it cannot write itself.
        const QString arquivo = ArquivoPdfImpressao(QStringLiteral("debitos"), r.numeroVenda, momento);
        const bool gravado = rep.gerarPDF(arquivo);
        rep.Abortar();
        if (gravado) ShowMessage(TextoArquivoGravado(arquivo));
    } else if (Apresentacao().DebitosAnteriores) {
        Apresentacao().DebitosAnteriores(rep);
    } else {
        rep.Fechar();
    }
}

} // namespace

void DescartarPedidoCancelado(TLancamentoPedidos& p, int numeroLocal, int numeroCli)
{
    db::Query* l = lista();
    db::Query* it = itens();
    db::Connection& local = *shell::MD_SQLite->FDConnection1;
    const bool gravado = p.PedidosGravados.contains(numeroLocal);
    p.estado.concluir = true;
    try {
        it->Close();
        QString erro;
        const bool devolvido = DevolverEstoqueLinhas(
            local, *shell::MD->ZConnection1, [gravado](int) { return gravado; }, &erro, numeroLocal);
        if (devolvido) {
            db::ExecutarSql(local, "DELETE FROM ListaLancamentosPD WHERE NumeroCli = :Par0 AND NumeroVenda = :Par1",
                            {numeroCli, numeroLocal});
            p.PedidosGravados.remove(numeroLocal);
        } else {
            messages().error(erro);
        }
        l->Refresh();
        if (!devolvido) it->Open();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    // The wizard back at its first step, as after a conclusion.
    p.PassoPedido = 0;
    p.RetornoDetalhes = false;
    p.PedidosExistentesVistos = false;
    p.Navegar();
    emit p.estadoMudou();
}

namespace {

// The order being concluded: the screen, the local lists and the main
// connection, with the local row's keys.
struct Conclusao {
    TLancamentoPedidos& p;
    shell::TMD& md;
    db::Query& l;
    db::Query& it;
    db::Connection& c;
    int numeroCli = 0;
    // The local row's number; an order stored although its row could not be
    // told so is concluded again under the number it was stored as.
    int numeroLocal = 0;
    bool jaGravado = false;
    int numeroVenda = 0;
};

// 1..5: the checks, in order; each one stops (false) with nothing written.
// `linhas` gets the local items as they are stored.
bool VerificarConclusao(Conclusao& k, std::vector<ItemGravacao>& linhas)
{
    TLancamentoPedidos& p = k.p;
    if (p.estado.status[0].isEmpty()) {
        Aviso(TextoSemImpressora);
        return false;
    }
    if (p.detalhes.numAtendente <= 0) {
        Aviso(TextoSemAtendente);
        return false;
    }
    // A line no sale can have (whatever screen filled the list) is refused
    // before anything else looks at it.
    linhas = LerItensGravacao(k.it);
    if (const QString recusa = LinhaRecusada(linhas); !recusa.isEmpty()) {
        ShowMessage(recusa);
        return false;
    }
    try {
        // The slips as the database holds them now: the emitter may have
        // issued one since the row was selected.
        const bool boleto = p.LerBoletosPedido(k.numeroVenda);
        emit p.estadoMudou();
        if (boleto) {
            Aviso(TextoBoletoEmitido);
            return false;
        }
        if (p.VersaoFaturamentoAtual == VersaoFaturamentoMotorFiscal) {
            QString texto;
            db::Connection* vesk = shell::MD_Vesk ? shell::MD_Vesk->FDConnection1.get() : nullptr;
            if (vesk && !vesk->Connected()) vesk = nullptr;
            if (!ValidarFiscalPedido(k.c, vesk, &k.it, k.numeroCli, p.motor, texto, p.suspenderGrade)) {
                if (Apresentacao().PendenciasFiscais) Apresentacao().PendenciasFiscais(texto);
                else telas::ExibirModal(CriarPendentesFiscais(texto));
                return false;
            }
        }
        if (p.detalhes.emitirNotaFiscal && faltaPDCompra(k.c, k.numeroCli, k.it)) {
            Aviso(TextoPDCompra);
            return false;
        }
        // A payment method deleted from the register is never billed as cash.
        if (LerFormaPagtoCliente(k.c, k.numeroCli).removida) {
            Aviso(TextoFormaPagtoRemovida);
            return false;
        }
    } catch (const std::exception& e) {
        messages().error(PrefixoFalhaGravacao + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// What the store writes: the local row, the screen's boxes, the user and now.
DadosGravacao DadosDaConclusao(Conclusao& k)
{
    TLancamentoPedidos& p = k.p;
    db::Query& l = k.l;
    DadosGravacao d;
    d.numeroCli = k.numeroCli;
    d.nome = l.FieldByName("Nome").AsString();
    d.numeroVenda = k.numeroVenda;
    d.carregaItens = k.jaGravado ? QStringLiteral("1") : l.FieldByName("CarregaItens").AsString().trimmed();
    d.nomeLista = p.VendedorEscolhido();
    if (d.nomeLista.isEmpty()) d.nomeLista = l.FieldByName("Vendedor").AsString().trimmed() + "-V";
    d.codEmpresa = LinhaListaVendedores.codEmpresa.value_or(0);
    if (p.detalhes.codVendedorTroca > 0)
        d.vendedorTroca = lerTexto(k.c, "SELECT VENDEDOR FROM CADVENDEDORESTOVALDINE WHERE CODVENDEDOR = :Par0",
                                   p.detalhes.codVendedorTroca);
    d.numAtendente = p.detalhes.numAtendente;
    d.contato = p.detalhes.contato;
    d.pontoReferencia = p.detalhes.pontoReferencia;
    d.diaEntrega = p.detalhes.diaEntrega;
    d.observacoes = p.detalhes.observacoes;
    d.trocaConsignados = p.detalhes.trocaConsignados;
    d.dataSaida = p.detalhes.dataSaida;
    d.emitirNotaFiscal = p.detalhes.emitirNotaFiscal;
    d.versaoFaturamento = p.VersaoFaturamentoAtual;
    d.usuario = shell::UsuarioLogado;
    d.idDistribuidora = shell::IdDistribuidoraUsuario;
    d.hoje = QDate::currentDate();
    d.agora = QTime::currentTime();
    return d;
}

// The writes, in one transaction of the main connection; nothing when it fails.
std::optional<ResultadoGravacao> GravarConclusao(Conclusao& k, const DadosGravacao& d,
                                                 const std::vector<ItemGravacao>& linhas)
{
    TLancamentoPedidos& p = k.p;
    try {
        ResultadoGravacao r = GravarPedido(k.c, d, linhas);
        if (!d.trocaConsignados.trimmed().isEmpty()) p.detalhes.trocaConsignados.clear();
        return r;
    } catch (const PedidoCanceladoOuDevolvido& e) {
        // Cancelled or returned on another workstation: nothing is written or
        // printed, and the order leaves the local lists once the stock its
        // lines still hold has gone back.
        DescartarPedidoCancelado(p, k.numeroLocal, k.numeroCli);
        messages().error(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        p.estado.concluir = true;
        emit p.estadoMudou();
        messages().error(PrefixoFalhaGravacao + QString::fromUtf8(e.what()));
    }
    return std::nullopt;
}

// The order is committed: from here on a failure is told, CONCLUIR comes
// back and the local lists follow what the database holds.
void FalhaAposGravar(Conclusao& k, const std::exception& e, const std::function<void()>& reabrirListas)
{
    try {
        reabrirListas();
    } catch (const std::exception&) {
        // The failure being told is the one that matters.
    }
    k.p.estado.concluir = true;
    emit k.p.estadoMudou();
    messages().error(PrefixoFalhaGravacao + QString::fromUtf8(e.what()));
}

void ReabrirComoEstao(Conclusao& k)
{
    k.l.Refresh();
    if (k.it.Active()) k.it.Refresh();
}

// The stored number is in the local list before anything is printed:
// concluding again after a failed printout edits this order. The stored
// order now holds the stock its items took: their records go.
bool MarcarPedidoGravado(Conclusao& k, const DadosGravacao& d, const ResultadoGravacao& r)
{
    db::Connection& local = *shell::MD_SQLite->FDConnection1;
    try {
        db::EmTransacao(local, [&] {
            db::ExecutarSql(local,
                            "UPDATE ListaLancamentosPD SET NumeroVenda = :Par0, CarregaItens = '1' "
                            "WHERE NumeroCli = :Par1 AND NumeroVenda = :Par2",
                            {r.numeroVenda, d.numeroCli, k.numeroLocal});
            db::ExecutarSql(local,
                            "UPDATE ListaItensPD SET NumeroVenda = :Par0, BaixarEstoque = 'N', QtdeBaixada = NULL "
                            "WHERE NumeroVenda = :Par1",
                            {r.numeroVenda, k.numeroLocal});
        });
        k.p.PedidosGravados.remove(k.numeroLocal);
    } catch (const std::exception& e) {
        // The row keeps its local number: the order is remembered as stored,
        // and its lines hold no stock any more.
        k.p.PedidosGravados.insert(k.numeroLocal, r.numeroVenda);
        try {
            LimparRegistroEstoque(local, k.numeroLocal);
        } catch (const std::exception&) {
            // The remembered store keeps the stock from going back.
        }
        FalhaAposGravar(k, e, [&] { ReabrirComoEstao(k); });
        return false;
    }
    return true;
}

// Printing, when "Imprimir Pedido ao Finalizar" is ticked.
bool ImprimirConclusao(Conclusao& k, const DadosGravacao& d, const ResultadoGravacao& r)
{
    if (!k.p.detalhes.imprimirAoFinalizar) return true;
    try {
        const QString atendente =
            lerTexto(k.c, "SELECT ATENDENTE FROM CADATENDENTES WHERE NUMATENDENTE = :Par0", d.numAtendente);
        imprimir(k.c, d, r, atendente, ImprimeEmArquivo(k.p.estado.status[0]));
    } catch (const std::exception& e) {
        // The order stays stored; the row stays listed with its number,
        // and its items under it.
        FalhaAposGravar(k, e, [&] {
            k.l.Refresh();
            k.it.Close();
            if (k.it.SQL().Text().contains(":NumeroVenda")) k.it.ParamByName("NumeroVenda").AsInteger(r.numeroVenda);
            k.it.Open();
        });
        return false;
    }
    return true;
}

// The concluded order leaves the local list; the other rows stay.
bool RetirarDaListaLocal(Conclusao& k, const DadosGravacao& d, const ResultadoGravacao& r)
{
    db::Connection& local = *shell::MD_SQLite->FDConnection1;
    try {
        k.it.Close();
        db::ExecutarSql(local, "DELETE FROM ListaItensPD WHERE NumeroVenda = :Par0", {r.numeroVenda});
        db::ExecutarSql(local, "DELETE FROM ListaLancamentosPD WHERE NumeroCli = :Par0 AND NumeroVenda = :Par1",
                        {d.numeroCli, r.numeroVenda});
        k.md.QyCtrlBoleto->Close();
        k.l.Refresh();
    } catch (const std::exception& e) {
        FalhaAposGravar(k, e, [&] { ReabrirComoEstao(k); });
        return false;
    }
    return true;
}

// The wizard back at its first step, ready for the next order.
void VoltarAoInicio(TLancamentoPedidos& p)
{
    p.detalhes.imprimirAoFinalizar = false;
    p.detalhes.emitirNotaFiscal = false;
    p.estado.concluir = true;
    p.PassoPedido = 0;
    p.RetornoDetalhes = false;
    p.PedidosExistentesVistos = false;
    p.Navegar();
}

} // namespace

void ConcluirPedido(TLancamentoPedidos& p)
{
    // One conclusion at a time: the preview and the dialogs run the event loop.
    static bool emAndamento = false;
    if (emAndamento) return;
    emAndamento = true;
    struct Fim { ~Fim() { emAndamento = false; } } fim;
    shell::TMD* md = shell::MD;
    db::Query* l = lista();
    db::Query* it = itens();
    if (!md || !l || !l->Active() || l->IsEmpty() || !it) return;

    Conclusao k{p, *md, *l, *it, *md->ZConnection1};
    k.numeroCli = l->FieldByName("NumeroCli").AsInteger();
    k.numeroLocal = l->FieldByName("NumeroVenda").AsInteger();
    k.jaGravado = p.PedidosGravados.contains(k.numeroLocal);
    k.numeroVenda = k.jaGravado ? p.PedidosGravados.value(k.numeroLocal) : k.numeroLocal;
    std::vector<ItemGravacao> linhas;
    if (!VerificarConclusao(k, linhas)) return;

    const DadosGravacao d = DadosDaConclusao(k);
    // A text longer than its column, or a line no sale can have (whatever
    // screen filled the list), is refused before anything is written.
    if (const QString longo = TextoCampoLongo(d); !longo.isEmpty()) return Aviso(longo);

    p.estado.concluir = false;
    emit p.estadoMudou();
    // The wait window lives until the end of the run, also on failure.
    struct Espera {
        Espera() { shell::MostrarMensagemEspera(); }
        ~Espera() { shell::FecharMensagemEspera(); }
    } espera;
    const std::optional<ResultadoGravacao> r = GravarConclusao(k, d, linhas);
    if (!r) return;
    if (!MarcarPedidoGravado(k, d, *r)) return;
    if (!ImprimirConclusao(k, d, *r)) return;
    if (!RetirarDaListaLocal(k, d, *r)) return;
    VoltarAoInicio(p);
}

} // namespace orlavo::pedidos
