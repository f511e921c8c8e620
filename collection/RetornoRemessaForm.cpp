/*
 * Shows the slips of a due-date period in an editable grid and leaves the data work to a
 * TRetornoRemessa object, made on first need and dropped on closing. Listing, finding and
 * re-issuing change that object's list, after which Preencher rebuilds the grid from it, while a
 * cell edit travels the other way through CelulaEditada. Two flags keep the event handlers apart:
 * executando_ bars a second run and closing while a listing or re-issue is under way, and
 * preenchendo_ tells the program's own cell writes from the user's. Localizar and Lista Completa
 * share one place, so one of the two buttons is visible at a time.
 */
#include "collection/RetornoRemessaForm.h"

#include "collection/RelatRetornoRemessa.h"
#include "collection/RetornoRemessa.h"
#include "platform/Messages.h"
#include "shell/LayoutFluxo.h"
#include "shell/Comum.h"
#include "shell/DialogosComuns.h"
#include "shell/MD_DadosVesk.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_Comum.h"
#include "shell/ModuloDados_SQLite.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"
#include "platform/Excecao.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orlavo::cobranca {

namespace {

// The order is shared by the header labels and by the texts array in Preencher, so a new column
// goes into all three at the same position. cTotal stays last because its value is the column
// count, 14 here.
enum ColunaGrade { cEmp, cVenda, cCliente, cNome, cNosso, cFat, cVenc, cPagto, cValor, cPago, cVendedor, cEntrega,
                   cTipo, cRecriar, cTotal };

// An unset date becomes an empty cell, for instance the payment date of an unpaid slip.
QString Data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

TRetornoRemessaForm1::TRetornoRemessaForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(telas::kRetornoRemessaForm1);
    setWindowTitle(QStringLiteral(" Retorno de Remessas Unificadas"));
    auto* v = new QVBoxLayout(this);
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(new QLabel(QStringLiteral(" Retorno de Remessas Unificadas"), this), 1);
    SpeedButton0 = new QPushButton(QStringLiteral("X"), this);
    SpeedButton0->setFixedWidth(28);
    titulo->addWidget(SpeedButton0);
    v->addLayout(titulo);

    // The filters wrap where the width runs out.
    auto* filtros = new shell::LayoutFluxo;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setMinimumWidth(320);
    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker2 = new QDateEdit(this);
    for (QDateEdit* d : {DateTimePicker1, DateTimePicker2}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    RadioButton1 = new QRadioButton(QStringLiteral("Todos os pagamentos"), this);
    RadioButton2 = new QRadioButton(QStringLiteral("Apenas pagos"), this);
    RadioButton3 = new QRadioButton(QStringLiteral("Apenas não pagos"), this);
    filtros->addWidget(ComboBox1);
    filtros->addWidget(new QLabel(QStringLiteral("Vencimento Fat. de"), this));
    filtros->addWidget(DateTimePicker1);
    filtros->addWidget(new QLabel(QStringLiteral("até"), this));
    filtros->addWidget(DateTimePicker2);
    filtros->addWidget(RadioButton1);
    filtros->addWidget(RadioButton2);
    filtros->addWidget(RadioButton3);
    v->addLayout(filtros);

    // The grid starts without rows; Preencher sets the count for each list.
    DBGrid1 = new QTableWidget(0, cTotal, this);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Emp"), QStringLiteral("Nº Venda"), QStringLiteral("Nº Cliente"),
                                        QStringLiteral(" Nome "), QStringLiteral("Nosso Número"),
                                        QStringLiteral("Número Fat."), QStringLiteral("Vencimento Fat."),
                                        QStringLiteral("Data Pagto"), QStringLiteral("Valor Fat."),
                                        QStringLiteral(" Pago "), QStringLiteral("Vendedor"),
                                        QStringLiteral("Data Entrega"), QStringLiteral("Tipo Emissão"),
                                        QStringLiteral("Recriar Boleto")});
    DBGrid1->resizeColumnsToContents();   // every column title whole before the first list
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    v->addWidget(DBGrid1, 1);

    Panel2 = new QLabel(this);
    Panel2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->addWidget(Panel2);

    auto* botoes = new shell::LayoutFluxo;
    SpeedButton1 = new QPushButton(QStringLiteral("Listar"), this);
    SpeedButton2 = new QPushButton(QStringLiteral("Imprimir"), this);
    SpeedButton3 = new QPushButton(QStringLiteral("Localizar"), this);
    SpeedButton4 = new QPushButton(QStringLiteral("Lista Completa"), this);
    SpeedButton5 = new QPushButton(QStringLiteral("Gerar Novo Boleto"), this);
    // Lista Completa appears in place of Localizar once a customer filter is on.
    SpeedButton4->hide();
    for (QPushButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5})
        botoes->addWidget(b);
    v->addLayout(botoes);

    // The X goes through close(), so closeEvent can still refuse while a run is active.
    connect(SpeedButton0, &QPushButton::clicked, this, &QWidget::close);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { SpeedButton5Click(); });
    // Moving between columns of the same row is ignored; otherwise a rejected row would show its
    // message again at each step sideways.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int l, int, int anterior, int) {
        if (l != anterior)
            DataSource1DataChange();
    });
    // cellChanged fires for writes by the program as well as by the user, which is why
    // CelulaEditada tests preenchendo_ first.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int l, int c) { CelulaEditada(l, c); });
    visual::AplicarVisualCRM(this);
}

