/*
 * Puts the settlement screen and its three dialogs (value adjustment, loose receipts, remittance
 * files) over TBaixaPedidos, which does the loading, writing and arithmetic. The main window
 * creates that object on the data module's shared TableTemp, has it define the columns, and binds
 * the grid to the same table, so the buttons act on the table's current record. A load fills the
 * table, the other buttons work on that row or on the whole table, and the sums are copied to the
 * labels afterwards. The table must be released once when the window goes, either on close or in
 * the destructor. The adjustment and receipt dialogs hold a reference to the window's settlement
 * object, so they run inside the click that opens them.
 */
#include "closing/BaixaPedidosForm.h"

#include "customers/LocalizarClientes.h"
#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "platform/Messages.h"
#include "platform/Regional.h"
#include "platform/ui/TextReport.h"
#include "shell/Comum.h"
#include "shell/DialogosComuns.h"
#include "shell/GradeDados.h"
#include "shell/LayoutFluxo.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/PainelTitulo.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCheckBox>
#include <QColor>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::closing {

using shell::MD;

namespace {

// Returns the chosen customer's code and name, or nothing when the choice was abandoned. Code 0
// also counts as no choice, because Localizar takes 0 as every customer and would load them all.
std::optional<std::pair<int, QString>> localizarCliente(QWidget* pai)
{
    const std::optional<int> codigo = clientes::LocalizarCliente(pai);
    if (!codigo || *codigo == 0) return std::nullopt;
    db::Query q(MD->ZConnection1.get());
    q.SQL().SetText("SELECT NOME FROM CadClientes WHERE CODCLIENTE = :Par0");
    q.Params(0).AsInteger(*codigo);
    q.Open();
    // A code without a row in CadClientes still counts as a choice, only with an empty name, since
    // the load needs just the code.
    return std::make_pair(*codigo, q.Eof() ? QString() : q.Fields(0).AsString().trimmed());
}

} // namespace

