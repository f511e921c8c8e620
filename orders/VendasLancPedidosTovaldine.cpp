/*
 * Shows the order-entry screen and ties its widgets to a TLancamentoPedidos, which holds the
 * order's state and carries out the steps. Clicks and edits go to that object; when it reports a
 * change, Sincronizar redraws buttons, panels and texts from its state, and when it reopens its
 * lists the grids get their models. The detail boxes are the one place where typed data waits in
 * the widgets, so lerDetalhes must copy it over before a step that may lead to a redraw. The
 * widgets are built before they are wired, the seller list is loaded when the screen is first
 * shown, and closing gives the control panel back its customer button.
 */
#include "orders/VendasLancPedidosTovaldine.h"
#include "orders/VendasRegistros.h"
#include "shell/CaixasTexto.h"

#include "customers/TelasClientesTovaldine.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "orders/Bonificacao.h"
#include "orders/CadClientesComodNFe.h"
#include "platform/Regional.h"
#include "shell/DialogosComuns.h"
#include "shell/LayoutFluxo.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"
#include "shell/NomesTelas.h"
#include "shell/PainelCtrl.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::pedidos {
namespace {

// Registers during static initialisation, before main. What is handed over is the address of the
// global form pointer, so the registration can be made while no screen exists yet.
const struct Registro {
    Registro() { telas::RegistrarGlobal(telas::kVendasLancPedidosTovaldineForm1, &VendasLancPedidosTovaldineForm1); }
} registro;

// Paints the customer grid's rows by their dates and status.
class DelegadoClientes : public QStyledItemDelegate {
public:
    // The order object is not owned; its delivery date is read at each paint, so a new date shows
    // at the next repaint without a new delegate.
    DelegadoClientes(TLancamentoPedidos* pedido, QObject* parent) : QStyledItemDelegate(parent), pedido_(pedido) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        // A model of another type, a closed dataset or a column without a field falls back to the
        // standard painting.
        auto* modelo = qobject_cast<const db::DatasetModel*>(idx.model());
        db::Dataset* ds = modelo ? modelo->dataset() : nullptr;
        db::Field* campo = modelo ? modelo->fieldAt(idx.column()) : nullptr;
        if (!ds || !ds->Active() || !campo) return QStyledItemDelegate::paint(p, opt, idx);
        // Both values are taken by row number, since the row being painted need not be the current
        // one.
        const QDate saida = ds->ValueAt(idx.row(), ds->FieldByName("DataSaida").Index()).toDate();
        const QString situacao = ds->ValueAt(idx.row(), ds->FieldByName("Situacao").Index()).toString();
        const bool selecionada = opt.state & QStyle::State_Selected;
        // Asked for each cell, because the field name takes part in the choice of colour as well
        // as the row's date and status.
        const CoresCelula c = CoresClienteCelula(saida, situacao, campo->FieldName(), selecionada, QDate::currentDate(),
                                                 pedido_->dataEntrega);
        QStyleOptionViewItem o(opt);
        if (c.fundo.isValid()) {
            // The selected flag is removed after the fill, otherwise the style would paint its own
            // highlight over this colour. The selection has already been passed to
            // CoresClienteCelula, which can answer with a different colour for it.
            p->fillRect(opt.rect, c.fundo);
            o.state &= ~QStyle::State_Selected;
            o.backgroundBrush = c.fundo;
        }
        if (c.fonte.isValid()) o.palette.setColor(QPalette::Text, c.fonte);
        QStyledItemDelegate::paint(p, o, idx);
    }

private:
    TLancamentoPedidos* pedido_;
};

// Typed text of the item grid turns into upper case.
class DelegadoItens : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        // The base class picks the editor by the type of the value, so the upper-case rule is
        // applied only where a line edit comes back.
        QWidget* w = QStyledItemDelegate::createEditor(pai, o, i);
        if (auto* e = qobject_cast<QLineEdit*>(w)) shell::CaixaAlta(e);
        return w;
    }
};

// The button belongs to `pai`; the layout only places it, and without one the caller must do so.
QPushButton* botao(const QString& legenda, QWidget* pai, QLayout* l = nullptr)
{
    auto* b = new QPushButton(legenda, pai);
    if (l) l->addWidget(b);
    return b;
}

// The three fields a user edits to change an item's value. The same list decides which edits
// recalculate the item and which fields Sincronizar locks, so a field added here gets both.
const QStringList camposValores = {"Quantidade", "Desconto", "ValorUnitItem"};

// Null when no panel exists or the object is of another type, so callers test the result before
// use.
shell::TPainelCtrlTovaldineForm1* painel()
{
    return qobject_cast<shell::TPainelCtrlTovaldineForm1*>(shell::PainelCtrlTovaldineForm1.data());
}

} // namespace