// Covers a form destroyed without being closed; after a normal close FormClose returns at once.
// The destructor is defined here because the header only forward-declares TRetornoRemessa, and the
// unique_ptr needs the full type to delete it.
TRetornoRemessaForm1::~TRetornoRemessaForm1() { FormClose(); }

// Creates the object on first use, since the form may be built before the data modules exist. The
// object receives references into those modules, so all four are tested before being dereferenced.
// Handlers that make sense only after a listing test retorno_ directly instead of calling this.
TRetornoRemessa& TRetornoRemessaForm1::Retorno()
{
    if (!retorno_) {
        if (!shell::MD || !shell::MD_Vesk || !shell::MD_Comum || !shell::MD_SQLite)
            throw Exception(QStringLiteral("Banco de dados não conectado!"));
        retorno_ = std::make_unique<TRetornoRemessa>(*shell::MD->ZConnection1, *shell::MD_Vesk->FDConnection1,
                                                     *shell::MD_SQLite->FDConnection1, *shell::MD_Comum->DARoBoleto1);
    }
    return *retorno_;
}

FiltroPagamentos TRetornoRemessaForm1::Filtro() const
{
    if (RadioButton2->isChecked())
        return FiltroPagamentos::ApenasPagos;
    if (RadioButton3->isChecked())
        return FiltroPagamentos::ApenasNaoPagos;
    return FiltroPagamentos::Todos;
}

// The starting values are set at the first showing; hiding and showing the form again keeps the
// user's choices. The flag is raised before FormShow because an error box opened there runs its
// own event loop, in which another show event could arrive.
void TRetornoRemessaForm1::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

// Sets the period to the whole current month, for example 01/04 to 30/04 on any day of April, with
// all payments selected. When the companies cannot be read, the error is shown and the form stays
// open with an empty company box.
void TRetornoRemessaForm1::FormShow()
{
    RadioButton1->setChecked(true);
    const QDate hoje = QDate::currentDate();
    DateTimePicker1->setDate(QDate(hoje.year(), hoje.month(), 1));
    DateTimePicker2->setDate(QDate(hoje.year(), hoje.month(), shell::DiasNoMes(hoje.year(), hoje.month())));
    ComboBox1->clear();
    try {
        ComboBox1->addItems(Retorno().Empresas());
    } catch (const std::exception& e) {
        messages().error(MensagemDaExcecao(e));
    }
    // Filling an empty combo box selects its first entry, so the selection is cleared to make the
    // user choose a company.
    ComboBox1->setCurrentIndex(-1);
}

// Rebuilds the whole grid from the list as currently filtered, or empties it when there is no list
// object. Nothing is kept from the old cells, which also makes this the way to discard a refused
// edit.
void TRetornoRemessaForm1::Preencher()
{
    preenchendo_ = true;
    DBGrid1->setRowCount(0);
    const std::vector<LinhaPagamento> linhas = retorno_ ? retorno_->Linhas() : std::vector<LinhaPagamento>{};
    DBGrid1->setRowCount(int(linhas.size()));
    // Today is read once, so every row is coloured by the same date even around midnight.
    const QDate hoje = QDate::currentDate();
    for (int i = 0; i < int(linhas.size()); ++i) {
        const LinhaPagamento& l = linhas[size_t(i)];
        // A customer number of 0 is shown as blank, and the amount always carries two decimals.
        const QString textos[cTotal] = {QString::number(l.codEmpresa), QString::number(l.numeroVenda),
                                        l.numeroCli ? QString::number(l.numeroCli) : QString(), l.nome,
                                        l.nossoNumero, l.numeroFat, Data(l.vencimentoFat), Data(l.dataPagto),
                                        QString::fromStdString(l.valorFat.format(2)), l.pago, l.vendedor,
                                        Data(l.dataSaida), l.tipoEmissao, l.recriarBoleto};
        const QColor fundo = TRetornoRemessa::CorLinha(l, hoje);
        for (int c = 0; c < cTotal; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            // The three columns left editable are the ones TRetornoRemessa::Editar accepts.
            // CelulaEditada relies on this when it turns a column into a name.
            if (c != cNosso && c != cVenc && c != cRecriar)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == cValor)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setBackground(fundo);
            // The text colour is fixed along with the background, because a dark system palette
            // would otherwise put light text on these light colours.
            item->setForeground(Qt::black);
            // The first cell carries the row's hidden data: the local id that Editar needs, then
            // the paid flag, the rejected flag and the reason read by DataSource1DataChange. The
            // offsets from UserRole must match in those places.
            if (c == 0) {
                item->setData(Qt::UserRole, l.linha);
                item->setData(Qt::UserRole + 1, l.pago);
                item->setData(Qt::UserRole + 2, l.rejeitado);
                item->setData(Qt::UserRole + 3, l.motivo);
            }
            DBGrid1->setItem(i, c, item);
        }
    }
    preenchendo_ = false;
    AtualizarTotais();
}

