/*
 * Builds five modal dialogs in which the user types group and unit codes, and checks them against
 * the database through the functions of GruposUnidades. Each text box is made by one helper that
 * turns typing to upper case. The dialogs do not know the register that opens them: results go
 * back through a global flag, through callbacks or through accessors read after the dialog ends.
 * Where a code is refused the focus is returned by a zero timer, and the grids are detached from
 * their models before the models are destroyed.
 */
#include "products/CadGrupos.h"

#include "platform/ui/DelegadoGrade.h"

#include "db/DatasetModel.h"
#include "shell/GradeDados.h"
#include "shell/Teclado.h"
#include "db/Query.h"
#include "db/Table.h"
#include "platform/Messages.h"
#include "products/GruposUnidades.h"
#include "shell/uVisualCRM.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace orlavo::produtos {

namespace {

// Every typed character turns to upper case.
void maiusculasAoDigitar(QLineEdit* e)
{
    // textEdited is emitted for the user's typing but not for setText, so the replacement below
    // does not call this slot again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toUpper()) {
            // setText moves the cursor to the end; without the saved position, a letter typed in
            // the middle of a word would throw the cursor past the last one.
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        }
    });
}

// A maximo of 0 sets no limit here and leaves QLineEdit's default length.
QLineEdit* caixa(QWidget* pai, int maximo = 0)
{
    auto* e = new QLineEdit(pai);
    if (maximo > 0)
        e->setMaxLength(maximo);
    maiusculasAoDigitar(e);
    return e;
}

// Grid cells edited in place take upper case as the boxes do, with the
// program's grid rules (width limit, numbers) kept.
class DelegadoMaiusculas final : public ui::DelegadoGrade {
public:
    using ui::DelegadoGrade::DelegadoGrade;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QWidget* editor = ui::DelegadoGrade::createEditor(pai, opcao, indice);
        if (auto* e = qobject_cast<QLineEdit*>(editor))
            maiusculasAoDigitar(e);
        return editor;
    }
    // Converts once more at commit, because text set in the editor by code emits no textEdited and
    // would otherwise reach the model as it was.
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override
    {
        if (auto* e = qobject_cast<QLineEdit*>(editor)) e->setText(e->text().toUpper());
        ui::DelegadoGrade::setModelData(editor, modelo, indice);
    }
};

// QDialog makes its push buttons auto-default, so Enter in a text box could press one of them;
// here that is turned off and a dialog names its default button explicitly.
QPushButton* botao(const QString& texto, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setAutoDefault(false);
    return b;
}

// The timer runs after the current focus change has finished, since a setFocus made during it
// could be overridden by the widget gaining focus. With the box as context, the call is dropped if
// the box is destroyed first.
void devolverFoco(QLineEdit* e)
{
    QTimer::singleShot(0, e, [e] { e->setFocus(); });
}

} // namespace

// ---- New group ---------------------------------------------------------------

TCadGruposForm1::TCadGruposForm1(db::Connection* conn, QWidget* parent) : QDialog(parent), conn_(conn)
{
    setWindowTitle(QStringLiteral("Cadastro de Grupos"));
    auto* f = new QFormLayout(this);
    codigo_ = caixa(this, 16);
    descricao_ = caixa(this, 54);
    f->addRow(QStringLiteral("Código do Grupo"), codigo_);
    f->addRow(QStringLiteral("Descrição do Grupo"), descricao_);
    auto* ok = botao(QStringLiteral("OK"), this);
    teclado::DefinirBotaoPadrao(ok);
    f->addRow(ok);
    connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // editingFinished comes both when the box loses focus and when Enter is pressed in it.
    connect(codigo_, &QLineEdit::editingFinished, this, [this] { EditCodigoExit(); });
    visual::AplicarVisualCRM(this);
}

void TCadGruposForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    codigo_->clear();
    descricao_->clear();
    codigo_->setFocus();
}

// A blank code never counts as used, so an untouched dialog can be closed; the database is asked
// only when something was typed.
bool TCadGruposForm1::codigoEmUso()
{
    return !codigo_->text().trimmed().isEmpty() && grupoExiste(*conn_, codigo_->text());
}

void TCadGruposForm1::EditCodigoExit()
{
    if (codigoEmUso()) {
        ShowMessage(QStringLiteral("Já existe um grupo cadastrado com este código!"));
        devolverFoco(codigo_);
    }
}

