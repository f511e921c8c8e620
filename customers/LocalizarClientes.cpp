/*
 * A customer search dialog with seven boxes and one grid over the shared work query
 * shell::MD->Query1. Typing in a box clears the others, and releasing a key runs that box's search
 * and selects the first row found. The result leaves through the query and not through the dialog:
 * LocalizarCliente reads the code from the query's current row after the dialog is gone. As the
 * query is shared and lives longer than the dialog, the captions and hidden columns set on it are
 * removed in the destructor.
 */
#include "customers/LocalizarClientes.h"

#include "db/DatasetModel.h"
#include "shell/GradeDados.h"
#include "db/Query.h"
#include "platform/Messages.h"
#include "platform/SlipText.h"
#include "shell/Comum.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::clientes {

namespace {

const QString Colunas = QStringLiteral("CodCliente,CPF_CNPJ,Nome,UF_NF,Cidade_NF,Bairro_NF");

// The statement must hold one parameter, which receives valor; changing the SQL needs the query
// closed first.
void abrir(db::Query& q, const QString& sql, const db::Value& valor)
{
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(sql);
    q.Params(0).SetValue(valor);
    q.Open();
}

// The statement of a "contains" search: the six grid columns plus the
// searched one where it is another.
QString sqlContem(const QString& extra, const QString& coluna)
{
    // extra must end in a comma, or be empty, since it is placed straight before Cidade_NF:
    // "Cep_NF," gives "UF_NF,Cep_NF,Cidade_NF".
    return "SELECT CodCliente,CPF_CNPJ,Nome,UF_NF," + extra + "Cidade_NF,Bairro_NF FROM CadClientes WHERE "
        + coluna + " Like :Par0";
}

// The grid's captions and the searched extra columns hidden (aplicar), or
// the work query's plain look again.
void aparenciaGrade(db::Query& q, bool aplicar)
{
    // A null caption marks a column that is fetched for a search but hidden in the grid.
    static const std::pair<const char*, const char*> titulos[] = {
        {"CODCLIENTE", "Cód. Cliente"}, {"NOME", "Nome / Razão Social"}, {"UF_NF", "UF"},
        {"CIDADE_NF", "Município"}, {"BAIRRO_NF", "Bairro"}, {"ENDERECO_NF", nullptr}, {"CEP_NF", nullptr},
        {"FONE1_NF", nullptr}};
    for (const auto& [campo, titulo] : titulos) {
        const QString rotulo = aplicar && titulo ? QString::fromUtf8(titulo) : QString();
        const bool visivel = !aplicar || titulo;
        // The current result may lack the column, so the look is set on the field when there is
        // one and also by name through FieldSetup.
        if (db::Field* f = q.FindField(campo)) {
            f->DisplayLabel = rotulo;
            f->Visible = visivel;
        }
        db::FieldLook& look = q.FieldSetup(campo);
        look.DisplayLabel = rotulo;
        look.Visible = visivel;
    }
}

} // namespace

