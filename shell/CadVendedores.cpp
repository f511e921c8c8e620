/*
 * Keeps the seller register: a dialog that appends sellers from its inputs, shows them in a grid
 * and starts deletion, company association and printing. These work on the shared query
 * MD->QyCadVendedores, and deletion, association and the single-seller printout act on its current
 * row. FormShow runs the query again on each show; FormClose posts the current row, closes the
 * query and only then copies the logins, because the copy reads the table through another query.
 * Two small dialogs serve the buttons: one hands the seller query to the company picker, the other
 * asks whether to print one seller or all.
 */
#include "shell/CadVendedores.h"
#include "shell/Teclado.h"

#include "db/DatasetModel.h"
#include "platform/Messages.h"
#include "platform/ui/TextReport.h"
#include "shell/MD_DadosVesk.h"
#include "platform/Confirmacoes.h"
#include "shell/Exclusoes.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace orlavo::shell {

namespace {
// Gives the stored form of a check box, the same "S" and "N" that FormShow configures for the flag
// columns of the grid.
QString sn(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }

// Puts the label at the given row and the input right below it, so each call takes two grid rows:
// with linha 0 the label is in row 0, the input in row 1, and row 2 is the next free one. Both
// widgets belong to pai.
QLineEdit* campo(QGridLayout* g, int linha, int coluna, const QString& titulo, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    g->addWidget(new QLabel(titulo, pai), linha, coluna);
    g->addWidget(e, linha + 1, coluna);
    return e;
}
} // namespace

TCadVendedoresTovaldineForm1::TCadVendedoresTovaldineForm1(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Vendedores"));
    resize(1000, 560);
    auto* entrada = new QGridLayout;
    Edit1 = campo(entrada, 0, 0, QStringLiteral("Vendedor"), this);
    Edit2 = campo(entrada, 0, 1, QStringLiteral("% Comissão"), this);
    Edit3 = campo(entrada, 0, 2, QStringLiteral("Usuário"), this);
    Edit4 = campo(entrada, 0, 3, QStringLiteral("Senha"), this);
    Edit1->setMaxLength(54);
    Edit3->setMaxLength(16);
    Edit4->setMaxLength(8);
    Edit4->setEchoMode(QLineEdit::Password);
    CaixaAlta(Edit1);
    CaixaAlta(Edit2);
    CaixaBaixa(Edit3);
    CaixaBaixa(Edit4);
    DBLookupComboBox1 = new QComboBox(this);
    // Rows 0 and 1 are taken by the campo pairs. The combo box spans columns 0 and 1 of row 3,
    // which leaves columns 2 to 4 of that row for two check boxes and the button.
    entrada->addWidget(new QLabel(QStringLiteral("Associar ao Emitente"), this), 2, 0);
    entrada->addWidget(DBLookupComboBox1, 3, 0, 1, 2);
    CheckBox1 = new QCheckBox(QStringLiteral("Exibir na Expedição"), this);
    CheckBox2 = new QCheckBox(QStringLiteral("É vendedor no Pilo"), this);
    CheckBox3 = new QCheckBox(QStringLiteral("Exibir na Lista Geral em Vendas"), this);
    entrada->addWidget(CheckBox1, 3, 2);
    entrada->addWidget(CheckBox2, 3, 3);
    entrada->addWidget(CheckBox3, 4, 2, 1, 2);
    BitBtn1 = new QPushButton(QStringLiteral("Gravar"), this);
    entrada->addWidget(BitBtn1, 3, 4);

    DBGrid1 = new QTableView(this);
    SpeedButton1 = new QPushButton(QStringLiteral("Excluir"), this);
    SpeedButton2 = new QPushButton(QStringLiteral("Imprimir"), this);
    SpeedButton3 = new QPushButton(QStringLiteral("Associar"), this);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(SpeedButton1);
    rodape->addWidget(SpeedButton2);
    rodape->addWidget(SpeedButton3);
    rodape->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entrada);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(rodape);

    Timer1 = new QTimer(this);
    Timer1->setInterval(700);
    // One notice per start: FormShow starts the timer and the notice follows 700 ms later from the
    // event loop, not from inside the show event.
    Timer1->setSingleShot(true);

    connect(Timer1, &QTimer::timeout, this, &TCadVendedoresTovaldineForm1::Timer1Timer);
    connect(BitBtn1, &QPushButton::clicked, this, &TCadVendedoresTovaldineForm1::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TCadVendedoresTovaldineForm1::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TCadVendedoresTovaldineForm1::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TCadVendedoresTovaldineForm1::SpeedButton3Click);
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
}