// Both fields are required and the code must be free; a refusal returns with the dialog open and
// the typed text kept.
void TCadGruposForm1::BitBtn1Click()
{
    if (codigo_->text().trimmed().isEmpty() || descricao_->text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("É necessário preencher todos os campos!"));
        return;
    }
    if (codigoEmUso()) {
        ShowMessage(QStringLiteral("Já existe um grupo cadastrado com este código!"));
        return;
    }
    // Set only after all checks have passed, because the opener creates the group on this flag and
    // not on the dialog's result.
    GrupoConfirmado = true;
    // The base version is named explicitly to skip the override of done(), which would look the
    // code up a second time.
    QDialog::done(Accepted);
}

// Accepts the event itself instead of passing it to QDialog::closeEvent, which would go through
// reject() to done() and repeat the check and its message.
void TCadGruposForm1::closeEvent(QCloseEvent* e)
{
    if (codigoEmUso()) {
        ShowMessage(QStringLiteral("Já existe um grupo cadastrado com este código!"));
        e->ignore();
        return;
    }
    e->accept();
}

void TCadGruposForm1::keyPressEvent(QKeyEvent* e)
{
    // Esc is sent through close(), and so through closeEvent, rather than through QDialog's own
    // reject().
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TCadGruposForm1::done(int r)
{
    // Any close is refused while the typed code is already in use.
    if (codigoEmUso()) {
        ShowMessage(QStringLiteral("Já existe um grupo cadastrado com este código!"));
        return;
    }
    QDialog::done(r);
}

// ---- Group rename ----------------------------------------------------------------

TCadGruposManutForm1::TCadGruposManutForm1(db::Connection* conn, QWidget* parent)
    : QDialog(parent), conn_(conn), produtos_(std::make_unique<db::Query>(conn))
{
    setWindowTitle(QStringLiteral("Manutenção de Grupos"));
    auto* layout = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    lookup_ = new QComboBox(this);
    grupo_ = new QLabel(this);
    novoCodigo_ = caixa(this, 16);
    novoNome_ = caixa(this, 54);
    f->addRow(QStringLiteral("Cód. Grupo"), lookup_);
    f->addRow(QStringLiteral("Grupo"), grupo_);
    f->addRow(QStringLiteral("Código do Grupo"), novoCodigo_);
    f->addRow(QStringLiteral("Novo Nome do Grupo"), novoNome_);
    layout->addLayout(f);
    grade_ = new QTableView(this);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setItemDelegate(new DelegadoMaiusculas(grade_));
    layout->addWidget(grade_);
    auto* limpar = botao(QStringLiteral("Limpar Formulário"), this);
    auto* ok = botao(QStringLiteral("OK"), this);
    layout->addWidget(limpar);
    layout->addWidget(ok);
    modelo_ = std::make_unique<db::DatasetModel>(produtos_.get());
    shell::LigarGrade(grade_, modelo_.get());
    connect(limpar, &QPushButton::clicked, this, [this] { LimparFormulario(); });
    connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(lookup_, &QComboBox::activated, this, [this](int i) { EscolherGrupo(i); });
    connect(novoCodigo_, &QLineEdit::editingFinished, this, [this] { NovoCodigoExit(); });
    visual::AplicarVisualCRM(this);
    // Fills the combo for the first time; AoEscolherGrupo is still unset here, so the opener is
    // not notified.
    LimparFormulario();
}

// The grid is a child widget, freed by the base class after the members are gone, so it outlives
// modelo_ and must let go of it first.
TCadGruposManutForm1::~TCadGruposManutForm1() { grade_->setModel(nullptr); }

// Puts the dialog back in its starting state and reads the groups again, which is also how a
// rename shows up in the list.
void TCadGruposManutForm1::LimparFormulario()
{
    produtos_->Close();
    lookup_->clear();
    db::Query q(conn_);
    q.SQL().Add("SELECT CODGRUPO, GRUPO FROM CadGrupos ORDER BY CODGRUPO");
    q.Open();
    // Each entry shows the code and carries the name as item data, so EscolherGrupo needs no
    // further query to show it.
    for (q.First(); !q.Eof(); q.Next())
        lookup_->addItem(q.FieldByName("CODGRUPO").AsString().trimmed(), q.FieldByName("GRUPO").AsString().trimmed());
    // A combo selects the first item added to it when empty; -1 undoes that, so that no group is
    // chosen until the user picks one.
    lookup_->setCurrentIndex(-1);
    grupo_->clear();
    novoCodigo_->clear();
    novoNome_->clear();
    // A pair of empty strings tells the opener that no group is chosen any more.
    if (AoEscolherGrupo)
        AoEscolherGrupo({}, {});
    lookup_->setFocus();
}

// Called by the combo's activated signal and usable from code too, hence the setCurrentIndex,
// which does not emit activated and so cannot loop. A negative index clears the name, leaves the
// product query closed and reports an empty group.
void TCadGruposManutForm1::EscolherGrupo(int indice)
{
    lookup_->setCurrentIndex(indice);
    const QString codigo = indice < 0 ? QString() : lookup_->itemText(indice);
    const QString nome = indice < 0 ? QString() : lookup_->itemData(indice).toString();
    grupo_->setText(nome);
    produtos_->Close();
    if (indice >= 0) {
        produtos_->SQL().Clear();
        // The code is bound as a parameter, so quotes in it cannot alter the statement.
        produtos_->SQL().Add("SELECT * FROM CadProdutos WHERE (CodGrupo) = :Par0");
        produtos_->Params(0).AsString(codigo);
        produtos_->Open();
        modelo_->setDataset(produtos_.get());
    }
    if (AoEscolherGrupo)
        AoEscolherGrupo(codigo, nome);
}

// Clears the refused code as well as returning the focus, so the next exit finds an empty box and
// passes without a message.
void TCadGruposManutForm1::NovoCodigoExit()
{
    if (!novoCodigo_->text().trimmed().isEmpty() && grupoExiste(*conn_, novoCodigo_->text())) {
        ShowMessage(QStringLiteral("Já existe um grupo com este nome!"));
        novoCodigo_->clear();
        devolverFoco(novoCodigo_);
    }
}

void TCadGruposManutForm1::BitBtn1Click()
{
    // The new name may be left empty, and is passed on as typed; only a chosen group and a new
    // code are required here.
    if (lookup_->currentIndex() < 0 || novoCodigo_->text().trimmed().isEmpty())
        return;
    try {
        // The form is cleared only when the rename reports success; on false or an exception the
        // user's entries stay for another try.
        if (renomearGrupo(*conn_, lookup_->currentText(), novoCodigo_->text(), novoNome_->text()))
            LimparFormulario();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

void TCadGruposManutForm1::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- Group finder -------------------------------------------------------------------

TLocalizarGruposForm1::TLocalizarGruposForm1(db::Connection* conn, QWidget* parent) : QDialog(parent), conn_(conn)
{
    setWindowTitle(QStringLiteral("Localiza um Grupo"));
    auto* f = new QFormLayout(this);
    codigo_ = caixa(this, 16);
    f->addRow(QStringLiteral("Cód. Grupo"), codigo_);
    auto* ok = botao(QStringLiteral("OK"), this);
    teclado::DefinirBotaoPadrao(ok);
    f->addRow(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The search follows each key released in the box, so the filter must be on the box and not on
    // the dialog.
    codigo_->installEventFilter(this);
    visual::AplicarVisualCRM(this);
}

void TLocalizarGruposForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    codigo_->clear();
    codigo_->setFocus();
}

bool TLocalizarGruposForm1::eventFilter(QObject* alvo, QEvent* e)
{
    // On release the line edit has already applied the key, so text() holds the new content. The
    // event is passed on and not consumed.
    if (alvo == codigo_ && e->type() == QEvent::KeyRelease)
        EditCodigoKeyUp();
    return QDialog::eventFilter(alvo, e);
}

void TLocalizarGruposForm1::EditCodigoKeyUp()
{
    if (codigo_->text().isEmpty())
        return;
    // value(0) gives an empty string for an empty list, so a search without a match reports an
    // empty code and name.
    const QString primeiro = localizarGrupos(*conn_, codigo_->text()).value(0);
    // The entry is split at its first bar: "A1|X|Y" gives the code "A1" and the name "X|Y",
    // because the second section runs to the end of the text.
    if (AoEncontrar)
        AoEncontrar(primeiro.section(u'|', 0, 0), primeiro.section(u'|', 1));
}

// ---- Transfer -------------------------------------------------------------------------

TCadProdutosTransfForm1::TCadProdutosTransfForm1(db::Connection* conn, QWidget* parent) : QDialog(parent), conn_(conn)
{
    setWindowTitle(QStringLiteral("Transferir Produtos"));
    auto* f = new QFormLayout(this);
    codigo_ = caixa(this, 16);
    f->addRow(QStringLiteral("Código do Grupo"), codigo_);
    f->addRow(new QLabel(QStringLiteral("Antes de fazer a tranferência,  selecione\n"
                                        "quais produtos serão tranferidos utilizando\n"
                                        "as combinações TECLA CTRL + MOUSE\n"
                                        "para marcar os produtos a serem \n"
                                        "transferidos."), this));
    auto* ok = botao(QStringLiteral("OK"), this);
    teclado::DefinirBotaoPadrao(ok);
    f->addRow(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(codigo_, &QLineEdit::editingFinished, this, [this] { EditCodigoExit(); });
    visual::AplicarVisualCRM(this);
}

void TCadProdutosTransfForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    codigo_->clear();
    codigo_->setFocus();
}

// Trimmed here, so the check on leaving the box and the opener see the same code; one made of
// blanks comes out empty, meaning no transfer.
QString TCadProdutosTransfForm1::CodigoGrupo() const { return codigo_->text().trimmed(); }

void TCadProdutosTransfForm1::EditCodigoExit()
{
    if (CodigoGrupo().isEmpty())
        return;
    // The validation answers with the message to show, and an empty string means the group is
    // accepted. The refused code stays in the box to be corrected.
    const QString erro = validarGrupoTransferencia(*conn_, CodigoGrupo());
    if (!erro.isEmpty()) {
        ShowMessage(erro);
        devolverFoco(codigo_);
    }
}

// ---- Units -------------------------------------------------------------------------------

TCadUnidadesForm1::TCadUnidadesForm1(db::Connection* conn, QWidget* parent)
    : QDialog(parent), conn_(conn), tabela_(std::make_unique<db::Table>(conn))
{
    setWindowTitle(QStringLiteral("Cadastro de Unidades"));
    // The table and its order must be named before showEvent opens it.
    tabela_->TableName = QStringLiteral("CadUnidades");
    tabela_->IndexFieldNames = QStringLiteral("UNIDADE");
    auto* layout = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    unidade_ = caixa(this, 2);
    conversao_ = caixa(this);
    f->addRow(QStringLiteral("Unidade"), unidade_);
    f->addRow(QStringLiteral("Conversão"), conversao_);
    layout->addLayout(f);
    auto* gravar = botao(QStringLiteral("Gravar"), this);
    layout->addWidget(gravar);
    grade_ = new QTableView(this);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setItemDelegate(new DelegadoMaiusculas(grade_));
    layout->addWidget(grade_);
    auto* excluir = botao(QStringLiteral("Excluir"), this);
    layout->addWidget(excluir);
    modelo_ = std::make_unique<db::DatasetModel>(tabela_.get());
    // Makes the grid editable, unlike the product grid of the rename dialog; edits go through
    // DelegadoMaiusculas and the model to tabela_.
    modelo_->setReadOnly(false);
    shell::LigarGrade(grade_, modelo_.get());
    connect(gravar, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(excluir, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    visual::AplicarVisualCRM(this);
}

TCadUnidadesForm1::~TCadUnidadesForm1() { grade_->setModel(nullptr); }

// The table is reopened at every showing, so units changed meanwhile are read again. The captions
// come after Open, when the fields can be looked up, and before the model is given the dataset.
void TCadUnidadesForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    tabela_->Close();
    tabela_->Open();
    if (auto* f = tabela_->FindField("UNIDADE")) f->DisplayLabel = QStringLiteral(" Unidade ");
    if (auto* f = tabela_->FindField("CONVERSAO")) f->DisplayLabel = QStringLiteral("Conversão");
    if (auto* f = tabela_->FindField("IDPK")) f->Visible = false;
    modelo_->setDataset(tabela_.get());
    unidade_->clear();
    conversao_->clear();
    unidade_->setFocus();
}

void TCadUnidadesForm1::closeEvent(QCloseEvent* e)
{
    tabela_->Close();
    QDialog::closeEvent(e);
}

void TCadUnidadesForm1::SpeedButton1Click()
{
    try {
        // On false the typed values are kept and the box is not cleared.
        if (!gravarUnidade(*conn_, unidade_->text(), conversao_->text()))
            return;
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    // The unit was written through the connection and not through tabela_, so the grid shows it
    // only after a refresh.
    tabela_->Refresh();
    unidade_->clear();
    conversao_->clear();
    unidade_->setFocus();
}

void TCadUnidadesForm1::SpeedButton2Click()
{
    // The unit to delete is read from the table's current record, which exists only while the
    // table is open and has rows.
    if (!tabela_->Active() || tabela_->IsEmpty())
        return;
    excluirUnidade(*conn_, tabela_->FieldByName("UNIDADE").AsString());
    tabela_->Refresh();
}

} // namespace orlavo::produtos