// Builds the widgets first, then the settlement object and the table's columns, and only then the
// grid, which is configured on those columns. The period and the zero sums are filled in at the
// end by FormShow.
TBaixaPedidosForm1::TBaixaPedidosForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(telas::kBaixaPedidosForm1);
    setWindowTitle(QStringLiteral("Baixa de Pedidos"));
    resize(1000, 600);
    auto* titulo = shell::CriarPainelTitulo(this, QStringLiteral(" Baixa de Pedidos"), &SpeedButton0);

    auto* topo = new QWidget(this);
    auto* lt = new QHBoxLayout(topo);
    DateTimePicker1 = new QDateEdit(topo);
    DateTimePicker2 = new QDateEdit(topo);
    for (QDateEdit* d : {DateTimePicker1, DateTimePicker2}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    CheckBox1 = new QCheckBox(QStringLiteral("Selecionar um Cliente"), topo);
    BitBtn1 = new QPushButton(QStringLiteral("Localizar"), topo);
    lt->addWidget(new QLabel(QStringLiteral("Período de"), topo));
    lt->addWidget(DateTimePicker1);
    lt->addWidget(new QLabel(QStringLiteral("até"), topo));
    lt->addWidget(DateTimePicker2);
    lt->addWidget(CheckBox1);
    lt->addWidget(BitBtn1);
    lt->addStretch(1);

    DBGrid1 = new QTableView(this);
    Panel4 = new QLabel(this);
    Label3 = new QLabel(this);
    Label4 = new QLabel(this);
    Label5 = new QLabel(this);

    auto* botoes = new QWidget(this);
    // The actions wrap where the width runs out.
    auto* lb = new shell::LayoutFluxo(botoes);
    SpeedButton1 = new QPushButton(QStringLiteral("Gravar"), botoes);
    SpeedButton2 = new QPushButton(QStringLiteral("Recalcular"), botoes);
    SpeedButton4 = new QPushButton(QStringLiteral("Ajustar"), botoes);
    SpeedButton5 = new QPushButton(QStringLiteral("R$ Avulso"), botoes);
    SpeedButton6 = new QPushButton(QStringLiteral("Remessa"), botoes);
    RadioButton1 = new QRadioButton(QStringLiteral("Imprimir todos os valores"), botoes);
    RadioButton2 = new QRadioButton(QStringLiteral("Imprimir valores pagos"), botoes);
    RadioButton3 = new QRadioButton(QStringLiteral("Imprimir valores não pagos"), botoes);
    SpeedButton3 = new QPushButton(QStringLiteral("Imprimir"), botoes);
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, SpeedButton4, SpeedButton5, SpeedButton6,
                                                     RadioButton1, RadioButton2, RadioButton3, SpeedButton3})
        lb->addWidget(w);

    auto* totais = new QHBoxLayout;
    totais->addWidget(Panel4, 1);
    totais->addWidget(Label3);
    totais->addWidget(Label4);
    totais->addWidget(Label5);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(topo);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(totais);
    layout->addWidget(botoes);

    connect(BitBtn1, &QPushButton::clicked, this, &TBaixaPedidosForm1::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TBaixaPedidosForm1::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TBaixaPedidosForm1::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TBaixaPedidosForm1::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TBaixaPedidosForm1::SpeedButton4Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &TBaixaPedidosForm1::SpeedButton5Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TBaixaPedidosForm1::SpeedButton6Click);
    // The window deletes itself when closed, so it has to be created with new, as the factory in
    // RegistrarTelaBaixaPedidos does. The dialogs of this file live on the stack of the click
    // handler instead and do not set this attribute.
    setAttribute(Qt::WA_DeleteOnClose);
    telas::FecharComEsc(this);

    baixa_ = std::make_unique<TBaixaPedidos>(*MD->TableTemp, *MD->ZConnection1);
    baixa_->DefinirTabela();
    using shell::ColunaGrade;
    // These are the names of the table's 18 columns, in display order. They have to agree with
    // what DefinirTabela creates, and several are looked up again by FieldByName in this file, so
    // a renamed column must be changed in each place.
    QStringList captions = {"NumeroVenda", "NumeroCli", "CodEmpresa", "Emissao", "NumeroFat", "VencimentoFat",
                            "ValorFat", "Pago", "DataPagto", "ValorPagto", "Saldo", "Liquidado", "Historico",
                            "Vendedor", "Ajustado", "MotivoAjuste", "DataAjuste", "NossoNumero"};
    std::vector<ColunaGrade> colunas;
    for (const QString& c : captions) colunas.emplace_back(c, c, false, QStringList{}, false, true);
    db::DatasetModel* modelo = shell::ConfigurarGrade(DBGrid1, *MD->TableTemp, colunas, true);
    // Every cell on a light background; the text colour tells the row's state.
    modelo->CorCelula = [](int linha, int papel) -> QVariant {
        if (papel == Qt::BackgroundRole) return QColor(238, 248, 249);
        db::MemTable& t = *MD->TableTemp;
        // The colour comes from the painted row's own "Pago" value, read by row number and not
        // from the current record, so each line shows its own state whichever one is selected. Any
        // role other than the background gets this colour.
        return QColor(TBaixaPedidos::CorTexto(t.ValueAt(linha, t.FieldByName("Pago").Index()).toString()));
    };
    FormShow();
    visual::AplicarVisualCRM(this);
}

TBaixaPedidosForm1::~TBaixaPedidosForm1()
{
    // Covers a window destroyed without having been closed. After a normal close fechado_ is
    // already set, so the shared table is not released a second time, when another screen might be
    // using it. MD is tested because the data module may be gone when the application shuts down.
    if (!fechado_ && MD) baixa_->LiberarTabela();
}

// Called by the constructor, not by a Qt show event, so it runs once per window. It proposes the
// whole current month: opened on 15 February 2024, the period is 01/02/2024 to 29/02/2024.
void TBaixaPedidosForm1::FormShow()
{
    const QDate hoje = QDate::currentDate();
    DateTimePicker1->setDate(QDate(hoje.year(), hoje.month(), 1));
    DateTimePicker2->setDate(QDate(hoje.year(), hoje.month(), shell::DiasNoMes(hoje.year(), hoje.month())));
    Panel4->setText(QStringLiteral("   Cliente:"));
    zerarTotais();
}

void TBaixaPedidosForm1::zerarTotais()
{
    // Takes the texts from a newly built TotaisBaixa, so the empty state has the same wording and
    // number format as real sums. The sums held by baixa_ are not touched.
    const TotaisBaixa zero;
    Label3->setText(zero.TextoRecebido());
    Label4->setText(zero.TextoAReceber());
    Label5->setText(zero.TextoCancelado());
}

