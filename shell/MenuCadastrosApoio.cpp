/*
 * Builds the shared pieces of the small registers and ties them to a dataset. ConfigurarGrade is
 * the centre: it writes the looks onto the dataset's fields, puts a model over it that refuses
 * edits in the read-only columns, and gives special columns a delegate that picks their editor. An
 * edit then goes from that editor through the model's setData to the dataset. The company list
 * works on a dataset shared with other screens, so its cursor has to be put back.
 */
#include "shell/MenuCadastrosApoio.h"

#include "db/Query.h"

#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "platform/Interactions.h"
#include "platform/Messages.h"
#include "platform/Regional.h"
#include "platform/ui/DelegadoGrade.h"
#include "shell/CadFornos.h"
#include "shell/GradeDados.h"
#include "shell/CadVendedores.h"
#include "shell/MD_DadosVesk.h"
#include "shell/MenuCadastros.h"
#include "shell/NomesTelas.h"
#include "shell/ProdutosCliente.h"
#include "shell/Telas.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

namespace orlavo::shell {

// An absent or closed company dataset is not an error: the list ends up empty and EmpresaDe then
// answers with nothing.
void PreencherEmpresas(QComboBox* lista)
{
    lista->clear();
    if (MD_Vesk && MD_Vesk->TbCadEmpresas && MD_Vesk->TbCadEmpresas->Active()) {
        db::Dataset& t = *MD_Vesk->TbCadEmpresas;
        // The loop below moves the cursor of the shared dataset to its end, so the current record
        // number is kept for restoring.
        const int volta = t.RecNo();
        for (t.First(); !t.Eof(); t.Next())
            lista->addItem(t.FieldByName("RAZAOSOCIAL").AsString().trimmed(), t.FieldByName("CODEMPRESA").AsInteger());
        // With a record number of zero or less there is no row to return to, and the cursor stays
        // where the loop left it.
        if (volta > 0) t.SetRecNo(volta);
    }
    lista->view()->setMinimumWidth(400);
    // A combo box selects its first item as soon as one is added, so the choice has to be cleared
    // after filling. Otherwise the first company would pass for the user's choice.
    lista->setCurrentIndex(-1);
}

// Relies on the item data stored by PreencherEmpresas. No choice comes back as nullopt rather than
// as code 0, so callers must test the result before using the code.
std::optional<EmpresaEscolhida> EmpresaDe(const QComboBox* lista)
{
    if (lista->currentIndex() < 0) return std::nullopt;
    return EmpresaEscolhida{lista->currentData().toInt(), lista->currentText()};
}

int Executar(QDialog& dialogo)
{
    return interactions().ExecutarDialogo(dialogo);
}

QString TextoErroConversao(const QString& texto)
{
    return regional::invalidNumberText(texto);
}

// The error is already on the screen when nullopt comes back, so a caller just has to stop. The
// text is parsed without its outer spaces, but the message quotes it as typed.
std::optional<Currency> ConverterNumero(const QString& texto)
{
    auto v = regional::parseNumber(texto.trimmed());
    if (!v) messages().error(TextoErroConversao(texto));
    return v;
}

// Listens to textEdited, which fires on the user's typing but not on setText. The correction
// inside therefore does not call itself, and text set by the program keeps its case.
void CaixaAlta(QLineEdit* campo)
{
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& t) {
        // setText moves the cursor to the end, so the position is read first. Typing "b" between
        // the letters of "AC" gives "AbC" with the cursor at 2; without the restore it would jump
        // to 3.
        const int pos = campo->cursorPosition();
        if (t != t.toUpper()) {
            campo->setText(t.toUpper());
            campo->setCursorPosition(pos);
        }
    });
}

// Works like CaixaAlta, with the same cursor restore, for fields kept in lower case.
void CaixaBaixa(QLineEdit* campo)
{
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& t) {
        const int pos = campo->cursorPosition();
        if (t != t.toLower()) {
            campo->setText(t.toLower());
            campo->setCursorPosition(pos);
        }
    });
}

namespace {

// Editors of one grid column: a pick list, a password field or an upper-case field.
class DelegadoColuna : public ui::DelegadoGrade {
public:
    DelegadoColuna(ColunaGrade coluna, QObject* parent) : ui::DelegadoGrade(parent), c_(std::move(coluna)) {}