// The order object is a child of the screen, so Qt deletes it along with the widget.
TVendasLancPedidosTovaldineForm1::TVendasLancPedidosTovaldineForm1(QWidget* parent, QDate hoje)
    : QWidget(parent), pedido_(new TLancamentoPedidos(this, hoje))
{
    setObjectName(telas::kVendasLancPedidosTovaldineForm1);
    setWindowTitle(QStringLiteral("Lançamento de Pedidos"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    montar();
    ligar();
    // Creation: items view in front, step 0, billing version 1.
    PanelDetPedido->hide();
    PanelLancProd->show();
    // The general look is applied once all widgets exist, and the message group gets its own
    // background after it.
    visual::AplicarVisualCRM(this);
    GroupBox6->setStyleSheet(QStringLiteral("QGroupBox { background: %1; }")
                                 .arg(visual::MapearCorPaleta(QColor(Qt::red)).name()));
    // No state change has been signalled yet, so the first drawing is asked for by hand.
    Sincronizar();
}

// The global function captures this screen; left in place, a later call would reach a grid that no
// longer exists.
TVendasLancPedidosTovaldineForm1::~TVendasLancPedidosTovaldineForm1()
{
    SuspenderGradeItensPedido = nullptr;
}

// Builds the widget tree only: no data is loaded and no signal connected. Parts that depend on the
// order start hidden, and Sincronizar shows them when the state asks for it.
void TVendasLancPedidosTovaldineForm1::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* titulo = new QHBoxLayout();
    titulo->addWidget(new QLabel(QStringLiteral(" Lançamento de Pedidos"), this), 1);
    SpeedButton0 = botao("X", this, titulo);
    SpeedButton0->setFixedWidth(28);
    raiz->addLayout(titulo);

    auto* corpo = new QHBoxLayout();
    SplitView1 = new QWidget(this);
    auto* menu = new QVBoxLayout(SplitView1);
    SpeedButton7 = botao("Buscar Produtos", SplitView1, menu);
    SpeedButton8 = botao("Listar Pedidos", SplitView1, menu);
    SpeedButton9 = botao("Tipo de Impressora", SplitView1, menu);
    menu->addStretch();
    SplitView1->hide();
    corpo->addWidget(SplitView1);

    // The items view and the details view share this layout and are shown one at a time, so each
    // takes the whole area.
    auto* vistas = new QVBoxLayout();
    PanelLancProd = new QWidget(this);
    auto* lanc = new QVBoxLayout(PanelLancProd);
    // The toolbar wraps where the width runs out, so its captions always show whole.
    auto* cab = new shell::LayoutFluxo();
    SpeedButton10 = botao(QString(QChar(0xE72A)), PanelLancProd, cab);
    SpeedButton10->setFixedWidth(28);
    cab->addWidget(new QLabel("Nome", PanelLancProd));
    DBLookupComboBox1 = new QComboBox(PanelLancProd);
    DBLookupComboBox1->setMinimumWidth(240);
    cab->addWidget(DBLookupComboBox1);
    cab->addWidget(new QLabel(QStringLiteral("Dia do mês"), PanelLancProd));
    DateTimePicker1 = new QDateEdit(PanelLancProd);
    DateTimePicker1->setDisplayFormat("dd/MM/yyyy");
    DateTimePicker1->setCalendarPopup(true);
    cab->addWidget(DateTimePicker1);
    SpeedButton1 = botao("Localizar", PanelLancProd, cab);
    SpeedButton6 = botao("", PanelLancProd, cab);
    SpeedButton6->setToolTip("Recalcular");
    SpeedButton11 = botao("", PanelLancProd, cab);
    SpeedButton11->setToolTip("Limpar");
    SpeedButton13 = botao("Cancelar Pedido", PanelLancProd, cab);
    SpeedButton14 = botao("Trocar Vendedor", PanelLancProd, cab);
    SpeedButton15 = botao("Reimprimir Pedido", PanelLancProd, cab);
    SpeedButton16 = botao(QStringLiteral("Número PD Compra"), PanelLancProd, cab);
    SpeedButton17 = botao("Devolver Pedido", PanelLancProd, cab);
    SpeedButton17->hide();
    SpeedButton18 = botao("Reprocessar Pedido", PanelLancProd, cab);
    lanc->addLayout(cab);

    auto* clientes = new QHBoxLayout();
    auto* gCliente = new QGroupBox("CLIENTE", PanelLancProd);
    auto* lc = new QVBoxLayout(gCliente);
    DBGrid1 = new QTableView(gCliente);
    lc->addWidget(DBGrid1);
    clientes->addWidget(gCliente, 1);
    Panel4 = new QWidget(PanelLancProd);
    auto* l4 = new QVBoxLayout(Panel4);
    GroupBox6 = new QGroupBox(QStringLiteral("Mensagem não Enviada"), Panel4);
    auto* l6 = new QVBoxLayout(GroupBox6);
    QelBlkLabel2 = new shell::TQelBlkLabel(GroupBox6);
    l6->addWidget(QelBlkLabel2);
    SpeedButton12 = botao("Reenviar", GroupBox6, l6);
    l4->addWidget(GroupBox6);
    GroupBox4 = new QGroupBox("BOLETOS", Panel4);
    auto* lb = new QVBoxLayout(GroupBox4);
    DBGrid3 = new QTableView(GroupBox4);
    lb->addWidget(DBGrid3);
    l4->addWidget(GroupBox4);
    // The two groups and the panel around them start hidden together. Sincronizar shows the panel
    // when either group is needed, so no empty column takes width from the customer grid.
    GroupBox6->hide();
    GroupBox4->hide();
    Panel4->hide();
    clientes->addWidget(Panel4);
    lanc->addLayout(clientes, 1);

    auto* gItens = new QGroupBox("ITENS", PanelLancProd);
    auto* li = new QVBoxLayout(gItens);
    DBGrid2 = new QTableView(gItens);
    DBGrid2->setItemDelegate(new DelegadoItens(DBGrid2));
    li->addWidget(DBGrid2);
    auto* totais = new QWidget(gItens);
    auto* lt = new QHBoxLayout(totais);
    Label9 = new QLabel(totais);
    lt->addWidget(Label9);
    Panel2 = new QLabel(totais);
    lt->addWidget(Panel2, 1);
    Panel3 = new QWidget(totais);
    auto* l3 = new QHBoxLayout(Panel3);
    QelBlkLabel1 = new shell::TQelBlkLabel(Panel3);
    QelBlkLabel1->setText(QStringLiteral("Cliente com preços diferenciado"));
    QelBlkLabel1->SetBlinkRate(800);
    l3->addWidget(QelBlkLabel1);
    Panel3->hide();
    lt->addWidget(Panel3);
    li->addWidget(totais);
    GroupBox5 = new QGroupBox("COMODATOS", gItens);
    auto* l5 = new QVBoxLayout(GroupBox5);
    DBGrid4 = new QTableView(GroupBox5);
    l5->addWidget(DBGrid4);
    GroupBox5->hide();
    li->addWidget(GroupBox5);
    lanc->addWidget(gItens, 1);
    vistas->addWidget(PanelLancProd, 1);

    PanelDetPedido = new QWidget(this);
    auto* ld = new QVBoxLayout(PanelDetPedido);
    PanelDetPedido1 = new QWidget(PanelDetPedido);
    auto* ldi = new QVBoxLayout(PanelDetPedido1);
    auto* gDet = new QGroupBox("DETALHES DO PEDIDO", PanelDetPedido1);
    auto* form = new QGridLayout(gDet);
    // The row number, not the order in which the boxes were created, decides where a field
    // appears.
    auto campo = [&](int linha, const QString& rotulo, QWidget* w) {
        form->addWidget(new QLabel(rotulo, gDet), linha, 0);
        form->addWidget(w, linha, 1);
    };
    // The fixed length is a starting limit, which the column widths may replace further down.
    auto texto = [&](int max) {
        auto* e = new QLineEdit(gDet);
        e->setMaxLength(max);
        shell::CaixaAlta(e);
        return e;
    };
    namespace l = vendas::larguras;
    Edit1 = texto(l::VendedorContato);
    DBLookupComboBox2 = new QComboBox(gDet);
    Edit2 = texto(l::Observacao);
    Edit3 = texto(l::Observacao);
    MaskEdit1 = new QLineEdit(gDet);
    // The mask keeps both slashes in the text, so a box left blank does not read as an empty
    // string; code that tests for "no date" must allow for that.
    MaskEdit1->setInputMask("99/99/9999;_");
    DBLookupComboBox4 = new QComboBox(gDet);
    Edit4 = texto(110);
    Edit5 = texto(l::Troca);
    // Each box takes what its column holds ("Observações" keeps room for the
    // attendant's number the store puts before it).
    if (shell::MD && shell::MD->ZConnection1 && shell::MD->ZConnection1->Connected()) {
        // Reading the column widths needs an open connection; without one the fixed lengths given
        // above stay in force.
        db::Connection& c = *shell::MD->ZConnection1;
        shell::LimitarPelaColuna(Edit1, c, QStringLiteral("VendasVendedor"), QStringLiteral("CONTATO"));
        shell::LimitarPelaColuna(Edit2, c, QStringLiteral("VendasObs"), QStringLiteral("OBSERVACAO"));
        shell::LimitarPelaColuna(Edit3, c, QStringLiteral("VendasObs"), QStringLiteral("OBSERVACAO2"));
        shell::LimitarPelaColuna(Edit5, c, QStringLiteral("VendasTrocaConsig"), QStringLiteral("TROCA"));
    }
    campo(0, "Contato", Edit1);
    campo(1, "Atendente", DBLookupComboBox2);
    campo(2, QStringLiteral("Ponto de Referência"), Edit2);
    campo(3, "Dia Entrega", Edit3);
    campo(4, QStringLiteral("Data Saída"), MaskEdit1);
    campo(5, "Trocar Vendedor", DBLookupComboBox4);
    campo(6, QStringLiteral("Observações"), Edit4);
    campo(7, "Troca de Consignados", Edit5);
    ldi->addWidget(gDet);
    ld->addStretch();
    ld->addWidget(PanelDetPedido1, 0, Qt::AlignHCenter);
    ld->addStretch();
    CheckBox1 = new QCheckBox("Imprimir Pedido ao Finalizar", PanelDetPedido);
    CheckBox2 = new QCheckBox("Emitir Nota Fiscal", PanelDetPedido);
    ld->addWidget(CheckBox1, 0, Qt::AlignHCenter);
    ld->addWidget(CheckBox2, 0, Qt::AlignHCenter);
    vistas->addWidget(PanelDetPedido, 1);
    corpo->addLayout(vistas, 1);
    raiz->addLayout(corpo, 1);

    auto* rodape = new QHBoxLayout();
    SpeedButton5 = botao("EXCLUIR PRODUTO", this, rodape);
    SpeedButton21 = botao("Mensagens", this, rodape);
    SpeedButton19 = botao("", this, rodape);
    SpeedButton20 = botao("", this, rodape);
    SpeedButton21->hide();
    SpeedButton19->hide();
    SpeedButton20->hide();
    Memo1 = new QPlainTextEdit(this);
    Memo1->hide();
    // The loop variable is a reference to the pointer, so the new labels are stored in the array
    // itself. Sincronizar later writes texts 0 to 2 into them.
    for (auto*& s : StatusBar1) {
        s = new QLabel(this);
        rodape->addWidget(s, 1);
    }
    SpeedButton2 = botao("CONCLUIR", this, rodape);
    SpeedButton3 = botao(QStringLiteral("AVANÇAR"), this, rodape);
    SpeedButton4 = botao("VOLTAR", this, rodape);
    raiz->addLayout(rodape);

    // The watched events arrive in eventFilter, which acts on keys of the item grid and on the
    // wheel over the two combos and passes the rest on.
    DBGrid1->installEventFilter(this);
    DBGrid2->installEventFilter(this);
    DBGrid2->viewport()->installEventFilter(this);
    DBLookupComboBox1->installEventFilter(this);
    DBLookupComboBox2->installEventFilter(this);
}

// Connects widgets and order object, once per screen. The lambdas hold `p` and `a` by reference,
// but these name the order object and the shared action table, not locals of this method, so they
// remain valid after it returns.
void TVendasLancPedidosTovaldineForm1::ligar()
{
    TLancamentoPedidos& p = *pedido_;
    AcoesLancPedidos& a = Acoes();
    connect(pedido_, &TLancamentoPedidos::estadoMudou, this, &TVendasLancPedidosTovaldineForm1::Sincronizar);
    connect(pedido_, &TLancamentoPedidos::listasReabertas, this, &TVendasLancPedidosTovaldineForm1::configurarGrades);
    // PodeFechar is asked by this button alone; closeEvent does not ask again, so a close started
    // elsewhere goes straight through.
    connect(SpeedButton0, &QPushButton::clicked, this, [this] {
        if (pedido_->PodeFechar()) close();
    });
    connect(SpeedButton1, &QPushButton::clicked, this, [this, &p] {
        // The date is copied before the search starts. The button stays disabled and the wait
        // message up until Localizar returns, so a second click cannot start another search.
        p.dataEntrega = DateTimePicker1->date();
        SpeedButton1->setEnabled(false);
        shell::MostrarMensagemEspera();
        p.Localizar();
        shell::FecharMensagemEspera();
        SpeedButton1->setEnabled(true);
    });
    // `activated` fires on a choice by the user and not when code fills or resets the list. Entry
    // 0 is the blank one and is passed on as an empty name.
    connect(DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this, [this, &p](int i) {
        p.EscolherVendedor(i > 0 ? DBLookupComboBox1->itemText(i) : QString());
    });
    connect(SpeedButton11, &QPushButton::clicked, this, [this, &p] {
        // Setting the index in code does not fire `activated`, so the clearing is done by Limpar
        // alone and not also by EscolherVendedor.
        DBLookupComboBox1->setCurrentIndex(0);
        p.Limpar();
    });
    // This signal also fires when code sets the date; the first show does so with the order's own
    // date, which is then simply written back.
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, [&p](const QDate& d) { p.dataEntrega = d; });
    connect(SpeedButton6, &QPushButton::clicked, this, [&p] { p.Recalcular(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this, &p] {
        // The boxes are read first because a step can end in Sincronizar, which writes the stored
        // details back over them; text typed since the last read would be lost.
        lerDetalhes();
        p.Avancar();
    });
    connect(SpeedButton4, &QPushButton::clicked, this, [this, &p] {
        lerDetalhes();
        p.Voltar();
    });
    connect(CheckBox2, &QCheckBox::clicked, this, [this, &p] {
        lerDetalhes();
        p.CheckBox2Click();
    });
    connect(SpeedButton5, &QPushButton::clicked, this, [&p] { p.ExcluirProduto(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this, &p, &a] {
        lerDetalhes();
        // `a.Concluir` is looked up at the click, so an action assigned after this screen was
        // built is still found.
        p.Executar(a.Concluir, "CONCLUIR");
    });
    // Takes a pointer to the member instead of the action itself, so the table is read at each
    // click and not once at connection time.
    auto acao = [this, &p](QPushButton* b, AcoesLancPedidos::Acao AcoesLancPedidos::*membro, const QString& nome,
                           bool exigeLista) {
        connect(b, &QPushButton::clicked, this, [&p, membro, nome, exigeLista] {
            // Actions that work on the customer list do nothing until that list has been opened.
            if (exigeLista && !shell::MD_SQLite->QyListaLancamentosPD->Active()) return;
            p.Executar(Acoes().*membro, nome);
            // The product search can change the items, so the totals are worked out again after
            // it, but only if a search action is assigned.
            if (membro == &AcoesLancPedidos::BuscarProdutos && Acoes().BuscarProdutos) p.Recalcular();
        });
    };
    acao(SpeedButton7, &AcoesLancPedidos::BuscarProdutos, telas::kTLocalizarProdutosTovaldineForm1, true);
    acao(SpeedButton8, &AcoesLancPedidos::ListarPedidos, telas::kTVendasLancPedidosTovaldineExistForm1, true);
    acao(SpeedButton9, &AcoesLancPedidos::TipoImpressora, telas::kTVendasLancPedidosTovaldineImpressoraForm1, false);
    acao(SpeedButton13, &AcoesLancPedidos::CancelarPedido, "Cancelar Pedido", false);
    acao(SpeedButton17, &AcoesLancPedidos::DevolverPedido, "Devolver Pedido", false);
    acao(SpeedButton14, &AcoesLancPedidos::TrocarVendedor, "Trocar Vendedor", false);
    acao(SpeedButton15, &AcoesLancPedidos::ReimprimirPedido, "Reimprimir Pedido", false);
    acao(SpeedButton16, &AcoesLancPedidos::NumeroPDCompra, QStringLiteral("Número PD Compra"), false);
    acao(SpeedButton18, &AcoesLancPedidos::ReprocessarPedido, "Reprocessar Pedido", false);
    acao(SpeedButton12, &AcoesLancPedidos::ReenviarMensagem, "Reenviar Mensagem", false);
    acao(SpeedButton19, &AcoesLancPedidos::LerMensagens, "Ler Mensagens", false);
    acao(SpeedButton20, &AcoesLancPedidos::MensagemPorId, "ID Mensagem", false);
    acao(SpeedButton21, &AcoesLancPedidos::Mensagens, telas::kTPedidosWhatsAppForm1, false);
    // The errors shown are those of the order clicked.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this, &p](const QModelIndex& i) {
        // The clicked row is made current before the action runs, as the action receives no row of
        // its own.
        if (i.isValid() && modeloClientes_) modeloClientes_->setCurrentRow(i.row());
        p.Executar(Acoes().ErrosEmissao, "Erros de Emissão");
    });
    // The side menu opens inside this screen, which stays in the control
    // panel's work area: the panel's button column is left in place and
    // nothing is drawn over it.
    connect(SpeedButton10, &QPushButton::clicked, this, [this] {
        // isHidden reports the menu's own flag, while isVisible would also be false whenever the
        // screen itself is not shown. The glyph goes with the state: 0xE72A while closed, 0xE72B
        // while open.
        const bool aberto = !SplitView1->isHidden();
        SplitView1->setVisible(!aberto);
        visual::DefinirGlifo(SpeedButton10, aberto ? 0xE72A : 0xE72B);
    });
    // True stops the item grid from repainting while a loop walks its dataset, false lets it paint
    // again. The order object and the global share this one function; each new screen replaces the
    // global.
    pedido_->suspenderGrade = [this](bool s) { DBGrid2->setUpdatesEnabled(!s); };
    SuspenderGradeItensPedido = pedido_->suspenderGrade;
}