// Only copies the sums baixa_ holds at the moment and computes nothing, so it has to be called
// after the operation that changed them.
void TBaixaPedidosForm1::mostrarTotais()
{
    Label3->setText(baixa_->Totais().TextoRecebido());
    Label4->setText(baixa_->Totais().TextoAReceber());
    Label5->setText(baixa_->Totais().TextoCancelado());
}

// The sale and bill of the current row and of the grid's first visible row,
// found again after a new load.
TBaixaPedidosForm1::LinhasVistas TBaixaPedidosForm1::linhasVistas() const
{
    LinhasVistas v;
    if (vazia()) return v;
    db::MemTable& t = *MD->TableTemp;
    const int venda = t.FieldByName("NumeroVenda").Index(), fatura = t.FieldByName("NumeroFat").Index();
    // A row is identified by its sale and bill numbers together, because its position can differ
    // from one load to the next.
    const auto chave = [&](int linha) {
        return std::pair<db::Value, db::Value>{t.ValueAt(linha, venda), t.ValueAt(linha, fatura)};
    };
    // RecNo counts from 1 and ValueAt from 0, so record 5 is read as row 4.
    v.atual = chave(t.RecNo() - 1);
    // One pixel inside the top left corner of the viewport lies on the first visible row. The
    // index is invalid when no cell is there, and topo then stays unset.
    const QModelIndex topo = DBGrid1->indexAt(QPoint(1, 1));
    if (topo.isValid()) v.topo = chave(topo.row());
    return v;
}

// Uses each key only if it was recorded. The top row is searched by hand because the view needs a
// row number to scroll to, while the current row can be left to Locate. A top row that is no
// longer in the table leaves the scroll position alone.
void TBaixaPedidosForm1::voltarALinhas(const LinhasVistas& v)
{
    db::MemTable& t = *MD->TableTemp;
    if (vazia()) return;
    if (v.topo) {
        const int venda = t.FieldByName("NumeroVenda").Index(), fatura = t.FieldByName("NumeroFat").Index();
        for (int linha = 0; linha < t.RecordCount(); ++linha) {
            if (db::Value::compare(t.ValueAt(linha, venda), v.topo->first) == 0
                && db::Value::compare(t.ValueAt(linha, fatura), v.topo->second) == 0) {
                DBGrid1->scrollTo(DBGrid1->model()->index(linha, 0), QAbstractItemView::PositionAtTop);
                break;
            }
        }
    }
    if (v.atual) t.Locate(QStringLiteral("NumeroVenda;NumeroFat"), {v.atual->first, v.atual->second});
}

// The order matters: a closed table counts as empty without being asked for its records. Handlers
// that read fields of the current row call this first.
bool TBaixaPedidosForm1::vazia() const { return !MD->TableTemp->Active() || MD->TableTemp->IsEmpty(); }