    // A pick list wins over the other settings: the mask and upper-case typing are applied to
    // plain line edits, not to a combo box.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        if (!c_.lista.isEmpty()) {
            auto* combo = new QComboBox(parent);
            // One text for each code makes a closed list. Its combo stays non-editable, and
            // setEditorData and setModelData use exactly that to tell coded lists from free ones.
            if (c_.textos.size() == c_.lista.size()) {
                // Coded values: the list shows their texts and stores the code.
                for (int i = 0; i < c_.lista.size(); ++i) combo->addItem(c_.textos[i], c_.lista[i]);
                return combo;
            }
            // Without matching texts the list is a set of suggestions, and the user may type a
            // value outside it.
            combo->setEditable(true);
            combo->addItems(c_.lista);
            return combo;
        }
        auto* w = ui::DelegadoGrade::createEditor(parent, opt, idx);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (c_.mascarada) e->setEchoMode(QLineEdit::Password);
            if (c_.caixaAlta) CaixaAlta(e);
        }
        return w;
    }
    void setEditorData(QWidget* editor, const QModelIndex& idx) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const QString atual = idx.data(Qt::EditRole).toString().trimmed();
            // The code is looked up in the item data, not in the shown text. An unknown code gives
            // -1, so the combo opens with nothing selected.
            if (!combo->isEditable()) combo->setCurrentIndex(combo->findData(atual));
            else combo->setCurrentText(atual);
            return;
        }
        ui::DelegadoGrade::setEditorData(editor, idx);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& idx) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor); combo && !combo->isEditable()) {
            // Nothing selected writes nothing, so an unknown code already stored survives opening
            // and leaving the editor.
            if (combo->currentIndex() >= 0) model->setData(idx, combo->currentData().toString(), Qt::EditRole);
            return;
        }
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            QString t = combo->currentText().trimmed();
            // The combo's own line edit has no CaixaAlta attached, so the conversion happens here,
            // when the value is stored.
            if (c_.caixaAlta) t = t.toUpper();
            model->setData(idx, t, Qt::EditRole);
            return;
        }
        ui::DelegadoGrade::setModelData(editor, model, idx);
    }

private:
    // A copy, so the delegate does not depend on the column vector passed to ConfigurarGrade.
    ColunaGrade c_;
};

// The grid's model: columns marked read-only take no edits from the grid,
// while the program still writes those fields itself.
class ModeloGrade : public db::DatasetModel {
public:
    ModeloGrade(db::Dataset* ds, QStringList somenteLeitura, QObject* parent)
        : db::DatasetModel(ds, parent), somenteLeitura_(std::move(somenteLeitura))
    {
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = db::DatasetModel::flags(index);
        if (bloqueada(index)) f &= ~Qt::ItemIsEditable;
        return f;
    }
    // Repeats the check made in flags, so a write that did not ask for the flags is refused too.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        return !bloqueada(index) && db::DatasetModel::setData(index, value, role);
    }

private:
    // Compares field names without regard to case. A column with no field counts as not blocked
    // and is left to the base model.
    bool bloqueada(const QModelIndex& index) const
    {
        const db::Field* f = fieldAt(index.column());
        return f && somenteLeitura_.contains(f->FieldName(), Qt::CaseInsensitive);
    }
    QStringList somenteLeitura_;
};

} // namespace

