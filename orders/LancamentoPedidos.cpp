/*
 * Holds the state and the steps of the order entry: the seller choice, the local order and item
 * lists, the selected order, its totals and the way through the views until closing. Localizar
 * fills the lists and hooks the scroll event; from then on a scroll goes through
 * DataSource1DataChange and a debounce timer to recarregar, which reloads what depends on the
 * selected order. Results are written to estado and announced through avisar. The datasets are
 * shared with other code through the data modules. Stock taken by unstored lines must go back
 * before the lists are rewritten, and PedidosGravados, which tells those lines apart, may be
 * cleared only after that.
 */
#include "orders/LancamentoPedidos.h"

#include "db/Query.h"
#include "orders/Bonificacao.h"
#include "orders/EstoqueItensPedido.h"
#include "orders/ImpressoraPedido.h"
#include "orders/LancamentoPedidosSql.h"
#include "orders/ListasPedidos.h"
#include "orders/LocalizarProdutos.h"
#include "orders/PendenciasCobrancaCliente.h"
#include "orders/VendasRegistros.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Regional.h"
#include "platform/ui/Impressoras.h"
#include "shell/Comum.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QFile>
#include <QTimer>

namespace orlavo::pedidos {

// The static inside the function is built on first use, so code that registers actions during
// start-up does not depend on the order in which global objects are initialised.
AcoesLancPedidos& Acoes()
{
    static AcoesLancPedidos a;
    return a;
}

namespace {

// Each of these three returns null while its data module does not exist.
db::Query* lista() { return shell::MD_SQLite ? shell::MD_SQLite->QyListaLancamentosPD.get() : nullptr; }
db::Query* itens() { return shell::MD_SQLite ? shell::MD_SQLite->QyListaItensPD.get() : nullptr; }
db::Connection* principal() { return shell::MD ? shell::MD->ZConnection1.get() : nullptr; }

// The old result is closed before the text changes, and the parameters are set after it because
// they belong to the new statement. An error from Open goes up to the caller.
void reabrir(db::Query& q, const QString& sql, const std::vector<std::pair<QString, db::Value>>& params = {})
{
    q.Close();
    q.SQL().SetText(sql);
    for (const auto& [n, v] : params) q.ParamByName(n).SetValue(v);
    q.Open();
}

void fechar(db::Query* q)
{
    if (q) q->Close();
}

// Tables written by programs outside this one may be absent from an
// installation; their datasets then stay closed.
bool existe(const QString& tabela)
{
    db::Connection* c = principal();
    return c && c->Connected() && c->TableExists(tabela);
}

// CADCLIENTESLEMB of a customer, as booleans (false without a row).
struct Lembretes {
    bool informarPDCompra = false, precoDiferenciado = false, procAutomatico = false, acordoFinanceiro = false;
};

// Leaves q open, so a caller that passes a shared dataset closes it afterwards, as recarregar and
// ReleInformarPDCompra do.
Lembretes lerLembretes(db::Query& q, int codCliente)
{
    reabrir(q, sql::lancamento::kLembretesDoCliente, {{"CODCLIENTE", codCliente}});
    Lembretes l;
    if (!q.IsEmpty()) {
        l.informarPDCompra = q.FieldByName("INFORMARNUMPDCOMPXPED").AsBoolean();
        l.precoDiferenciado = q.FieldByName("CLIPRECODIFERENCIADO").AsBoolean();
        l.procAutomatico = q.FieldByName("CLIPROCPEDAUTOMATICO").AsBoolean();
        l.acordoFinanceiro = q.FieldByName("CLIACORDOFINANCEIRO").AsBoolean();
    }
    return l;
}

QString formatoConsumo(Currency v) { return regional::formatNumber(v, 2); }

} // namespace

// Text made of blanks counts as empty, but a number counts as filled even when it is 0. The first
// filled field ends the search, and an empty list of names gives true.
bool TodosCamposVazios(db::Dataset& ds, const QStringList& campos)
{
    for (const QString& nome : campos) {
        const db::Field& f = ds.FieldByName(nome);
        if (f.IsNull()) continue;
        if (f.DataType() == db::FieldType::Text || f.DataType() == db::FieldType::Memo) {
            if (f.AsString().trimmed().isEmpty()) continue;
        }
        return false;
    }
    return true;
}

// The rules run from weakest to strongest and later ones overwrite earlier ones: age, then
// delivery date, then a failed emission or one of the average columns. An invalid dataSaida skips
// the first two. With hoje on 31 March the age limit is 1 March: 28 February turns red, 1 March
// itself does not.
CoresCelula CoresClienteCelula(const QDate& dataSaida, const QString& situacao, const QString& campo, bool selecionada,
                               const QDate& hoje, const QDate& dataEntrega)
{
    CoresCelula c;
    if (dataSaida.isValid() && dataSaida < hoje.addDays(-30)) {
        c.fundo = visual::MapearCorPaleta(QColor(Qt::red));
        if (selecionada) c.fonte = QColor(Qt::white);
    }
    // Overrides the red above when both tests hold, which takes a dataEntrega that itself lies
    // more than 30 days back.
    if (dataSaida.isValid() && dataSaida >= dataEntrega) {
        c.fundo = QColor(Qt::white);
        if (selecionada) c.fonte = visual::MapearCorPaleta(QColor(Qt::red));
    }
    const QString s = situacao.trimmed().toUpper();
    bool falha = false;
    for (const QString& sufixo : vendas::SufixosFalhaEmissao) falha = falha || s.contains(sufixo);
    // A failed emission returns at once, so its colours also win in the average columns and in the
    // selected row.
    if (falha) {
        c.fundo = QColor(220, 235, 255);
        c.fonte = QColor(0, 70, 140);
        return c;
    }
    const QString k = campo.toUpper();
    if (k == QStringLiteral("MEDIASEMANAL")) c.fundo = QColor(255, 248, 210);
    else if (k == QStringLiteral("MEDIAQUINZENAL")) c.fundo = QColor(220, 240, 220);
    else if (k == QStringLiteral("MEDIAMENSAL")) c.fundo = QColor(255, 230, 220);
    else return c;
    // Reached by the three average columns alone; it replaces the font colour chosen for a
    // selected row.
    c.fonte = visual::MapearCorPaleta(QColor(Qt::red));
    return c;
}

TLancamentoPedidos::TLancamentoPedidos(QObject* parent, QDate hoje)
    : QObject(parent), hoje_(hoje), qyGeral_(std::make_unique<db::Query>(principal()))
{
    qyGeral_->Name = "QyGeral";
    debounce_ = new QTimer(this);
    // Single shot, and started again by each scroll, so a quick run through the list ends in one
    // reload after the last move.
    debounce_->setSingleShot(true);
    debounce_->setInterval(IntervaloDebounce);
    // The timer belongs to this object: a reload still pending when the
    // screen goes is dropped with it.
    connect(debounce_, &QTimer::timeout, this, [this] { recarregar(pendenteVersao_, pendenteNumeroVenda_); });
    timerBonificacao_ = new QTimer(this);
    timerBonificacao_->setSingleShot(true);
    timerBonificacao_->setInterval(IntervaloBonificacao);
    connect(timerBonificacao_, &QTimer::timeout, this, &TLancamentoPedidos::TimerBonificacaoTimer);
    PassoPedido = 0;
    VersaoFaturamentoAtual = 1;
    // The parameter hides the method of the same name, hence the call through this.
    dataEntrega = this->hoje();
    // The item dataset outlives this screen, so the rules attached here are detached in the
    // destructor.
    if (db::Query* it = itens()) LigarRegrasEdicaoItens(*it, principal());
    // Other screens that rewrite the local lists skip what this one stored.
    PedidosGravadosDaTela() = [this](int numeroVenda) { return PedidosGravados.contains(numeroVenda); };
}

TLancamentoPedidos::~TLancamentoPedidos()
{
    // Released without closing (the control panel or the main window frees
    // its screens): the stock the listed lines took goes back all the same.
    devolverEstoqueNaoGravado();
    // These callbacks hold a pointer to this object while the datasets and globals they hang on
    // live longer; left in place, a later scroll or list rewrite would call into a destroyed
    // screen.
    PedidosGravadosDaTela() = nullptr;
    if (db::Query* it = itens()) DesligarRegrasEdicaoItens(*it);
    anexarLista(false);
    LinhaListaVendedores = {};
    SuspenderGradeItensPedido = nullptr;
}

void TLancamentoPedidos::avisar() { emit estadoMudou(); }

// An action nobody registered ends in the not-available message. The state is announced only after
// an action that ran, since that one may have changed it.
void TLancamentoPedidos::Executar(const AcoesLancPedidos::Acao& acao, const QString& nome)
{
    if (acao) {
        acao(*this);
        avisar();
    } else {
        telas::TelaNaoDisponivel(nome);
    }
}

// ---- the seller/attendant list --------------------------------------------

QStringList TLancamentoPedidos::NomesVendedores() const
{
    // Entry i of the result is row i of the query, which EscolherVendedor relies on to turn a name
    // into a row. Reading by index avoids stepping through the dataset.
    QStringList r;
    if (!qyGeral_->Active()) return r;
    const int f = qyGeral_->FieldByName("NOME").Index();
    for (int i = 0; i < qyGeral_->RecordCount(); ++i) r << qyGeral_->ValueAt(i, f).toString();
    return r;
}

// An empty name means no seller, which Localizar later treats as all of them. An unknown name
// returns false with the former choice already dropped, but with the lists left as they were.
bool TLancamentoPedidos::EscolherVendedor(const QString& nome)
{
    escolhido_.clear();
    linhaEscolhida_ = -1;
    if (!nome.isEmpty()) {
        const int i = int(NomesVendedores().indexOf(nome));
        if (i < 0) return false;
        escolhido_ = nome;
        linhaEscolhida_ = i;
        // List positions start at 0 and record numbers at 1, so the first name, position 0, is
        // record 1.
        qyGeral_->SetRecNo(i + 1);
    }
    // Choosing empties the lists until "Localizar".
    estado.totais.clear();
    estado.consumo.clear();
    esvaziarListas();
    avisar();
    return true;
}

void TLancamentoPedidos::Limpar() { EscolherVendedor(QString()); }

// Compares the VENDEDOR column, because NOME carries the suffix "-V" added by the query. Attendant
// rows have a null VENDEDOR, and without a choice nothing is blocked.
bool TLancamentoPedidos::vendedorBloqueado() const
{
    if (linhaEscolhida_ < 0) return false;
    const QString v = qyGeral_->ValueAt(linhaEscolhida_, qyGeral_->FieldByName("VENDEDOR").Index()).toString().trimmed();
    return v == vendas::VendedorPedidoCancelado || v == vendas::VendedorPedidoDevolvido;
}

// ---- showing ------------------------------------------------------------------

void TLancamentoPedidos::FormShow()
{
    // The printer text doubles as the mark that the screen was already set up, so a repeated show
    // does nothing. If no printer was chosen the text stays empty and the next show runs the whole
    // set-up again.
    if (!estado.status[0].isEmpty()) return;
    QFile::remove(paths::under("TMP/ListaLancamentos.adt"));
    QFile::remove(paths::under("TMP/ListaItens.adt"));

    // Attendants and sellers share one list. The prefix keeps their numbers apart, so attendant 7
    // is A-7 and seller 7 is V-7, and the name gets the matching suffix. The typed nulls give both
    // halves of the union the same columns; the sort is by the third one, NOME.
    reabrir(*qyGeral_,
            "SELECT CAST('A-' || NUMATENDENTE AS VARCHAR(25)) AS CHAVE, NUMATENDENTE AS CODIGO, "
            "CAST(TRIM(ATENDENTE) || '-A' AS VARCHAR(54)) AS NOME, CAST(NULL AS INTEGER) AS CODEMPRESA, "
            "CAST(NULL AS INTEGER) AS CODVENDEDOR, CAST(NULL AS VARCHAR(54)) AS VENDEDOR, "
            "CAST(NULL AS VARCHAR(1)) AS INATIVO FROM CADATENDENTES WHERE CODEMPRESA > 0 "
            "UNION ALL "
            "SELECT CAST('V-' || CODVENDEDOR AS VARCHAR(25)), CODVENDEDOR, CAST(TRIM(VENDEDOR) || '-V' AS VARCHAR(54)), "
            "CODEMPRESA, CODVENDEDOR, VENDEDOR, INATIVO FROM CADVENDEDORESTOVALDINE "
            "WHERE CODEMPRESA > 0 AND (INATIVO IS NULL OR INATIVO <> 'S') ORDER BY 3");

    const QString dia = shell::NomeDiaSemana(hoje());
    // On a Friday, 4 days back is the Monday of that week; on a Monday, 3 days back is the Friday
    // before; any other day goes back a full week to the same weekday.
    dataEntrega = hoje().addDays(dia == QStringLiteral("SEXTA") ? -4 : dia == QStringLiteral("SEGUNDA") ? -3 : -7);

    estado.totais = QStringLiteral("Total Geral: R$ 0,00");
    estado.concluir = estado.avancar = estado.voltar = estado.excluir = false;

    // The print dialog's choice; without a dialog, the default printer of the list.
    std::optional<QString> impressora;
    if (Acoes().EscolherImpressora) {
        impressora = Acoes().EscolherImpressora();
    } else {
        const ui::ListaImpressoras lista = ui::ImpressorasDisponiveis();
        if (const ui::Impressora* padrao = lista.Escolher(QString())) impressora = NomeImpressora(*padrao);
    }
    if (impressora) estado.status[0] = StatusImpressora(*impressora);

    if (shell::MD) {
        // When the row is absent or its value null, VersaoFaturamentoAtual keeps the 1 given by
        // the constructor. Query5 is a shared dataset, so it is left closed and without text.
        db::Query& q = *shell::MD->Query5;
        reabrir(q, "SELECT VERSAOFATURAMENTO FROM TABMETODOFAT WHERE IDPK = 1");
        if (!q.IsEmpty() && !q.FieldByName("VERSAOFATURAMENTO").IsNull())
            VersaoFaturamentoAtual = q.FieldByName("VERSAOFATURAMENTO").AsInteger();
        q.Close();
        q.SQL().Clear();
    }
    avisar();
}

// ---- loading ----------------------------------------------------------------

void TLancamentoPedidos::anexarLista(bool anexar)
{
    // The flag is kept besides the handler because DataSource1DataChange is also called directly
    // and must then respect the detached state too.
    anexada_ = anexar;
    if (db::Query* l = lista()) {
        if (anexar) l->AfterScroll = [this](db::Dataset&) { DataSource1DataChange(); };
        else l->AfterScroll = nullptr;
    }
}

void TLancamentoPedidos::fecharAuxiliares()
{
    if (!shell::MD) return;
    fechar(shell::MD->QyCtrlBoleto.get());
    fechar(shell::MD->QyCadClientesComodTovaldine.get());
}

// Items added by the product search took their stock at once; when the
// list is emptied before they are stored, exactly what each took goes back.
// Lines of an order stored although the local list could not be told so
// hold nothing any more. False when the stock could not go back.
bool TLancamentoPedidos::devolverEstoqueNaoGravado()
{
    // Without both databases there is nothing to give back, which counts as success so that the
    // caller can go on.
    if (!shell::MD_SQLite || !principal()) return true;
    QString erro;
    bool devolvido = false;
    try {
        // Lines whose stock could not go back keep their record for the next try.
        devolvido = DevolverEstoqueLinhas(*shell::MD_SQLite->FDConnection1, *principal(),
                                          [this](int numeroVenda) { return PedidosGravados.contains(numeroVenda); },
                                          &erro);
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    // Covers both a refusal and an exception, since devolvido stays false when the call throws.
    // The open item list is read again because the local lines may have changed before the
    // failure.
    if (!devolvido) {
        messages().error(erro);
        if (db::Query* it = itens(); it && it->Active()) {
            try {
                it->Refresh();
            } catch (const std::exception&) {
                // The message told what matters; the list shows again on the next load.
            }
        }
    }
    return devolvido;
}

// The datasets are closed before their rows are touched, and the stock goes back before
// PedidosGravados is cleared, because the return asks it which orders' lines hold nothing. A
// failed return does not stop the emptying here, unlike in Localizar.
void TLancamentoPedidos::esvaziarListas()
{
    fecharAuxiliares();
    fechar(lista());
    fechar(itens());
    devolverEstoqueNaoGravado();
    if (shell::MD_SQLite) shell::MD_SQLite->FDConnection1->ExecuteDirect("DELETE FROM ListaLancamentosPD");
    PedidosGravados.clear();
    estado.grupoBoletos = estado.grupoComodatos = false;
}

void TLancamentoPedidos::Localizar()
{
    // The messages shown further down run an event loop, so a second request could arrive in the
    // middle of a load; the flag turns it away. Fim resets the flag on each way out, the early
    // return and exceptions included.
    if (carregando_ || !shell::MD_SQLite || !shell::MD) return;
    carregando_ = true;
    struct Fim { bool& b; ~Fim() { b = false; } } fim{carregando_};

    // The load rewrites the local lists: the stock listed lines took goes
    // back first, and without that nothing is loaded.
    if (!devolverEstoqueNaoGravado()) return;
    PedidosGravados.clear();
    fecharAuxiliares();
    // The handler is off while the list is closed, refilled and moved through, so these moves
    // start no reload. It is attached again at the end, and DataSource1DataChange is then called
    // by hand for the first row.
    anexarLista(false);
    estado.status[1].clear();
    estado.concluir = estado.avancar = estado.voltar = estado.excluir = false;
    estado.precoDiferenciado = false;
    // A failure to close the consumption list is reported, but the load goes on.
    if (Acoes().FecharConsumo) {
        try {
            Acoes().FecharConsumo();
        } catch (const std::exception& e) {
            ShowMessage(QStringLiteral("Erro ao fechar ListaPedidosClientesVendedor.Qy\r\r\r") + QString::fromUtf8(e.what()));
        }
    }

    const QString chave = escolhido_.isEmpty() ? QStringLiteral("TODOS") : escolhido_;
    estado.colunaVendedor = escolhido_.isEmpty();
    // Starts from the values that mean no particular seller. An attendant's row has a null
    // CODEMPRESA, so codEmpresa stays unset for it as well.
    LinhaListaVendedores.telaPedidos = true;
    LinhaListaVendedores.codEmpresa.reset();
    LinhaListaVendedores.codVendedor = 0;
    if (linhaEscolhida_ >= 0) {
        const db::Value& e = qyGeral_->ValueAt(linhaEscolhida_, qyGeral_->FieldByName("CODEMPRESA").Index());
        if (!e.isNull()) LinhaListaVendedores.codEmpresa = int(e.toInt64());
        LinhaListaVendedores.codVendedor =
            int(qyGeral_->ValueAt(linhaEscolhida_, qyGeral_->FieldByName("CODVENDEDOR").Index()).toInt64());
    }
    QString erro;
    const bool ok = CarregarPedidosClientesVendedor(chave, 0, false, dataEntrega, &erro);
    // These two entries of the seller list stand for cancelled and returned orders; the footer,
    // the menu switch and cancelling are off for them. The comparison uses the shown name, suffix
    // included.
    const bool especial = chave == QStringLiteral("PEDIDO CANCELADO-V") || chave == QStringLiteral("PEDIDO DEVOLVIDO-V");
    estado.rodape = estado.alternarMenu = estado.cancelarPedido = !especial;
    if (!ok) ShowMessage(QStringLiteral("Erro ao Gerar Listagem\r\r\r") + erro);

    // Runs even when the load reported an error, so the screen shows whatever rows the local list
    // holds.
    try {
        db::Query& l = *lista();
        reabrir(l, "SELECT * FROM ListaLancamentosPD ORDER BY DataEmissao, NumeroCli");
        // With no orders the items are opened for order 0, so the item dataset is open either way.
        abrirItens(l.IsEmpty() ? 0 : l.FieldByName("NumeroVenda").AsInteger());
        l.Last();
        l.First();
        estado.status[1] = QStringLiteral("Total de Clientes: ") + QString::number(l.RecordCount());
    } catch (const std::exception& e) {
        ShowMessage(QStringLiteral("Erro ao Gerar Listagem\r\r\r") + QString::fromUtf8(e.what()));
    }
    emit listasReabertas();
    anexarLista(true);
    DataSource1DataChange();
    avisar();
}

void TLancamentoPedidos::abrirItens(int numeroVenda)
{
    reabrir(*itens(), "SELECT * FROM ListaItensPD WHERE NumeroVenda = :NumeroVenda ORDER BY NumeroLanc",
            {{"NumeroVenda", numeroVenda}});
}

// The three values are reset first, so a missing log table or a customer without entries leaves
// the group hidden instead of showing the previous customer's message.
void TLancamentoPedidos::AtualizarMensagemNaoEnviada(int codCliente)
{
    estado.grupoMensagem = false;
    estado.mensagemNaoEnviada.clear();
    estado.reenviarMensagem = false;
    if (!shell::MD || !existe("LOGENVIODOCUMENTOS")) return;
    db::Query& log = *shell::MD->QyLogEnvioDocumentos;
    reabrir(log, sql::lancamento::kEnviosDoCliente, {{"CODCLIENTE", codCliente}});
    if (log.IsEmpty()) {
        log.Close();
    } else {
        // The first row of the result supplies both the text and the resend flag. FindField allows
        // for a log table without ACAOUSUARIO; resending then stays off.
        log.First();
        estado.grupoMensagem = true;
        estado.mensagemNaoEnviada = log.FieldByName("DESCRICAO").AsString();
        db::Field* acao = log.FindField("ACAOUSUARIO");
        estado.reenviarMensagem = acao && acao->AsString().trimmed() == QStringLiteral("S");
    }
}

bool TLancamentoPedidos::listaComLinhas() const
{
    db::Query* l = lista();
    return l && l->Active() && !l->IsEmpty();
}

// 0 stands for no selection: the list is closed, empty or not there.
int TLancamentoPedidos::NumeroVendaSelecionado() const
{
    return listaComLinhas() ? lista()->FieldByName("NumeroVenda").AsInteger() : 0;
}

int TLancamentoPedidos::NumeroCliSelecionado() const
{
    return listaComLinhas() ? lista()->FieldByName("NumeroCli").AsInteger() : 0;
}

// Reads this one flag again without the full reload that recarregar does.
void TLancamentoPedidos::ReleInformarPDCompra()
{
    if (!listaComLinhas() || vendedorBloqueado()) return;
    db::Query& lemb = *shell::MD->QyCadClientesLemb;
    estado.numeroPDCompra = lerLembretes(lemb, NumeroCliSelecionado()).informarPDCompra;
    lemb.Close();
    avisar();
}

void TLancamentoPedidos::SelecionarLinha(int recNo)
{
    if (listaComLinhas()) lista()->SetRecNo(recNo);
}

// ---- selection and reload ----------------------------------------------------

void TLancamentoPedidos::DataSource1DataChange()
{
    // Leaves out moves made during a reload, moves while the list is being loaded and a list
    // without rows.
    if (FProcessandoDataChange || !anexada_ || !listaComLinhas()) return;
    // Each move gets its own number and restarts the timer. Scrolling quickly over orders 101, 102
    // and 103 from version 5 gives 6, 7 and 8, and the timer then reloads 103 with version 8.
    ++FDataChangeVersao;
    pendenteVersao_ = FDataChangeVersao;
    pendenteNumeroVenda_ = NumeroVendaSelecionado();
    debounce_->start();
}

void TLancamentoPedidos::recarregar(int versao, int numeroVenda)
{
    // The selection may have changed or the list may have been closed while the timer ran; such a
    // late call is dropped.
    if (versao != FDataChangeVersao || !listaComLinhas() || NumeroVendaSelecionado() != numeroVenda) return;
    // While this is set, scroll events raised by the reload itself are ignored, so it cannot start
    // itself again. Fim clears it even when something throws.
    FProcessandoDataChange = true;
    struct Fim { bool& b; ~Fim() { b = false; } } fim{FProcessandoDataChange};
    try {
        PassoPedido = 0;
        RetornoDetalhes = false;
        db::Query& l = *lista();
        const int codCliente = l.FieldByName("NumeroCli").AsInteger();
        // The items are opened before the rest because the copy of the last order and Recalcular
        // both work on this dataset.
        abrirItens(numeroVenda);

        shell::TMD& md = *shell::MD;
        LerBoletosPedido(numeroVenda);
        estado.grupoComodatos = false;
        if (existe("CADCLIENTESCOMODTOVALDINE")) {
            reabrir(*md.QyCadClientesComodTovaldine,
                    sql::lancamento::kComodatosDoCliente, {{"CODCLIENTE", codCliente}});
            estado.grupoComodatos = !md.QyCadClientesComodTovaldine->IsEmpty();
            if (!estado.grupoComodatos) md.QyCadClientesComodTovaldine->Close();
        }
        AtualizarMensagemNaoEnviada(codCliente);
        estado.reprocessar = vendas::situacaoFalhaEmissao(l.FieldByName("Situacao").AsString());

        // Cancelled and returned orders get neither the check for pending debts nor a copy of the
        // last order.
        if (!vendedorBloqueado()) {
            const Lembretes lem = lerLembretes(*md.QyCadClientesLemb, codCliente);
            estado.numeroPDCompra = lem.informarPDCompra;
            estado.precoDiferenciado = lem.precoDiferenciado;
            // Has to come before the copy: a customer held back by the check gets no items filled
            // in. The call also sets estado.avancar.
            const bool bloqueado = VerificarPendenciasCliente();
            // The previous order is copied into an order that has no items yet.
            if (!bloqueado && lem.procAutomatico && itens()->IsEmpty()) copiarUltimoPedido(codCliente, numeroVenda);
            md.QyVendas->Close();
            md.QyVendasItens->Close();
            md.QyCadClientesLemb->Close();
        }
        // Comes after the copy, so the totals include the lines just added.
        Recalcular();
        if (!itens()->IsEmpty()) {
            estado.concluir = estado.avancar = estado.voltar = estado.excluir = false;
            estado.valoresSomenteLeitura = true;
        } else {
            // avancar is not touched in this branch and keeps what VerificarPendenciasCliente
            // decided; with items present the branch above turns it off.
            estado.concluir = estado.voltar = false;
            estado.excluir = true;
            estado.valoresSomenteLeitura = false;
        }
        estado.consumo.clear();
        // A consumption line appears just for the statuses ATENCAO, in orange, and CRITICO, in
        // red; otherwise the text stays empty.
        if (Acoes().ConsumoCliente) {
            if (auto c = Acoes().ConsumoCliente(codCliente); c && (c->status == "ATENCAO" || c->status == "CRITICO")) {
                estado.consumo = QStringLiteral(" Consumo Sem.: R$ ") + formatoConsumo(c->consumoSemanal) +
                                 QStringLiteral(" | Faturado: R$ ") + formatoConsumo(c->faturado7Dias) +
                                 QStringLiteral(" | Diferença: R$ ") + formatoConsumo(c->diferenca) +
                                 QStringLiteral(" | Consumo Atual: ") + regional::formatNumber(c->percentual, 2) + "%";
                estado.corConsumo = c->status == "CRITICO" ? visual::MapearCorPaleta(QColor(Qt::red)) : visual::MapearCorPaleta(QColor(255, 128, 0));
            }
        }
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    // Sent after a failure too, because some of the datasets may already have been reopened.
    emit listasReabertas();
    avisar();
}

// Besides the flag, the open dataset itself matters: NumeroPDCompra takes a non-empty QyCtrlBoleto
// as a sign that the order was processed.
bool TLancamentoPedidos::LerBoletosPedido(int numeroVenda)
{
    estado.grupoBoletos = false;
    if (!shell::MD) return false;
    db::Query& boletos = *shell::MD->QyCtrlBoleto;
    if (existe("CTRLBOLETO")) {
        reabrir(boletos, sql::lancamento::kBoletosDoPedido, {{"NUMEROVENDA", numeroVenda}});
        estado.grupoBoletos = !boletos.IsEmpty();
    } else {
        // Closed so that rows left from another order cannot count for this one.
        boletos.Close();
    }
    return estado.grupoBoletos;
}

void TLancamentoPedidos::copiarUltimoPedido(int codCliente, int numeroVenda)
{
    shell::TMD& md = *shell::MD;
    reabrir(*md.QyVendas,
            sql::lancamento::kUltimoPedidoDoCliente,
            {{"NUMEROCLI", codCliente}, {"HOJE", hoje()}});
    if (md.QyVendas->IsEmpty()) return;
    reabrir(*md.QyVendasItens, sql::lancamento::kItensDoPedido,
            {{"NUMEROVENDA", md.QyVendas->FieldByName("NUMEROVENDA").AsInteger()}});
    db::Query& it = *itens();
    ContextoBonificacao ctx = ContextoBonificacaoModulos();
    ctx.codCliente = codCliente;
    db::Query& origem = *md.QyVendasItens;
    for (origem.First(); !origem.Eof(); origem.Next()) {
        // Asked for before Append and again for each line, since AplicarBonificacao runs between
        // two lines and may add lines of its own.
        const int lanc = ProximoNumeroLanc(ctx);
        it.Append();
        it.FieldByName("NumeroVenda").AsInteger(numeroVenda);
        it.FieldByName("NumeroLanc").AsInteger(lanc);
        for (const char* c : {"CodGrupo", "CodProduto", "Descricao", "Unidade", "SitTributaria", "ClasFiscal", "CEST", "CFOP"})
            it.FieldByName(c).SetValue(origem.FieldByName(c).AsValue());
        // The source line's ClasFiscal goes into two fields, ClasFiscal and NCM.
        it.FieldByName("NCM").SetValue(origem.FieldByName("ClasFiscal").AsValue());
        for (const char* c : {"Quantidade", "ValorUnitItem", "Desconto", "ValorTotalItem"})
            it.FieldByName(c).AsCurrency(origem.FieldByName(c).AsCurrency());
        // A copied line starts as an ordinary one without links to a bonus; the bonus is worked
        // out afresh below.
        it.FieldByName("Bonificado").AsString("N");
        it.FieldByName("CodItemOrigemBonificacao").Clear();
        it.FieldByName("CodBonificacao").Clear();
        it.Post();
        // The line is posted first because AplicarBonificacao is given just its number and
        // quantity and has to find it in the list.
        AplicarBonificacao(ctx, lanc, origem.FieldByName("Quantidade").AsCurrency());
    }
}

// True means the customer is blocked, the opposite of what ValidarCliente returns. The result also
// goes into estado.avancar.
bool TLancamentoPedidos::VerificarPendenciasCliente()
{
    const int codCliente = NumeroCliSelecionado();
    db::Query q(principal());
    const Lembretes lem = lerLembretes(q, codCliente);
    // A financial agreement skips the check altogether, the warning about old titles included.
    if (lem.acordoFinanceiro) {
        estado.avancar = true;
        avisar();
        return false;
    }
    TPendenciasCobrancaCliente pendencias(principal(), hoje_);
    QString mensagem;
    const bool ok = pendencias.ValidarCliente(codCliente, mensagem);
    estado.avancar = ok;
    avisar();
    const QString& aviso = pendencias.AvisoTitulosAntigos();
    // The warning about old titles is shown once per customer while this screen lives. For a
    // blocked customer it is joined to the refusal so that one message appears instead of two;
    // otherwise it is shown alone and does not block.
    const bool avisarAntigos = !aviso.isEmpty() && !avisados_.contains(codCliente);
    if (avisarAntigos) avisados_.insert(codCliente);
    if (!ok) {
        ShowMessage(avisarAntigos ? mensagem + QStringLiteral("\r\n\r\n") + aviso : mensagem);
        return true;
    }
    if (avisarAntigos) Aviso(aviso);
    return false;
}

// The version and the selection are tested first, so the database is asked only when the answer
// can still be yes. An order number of 0 skips the query and leaves vendaExiste at its default;
// MotorFiscalAplica makes the final decision.
bool TLancamentoPedidos::AplicaMotorFiscalV2()
{
    PedidoSelecionado p;
    p.listaAberta = listaComLinhas();
    if (VersaoFaturamentoAtual != VersaoFaturamentoMotorFiscal || !p.listaAberta) return false;
    p.numeroVenda = NumeroVendaSelecionado();
    if (p.numeroVenda > 0) {
        db::Query q(principal());
        reabrir(q, sql::lancamento::kEmissaoDoPedido, {{"NUMEROVENDA", p.numeroVenda}});
        p.vendaExiste = !q.IsEmpty();
        if (p.vendaExiste) p.dataEmissao = q.FieldByName("DATAEMISSAO").AsDate();
    }
    return MotorFiscalAplica(VersaoFaturamentoAtual, p);
}

void TLancamentoPedidos::Recalcular()
{
    db::Query* it = itens();
    // A call that arrives while the items are being recalculated returns at once instead of
    // starting a second pass over the same dataset.
    if (recalculando_ || !it || !it->Active()) return;
    recalculando_ = true;
    struct Fim { bool& b; ~Fim() { b = false; } } fim{recalculando_};
    try {
        ContextoRecalculo ctx;
        ctx.itens = it;
        ctx.versaoFaturamento = VersaoFaturamentoAtual;
        ctx.motorAplica = AplicaMotorFiscalV2();
        ctx.codCliente = NumeroCliSelecionado();
        // The engine and the grid suspension are handed over from this object, so RecalcularItens
        // needs no access to the screen.
        ctx.motor = motor;
        ctx.suspenderGrade = suspenderGrade;
        const TotaisPedido t = RecalcularItens(ctx);
        estado.totais = TextoTotais(t);
        // An engine failure is told once, in the status line, for the order.
        estado.status[2] = TextoFalhaMotor(t);
    } catch (const std::exception& e) {
        ShowMessage(QStringLiteral("Erro ao recalcular o pedido:\r\n\r\n") + QString::fromUtf8(e.what()));
    }
    avisar();
}

// ---- steps ---------------------------------------------------------------------

void TLancamentoPedidos::Avancar()
{
    // Step 2 is jumped over, so 1 leads to 3. The value -2, set by Navegar when the details open
    // for the first time, becomes -1 here; that sets RetornoDetalhes, and Navegar turns -1 into 3.
    PassoPedido += 1;
    if (PassoPedido == 2) PassoPedido = 3;
    if (PassoPedido == -1) RetornoDetalhes = true;
    Navegar();
}

void TLancamentoPedidos::Voltar()
{
    // The way back mirrors this: 3 becomes 2 and then 1, while -2, the freshly opened details,
    // becomes -3 and then 0.
    PassoPedido -= 1;
    if (PassoPedido == 2) PassoPedido = 1;
    else if (PassoPedido == -3) PassoPedido = 0;
    if (PassoPedido == -1) RetornoDetalhes = true;
    Navegar();
}

void TLancamentoPedidos::Navegar()
{
    // Off until a branch below turns it on again; if one of them throws, moving on stays off
    // except at step 0, where CheckBox2Click enables it.
    estado.avancar = false;
    try {
        // Settles the helper values before the view is chosen. Since this is an else-if, a step
        // that has just become 3 from -1 is not sent back to 1 by RetornoDetalhes.
        if (PassoPedido == -1) PassoPedido = 3;
        else if ((PassoPedido == 2 || PassoPedido == 3) && RetornoDetalhes) PassoPedido = 1;
        // With an invoice to emit, 2 is read as 3. Without one, any value other than 0, 1 and 3
        // becomes 3 and marks the details as visited.
        if (detalhes.emitirNotaFiscal) {
            if (PassoPedido == 2) {
                PassoPedido = 3;
                RetornoDetalhes = false;
            }
        } else if (PassoPedido != 0 && PassoPedido != 1 && PassoPedido != 3) {
            PassoPedido = 3;
            RetornoDetalhes = true;
        }
        shell::TMD* md = shell::MD;
        if (PassoPedido == 0) {
            if (!detalhes.emitirNotaFiscal && md) {
                md->QyCadAtendentes->Close();
                md->QyCadVendedores->Close();
            }
            estado.vistaDetalhes = false;
            estado.concluir = false;
            estado.avancar = true;
            estado.voltar = false;
            estado.excluir = true;
            estado.cadClientesPainel = true;
        } else if (PassoPedido == 1) {
            db::Query q(principal());
            reabrir(q,
                    sql::lancamento::kDetalhesDoCliente,
                    {{"CODCLIENTE", NumeroCliSelecionado()}});
            // The details open only for a customer whose representative, contact and notes are all
            // filled in; blanks count as missing, and so does a customer without a row.
            const bool completo = !q.IsEmpty() && !q.FieldByName("REPRESENTANTE").AsString().trimmed().isEmpty() &&
                                  !q.FieldByName("CONTATO").AsString().trimmed().isEmpty() &&
                                  !q.FieldByName("OBSERVACOES").AsString().trimmed().isEmpty();
            if (!completo) {
                ShowMessage(QStringLiteral("Cadastro do cliente está incompleto!"));
                estado.avancar = true;
                // Back from 1 to 0, so the next Avancar tries the same check again. This return
                // bypasses CheckBox2Click, hence the separate avisar.
                PassoPedido -= 1;
                avisar();
                return;
            }
            // Offered on the first way in and not when coming back from step 3. The recalculation
            // follows because the action receives the whole screen and may change the order.
            if (!RetornoDetalhes && !PedidosExistentesVistos) {
                if (Acoes().PedidosExistentes) Acoes().PedidosExistentes(*this);
                Recalcular();
                PedidosExistentesVistos = true;
            }
            estado.vistaDetalhes = true;
            estado.detalhesInternos = true;
            if (md) md->QyCadClientes->Close();
            estado.concluir = true;
            estado.avancar = false;
            estado.voltar = true;
            estado.excluir = false;
            if (!detalhes.emitirNotaFiscal) {
                // Coming back from step 3 keeps what was typed and stays at step 1. The first
                // visit empties the details, proposes tomorrow as dataSaida and reopens the
                // attendant and seller lists.
                if (RetornoDetalhes) {
                    RetornoDetalhes = false;
                } else {
                    estado.cadClientesPainel = false;
                    detalhes.contato.clear();
                    detalhes.pontoReferencia.clear();
                    detalhes.diaEntrega.clear();
                    detalhes.observacoes.clear();
                    detalhes.dataSaida = regional::formatDate(hoje().addDays(1));
                    if (md) {
                        reabrir(*md->QyCadAtendentes, "SELECT * FROM CADATENDENTES WHERE INATIVO IS NULL OR "
                                                      "INATIVO <> 'S' ORDER BY ATENDENTE");
                        reabrir(*md->QyCadVendedores, "SELECT * FROM CADVENDEDORESTOVALDINE WHERE INATIVO IS NULL "
                                                      "OR INATIVO <> 'S' ORDER BY VENDEDOR");
                    }
                    detalhes.numAtendente = 0;
                    detalhes.codVendedorTroca = 0;
                    // Marks freshly opened details: from here Avancar reaches 3 by way of -1, and
                    // Voltar reaches 0 by way of -3.
                    PassoPedido = -2;
                }
            }
            estado.focoContato = true;
        } else if (PassoPedido == 3) {
            estado.detalhesInternos = false;
            estado.concluir = true;
            estado.avancar = false;
        }
    } catch (const std::exception&) {
        // The view stays as far as it got.
    }
    // Runs after an exception as well, so the state reached so far is still announced.
    CheckBox2Click();
}

void TLancamentoPedidos::CheckBox2Click()
{
    if (PassoPedido == 0) estado.avancar = true;
    avisar();
}

// ---- items ---------------------------------------------------------------------

void TLancamentoPedidos::ExcluirProduto()
{
    db::Query* it = itens();
    if (!it || !it->Active() || it->IsEmpty()) return;
    // Kept because removing the bonus lines works on the same dataset and may move the cursor; the
    // line is looked up again by this number before it is deleted.
    const int lanc = it->FieldByName("NumeroLanc").AsInteger();
    // A bonus line cannot be deleted on its own; it goes together with the line it came from.
    if (!ItemNaoBonificado(lanc)) return;
    if (!Confirmacao(QStringLiteral("Confirma a Exclusão do Produto?"))) return;
    // RetirarEstoque takes stock away, so a negative quantity returns it: a line that took 5 is
    // passed as -5. This comes before any deletion, so if it throws, the line and its bonus lines
    // stay in the list.
    try {
        // Exactly the stock the line took when it was added, and as its
        // edits changed it, is given back.
        if (!PedidosGravados.contains(it->FieldByName("NumeroVenda").AsInteger()))
            RetirarEstoque(*principal(), it->FieldByName("CodGrupo").AsString().trimmed(),
                           it->FieldByName("CodProduto").AsString().trimmed(), -QtdeBaixadaItem(*it));
        // Only the local list changes: storing the order again rewrites its
        // stored items together with its totals.
        RemoverBonificacoesItem(lanc);
        if (it->Locate("NumeroLanc", {lanc})) it->Delete();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    // Runs after a failure too, so the totals match whatever lines are left.
    Recalcular();
    if (!listaComLinhas()) {
        estado.concluir = estado.avancar = estado.voltar = estado.excluir = false;
    } else {
        estado.concluir = estado.voltar = false;
        estado.avancar = estado.excluir = true;
    }
    avisar();
}

// Each change restarts the wait, so several quick edits to an item lead to one bonus calculation.
void TLancamentoPedidos::ItemAlterado() { timerBonificacao_->start(); }

void TLancamentoPedidos::TimerBonificacaoTimer()
{
    timerBonificacao_->stop();
    db::Query* it = itens();
    if (!it || !it->Active() || it->IsEmpty()) return;
    // A bonus line earns no bonus of its own.
    if (EhLinhaBonificada(it->FieldByName("Bonificado").AsString())) return;
    try {
        // An edit still open is posted first, so the bonus and the totals are worked out from the
        // values just typed.
        if (it->State() == db::DatasetState::Edit || it->State() == db::DatasetState::Insert) it->Post();
        AplicarBonificacao(it->FieldByName("NumeroLanc").AsInteger(), it->FieldByName("Quantidade").AsCurrency());
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    Recalcular();
}

// Bonus lines have read-only values. The state is announced only when the flag flips, so moving
// between ordinary lines causes no updates.
void TLancamentoPedidos::ItemAtualMudou()
{
    db::Query* it = itens();
    const bool bonus = it && it->Active() && !it->IsEmpty() && EhLinhaBonificada(it->FieldByName("Bonificado").AsString());
    if (estado.valoresSomenteLeitura != bonus) {
        estado.valoresSomenteLeitura = bonus;
        avisar();
    }
}

// ---- closing ---------------------------------------------------------------------

bool TLancamentoPedidos::PodeFechar()
{
    // Looks at the open item list, that is the selected order: a line marked S took stock and
    // keeps the screen from closing until it is deleted. The count further down covers the local
    // lines of all orders and merely asks for confirmation.
    db::Query* it = itens();
    if (it && it->Active()) {
        const int f = it->FieldByName("BaixarEstoque").Index();
        for (int i = 0; i < it->RecordCount(); ++i)
            if (it->ValueAt(i, f).toString().trimmed() == QStringLiteral("S")) {
                ShowMessage(QStringLiteral("Antes de fechar este formulário, exclua os produtos da grade de itens lançados!"));
                return false;
            }
    }
    // Typed lines that no stored order holds are lost with the screen: asked first.
    if (ItensNaoGravados() > 0 && !Confirmacao(TextoFecharComItensNaoGravados)) return false;
    return true;
}

int TLancamentoPedidos::ItensNaoGravados() const
{
    // The product search marks every line it adds (stock taken or not); lines
    // loaded from stored orders carry no mark, and those of an order stored
    // meanwhile are remembered.
    if (!shell::MD_SQLite) return 0;
    // A query of its own, because the item dataset holds just the selected order and its cursor
    // should not move.
    db::Query q(shell::MD_SQLite->FDConnection1.get());
    q.SQL().SetText("SELECT NumeroVenda FROM ListaItensPD WHERE TRIM(COALESCE(BaixarEstoque, '')) <> ''");
    q.Open();
    int n = 0;
    for (; !q.Eof(); q.Next())
        if (!PedidosGravados.contains(q.Fields(0).AsInteger())) ++n;
    return n;
}

void TLancamentoPedidos::FormClose()
{
    // The timers and the scroll handler stop first, so no reload or bonus calculation can start on
    // lists that are being closed.
    debounce_->stop();
    timerBonificacao_->stop();
    anexarLista(false);
    try {
        // If this throws, the rest of the block is skipped and the error is shown; the seller list
        // and LinhaListaVendedores below are still reset.
        if (Acoes().FecharConsumo) Acoes().FecharConsumo();
        esvaziarListas();
        if (shell::MD) {
            fechar(shell::MD->QyCadAtendentes.get());
            fechar(shell::MD->QyCadVendedores.get());
            fechar(shell::MD->QyLogEnvioDocumentos.get());
        }
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    qyGeral_->Close();
    qyGeral_->SQL().Clear();
    LinhaListaVendedores = {};
}

} // namespace orlavo::pedidos
