/*
 * Finds products by part of their code or description and leaves the matching rows open in a query
 * received from outside. A key released in either field passes through the event filter to one
 * shared search, which refills the query, hands it to the grid's model and then moves the
 * register's list. Showing the dialog closes the query and empties both fields, so a query still
 * closed afterwards means that nothing was searched. The OK button and Esc both accept.
 */
#include "products/LocalizarProdutos.h"
#include "shell/Teclado.h"

#include "db/DatasetModel.h"
#include "db/Query.h"
#include "shell/GradeDados.h"
#include "shell/ModuloDados.h"
#include "shell/uVisualCRM.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::produtos {

namespace {

// Text boxes of the product screens are upper case.
void maiusculas(QLineEdit* e)
{
    // textEdited is emitted for typing but not for setText, so writing the text back does not call
    // this handler again. setText also sends the cursor to the end; without the saved position, a
    // letter typed in the middle of a word would make the next one land at the end.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString u = t.toUpper();
        if (u != t) {
            const int pos = e->cursorPosition();
            e->setText(u);
            e->setCursorPosition(pos);
        }
    });
}

} // namespace

// Dereferences shell::MD and its Query3, so the data module must exist by now. QyCadProdutos may
// be null, since the search tests for it.
TLocalizarProdutosForm1::TLocalizarProdutosForm1(QWidget* parent)
    : TLocalizarProdutosForm1(*shell::MD->Query3, shell::MD->QyCadProdutos.get(), parent)
{
}

TLocalizarProdutosForm1::TLocalizarProdutosForm1(db::Query& query3, db::Dataset* qyCadProdutos, QWidget* parent)
    : QDialog(parent), query3_(query3), lista_(qyCadProdutos)
{
    setWindowTitle(QStringLiteral("Localizar Produtos"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Código do Produto"), this));
    editCodigo_ = new QLineEdit(this);
    layout->addWidget(editCodigo_);
    layout->addWidget(new QLabel(QStringLiteral("Descrição do Produto"), this));
    editDescricao_ = new QLineEdit(this);
    editCodigo_->setMaxLength(30);      // CadProdutos.CODPRODUTO
    editDescricao_->setMaxLength(120);  // CadProdutos.DESCRICAO
    layout->addWidget(editDescricao_);
    grade_ = new QTableView(this);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    layout->addWidget(grade_);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    teclado::DefinirBotaoPadrao(ok_);
    layout->addWidget(ok_);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    maiusculas(editCodigo_);
    maiusculas(editDescricao_);
    // Typing in one field empties the other: only one holds text at a time.
    connect(editCodigo_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.isEmpty()) editDescricao_->clear();
    });
    // clear() does not emit textEdited, so these two handlers cannot set each other off.
    connect(editDescricao_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.isEmpty()) editCodigo_->clear();
    });
    // Key events go to the focused field and not to the dialog, so the dialog watches them through
    // a filter.
    editCodigo_->installEventFilter(this);
    editDescricao_->installEventFilter(this);

    // The model and the search work directly on the received query, which must outlive this
    // dialog.
    modelo_ = std::make_unique<db::DatasetModel>(&query3_);
    modelo_->setReadOnly(true);
    shell::LigarGrade(grade_, modelo_.get());

    visual::AplicarVisualCRM(this);
    // Room for the codes and a whole description, as the order's product search has.
    resize(820, 520);
    LocalizarProdutosForm1 = this;
}

TLocalizarProdutosForm1::~TLocalizarProdutosForm1()
{
    // Members, modelo_ among them, are destroyed before the child widgets, so the grid lets go of
    // the model while both still exist.
    grade_->setModel(nullptr);
    // A later instance may have taken over the global pointer, so only this dialog's own entry is
    // cleared.
    if (LocalizarProdutosForm1 == this)
        LocalizarProdutosForm1 = nullptr;
}

void TLocalizarProdutosForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Drops rows left by an earlier use of the query, which could otherwise be taken for a choice
    // when the user leaves without typing.
    query3_.Close();
    editCodigo_->clear();
    editDescricao_->clear();
    editCodigo_->setFocus();
    if (const QScreen* tela = screen()) {
        const QRect area = tela->availableGeometry();
        // Centred in the free screen area, 14 pixels higher: in a 1920 by 1040 area at 0,0 the 820
        // by 520 window goes to 549,245.
        move(area.center().x() - width() / 2, area.center().y() - height() / 2 - 14);
    }
}

bool TLocalizarProdutosForm1::eventFilter(QObject* alvo, QEvent* e)
{
    // By the time a key is released the field holds the new text, already in upper case. Keys that
    // change nothing, such as the arrows, repeat the same search.
    if (e->type() == QEvent::KeyRelease) {
        if (alvo == editCodigo_) EditCodigoKeyUp();
        else if (alvo == editDescricao_) EditDescricaoKeyUp();
    }
    return QDialog::eventFilter(alvo, e);
}

void TLocalizarProdutosForm1::keyPressEvent(QKeyEvent* e)
{
    // Esc closes, handing the current row to the caller like "OK".
    if (e->key() == Qt::Key_Escape) {
        // QDialog would reject on Esc, so the key must not reach the base handler.
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TLocalizarProdutosForm1::EditCodigoKeyUp()
{
    pesquisar(QStringLiteral("codproduto"), editCodigo_->text(), QStringLiteral("CodProduto"));
}

void TLocalizarProdutosForm1::EditDescricaoKeyUp()
{
    pesquisar(QStringLiteral("descricao"), editDescricao_->text(), QStringLiteral("Descricao"));
}

void TLocalizarProdutosForm1::pesquisar(const QString& coluna, const QString& texto, const QString& campoLista)
{
    // With the field empty the last list stays.
    if (texto.isEmpty())
        return;
    query3_.Close();
    query3_.SQL().Clear();
    query3_.SQL().Add("SELECT idproduto, codgrupo, codproduto, descricao, unidade, precoatacado FROM cadprodutos");
    // A column name cannot be a parameter, so it is joined to the SQL; both callers pass fixed
    // names, and the typed text goes in through :Par0.
    query3_.SQL().Add("WHERE " + coluna + " Like :Par0");
    query3_.SQL().Add("ORDER BY " + coluna);
    // Doubled percent signs match like single ones, so the text may stand anywhere: "10" finds
    // "A10" as well as "100".
    query3_.Params(0).AsString("%%" + texto + "%%");
    query3_.Open();
    if (auto* f = query3_.FindField("codgrupo")) f->DisplayLabel = QStringLiteral("Cód. Grupo");
    if (auto* f = query3_.FindField("codproduto")) f->DisplayLabel = QStringLiteral("Cód. Produto");
    if (auto* f = query3_.FindField("descricao")) f->DisplayLabel = QStringLiteral("Descrição");
    // Hidden in the grid only; whoever takes the chosen row can still read them from the query.
    for (const char* oculto : {"idproduto", "unidade", "precoatacado"})
        if (auto* f = query3_.FindField(oculto)) f->Visible = false;
    modelo_->setDataset(&query3_);

    // The register's own list follows: first product whose text begins with the typed one.
    if (lista_ && lista_->Active() && !lista_->IsEmpty()) {
        // This list needs the text at the start and in the same case: for "10" it passes over
        // "A10" and stops at "100". Without a match the walk ends at Eof, so the record number is
        // kept to go back to.
        const int atual = lista_->RecNo();
        bool achou = false;
        for (lista_->First(); !lista_->Eof(); lista_->Next())
            if (auto* f = lista_->FindField(campoLista); f && f->AsString().startsWith(texto)) {
                achou = true;
                break;
            }
        if (!achou)
            lista_->SetRecNo(atual);
    }
}

} // namespace orlavo::produtos
