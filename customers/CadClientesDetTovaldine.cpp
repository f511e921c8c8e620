/*
 * Builds a customer detail dialog in code and carries values between its widgets and a
 * DetalhamentoCliente object, which is asked to do the loading, saving and deleting. Showing the
 * window runs FormShow(), which opens the data, fills the lists and then puts the stored values
 * over them; the buttons pass the current contents of the widgets back. The button and menu
 * handlers return at once while ocupada_ is set. Closing goes through FormClose(), called from
 * done() and from the destructor, which releases the grid before it closes the data.
 */
#include "customers/CadClientesDetTovaldine.h"

#include "customers/TelaOcupada.h"
#include "customers/TelasClientesTovaldine.h"
#include "customers/GravacaoUnidade.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "platform/Messages.h"
#include "shell/Comum.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_LEntr.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::clientes {

namespace {

// Only an editable list gets the 54-character limit and the upper-case rule, because QComboBox has
// no line edit when it is not editable and lineEdit() would return null.
QComboBox* caixaLista(bool editavel, QWidget* pai)
{
    auto* c = new QComboBox(pai);
    c->setEditable(editavel);
    // As wide as its longest entry (the sellers', attendants' and payment forms' names).
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    if (editavel) {
        c->lineEdit()->setMaxLength(54);
        shell::CaixaAlta(c->lineEdit());
    }
    return c;
}

// Here largura is the maximum number of characters, not a width in pixels: the visit order box,
// for example, takes at most 9.
QLineEdit* caixa(int largura, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setMaxLength(largura);
    shell::CaixaAlta(e);
    return e;
}

// Qt selects the first entry when items are added to an empty list, so the index goes back to -1
// to avoid showing a choice nobody made. Clearing the edit text as well removes typed text when
// the new list is empty.
void preencher(QComboBox* c, const QStringList& itens)
{
    c->clear();
    c->addItems(itens);
    c->setCurrentIndex(-1);
    c->setEditText(QString());
}

} // namespace