// The caption stays blank until a listing has succeeded.
void TRetornoRemessaForm1::AtualizarTotais()
{
    Panel2->setText(retorno_ && retorno_->Listado() ? retorno_->Totais(Filtro()) : QString());
}

// Stores one user edit through Editar. A refused value and an exception end the same way: the
// message is shown and the grid is refilled, which brings the stored value back into the cell.
void TRetornoRemessaForm1::CelulaEditada(int linha, int coluna)
{
    if (preenchendo_ || !retorno_)
        return;
    // While a row is being built its cells may not exist yet, and without the id in the first cell
    // there is no row to store to.
    QTableWidgetItem* chave = DBGrid1->item(linha, 0);
    QTableWidgetItem* item = DBGrid1->item(linha, coluna);
    if (!chave || !item)
        return;
    // Any column other than the first two tested falls to RecriarBoleto, which holds as long as no
    // further column is made editable.
    const char* nome = coluna == cNosso ? "NossoNumero" : coluna == cVenc ? "VencimentoFat" : "RecriarBoleto";
    QString erro;
    try {
        erro = retorno_->Editar(chave->data(Qt::UserRole).toLongLong(), QString::fromLatin1(nome), item->text());
    } catch (const std::exception& e) {
        erro = MensagemDaExcecao(e);
    }
    // Editar upper-cases what it stores, so the cell is brought into line, "s" becoming "S". The
    // flag is raised around setText, which would otherwise fire cellChanged and store the value a
    // second time.
    preenchendo_ = true;
    if (erro.isEmpty())
        item->setText(item->text().trimmed().toUpper());
    preenchendo_ = false;
    if (!erro.isEmpty()) {
        ShowMessage(erro);
        Preencher();
    }
}

// The X is among the disabled controls; Escape and the window's own close are stopped by
// closeEvent instead.
void TRetornoRemessaForm1::HabilitarControles(bool sim)
{
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(SpeedButton2),
                       static_cast<QWidget*>(SpeedButton3), static_cast<QWidget*>(SpeedButton4),
                       static_cast<QWidget*>(SpeedButton5), static_cast<QWidget*>(DBGrid1),
                       static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(SpeedButton0)})
        w->setEnabled(sim);
}

// Builds the list from the filters on screen. SpeedButton5Click also calls this after a re-issue,
// so executando_ must be false by then or the call returns without listing.
void TRetornoRemessaForm1::SpeedButton1Click()
{
    if (executando_)
        return;
    Panel2->clear();
    QString mensagem;
    executando_ = true;
    shell::MostrarMensagemEspera();
    try {
        mensagem = Retorno().Listar(ComboBox1->currentText(), DateTimePicker1->date(), DateTimePicker2->date(),
                                    Filtro());
    } catch (const std::exception& e) {
        // The wait message is closed before the error box opens, and the grid is refilled first so
        // that it shows what the list object holds after the failure.
        shell::FecharMensagemEspera();
        executando_ = false;
        Preencher();
        messages().error(MensagemDaExcecao(e));
        return;
    }
    SpeedButton3->show();
    SpeedButton4->hide();
    Preencher();
    shell::FecharMensagemEspera();
    executando_ = false;
    if (!mensagem.isEmpty())
        ShowMessage(mensagem);
}

// Prints the list as currently filtered, so after Localizar the report holds that customer's rows
// alone. A Visualizar set from outside replaces the built-in preview.
void TRetornoRemessaForm1::SpeedButton2Click()
{
    if (!retorno_ || !retorno_->Listado() || DBGrid1->rowCount() == 0)
        return;
    const TRelatRetornoRemessaForm1 relatorio(ComboBox1->currentText(), DateTimePicker1->date(),
                                              DateTimePicker2->date(), retorno_->Linhas(), retorno_->Totais(Filtro()));
    if (Visualizar)
        Visualizar(this, relatorio);
    else
        relatorio.Visualizar(this);
}