TCadVendedoresTovaldineForm1::~TCadVendedoresTovaldineForm1() = default;

void TCadVendedoresTovaldineForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TCadVendedoresTovaldineForm1::FormShow()
{
    try {
        // Opened only when the module and the table exist and the table is still closed. The
        // clean-up in CopiarLoginsVendedoresApp closes it again when the register ends.
        if (MD_Vesk && MD_Vesk->TbCadEmpresas && !MD_Vesk->TbCadEmpresas->Active()) MD_Vesk->TbCadEmpresas->Open();
        db::Query& q = *MD->QyCadVendedores;
        q.Close();
        q.SQL().Clear();
        q.SQL().Add("SELECT *");
        q.SQL().Add("FROM CadVendedoresTovaldine");
        q.SQL().Add("ORDER BY Vendedor");
        q.Open();
        // The grid is configured once, after the first successful Open. Later shows reopen the
        // same query object under the same model; if Open throws, modelo_ stays null and the next
        // show tries again.
        if (!modelo_)
            modelo_ = ConfigurarGrade(DBGrid1, q,
                                      {{"VENDEDOR", "Vendedor"},
                                       {"COMISSAO", "% Comissão"},
                                       {"USUARIO", "Usuário"},
                                       {"SENHA", "Senha", false, {}, true},
                                       {"RAZAOSOCIAL", "Razão Social"},
                                       {"EXIBIREXPEDICAO", "Exibir na Expedição", false, {"S", "N"}},
                                       {"VENDEDORPILO", "É Vendedor Pilo", false, {"S", "N"}},
                                       {"EXIBIRLISTAGERALVD", "Exibir Lista Geral Vendas", false, {"S", "N"}},
                                       {"INATIVO", "Inativo", false, {"S"}}},
                                      true);
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    // Outside the try block, so the inputs are prepared and the notice is scheduled even when the
    // seller query could not be opened.
    PreencherEmpresas(DBLookupComboBox1);
    limparCampos();
    Timer1->start();
}

void TCadVendedoresTovaldineForm1::limparCampos()
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    CheckBox3->setChecked(false);
    // Index -1 leaves no company selected, instead of preselecting the first one for the next
    // seller.
    DBLookupComboBox1->setCurrentIndex(-1);
    Edit1->setFocus();
}

void TCadVendedoresTovaldineForm1::Timer1Timer()
{
    Timer1->stop();
    Aviso(QStringLiteral("A T E N Ç Ã O!!!\r\r\rAntes de fazer qualquer ALTERAÇÃO neste módulo, é necessário que "
                         "todos os demais usuários fechem o Sistema CRM.\r\rApós executar as alterações necessárias "
                         "nesse módulo, os demais usuários poderão abrir o Sistema CRM."));
}

void TCadVendedoresTovaldineForm1::BitBtn1Click()
{
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) {
        ShowMessage(QStringLiteral("É necessário preencher o nome do vendedor e a comissão!"));
        return;
    }
    const auto comissao = ConverterNumero(Edit2->text());
    // Nothing has been appended yet, so an unusable commission leaves the dataset untouched.
    if (!comissao) return;
    db::Query& q = *MD->QyCadVendedores;
    try {
        q.Append();
        // The case is applied again when storing, so the row does not depend on what the input let
        // through: "Ana" is stored as "ANA" here, and as "ana" in the user field below.
        q.FieldByName("VENDEDOR").AsString(Edit1->text().toUpper());
        q.FieldByName("COMISSAO").AsCurrency(*comissao);
        q.FieldByName("USUARIO").AsString(Edit3->text().toLower());
        q.FieldByName("SENHA").AsString(Edit4->text().toLower());
        // The company is optional. Without one, neither its code nor its name is assigned; with
        // one, both are set together so they describe the same company.
        if (auto emp = EmpresaDe(DBLookupComboBox1)) {
            q.FieldByName("CODEMPRESA").AsInteger(emp->codigo);
            q.FieldByName("RAZAOSOCIAL").AsString(emp->razaoSocial);
        }
        q.FieldByName("EXIBIREXPEDICAO").AsString(sn(CheckBox1));
        q.FieldByName("VENDEDORPILO").AsString(sn(CheckBox2));
        q.FieldByName("EXIBIRLISTAGERALVD").AsString(sn(CheckBox3));
        q.Post();
    } catch (const std::exception& e) {
        // Drops the half-made row, but only if Append got as far as insert state. The inputs keep
        // their values, since limparCampos is reached only after a successful Post.
        if (q.State() == db::DatasetState::Insert) q.Cancel();
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    limparCampos();
}