// A null principal falls back to the main data module's connection, which must then exist already.
// A null listaEntregas is kept as null and resolved later by lista(). Neither connection is owned
// by the form, so a connection passed in has to outlive it.
TCadClientesDetTovaldineForm1::TCadClientesDetTovaldineForm1(int codCliente, QWidget* parent, db::Connection* principal,
                                                             db::Connection* listaEntregas)
    : QDialog(parent),
      dados_(std::make_unique<DetalhamentoCliente>(principal ? *principal : *shell::MD->ZConnection1, codCliente)),
      lista_(listaEntregas)
{
    setWindowTitle(QStringLiteral("Detalhamento"));
    resize(900, 620);
    auto* menu = new QMenuBar(this);
    FormadePagamento1 = menu->addMenu(QStringLiteral("Cadastros"))->addAction(QStringLiteral("Formas de Pagamento"));

    ComboBox1 = caixaLista(true, this);
    Edit1 = caixa(120, this);
    Edit2 = caixa(54, this);
    DBLookupComboBox1 = caixaLista(false, this);   // "BOLETO 28 DIAS" and longer names whole
    Edit3 = new QLineEdit(this);
    Edit3->setReadOnly(true);
    Memo1 = new QPlainTextEdit(this);
    ComboBox2 = caixaLista(true, this);
    ComboBox3 = caixaLista(true, this);
    Edit4 = caixa(9, this);
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Memo1->toPlainText();
        if (t == t.toUpper()) return;
        QTextCursor c = Memo1->textCursor();
        const int pos = c.position();
        // setPlainText() would emit textChanged again and re-enter this handler, so signals are
        // blocked for the replacement. It also moves the cursor to the start, hence the saved
        // position is put back, limited to the length of the text.
        const QSignalBlocker bloqueio(Memo1);
        Memo1->setPlainText(t.toUpper());
        c = Memo1->textCursor();
        c.setPosition(std::min(pos, int(t.size())));
        Memo1->setTextCursor(c);
    });

    auto* g = new QGridLayout;
    // Each call uses two grid rows, the label in row l and its widget in row l + 1, and span
    // widens only the widget. Labels therefore sit on even rows: a call with row 4 puts its widget
    // in row 5.
    auto rotulo = [this, g](int l, int c, const QString& t, QWidget* w, int span = 1) {
        g->addWidget(new QLabel(t, this), l, c);
        g->addWidget(w, l + 1, c, 1, span);
    };
    rotulo(0, 0, QStringLiteral("Vendedor"), ComboBox1);
    rotulo(0, 1, QStringLiteral("Ponto de Referência"), Edit1, 2);
    rotulo(2, 0, QStringLiteral("Contato"), Edit2);
    rotulo(2, 1, QStringLiteral("Forma Pagto"), DBLookupComboBox1);
    // Added without a label in row 3, the widget row of the pair that starts at row 2, so the
    // clicked payment name appears beside its list.
    g->addWidget(Edit3, 3, 2);
    rotulo(4, 0, QStringLiteral("Representante"), ComboBox2);
    rotulo(4, 1, QStringLiteral("Atendente"), ComboBox3);
    rotulo(4, 2, QStringLiteral("Qtde. Parcelas"), Edit4);
    rotulo(6, 0, QStringLiteral("Observações"), Memo1, 3);

    auto* grupo = new QGroupBox(QStringLiteral("Dia da Visita"), this);
    ComboBox4 = new QComboBox(grupo);
    ComboBox4->addItems(DetalhamentoCliente::DiasSemana());
    // Without this the first weekday would be preselected and could be added by mistake.
    ComboBox4->setCurrentIndex(-1);
    Edit5 = caixa(9, grupo);
    SpeedButton3 = new QPushButton(QStringLiteral("OK"), grupo);
    SpeedButton4 = new QPushButton(QStringLiteral("Excluir"), grupo);
    DBGrid1 = new QTableView(grupo);
    auto* lg = new QGridLayout(grupo);
    lg->addWidget(new QLabel(QStringLiteral("Dia da Visita"), grupo), 0, 0);
    lg->addWidget(new QLabel(QStringLiteral("Ordem Entrega"), grupo), 0, 1);
    lg->addWidget(ComboBox4, 1, 0);
    lg->addWidget(Edit5, 1, 1);
    lg->addWidget(SpeedButton3, 1, 2);
    lg->addWidget(SpeedButton4, 1, 3);
    lg->addWidget(DBGrid1, 2, 0, 1, 4);

    SpeedButton1 = new QPushButton(QStringLiteral("Gravar"), this);
    SpeedButton2 = new QPushButton(QStringLiteral("Excluir"), this);
    SpeedButton5 = new QPushButton(QStringLiteral("Enviar Cliente p/ este Vendedor no App Pilo"), this);
    SpeedButton6 = new QPushButton(QStringLiteral("Excluir Cliente p/ este Vendedor no App Pilo"), this);
    auto* rodape = new QHBoxLayout;
    for (QPushButton* b : {SpeedButton1, SpeedButton2, SpeedButton5, SpeedButton6}) rodape->addWidget(b);
    rodape->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addLayout(g);
    layout->addWidget(grupo, 1);
    layout->addLayout(rodape);

    connect(SpeedButton1, &QPushButton::clicked, this, &TCadClientesDetTovaldineForm1::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TCadClientesDetTovaldineForm1::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TCadClientesDetTovaldineForm1::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TCadClientesDetTovaldineForm1::SpeedButton4Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &TCadClientesDetTovaldineForm1::SpeedButton5Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TCadClientesDetTovaldineForm1::SpeedButton6Click);
    connect(FormadePagamento1, &QAction::triggered, this, &TCadClientesDetTovaldineForm1::FormadePagamento1Click);
    // The activated signal comes from a user's choice, not from setCurrentIndex(), so loading or
    // refilling the list does not write a name into Edit3.
    connect(DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this,
            &TCadClientesDetTovaldineForm1::DBLookupComboBox1Click);
    visual::AplicarVisualCRM(this);
}