void TBaixaPedidosForm1::BitBtn1Click()
{
    // The load runs processEvents between sales, so another click can arrive before this method
    // has returned. The flag, together with the disabled buttons, keeps a second load or a
    // "Gravar" from starting on a half-filled table.
    if (trabalhando_) return;
    trabalhando_ = true;
    BitBtn1->setEnabled(false);
    SpeedButton1->setEnabled(false);
    // The wait window can be destroyed while this method still runs, for example when it is
    // closed. QPointer then turns null, which is why each use tests it first.
    QPointer<shell::TMensagemEsperaForm1> espera(shell::MostrarMensagemEspera());
    Panel4->clear();
    zerarTotais();
    baixa_->Esvaziar();
    int cliente = 0;
    bool carregar = true;
    if (CheckBox1->isChecked()) {
        // The wait window is taken away while the user picks a customer, and a new one is shown
        // for the load itself.
        if (espera) espera->close();
        // EscolherCliente, when set, replaces the built-in search. It must give the same pair of
        // code and name, or nothing when abandoned.
        const auto escolhido = EscolherCliente ? EscolherCliente(this) : localizarCliente(this);
        espera = shell::MostrarMensagemEspera();
        if (escolhido) {
            cliente = escolhido->first;
            Panel4->setText(QStringLiteral("   %1 - %2").arg(cliente).arg(escolhido->second));
        } else {
            // With no customer chosen the load is skipped altogether; falling through with cliente
            // at 0 would load every customer. The table stays empty and the sums stay at zero.
            carregar = false;
        }
    }
    if (carregar) {
        try {
            int feitas = 0;
            const LinhasVistas vistas = linhasVistas();
            // The callback counts its own calls, so the third one shows "... 3", and lets Qt
            // repaint the text. It captures feitas by reference, a local of this block, so it must
            // not be kept beyond the Localizar call.
            baixa_->Localizar(DateTimePicker1->date(), DateTimePicker2->date(), cliente, [&] {
                if (espera) espera->Label1->setText(QStringLiteral("Aguarde, realizando o processamento... %1").arg(++feitas));
                QCoreApplication::processEvents();
            });
            voltarALinhas(vistas);
            mostrarTotais();
        } catch (const std::exception&) {
            // A load that fails midway may have put some sales in the table already. They are
            // removed so that an incomplete period is not taken for the whole one; billing rows
            // already repaired in the database stay as written.
            baixa_->Esvaziar();
            Label3->clear();
            Label4->clear();
            if (espera) espera->close();
            ShowMessage(kFalhaOperacao);
        }
    }
    if (espera) espera->close();
    // Reached after success, failure and an abandoned choice alike, because the handler above does
    // not rethrow. An early return added before this point would leave the buttons disabled and
    // the flag set.
    BitBtn1->setEnabled(true);
    SpeedButton1->setEnabled(true);
    trabalhando_ = false;
}

// Shares the flag and the button locking with the load, so neither can start inside the other. If
// Gravar raises, nothing was written and the sums on screen are left as they were.
void TBaixaPedidosForm1::SpeedButton1Click()
{
    if (trabalhando_ || vazia()) return;
    trabalhando_ = true;
    BitBtn1->setEnabled(false);
    SpeedButton1->setEnabled(false);
    try {
        const ResultadoGravar r = baixa_->Gravar();
        mostrarTotais();
        // With 5 rows written and 2 left out, the message shows both counts, then a blank line and
        // the two reasons, one per line. Without rows left out it ends after the counts.
        QString texto = QStringLiteral("Linhas gravadas: %1\nLinhas não gravadas: %2").arg(r.gravadas).arg(r.puladas.size());
        if (!r.puladas.isEmpty()) texto += "\n\n" + r.puladas.join("\n");
        ShowMessage(texto);
    } catch (const std::exception&) {
        ShowMessage(kFalhaOperacao);
    }
    BitBtn1->setEnabled(true);
    SpeedButton1->setEnabled(true);
    trabalhando_ = false;
}

void TBaixaPedidosForm1::SpeedButton2Click()
{
    baixa_->Recalcular();
    mostrarTotais();
}

void TBaixaPedidosForm1::SpeedButton3Click()
{
    // At most one of the three radio buttons is on. With none chosen, Nenhuma is passed on and
    // Imprimir decides what to do with it; a text it returns is shown, and an empty one means the
    // preview was opened.
    const OpcaoImpressao opcao = RadioButton1->isChecked()   ? OpcaoImpressao::Todos
                                 : RadioButton2->isChecked() ? OpcaoImpressao::Pagos
                                 : RadioButton3->isChecked() ? OpcaoImpressao::NaoPagos
                                                             : OpcaoImpressao::Nenhuma;
    const QString msg = baixa_->Imprimir(opcao, DateTimePicker1->date(), DateTimePicker2->date(), CheckBox1->isChecked(),
                                         ui::RDprint1());
    if (!msg.isEmpty()) ShowMessage(msg);
}

void TBaixaPedidosForm1::SpeedButton4Click()
{
    if (vazia()) return;
    TBaixaPedidosAjustarForm1 janela(
        *baixa_, QString::fromStdString(MD->TableTemp->FieldByName("ValorFat").AsCurrency().format(2, false)), this);
    shell::Executar(janela);
    // The sums are shown again however the dialog ended, since even a refused adjustment can have
    // replaced the row with its stored state.
    mostrarTotais();
}