// A filled first status label marks a screen that is already set up. Showing it again then loads
// nothing, so the seller choice and the order in progress are kept.
void TVendasLancPedidosTovaldineForm1::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!StatusBar1[0]->text().isEmpty()) return;
    pedido_->FormShow();
    DBLookupComboBox1->clear();
    // The blank entry must stay first, because the handler of this combo takes index 0 as "no
    // seller".
    DBLookupComboBox1->addItem(QString());
    DBLookupComboBox1->addItems(pedido_->NomesVendedores());
    DateTimePicker1->setDate(pedido_->dataEntrega);
    Sincronizar();
}

// Runs each time the lists are reopened, yet gives a grid a model only if its dataset is open and
// the grid does not already show the model kept for it. Repeated calls are therefore harmless, and
// a list that is still closed is picked up by a later call.
void TVendasLancPedidosTovaldineForm1::configurarGrades()
{
    if (!shell::MD_SQLite || !shell::MD) return;
    db::Query& lista = *shell::MD_SQLite->QyListaLancamentosPD;
    // The customer grid is also set up again when its model belongs to another dataset.
    if (lista.Active() && (!modeloClientes_ || modeloClientes_->dataset() != &lista || DBGrid1->model() != modeloClientes_)) {
        std::vector<shell::ColunaGrade> cols = {
            {"NumeroCli", QStringLiteral("Cód. Cliente"), true}, {"DataEmissao", QStringLiteral("Dt Última Comp"), true},
            {"Vendedor", "Vendedor", true}, {"Nome", "Cliente", true}, {"DDD1", "DDD 1", true}, {"Fone1", "Fone 1", true},
            {"DDD2", "DDD 2", true}, {"Fone2", "Fone 2", true}, {"Contato", "Contato", true},
            {"FormaPagto", "Forma Pagto", true}, {"MediaSemanal", QStringLiteral("Média Semanal"), true},
            {"MediaQuinzenal", QStringLiteral("Média Quinzenal"), true}, {"MediaMensal", QStringLiteral("Média Mensal"), true},
            {"Observacoes", QStringLiteral("Observações"), true}};
        // The formats are set before the grid is configured, so the averages show two decimals
        // from the start.
        for (const char* m : {"MediaSemanal", "MediaQuinzenal", "MediaMensal"}) lista.FieldSetup(m).DisplayFormat = "#,##0.00";
        modeloClientes_ = shell::ConfigurarGrade(DBGrid1, lista, cols, false);
        // A view does not take ownership of its delegate; the grid is made its parent so that both
        // go together.
        DBGrid1->setItemDelegate(new DelegadoClientes(pedido_, DBGrid1));
    }
    db::Query& itens = *shell::MD_SQLite->QyListaItensPD;
    if (itens.Active() && (!modeloItens_ || DBGrid2->model() != modeloItens_)) {
        std::vector<shell::ColunaGrade> cols = {
            {"NumeroLanc", QStringLiteral("Número Lanç."), true}, {"CodProduto", QStringLiteral("Cód. Produto"), true},
            {"Descricao", QStringLiteral("Descrição")}, {"Unidade", "Un"}, {"Quantidade", "Qtde"},
            {"Desconto", "R$ Desc."}, {"ValorUnitItem", "R$ Unit"}, {"ValorICMSST", "Impostos", true},
            {"ValorTotalItem", "R$ Total", true}, {"EmitiuNFe", "Emitiu NFe", true}};
        for (const char* m : {"Desconto", "ValorUnitItem", "ValorICMSST", "ValorTotalItem"})
            itens.FieldSetup(m).DisplayFormat = "#,##0.00";
        modeloItens_ = shell::ConfigurarGrade(DBGrid2, itens, cols, true);
        // These connections need the model, which exists only from here on. They sit inside the
        // guard because a second connection to the same model would run each recalculation twice.
        connect(modeloItens_, &db::DatasetModel::currentRowChanged, pedido_, &TLancamentoPedidos::ItemAtualMudou);
        // Only the column of the first changed cell is looked at. A change in one of the three
        // value fields recalculates the item; one in "ValorTotalItem", for example, does not.
        connect(modeloItens_, &QAbstractItemModel::dataChanged, pedido_, [this](const QModelIndex& i) {
            if (db::Field* f = modeloItens_->fieldAt(i.column()); f && camposValores.contains(f->FieldName(), Qt::CaseInsensitive))
                pedido_->ItemAlterado();
        });
    }
    // Slips and equipment loans come from the main data module, not from the local one that holds
    // customers and items.
    db::Query& boletos = *shell::MD->QyCtrlBoleto;
    if (boletos.Active() && (!modeloBoletos_ || DBGrid3->model() != modeloBoletos_))
        modeloBoletos_ = shell::ConfigurarGrade(DBGrid3, boletos,
                                                {{"CODEMPRESA", QStringLiteral("Cód. Emp."), true},
                                                 {"NUMEROFAT", QStringLiteral("Número Fat."), true},
                                                 {"VENCIMENTOFAT", "Vencto Fat.", true}, {"VALORFAT", "Valor Fat.", true}},
                                                false);
    db::Query& comod = *shell::MD->QyCadClientesComodTovaldine;
    if (comod.Active() && (!modeloComodatos_ || DBGrid4->model() != modeloComodatos_))
        modeloComodatos_ = shell::ConfigurarGrade(DBGrid4, comod,
                                                  {{"QUANTIDADE", "Qtde", true}, {"PRODUTO", "Produto", true},
                                                   {"MARCA", "Marca", true}, {"VOLTAGEM", "Voltagem", true},
                                                   {"VALOR", "Valor", true}},
                                                  false);
}