// Runs the search of one box and leaves its rows open in q. In the name box, "123" is looked up as
// a customer code, while "MAR" finds names beginning with MAR and, if there are none, trade names
// containing MAR.
void PesquisarClientes(db::Query& q, CampoBuscaCliente campo, const QString& texto)
{
    const QString contem = "%" + texto + "%";
    switch (campo) {
    case CampoBuscaCliente::Nome:
        if (shell::NaoContemLetras(texto)) {
            // Text without letters that is no valid number, such as "12-3", becomes code 0.
            abrir(q, "SELECT " + Colunas + " FROM CadClientes WHERE (CodCliente) = :Par0", StrToIntDef(texto, 0));
            return;
        }
        abrir(q, "SELECT " + Colunas + " FROM CadClientes WHERE Nome Like :Par0", texto + "%");
        if (q.IsEmpty())
            abrir(q, "SELECT " + Colunas + " FROM CadClientes WHERE Fantasia Like :Par0", contem);
        return;
    case CampoBuscaCliente::Cnpj:
        // An exact match on the text with its punctuation, so a half-filled mask, which still
        // holds placeholders, does not match a complete number.
        abrir(q, "SELECT " + Colunas + " FROM CadClientes WHERE CPF_CNPJ = :Par0", texto);
        return;
    case CampoBuscaCliente::Endereco: abrir(q, sqlContem("Endereco_NF,", "Endereco_NF"), contem); return;
    case CampoBuscaCliente::Cep: abrir(q, sqlContem("Cep_NF,", "Cep_NF"), contem); return;
    case CampoBuscaCliente::Telefone: abrir(q, sqlContem("Fone1_NF,", "Fone1_NF"), contem); return;
    // Bairro_NF is already a grid column, so the extra one is Fone1_NF, which the grid hides; the
    // same holds for the city search.
    case CampoBuscaCliente::Bairro: abrir(q, sqlContem("Fone1_NF,", "Bairro_NF"), contem); return;
    case CampoBuscaCliente::Municipio: abrir(q, sqlContem("Fone1_NF,", "Cidade_NF"), contem); return;
    }
}

TLocalizarClientesForm1::TLocalizarClientesForm1(QWidget* parent) : QDialog(parent)
{
    setObjectName(telas::kLocalizarClientesForm1);
    setWindowTitle(QStringLiteral("Localiza um Cliente"));
    auto* layout = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    Edit1 = new QLineEdit(this);
    MaskEdit1 = new QLineEdit(this);
    // The underscore after the semicolon is the blank character that displayText shows for
    // positions not yet typed.
    MaskEdit1->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    Edit4 = new QLineEdit(this);
    Edit5 = new QLineEdit(this);
    Edit6 = new QLineEdit(this);
    const QList<std::pair<QString, QLineEdit*>> rotulos = {
        {QStringLiteral("Nome / Razão Social"), Edit1}, {QStringLiteral("CNPJ"), MaskEdit1},
        {QStringLiteral("Endereço"), Edit2},            {QStringLiteral("Cep"), Edit3},
        {QStringLiteral("Telefone"), Edit4},            {QStringLiteral("Bairro"), Edit5},
        {QStringLiteral("Município"), Edit6}};
    int i = 0;
    for (const auto& [rotulo, campo] : rotulos) {
        grade->addWidget(new QLabel(rotulo, this), 0, i);
        grade->addWidget(campo, 1, i);
        ++i;
        if (campo != MaskEdit1)
            shell::CaixaAlta(campo);
        // textEdited fires for the user's typing but not for clear(), so emptying the other boxes
        // in CampoChange does not set off further calls.
        connect(campo, &QLineEdit::textEdited, this, [this, c = campo] { CampoChange(c); });
        campo->installEventFilter(this);
    }
    layout->addLayout(grade);

    DBGrid1 = new QTableView(this);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    db::Query& q = *shell::MD->Query1;
    aparenciaGrade(q, true);
    modelo_ = new db::DatasetModel(&q, DBGrid1);
    modelo_->setReadOnly(true);
    shell::LigarGrade(DBGrid1, modelo_);
    layout->addWidget(DBGrid1, 1);

    BitBtn2 = new QPushButton(QStringLiteral("OK"), this);
    connect(BitBtn2, &QPushButton::clicked, this, &TLocalizarClientesForm1::BitBtn2Click);
    layout->addWidget(BitBtn2, 0, Qt::AlignRight);
    resize(900, 500);
    visual::AplicarVisualCRM(this);
    telas::FecharComEsc(this);
}

TLocalizarClientesForm1::~TLocalizarClientesForm1()
{
    // The query outlives the dialog: the grid lets go of it first, and the
    // shared work query gets back its plain columns.
    modelo_->setDataset(nullptr);
    aparenciaGrade(*shell::MD->Query1, false);
}