db::DatasetModel* ConfigurarGrade(QTableView* grade, db::Dataset& ds, const std::vector<ColunaGrade>& colunas,
                                  bool editavel)
{
    // The open fields take the look now; the looks by name keep it across re-opens.
    for (const QString& nome : ds.FieldNames()) {
        ds.FieldByName(nome).Visible = false;
        ds.FieldSetup(nome).Visible = false;
    }
    for (const auto& c : colunas) {
        db::FieldLook& look = ds.FieldSetup(c.campo);
        look.Visible = true;
        look.DisplayLabel = c.titulo;
        // The mask has eight asterisks whatever the value's length, so the length is not given
        // away. An empty value stays empty, which shows that nothing is filled in.
        if (c.mascarada)
            look.OnGetText = [](const db::Field& f) { return f.AsString().isEmpty() ? QString() : QStringLiteral("********"); };
        if (!c.textos.isEmpty() && c.textos.size() == c.lista.size())
            look.OnGetText = [codigos = c.lista, textos = c.textos](const db::Field& f) {
                // The stored value is trimmed before the lookup. With codes "N", "U" and texts
                // "Novo", "Usado", a stored "N " finds index 0 and shows "Novo"; a code outside
                // the list is shown as stored.
                const int i = int(codigos.indexOf(f.AsString().trimmed()));
                return i >= 0 ? textos[i] : f.AsString();
            };
        // A listed field may be missing from the open dataset. Its look is still kept by name, and
        // just the live field is skipped.
        if (db::Field* f = ds.FindField(c.campo)) {
            f->Visible = true;
            f->DisplayLabel = look.DisplayLabel;
            f->OnGetText = look.OnGetText;
        }
    }
    QStringList somenteLeitura;
    for (const auto& c : colunas)
        if (c.somenteLeitura) somenteLeitura << c.campo;
    auto* modelo = new ModeloGrade(&ds, somenteLeitura, grade);
    modelo->setReadOnly(!editavel);
    grade->setModel(modelo);
    // This delegate serves the whole grid; one set for a column takes precedence over it, so plain
    // columns need nothing more.
    grade->setItemDelegate(new ui::DelegadoGrade(grade));
    // The special delegates are bound to column numbers as they stand now, unlike the looks, which
    // go by field name.
    for (int col = 0; col < modelo->columnCount(); ++col) {
        db::Field* f = modelo->fieldAt(col);
        if (!f) continue;
        for (const auto& c : colunas)
            if (c.campo.compare(f->FieldName(), Qt::CaseInsensitive) == 0
                && (!c.lista.isEmpty() || c.mascarada || c.caixaAlta))
                grade->setItemDelegateForColumn(col, new DelegadoColuna(c, grade));
    }
    LigarGrade(grade, modelo);
    grade->horizontalHeader()->setStretchLastSection(true);
    return modelo;
}

// The globals are registered by address, so the hosting can reach the variables themselves.
void RegistrarTelasCadastros()
{
    // Screens freed by FecharFormularios are the ones created on the heap by
    // the main window and the control panel; the modal dialogs the registers
    // open for themselves live on their opener's stack and are not listed.
    telas::RegistrarGlobal(telas::kCadVendedoresTovaldineForm1, &CadVendedoresTovaldineForm1);
    telas::RegistrarGlobal(telas::kMenuCadastrosTovaldineForm1, &MenuCadastrosTovaldineForm1);
    telas::RegistrarGlobal(telas::kTabProdClientesForm1, &TabProdClientesForm1);
    telas::RegistrarGlobal(telas::kMenuCtrlFornosForm1, &MenuCtrlFornosForm1);
    // This screen gets a global but no factory here, so this registration does not let it be
    // created by class name.
    telas::RegistrarGlobal(telas::kCadFornosForm1, &CadFornosForm1);
    telas::RegistrarFabrica(telas::kTCadVendedoresTovaldineForm1,
                            [](QWidget* pai) { return new TCadVendedoresTovaldineForm1(pai); });
    telas::RegistrarFabrica(telas::kTMenuCadastrosTovaldineForm1,
                            [](QWidget* pai) { return new TMenuCadastrosTovaldineForm1(pai); });
    telas::RegistrarFabrica(telas::kTMenuCtrlFornosForm1, [](QWidget* pai) { return new TMenuCtrlFornosForm1(pai); });
    telas::RegistrarFabrica(telas::kTTabProdClientesForm1, [](QWidget* pai) { return new TTabProdClientesForm1(pai); });
}

void MontarLayoutCadastro(QWidget* form, const QList<std::pair<QString, QWidget*>>& campos, QPushButton* gravar,
                          QTableView* grade, const QList<QPushButton*>& rodape)
{
    auto* entrada = new QGridLayout;
    int coluna = 0;
    for (const auto& [legenda, campo] : campos) {
        entrada->addWidget(new QLabel(legenda, form), 0, coluna);
        entrada->addWidget(campo, 1, coluna);
        ++coluna;
    }
    // The column counter now stands one past the last field: three fields use columns 0 to 2 and
    // the button takes 3, level with the entry fields.
    entrada->addWidget(gravar, 1, coluna);
    auto* baixo = new QHBoxLayout;
    for (QPushButton* b : rodape) baixo->addWidget(b);
    baixo->addStretch();
    // Installs the layout on the form, which must not have one yet.
    auto* layout = new QVBoxLayout(form);
    layout->addLayout(entrada);
    layout->addWidget(grade, 1);
    layout->addLayout(baixo);
}

// The SQL list is cleared because Add appends; the old statement would otherwise stay in front of
// the new one.
void Reabrir(db::Query& q, const QString& sql)
{
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(sql);
    q.Open();
}

} // namespace orlavo::shell