// Copies the detail boxes into the order, the opposite direction to Sincronizar. Call it before
// anything that reads the details or may redraw them.
void TVendasLancPedidosTovaldineForm1::lerDetalhes()
{
    DetalhesPedido& d = pedido_->detalhes;
    d.contato = Edit1->text();
    d.pontoReferencia = Edit2->text();
    d.diaEntrega = Edit3->text();
    d.observacoes = Edit4->text();
    d.trocaConsignados = Edit5->text();
    d.dataSaida = MaskEdit1->text();
    // The blank entry carries 0 and a combo without a current entry converts to 0 as well, so 0
    // stands for "none chosen" here and in the seller code below.
    d.numAtendente = DBLookupComboBox2->currentData().toInt();
    d.codVendedorTroca = DBLookupComboBox4->currentData().toInt();
    d.imprimirAoFinalizar = CheckBox1->isChecked();
    d.emitirNotaFiscal = CheckBox2->isChecked();
}

// Rebuilds both lists from their queries and selects again the codes stored in the order, so a
// choice already read by lerDetalhes survives the refill.
void TVendasLancPedidosTovaldineForm1::preencherCombos()
{
    auto encher = [](QComboBox* c, db::Query& q, const char* chave, const char* nome, int atual) {
        c->clear();
        // Added before the query is tested, so a closed query leaves a list with just the blank
        // entry.
        c->addItem(QString(), 0);
        if (!q.Active()) return;
        for (int i = 0; i < q.RecordCount(); ++i)
            c->addItem(q.ValueAt(i, q.FieldByName(nome).Index()).toString().trimmed(),
                       int(q.ValueAt(i, q.FieldByName(chave).Index()).toInt64()));
        // findData gives -1 for a code that is not listed, and max turns that into the blank
        // entry: a code found at index 3 selects 3, an unknown one selects 0.
        c->setCurrentIndex(std::max(0, c->findData(atual)));
    };
    encher(DBLookupComboBox2, *shell::MD->QyCadAtendentes, "NUMATENDENTE", "ATENDENTE", pedido_->detalhes.numAtendente);
    encher(DBLookupComboBox4, *shell::MD->QyCadVendedores, "CODVENDEDOR", "VENDEDOR", pedido_->detalhes.codVendedorTroca);
}