QList<QLineEdit*> TLocalizarClientesForm1::campos() const
{
    return {Edit1, MaskEdit1, Edit2, Edit3, Edit4, Edit5, Edit6};
}

CampoBuscaCliente TLocalizarClientesForm1::campoDe(const QLineEdit* c) const
{
    if (c == MaskEdit1) return CampoBuscaCliente::Cnpj;
    if (c == Edit2) return CampoBuscaCliente::Endereco;
    if (c == Edit3) return CampoBuscaCliente::Cep;
    if (c == Edit4) return CampoBuscaCliente::Telefone;
    if (c == Edit5) return CampoBuscaCliente::Bairro;
    if (c == Edit6) return CampoBuscaCliente::Municipio;
    return CampoBuscaCliente::Nome;
}

// With a mask, text() drops the blanks, so displayText() is used to keep them: after typing 12 the
// CNPJ box gives "12.___.___/____-__".
QString TLocalizarClientesForm1::TextoCampo(const QLineEdit* c)
{
    return c->inputMask().isEmpty() ? c->text() : c->displayText();
}

bool TLocalizarClientesForm1::temTexto(const QLineEdit* c) const
{
    const QString t = TextoCampo(c);
    // The masked box is never an empty string, because its punctuation remains; it counts as empty
    // when it equals the bare mask.
    return c == MaskEdit1 ? t != MascaraCnpjVazia : !t.isEmpty();
}

// Closing the query is what lets LocalizarCliente tell later that no search was made. It runs
// before the dialog is shown and again from showEvent, which does no harm as it just resets.
void TLocalizarClientesForm1::FormShow()
{
    shell::MD->Query1->Close();
    for (QLineEdit* c : campos())
        c->clear();
    Edit1->setFocus();
}

void TLocalizarClientesForm1::CampoChange(QLineEdit* campo)
{
    if (!temTexto(campo))
        return;
    for (QLineEdit* c : campos())
        if (c != campo)
            c->clear();
}

// An emptied box starts no search, so the rows of the last one stay in the grid.
void TLocalizarClientesForm1::CampoKeyUp(QLineEdit* campo)
{
    if (!temTexto(campo))
        return;
    PesquisarClientes(*shell::MD->Query1, campoDe(campo), TextoCampo(campo));
    if (!shell::MD->Query1->IsEmpty())
        DBGrid1->selectRow(0);
}

void TLocalizarClientesForm1::BitBtn2Click() { close(); }

void TLocalizarClientesForm1::showEvent(QShowEvent* e)
{
    FormShow();
    QDialog::showEvent(e);
}

bool TLocalizarClientesForm1::eventFilter(QObject* o, QEvent* e)
{
    // Any key release in a box repeats its search, arrow keys included. Errors are shown here
    // because Qt does not support exceptions leaving an event handler. The event itself is still
    // passed on.
    if (e->type() == QEvent::KeyRelease) {
        if (auto* c = qobject_cast<QLineEdit*>(o); c && campos().contains(c)) {
            try {
                CampoKeyUp(c);
            } catch (const std::exception& ex) {
                messages().error(QString::fromUtf8(ex.what()));
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// Returns nullopt when no search was made, 0 when the last search found nothing, and otherwise the
// code in the query's current row.
std::optional<int> LocalizarCliente(QWidget* parent)
{
    auto* tela = new TLocalizarClientesForm1(parent);
    LocalizarClientesForm1 = tela;
    tela->FormShow();
    shell::Executar(*tela);
    LocalizarClientesForm1 = nullptr;
    // The destructor detaches the grid but leaves the query open, so its current row can still be
    // read below.
    delete tela;
    db::Query& q = *shell::MD->Query1;
    if (!q.Active())
        return std::nullopt;
    return q.IsEmpty() ? 0 : q.FieldByName("CODCLIENTE").AsInteger();
}

} // namespace orlavo::clientes