void TBaixaPedidosForm1::SpeedButton5Click()
{
    // The receipts are searched for the current row's customer, so without a row there is nobody
    // to search for.
    if (vazia()) return;
    TValoresAvulsosForm1 janela(*baixa_, DateTimePicker1->date(), DateTimePicker2->date(), this);
    shell::Executar(janela);
}

void TBaixaPedidosForm1::SpeedButton6Click()
{
    if (vazia()) return;
    TBaixaPedidosRemessaForm1 janela(*MD->ZConnection1, MD->TableTemp->FieldByName("NumeroVenda").AsInteger(), this);
    shell::Executar(janela);
}

void TBaixaPedidosForm1::closeEvent(QCloseEvent* e)
{
    // Releases the shared table as soon as the window closes, without waiting for the deferred
    // deletion, and records it so that the destructor does not do it again.
    if (!fechado_ && MD) {
        baixa_->LiberarTabela();
        fechado_ = true;
    }
    QWidget::closeEvent(e);
}

// ---------------------------------------------------------------------------

TBaixaPedidosAjustarForm1::TBaixaPedidosAjustarForm1(TBaixaPedidos& baixa, const QString& valorTotal, QWidget* parent)
    : QDialog(parent), baixa_(baixa)
{
    setObjectName(telas::kBaixaPedidosAjustarForm1);
    setWindowTitle(QStringLiteral("Ajustar Pedidos"));
    auto* g = new QGridLayout(this);
    Edit1 = new QLineEdit(valorTotal, this);
    // The total is for reading only, yet its text is handed back to Ajustar as the value being
    // corrected, so it must stay as the caller formatted it.
    Edit1->setReadOnly(true);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    shell::CaixaAlta(Edit2);
    shell::CaixaAlta(Edit3);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    g->addWidget(new QLabel(QStringLiteral("Valor Total"), this), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Corrigir Valor Para"), this), 1, 0);
    g->addWidget(Edit2, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Motivo"), this), 2, 0);
    g->addWidget(Edit3, 2, 1);
    g->addWidget(BitBtn1, 3, 1);
    connect(BitBtn1, &QPushButton::clicked, this, &TBaixaPedidosAjustarForm1::BitBtn1Click);
    visual::AplicarVisualCRM(this);
}

// A plain refusal or an exception leaves the dialog open with the typed values, so the user can
// correct them and try again. It closes on success, and also when the sale was changed elsewhere,
// because the total shown here is then out of date.
void TBaixaPedidosAjustarForm1::BitBtn1Click()
{
    try {
        bool alterada = false;
        const QString msg = baixa_.Ajustar(Edit1->text(), Edit2->text(), Edit3->text(), &alterada);
        if (!msg.isEmpty()) {
            ShowMessage(msg);
            // Changed on another workstation: the window closes over the stored state.
            if (alterada) accept();
            return;
        }
    } catch (const std::exception&) {
        ShowMessage(kFalhaOperacao);
        return;
    }
    accept();
}

// ---------------------------------------------------------------------------

TValoresAvulsosForm1::TValoresAvulsosForm1(TBaixaPedidos& baixa, const QDate& de, const QDate& ate, QWidget* parent)
    : QDialog(parent), baixa_(baixa), de_(de), ate_(ate)
{
    setObjectName(telas::kValoresAvulsosForm1);
    setWindowTitle(QStringLiteral("Valores Avulsos"));
    auto* l = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    modelo_ = new QStandardItemModel(0, 4, this);
    modelo_->setHorizontalHeaderLabels(
        {QStringLiteral("Valor Recebido"), QStringLiteral("Data Recebimento"), QStringLiteral("Observação"),
         QStringLiteral("Baixado")});
    DBGrid1->setModel(modelo_);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    l->addWidget(DBGrid1);
    l->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TValoresAvulsosForm1::BitBtn1Click);
    visual::AplicarVisualCRM(this);
    listar();
}

// Reads the receipts again and rebuilds the grid in the order of lista_, so that a grid row number
// is also an index into lista_. BitBtn1Click relies on this, and sorting the grid alone would
// apply the wrong receipt.
void TValoresAvulsosForm1::listar()
{
    const int atual = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    lista_ = baixa_.RecebimentosAvulsos(de_, ate_);
    modelo_->setRowCount(0);
    for (const RecebimentoAvulso& r : lista_)
        modelo_->appendRow({new QStandardItem(QString::fromStdString(r.valor.format(2, false))),
                            new QStandardItem(regional::formatDate(r.data)), new QStandardItem(r.observacao),
                            new QStandardItem(r.baixado)});
    // Keeps the selected position but not past the end: with row 4 selected and 3 receipts left,
    // row 2 is selected. An empty list is excluded because its last index would be -1.
    if (!lista_.empty()) DBGrid1->setCurrentIndex(modelo_->index(std::min(atual, int(lista_.size()) - 1), 0));
}

void TValoresAvulsosForm1::BitBtn1Click()
{
    if (lista_.empty()) return;
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    const QString msg = baixa_.AplicarRecebimento(lista_[size_t(linha)]);
    // The "S" is put only in the displayed cell, and only when the receipt was accepted. The
    // stored receipt is not marked until "Gravar".
    if (!msg.isEmpty()) ShowMessage(msg);
    else modelo_->item(linha, 3)->setText(QStringLiteral("S"));
}

// ---------------------------------------------------------------------------

TBaixaPedidosRemessaForm1::TBaixaPedidosRemessaForm1(db::Connection& principal, int numeroVenda, QWidget* parent)
    : QDialog(parent), remessa_(principal)
{
    setObjectName(telas::kBaixaPedidosRemessaForm1);
    setWindowFlag(Qt::FramelessWindowHint);
    QPushButton* fechar = nullptr;
    titulo_ = shell::CriarPainelTitulo(this, QStringLiteral(" Remessas Baixadas"), &fechar);
    // The window has no frame, so the title panel has to do the work of a title bar. The filter
    // sends its mouse events to eventFilter, which moves the window.
    titulo_->installEventFilter(this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    DBGrid1 = new QTableView(this);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BitBtn1 = new QPushButton(QStringLiteral("Baixar Arquivo"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(titulo_);
    l->addWidget(DBGrid1, 1);
    l->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TBaixaPedidosRemessaForm1::BitBtn1Click);
    // The sale's log is loaded before the model is created, so the grid is set up on data already
    // there. The model points at the log inside remessa_ and holds no list of its own.
    remessa_.Carregar(numeroVenda);
    auto* modelo = new db::DatasetModel(&remessa_.Log(), this);
    shell::LigarGrade(DBGrid1, modelo);
    visual::AplicarVisualCRM(this);
}

TBaixaPedidosRemessaForm1::~TBaixaPedidosRemessaForm1() = default;

void TBaixaPedidosRemessaForm1::BitBtn1Click()
{
    // Without a file the click does nothing, not even a message.
    if (!remessa_.TemArquivo()) return;
    try {
        const QString caminho = remessa_.BaixarArquivo();
        ShowMessage(QStringLiteral("Arquivo gerado com sucesso em:\n") + caminho);
    } catch (const std::exception& e) {
        // Shows the exception's own text, read as UTF-8, where the other handlers of this file
        // show the fixed kFalhaOperacao.
        messages().error(QString::fromUtf8(e.what()));
    }
}

bool TBaixaPedidosRemessaForm1::eventFilter(QObject* o, QEvent* e)
{
    if (o == titulo_) {
        if (e->type() == QEvent::MouseButtonPress) {
            // Keeps the distance from the window's corner to the pointer, and each move subtracts
            // it again. With the window at (100, 50) and a press at (130, 60) the distance is (30,
            // 10); a pointer at (200, 100) then puts the window at (170, 90). Without it the
            // corner would jump to the pointer.
            arrasto_ = static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - frameGeometry().topLeft();
            return true;
        }
        if (e->type() == QEvent::MouseMove) {
            move(static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - arrasto_);
            // Returning true ends the event here, so the title panel does not handle it too.
            // Everything else goes on to QDialog.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Registers the address of the global window pointer under one name and a factory under the other.
// The factory creates the window with new, as its deletion on close requires.
void RegistrarTelaBaixaPedidos()
{
    telas::RegistrarGlobal(telas::kBaixaPedidosForm1, &BaixaPedidosForm1);
    telas::RegistrarFabrica(telas::kTBaixaPedidosForm1, [](QWidget* p) { return new TBaixaPedidosForm1(p); });
}

} // namespace orlavo::closing