void TCadVendedoresTovaldineForm1::SpeedButton1Click()
{
    if (!MD->QyCadVendedores->Active() || MD->QyCadVendedores->IsEmpty()) return;
    try {
        // The seller's customer links go with it: when there are any, the count is asked first.
        const int codigo = MD->QyCadVendedores->FieldByName("CODVENDEDOR").AsInteger();
        const long long vinculos = ContarLinhas(*MD->ZConnection1, "CadClientesVendedores", "CodVendedor = :Par0", {codigo});
        // The seller counts as one row besides the links: three links ask about 4 rows, no links
        // pass 1.
        if (!ConfirmarExclusaoDeVarios(1 + vinculos)) return;
        // Deletes remotely as well as locally. It lets exceptions through, and the handler below
        // reports them.
        ExcluirVendedorAtual();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

void TCadVendedoresTovaldineForm1::SpeedButton2Click()
{
    if (!MD->QyCadVendedores->Active() || MD->QyCadVendedores->IsEmpty()) return;
    // The menu lives on the stack, so the global pointer is set only while it runs and the two
    // choices are copied before the function returns.
    TMenuImpVendTovaldineForm1 menu(this);
    MenuImpVendTovaldineForm1 = &menu;
    Executar(menu);
    const bool selecionado = menu.RadioButton1->isChecked();
    const bool todos = menu.RadioButton2->isChecked();
    MenuImpVendTovaldineForm1 = nullptr;
    if (!selecionado && !todos) return;
    ImprimirClientesVendedores(ui::RDprint1(), todos);
}

void TCadVendedoresTovaldineForm1::SpeedButton3Click()
{
    TCadVendendoresEmitenteForm1 dialogo(this);
    CadVendendoresEmitenteForm1 = &dialogo;
    Executar(dialogo);
    CadVendendoresEmitenteForm1 = nullptr;
}

void TCadVendedoresTovaldineForm1::done(int r)
{
    // Must come before the base call, so that the last edit is stored and the logins are copied
    // before the dialog finishes.
    FormClose();
    QDialog::done(r);
}

void TCadVendedoresTovaldineForm1::FormClose()
{
    // The flag makes a repeated call harmless: the row is posted and the logins are copied once
    // per dialog object.
    if (fechado_) return;
    fechado_ = true;
    // A register closed within the 700 ms must not bring up the notice afterwards.
    Timer1->stop();
    db::Query& q = *MD->QyCadVendedores;
    try {
        if (q.Active() && !q.IsEmpty()) {
            // Writes what is still pending in the current row. A closed or empty query has no row
            // to edit, hence the test above; a refused Post is reported and the closing goes on.
            q.Edit();
            q.Post();
        }
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    q.Close();
    // Needs the Post above to have happened: it selects the sellers afresh through MD->Query1, so
    // an unposted login would not be copied.
    CopiarLoginsVendedoresApp();
}

TCadVendendoresEmitenteForm1::TCadVendendoresEmitenteForm1(QWidget* parent)
    : TSelecionarEmitenteForm([]() -> db::Query& { return *MD->QyCadVendedores; }, parent)
{
}

TMenuImpVendTovaldineForm1::TMenuImpVendTovaldineForm1(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Menu Imprime Vendedores"));
    auto* grupo = new QGroupBox(QStringLiteral("SELECIONE UMA OPÇÃO"), this);
    RadioButton1 = new QRadioButton(QStringLiteral("Vendedor Selecionado"), grupo);
    RadioButton2 = new QRadioButton(QStringLiteral("Todos os Vendedores"), grupo);
    auto* lg = new QVBoxLayout(grupo);
    lg->addWidget(RadioButton1);
    lg->addWidget(RadioButton2);
    SpeedButton1 = new QPushButton(QStringLiteral("OK"), this);
    teclado::DefinirBotaoPadrao(SpeedButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    layout->addWidget(SpeedButton1);
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
}

// Starts with no option ticked, which lets SpeedButton2Click tell "nothing chosen" from a choice.
void TMenuImpVendTovaldineForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Unchecking needs the group's exclusivity lifted for a moment.
    RadioButton1->setAutoExclusive(false);
    RadioButton2->setAutoExclusive(false);
    RadioButton1->setChecked(false);
    RadioButton2->setChecked(false);
    // From here on ticking one option clears the other again.
    RadioButton1->setAutoExclusive(true);
    RadioButton2->setAutoExclusive(true);
    RadioButton1->parentWidget()->setFocus();
}

} // namespace orlavo::shell