void TVendasLancPedidosTovaldineForm1::CadastroClientesFechado() { pedido_->ReleInformarPDCompra(); }

// Redraws the screen from the order's state and may run at any time. The first flag stops a nested
// run when writing to a widget sets off another state change; the second keeps a screen that is
// closing from being redrawn.
void TVendasLancPedidosTovaldineForm1::Sincronizar()
{
    if (sincronizando_ || fechando_) return;
    sincronizando_ = true;
    const EstadoLancPedidos& s = pedido_->estado;
    SpeedButton2->setEnabled(s.concluir);
    SpeedButton3->setEnabled(s.avancar);
    SpeedButton4->setEnabled(s.voltar);
    // Deleting needs both its own permission and an active footer.
    SpeedButton5->setEnabled(s.excluir && s.rodape);
    SpeedButton16->setEnabled(s.numeroPDCompra);
    SpeedButton10->setEnabled(s.alternarMenu);
    // While an action is running these buttons are disabled, so another order action cannot be
    // started from them.
    SpeedButton13->setEnabled(s.cancelarPedido && !s.emExecucao);
    for (QPushButton* b : {SpeedButton14, SpeedButton15, SpeedButton17}) b->setEnabled(!s.emExecucao);
    SpeedButton18->setEnabled(s.reprocessar && !s.emExecucao);
    // Written only when different, because replacing the text also resets the cursor and the undo
    // history.
    if (Memo1->toPlainText() != s.memoMensagens) Memo1->setPlainText(s.memoMensagens);
    // Must follow the three assignments above: with the footer off it overrules them, so
    // `concluir` true and `rodape` false leaves the button disabled.
    for (QPushButton* b : {SpeedButton2, SpeedButton3, SpeedButton4})
        if (!s.rodape) b->setEnabled(false);
    Panel3->setVisible(s.precoDiferenciado);
    QelBlkLabel1->SetBlinkOn(s.precoDiferenciado);
    GroupBox4->setVisible(s.grupoBoletos);
    GroupBox5->setVisible(s.grupoComodatos);
    GroupBox6->setVisible(s.grupoMensagem);
    QelBlkLabel2->setText(s.mensagemNaoEnviada);
    SpeedButton12->setVisible(s.reenviarMensagem);
    Panel4->setVisible(s.grupoBoletos || s.grupoMensagem);
    Label9->setText(s.totais);
    Panel2->setText(s.consumo);
    // Without a valid colour the style sheet is emptied, so a colour from an earlier state does
    // not remain.
    Panel2->setStyleSheet(s.corConsumo.isValid() ? QStringLiteral("color: %1;").arg(s.corConsumo.name()) : QString());
    for (int i = 0; i < 3; ++i) StatusBar1[i]->setText(s.status[i]);
    if (modeloClientes_ && modeloClientes_->dataset() && modeloClientes_->dataset()->Active())
        if (db::Field* f = modeloClientes_->dataset()->FindField("Vendedor"); f && f->Visible != s.colunaVendedor) {
            // The column is found by its field, so the order of the grid's columns can change
            // without touching this.
            for (int c = 0; c < modeloClientes_->columnCount(); ++c)
                if (modeloClientes_->fieldAt(c) == f) DBGrid1->setColumnHidden(c, !s.colunaVendedor);
        }
    if (db::Query* it = shell::MD_SQLite ? shell::MD_SQLite->QyListaItensPD.get() : nullptr; it && it->Active())
        for (const QString& c : camposValores) {
            // The lock is written to the field's setup and to the field now in use, so the two
            // agree.
            it->FieldSetup(c).ReadOnly = s.valoresSomenteLeitura;
            if (db::Field* f = it->FindField(c)) f->ReadOnly = s.valoresSomenteLeitura;
        }
    const bool detalhes = s.vistaDetalhes;
    // The details view has no side menu: it closes as the view opens.
    if (detalhes && !SplitView1->isHidden()) {
        SplitView1->hide();
        visual::DefinirGlifo(SpeedButton10, 0xE72A);
    }
    // Has to come before the visibility changes: an items view still on screen is the sign that
    // the details view is only now opening. Refilling at each redraw would throw away a choice not
    // yet read.
    if (detalhes && PanelLancProd->isVisible()) preencherCombos();
    PanelLancProd->setVisible(!detalhes);
    PanelDetPedido->setVisible(detalhes);
    PanelDetPedido1->setVisible(s.detalhesInternos);
    const DetalhesPedido& d = pedido_->detalhes;
    // These boxes take the stored details at each redraw, which is why the handlers read the boxes
    // first.
    Edit1->setText(d.contato);
    Edit2->setText(d.pontoReferencia);
    Edit3->setText(d.diaEntrega);
    Edit4->setText(d.observacoes);
    MaskEdit1->setText(d.dataSaida);
    // At step -2 the lists are filled again even if the details view was already open.
    if (detalhes && pedido_->PassoPedido == -2) preencherCombos();
    // The request serves once and is cleared before the focus moves; otherwise each later redraw
    // would pull the focus back to this box. It is cleared through `pedido_` because `s` is a
    // const reference.
    if (pedido_->estado.focoContato) {
        pedido_->estado.focoContato = false;
        Edit1->setFocus();
    }
    // The panel's "Cadastro de Clientes" is taken away while the order needs
    // it away, and given back exactly as it was before.
    if (auto* pc = painel()) {
        QPushButton* b = pc->btCadClientes;
        if (!s.cadClientesPainel) {
            // The earlier state is saved only the first time. With an enabled button the first
            // redraw saves true and disables it; saving again at the second would store false, and
            // the button would stay disabled for good.
            if (!tirouCadClientes_) cadClientesAntes_ = b->isEnabled();
            tirouCadClientes_ = true;
            b->setEnabled(false);
        } else if (tirouCadClientes_) {
            // Clearing the flag makes the next removal save the button's state afresh.
            tirouCadClientes_ = false;
            b->setEnabled(cadClientesAntes_);
        }
    }
    sincronizando_ = false;
}