void TRetornoRemessaForm1::SpeedButton3Click()
{
    if (!retorno_ || !retorno_->Listado() || DBGrid1->rowCount() == 0)
        return;
    const std::optional<QString> codigo = messages().input(QStringLiteral("Código do Cliente"),
                                                           QStringLiteral("Código: "), QString());
    // Cancelling and leaving the code blank both end here without a message.
    if (!codigo || codigo->trimmed().isEmpty())
        return;
    bool ok = false;
    // Text that is not a whole number, such as "12a", leaves ok false and is reported as a
    // customer not found, without asking Localizar.
    const int cliente = codigo->trimmed().toInt(&ok);
    if (ok && retorno_->Localizar(cliente)) {
        SpeedButton3->hide();
        SpeedButton4->show();
        Preencher();
        return;
    }
    SpeedButton3->show();
    SpeedButton4->hide();
    ShowMessage(QStringLiteral("Cliente não encontrado!"));
}

void TRetornoRemessaForm1::SpeedButton4Click()
{
    if (retorno_)
        retorno_->ListaCompleta();
    SpeedButton3->show();
    SpeedButton4->hide();
    Preencher();
}

// Runs when the current row changes, including when the grid is emptied and no row is current. A
// paid slip cannot be re-issued, so its row disables Gerar Novo Boleto.
void TRetornoRemessaForm1::DataSource1DataChange()
{
    const int l = DBGrid1->currentRow();
    QTableWidgetItem* chave = l >= 0 ? DBGrid1->item(l, 0) : nullptr;
    if (!chave)
        return;
    SpeedButton5->setEnabled(chave->data(Qt::UserRole + 1).toString() != u"S");
    if (chave->data(Qt::UserRole + 2).toString() == u"S") {
        // The grid holds no full record, so a blank one carrying just the reason is enough for the
        // message.
        LinhaPagamento p;
        p.motivo = chave->data(Qt::UserRole + 3).toString();
        ShowMessage(TRetornoRemessa::MensagemRejeicao(p));
    }
}

void TRetornoRemessaForm1::SpeedButton5Click()
{
    // The online write-off processes window messages while it waits: no
    // second run meanwhile, and the screen's controls stay disabled.
    if (executando_ || !retorno_ || DBGrid1->rowCount() == 0)
        return;
    if (!Confirmacao(QStringLiteral(
            "Confirma gerar novo boleto para o(s) cliente(s) que estão marcados com a letra \"S\"?")))
        return;
    executando_ = true;
    HabilitarControles(false);
    shell::MostrarMensagemEspera();
    // Events are processed after each row so the window keeps repainting during a long run; this
    // is also what makes the executando_ tests necessary.
    retorno_->AoProgredir = [](int, int) { QApplication::processEvents(); };
    try {
        // The returned result is not needed, since its warnings have already been shown during the
        // run.
        retorno_->GerarNovosBoletos();
    } catch (const std::exception& e) {
        shell::FecharMensagemEspera();
        HabilitarControles(true);
        executando_ = false;
        messages().error(MensagemDaExcecao(e));
        return;
    }
    // The flag is lowered before relisting because SpeedButton1Click refuses to start while it is
    // set. The relisting shows the sales' new state.
    HabilitarControles(true);
    executando_ = false;
    SpeedButton3->show();
    SpeedButton4->hide();
    SpeedButton1Click();
    shell::FecharMensagemEspera();
    ShowMessage(QStringLiteral("Processamento finalizado!"));
}

void TRetornoRemessaForm1::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Refuses to close during a run: FormClose would destroy the TRetornoRemessa object whose method
// is still on the call stack.
void TRetornoRemessaForm1::closeEvent(QCloseEvent* e)
{
    if (executando_) {
        e->ignore();
        return;
    }
    FormClose();
    QWidget::closeEvent(e);
}

// Reached from closeEvent and from the destructor, so fechado_ makes the second call do nothing.
// The module is tested for null because at shutdown it may be gone before the form.
void TRetornoRemessaForm1::FormClose()
{
    if (fechado_)
        return;
    fechado_ = true;
    if (shell::MD_Vesk && shell::MD_Vesk->TbCadEmpresas)
        shell::MD_Vesk->TbCadEmpresas->Close();
    retorno_.reset();
}

// The factory gives the new form its parent, which then owns it under Qt's rules. The global is a
// QPointer and turns null by itself when the form it points to is destroyed.
void RegistrarTelasRetornoRemessa()
{
    telas::RegistrarGlobal(telas::kRetornoRemessaForm1, &RetornoRemessaForm1);
    telas::RegistrarFabrica(telas::kTRetornoRemessaForm1,
                            [](QWidget* pai) { return new TRetornoRemessaForm1(pai); });
}

} // namespace orlavo::cobranca
