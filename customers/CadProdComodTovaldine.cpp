/*
 * Runs the dialog where the register of loanable products is listed, added to, edited in the grid
 * and deleted from. The dialog owns the register object, and both the boxes and the grid hand it
 * plain text, so checks and storage stay out of the screen code. A grid edit passes from the
 * delegate's editor to the model, which picks the register's operation by column name. Closing the
 * dialog leaves the product names in ProdutosAoFechar for the caller, and fechado_ limits that to
 * one run per showing.
 */
#include "customers/CadProdComodTovaldine.h"

#include "customers/GravacaoUnidade.h"
#include "db/DatasetModel.h"
#include "shell/GradeDados.h"
#include "db/Query.h"
#include "platform/Messages.h"
#include "platform/Regional.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

namespace orlavo::clientes {

namespace {

// The grid's model: a name or consumption typed in a cell goes through the
// register's checks (and the rename through its transaction with the loans).
class ModeloProdutos : public db::DatasetModel {
public:
    ModeloProdutos(CadastroProdutosComodato& dados, QObject* parent)
        : db::DatasetModel(&dados.Produtos(), parent), dados_(dados)
    {
        // Makes the whole model writable; flags and setData below then narrow down which columns
        // accept an edit.
        setReadOnly(false);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = db::DatasetModel::flags(index);
        const db::Field* campo = fieldAt(index.column());
        // The key column stays read-only even though the model is writable; the field name is
        // matched without regard to case.
        if (campo && campo->FieldName().compare(QStringLiteral("IDPK"), Qt::CaseInsensitive) == 0)
            f &= ~Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        const db::Field* campo = fieldAt(index.column());
        if (role != Qt::EditRole || !campo) return false;
        // Renomear and AlterarConsumo receive the new text but no row, so the cursor has to stand
        // on the edited row before either is called.
        setCurrentRow(index.row());
        const QString nome = campo->FieldName().toUpper();
        if (nome == QLatin1String("PRODUTO")) return dados_.Renomear(value.toString());
        if (nome == QLatin1String("CONSUMOSEM")) return dados_.AlterarConsumo(value.toString());
        return false;
    }

private:
    CadastroProdutosComodato& dados_;
};

// Typed characters turn into upper case in the grid's editors.
class DelegadoCaixaAlta : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, opt, idx);
        if (auto* e = qobject_cast<QLineEdit*>(w)) shell::CaixaAlta(e);
        return w;
    }
    void setEditorData(QWidget* editor, const QModelIndex& idx) const override
    {
        if (auto* e = qobject_cast<QLineEdit*>(editor)) {
            // The editor starts from the text shown in the cell, without padding, instead of the
            // raw edit value.
            e->setText(idx.data(Qt::DisplayRole).toString().trimmed());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, idx);
    }
};

} // namespace

// When the caller passes no connection, the one of the shared data module is used, so shell::MD
// must exist by then.
TCadProdComodTovaldineForm1::TCadProdComodTovaldineForm1(QWidget* parent, db::Connection* principal)
    : QDialog(parent), dados_(std::make_unique<CadastroProdutosComodato>(principal ? *principal : *shell::MD->ZConnection1))
{
    setWindowTitle(QStringLiteral("Cadastro de Produtos Comodato"));
    resize(640, 480);
    Edit1 = new QLineEdit(this);
    // The same 54 characters that Registrar keeps of a loan's product and that the contract's item
    // table prints.
    Edit1->setMaxLength(54);
    Edit2 = new QLineEdit(this);
    Edit2->setMaxLength(18);
    shell::CaixaAlta(Edit1);
    shell::CaixaAlta(Edit2);
    BitBtn1 = new QPushButton(QStringLiteral("Gravar"), this);
    SpeedButton1 = new QPushButton(QStringLiteral("Excluir"), this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setItemDelegate(new DelegadoCaixaAlta(DBGrid1));
    shell::MontarLayoutCadastro(this, {{QStringLiteral("Nome do Produto"), Edit1},
                                       {QStringLiteral("Consumo Semanal (R$)"), Edit2}},
                                BitBtn1, DBGrid1, {SpeedButton1});
    connect(BitBtn1, &QPushButton::clicked, this, &TCadProdComodTovaldineForm1::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TCadProdComodTovaldineForm1::SpeedButton1Click);
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
    try {
        // The fields are set up on the open dataset, which is then closed and opened again, so the
        // model created below starts on a dataset opened with these labels and this format. A
        // failure is shown and the dialog is still built.
        dados_->Abrir();
        dados_->Produtos().FieldSetup(QStringLiteral("PRODUTO")).DisplayLabel = QStringLiteral("Produto");
        dados_->Produtos().FieldSetup(QStringLiteral("CONSUMOSEM")).DisplayLabel = QStringLiteral("Consumo Semanal (R$)");
        dados_->Produtos().FieldSetup(QStringLiteral("CONSUMOSEM")).DisplayFormat = QStringLiteral("#,##0.00");
        dados_->Produtos().Close();
        dados_->Abrir();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    modelo_ = new ModeloProdutos(*dados_, DBGrid1);
    shell::LigarGrade(DBGrid1, modelo_);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
}

// The grid and its model are children of the dialog, which Qt deletes in the base destructor,
// after dados_ is gone; hence the release here. FormClose covers a dialog destroyed without
// passing through done.
TCadProdComodTovaldineForm1::~TCadProdComodTovaldineForm1()
{
    FormClose();
    // The grid's model watches the register's dataset: it goes first.
    LiberarGrade(DBGrid1, modelo_);
}

void TCadProdComodTovaldineForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TCadProdComodTovaldineForm1::FormShow()
{
    // Rearms FormClose, so a dialog shown again collects the names again when it closes.
    fechado_ = false;
    Edit1->setFocus();
}

void TCadProdComodTovaldineForm1::BitBtn1Click()
{
    // A refused entry keeps both boxes as typed, ready to be corrected.
    if (!dados_->Gravar(Edit1->text(), Edit2->text())) return;
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
}

void TCadProdComodTovaldineForm1::SpeedButton1Click()
{
    dados_->Excluir();
}

void TCadProdComodTovaldineForm1::done(int r)
{
    FormClose();
    QDialog::done(r);
}

void TCadProdComodTovaldineForm1::FormClose()
{
    if (fechado_) return;
    // Set before the read, so a failing read is reported once and not repeated by the destructor;
    // ProdutosAoFechar then keeps its previous content.
    fechado_ = true;
    // Grid edits are stored as they are made; the list the loan screen
    // offers is taken from the register as it stands now.
    try {
        ProdutosAoFechar = dados_->Nomes();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

} // namespace orlavo::clientes