// Returning true swallows an event; everything not handled here goes on to the base class.
bool TVendasLancPedidosTovaldineForm1::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && o == DBGrid2) {
        // With three rows the last is row 2, and 2 >= 2 stops the key. In an empty list the
        // current row is -1 and the limit is -1 too, so the key is stopped there as well.
        auto* k = static_cast<QKeyEvent*>(e);
        // The grid never appends an empty row.
        if (k->key() == Qt::Key_Down && modeloItens_ && DBGrid2->currentIndex().row() >= modeloItens_->rowCount() - 1)
            return true;
    }
    // Any key released in one of the value columns recalculates the item, in addition to the
    // recalculation made when the model reports changed data.
    if (e->type() == QEvent::KeyRelease && o == DBGrid2 && modeloItens_) {
        if (db::Field* f = modeloItens_->fieldAt(DBGrid2->currentIndex().column());
            f && camposValores.contains(f->FieldName(), Qt::CaseInsensitive))
            pedido_->ItemAlterado();
    }
    if (e->type() == QEvent::Wheel && (o == DBLookupComboBox1 || o == DBLookupComboBox2)) {
        auto* w = static_cast<QWheelEvent*>(e);
        auto* c = static_cast<QComboBox*>(o);
        if (c->hasFocus()) {
            // One wheel event moves one entry, however large its angle: down goes to the next, up
            // to the previous, and the clamp stops at both ends of the list.
            const int passo = w->angleDelta().y() < 0 ? 1 : -1;
            c->setCurrentIndex(std::clamp(c->currentIndex() + passo, 0, c->count() - 1));
            // setCurrentIndex does not fire `activated`, so the seller choice is announced by hand
            // to reach EscolherVendedor. The attendant needs no signal, as lerDetalhes reads it
            // later.
            if (c == DBLookupComboBox1) emit c->activated(c->currentIndex());
            // Swallowed so that the combo does not move a second time by its own wheel handling.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// The closing flag is set before FormClose, so state changes signalled during it no longer redraw
// the screen. For the same reason the panel's customer button must be given back here: Sincronizar
// will not do it any more.
void TVendasLancPedidosTovaldineForm1::closeEvent(QCloseEvent* e)
{
    fechando_ = true;
    pedido_->FormClose();
    if (auto* pc = painel()) {
        // The panel's own side view is shown again whatever its state was before.
        pc->SplitView1->setVisible(true);
        if (tirouCadClientes_) pc->btCadClientes->setEnabled(cadClientesAntes_);
        tirouCadClientes_ = false;
    }
    QWidget::closeEvent(e);
}

// Links screen names to functions that build them, so the screens can be opened by name; it must
// run before the first such request.
void RegistrarTelasPedidos()
{
    // The date argument is left to its default.
    telas::RegistrarFabrica(telas::kTVendasLancPedidosTovaldineForm1,
                            [](QWidget* pai) { return new TVendasLancPedidosTovaldineForm1(pai); });
    // The equipment-loan invoice of the loan the loan screen has just stored.
    telas::RegistrarFabrica(telas::kTCadClientesComodNFeForm1, [](QWidget* pai) {
        // The customer code and the loan number are read when the screen is built, not at
        // registration, so both must be set before it is opened.
        return new TCadClientesComodNFeForm1(shell::CodClienteAtual, clientes::NumLancamentoComodatoNFe, pai);
    });
}

} // namespace orlavo::pedidos