// Covers a form destroyed without passing through done(); after a normal close the fechado_ flag
// makes this call do nothing.
TCadClientesDetTovaldineForm1::~TCadClientesDetTovaldineForm1()
{
    FormClose();
}

// The fallback is looked up at the moment of use, so the delivery-list module is needed only when
// one of the two seller buttons is pressed without a connection given to the constructor.
db::Connection& TCadClientesDetTovaldineForm1::lista()
{
    if (lista_) return *lista_;
    return *shell::MD_LEntr->ZConnection1;
}

void TCadClientesDetTovaldineForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TCadClientesDetTovaldineForm1::keyPressEvent(QKeyEvent* e)
{
    // This screen stays open on Esc.
    if (e->key() == Qt::Key_Escape) {
        // Accepting the key and returning keeps it from QDialog, whose own handler would call
        // reject() and so reach done().
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Each entry carries its ID as item data, so a choice is found again by ID even if its position or
// name changes. The list ends with nothing selected; a caller that wants to keep the choice must
// save the ID beforehand and restore it afterwards.
void TCadClientesDetTovaldineForm1::preencherFormas()
{
    DBLookupComboBox1->clear();
    for (const auto& f : dados_->FormasPagto()) DBLookupComboBox1->addItem(f.nome, f.id);
    DBLookupComboBox1->setCurrentIndex(-1);
}

// Loads the form from the start, both when the window is shown and after a successful deletion.
// The order matters: the data is opened first, the lists are filled next, and the stored values go
// in last because filling a list wipes its text.
void TCadClientesDetTovaldineForm1::FormShow()
{
    // Reset before the data is opened, so that FormClose() still does its work if opening fails
    // halfway.
    fechado_ = false;
    TelaOcupada ocupada(this, ocupada_);
    try {
        dados_->Abrir();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    // The model is built only when none is held, so the reload after a deletion keeps using the
    // grid's existing one.
    if (!modelo_)
        modelo_ = shell::ConfigurarGrade(DBGrid1, dados_->DiasVisita(),
                                         {{"DIAVISITA", QStringLiteral("Dia da Visita"), true},
                                          {"ORDEMENTREGA", QStringLiteral("Ordem Entrega")}},
                                         true);
    // The boxes are emptied before the stored details are looked at, so a customer without details
    // gets a blank form instead of the previous contents.
    Edit1->clear();
    Edit2->clear();
    Memo1->clear();
    Edit3->clear();
    Edit4->clear();
    preencher(ComboBox1, dados_->Vendedores());
    preencher(ComboBox2, dados_->Representantes());
    preencher(ComboBox3, dados_->Atendentes());
    ComboBox4->setCurrentIndex(-1);
    preencherFormas();
    // The names are set as edit text, not by index, so a stored seller, representative or
    // attendant who is no longer in the list is still shown. The payment form goes by ID;
    // findData() gives -1 for an unknown ID, which leaves nothing selected.
    if (const auto& d = dados_->Detalhe()) {
        Edit1->setText(d->pontoRef);
        ComboBox1->setEditText(d->vendedor);
        Edit2->setText(d->contato);
        Memo1->setPlainText(d->observacoes);
        ComboBox3->setEditText(d->atendente);
        ComboBox2->setEditText(d->representante);
        Edit4->setText(d->qtdeParcelas);
        if (d->idFormaPagto) DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(*d->idFormaPagto));
    }
    Edit1->setFocus();
}

void TCadClientesDetTovaldineForm1::SpeedButton1Click()
{
    if (ocupada_) return;
    EntradaDetalhe e;
    e.pontoRef = Edit1->text();
    e.vendedor = ComboBox1->currentText();
    e.contato = Edit2->text();
    e.observacoes = Memo1->toPlainText();
    e.representante = ComboBox2->currentText();
    e.atendente = ComboBox3->currentText();
    e.qtdeParcelas = Edit4->text();
    if (DBLookupComboBox1->currentIndex() >= 0)
        e.formaPagto = FormaPagtoDetalhe{DBLookupComboBox1->currentData().toInt(), DBLookupComboBox1->currentText()};
    // The chosen ID is taken before the refill below discards the selection; -1 stands for no
    // choice. If ID 7 was at position 2 and is at position 4 after the refill, it is still the one
    // selected.
    const int escolhida = DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->currentData().toInt() : -1;
    // When saving is refused or fails with false, the form stays as typed so the user can correct
    // it.
    if (!dados_->Gravar(e)) return;
    preencherFormas();
    if (escolhida >= 0) DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(escolhida));
}

// The form is reloaded only after a deletion that returned true; otherwise the typed values
// remain.
void TCadClientesDetTovaldineForm1::SpeedButton2Click()
{
    if (ocupada_) return;
    TelaOcupada ocupada(this, ocupada_);
    if (dados_->Excluir()) FormShow();
}

void TCadClientesDetTovaldineForm1::SpeedButton3Click()
{
    if (ocupada_) return;
    // The two entry boxes are cleared only after the visit day was accepted, so a refused entry
    // can be corrected in place.
    if (!dados_->IncluirDiaVisita(ComboBox4->currentText(), Edit5->text())) return;
    Edit5->clear();
    ComboBox4->setCurrentIndex(-1);
}

void TCadClientesDetTovaldineForm1::SpeedButton4Click()
{
    if (ocupada_) return;
    // No row is passed from the grid; which visit day goes is decided inside the data object.
    dados_->ExcluirDiaVisita();
}

void TCadClientesDetTovaldineForm1::SpeedButton5Click()
{
    if (ocupada_) return;
    // The seller is the text now in the box, which may differ from the saved one if the details
    // have not been stored yet.
    dados_->EnviarParaVendedor(ComboBox1->currentText(), lista());
}

void TCadClientesDetTovaldineForm1::SpeedButton6Click()
{
    if (ocupada_) return;
    dados_->ExcluirDoVendedor(ComboBox1->currentText(), lista());
}

void TCadClientesDetTovaldineForm1::FormadePagamento1Click()
{
    if (ocupada_) return;
    // The check leaves its answer in the shared ModuloPermitido, which has to be read before
    // another check overwrites it.
    shell::VerificarPermissaoModulo(QStringLiteral("Formas de Pagamento"));
    if (!shell::ModuloPermitido) {
        ShowMessage(QStringLiteral("Acesso negado!"));
        return;
    }
    // The list is emptied while the payment form register is open and refilled after it closes.
    // The refill also runs when the reload fails, after the error has been shown.
    DBLookupComboBox1->clear();
    AbrirTelaModal(telas::kTCadFormaPagtoForm1, this);
    try {
        dados_->RecarregarFormasPagto();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    preencherFormas();
}

void TCadClientesDetTovaldineForm1::DBLookupComboBox1Click()
{
    Edit3->setText(DBLookupComboBox1->currentText());
}

// The grid and data are released before QDialog finishes the dialog, whatever the result code.
void TCadClientesDetTovaldineForm1::done(int r)
{
    FormClose();
    QDialog::done(r);
}

// Runs once per opening, since FormShow() clears the flag and this method sets it. The grid lets
// go of its model before the data behind it is closed.
void TCadClientesDetTovaldineForm1::FormClose()
{
    if (fechado_) return;
    fechado_ = true;
    LiberarGrade(DBGrid1, modelo_);
    dados_->Fechar();
}

} // namespace orlavo::clientes
