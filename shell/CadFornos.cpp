/*
 * Two screens embedded in a panel: a menu of oven options and the oven register. The menu checks
 * the user's right, then opens the chosen screen; while the register is open the menu stays
 * disabled, and the register's destruction enables it again. The register writes new ovens through
 * MD->TbCadFornos but lists and deletes through MD->Query1, so it reopens the query after each
 * change. Both screens delete themselves when closed, and the register then closes both datasets.
 */
#include "shell/CadFornos.h"

#include "platform/Messages.h"
#include "platform/Regional.h"
#include "shell/Comum.h"
#include "shell/NomesTelas.h"
#include "shell/OpcoesModulo.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::shell {

namespace {

// Hands the close button back through `fechar`; the caller must connect it, since nothing is
// connected here.
QWidget* faixaPreta(QWidget* pai, const QString& titulo, QPushButton*& fechar)
{
    auto* faixa = new QWidget(pai);
    faixa->setStyleSheet("background: black; color: white;");
    fechar = new QPushButton(QStringLiteral("X"), faixa);
    auto* l = new QHBoxLayout(faixa);
    l->addWidget(new QLabel(titulo, faixa), 1);
    l->addWidget(fechar);
    return faixa;
}

// Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is lifted
// from all the buttons, they are cleared, and it is put back. Doing this button by button would
// leave the others still exclusive while one is cleared.
void desmarcar(std::initializer_list<QRadioButton*> botoes)
{
    for (auto* b : botoes) b->setAutoExclusive(false);
    for (auto* b : botoes) b->setChecked(false);
    for (auto* b : botoes) b->setAutoExclusive(true);
}

} // namespace

// ---- Oven menu --------------------------------------------------------------

TMenuCtrlFornosForm1::TMenuCtrlFornosForm1(QWidget* parent) : QWidget(parent)
{
    resize(300, 220);
    auto* faixa = faixaPreta(this, QStringLiteral("Menu Ctrl. Fornos"), SpeedButton0);
    auto* grupo = new QGroupBox(this);
    auto* lg = new QVBoxLayout(grupo);
    // `botao` is the address of a member pointer, which lets the loop create each button and store
    // it in its member. `modulo` is the name used for the right and may differ from the caption:
    // "Ajustar Qtde de Fornos" is checked as "Ajustar Qtde Fornos".
    struct Opcao { QRadioButton** botao; const char* texto; const char* modulo; };
    const Opcao itens[] = {
        {&RadioButton1, "Cadastro de Fornos", "Cadastro de Fornos"},
        {&RadioButton2, "Ajustar Qtde de Fornos", "Ajustar Qtde Fornos"},
        {&RadioButton3, "Controlar Fornos", "Controlar Fornos"},
    };
    for (const auto& o : itens) {
        *o.botao = new QRadioButton(QString::fromUtf8(o.texto), grupo);
        lg->addWidget(*o.botao);
        opcoes_.append({*o.botao, QString::fromUtf8(o.modulo)});
    }
    // Must follow the loop, because it works on the options gathered there.
    AtualizarOpcoes();
    SpeedButton1 = new QPushButton(QStringLiteral("OK"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(faixa);
    layout->addWidget(grupo);
    layout->addWidget(SpeedButton1);
    connect(SpeedButton0, &QPushButton::clicked, this, &QWidget::close);
    connect(SpeedButton1, &QPushButton::clicked, this, &TMenuCtrlFornosForm1::SpeedButton1Click);
    setAttribute(Qt::WA_DeleteOnClose);
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
}

void TMenuCtrlFornosForm1::AtualizarOpcoes() { HabilitarOpcoesPermitidas(opcoes_); }

void TMenuCtrlFornosForm1::SpeedButton1Click()
{
    // The right is asked again: it may have been withdrawn since the menu opened.
    if (!OpcaoEscolhidaPermitida(opcoes_)) return;
    if (!RadioButton1->isChecked()) {
        // The other two options open their screens when a library registers them.
        struct Opcao { QRadioButton* botao; const char* classe; const char* global; };
        for (const Opcao& o : {Opcao{RadioButton2, telas::kTAjustarQtdeFornosForm1, telas::kAjustarQtdeFornosForm1},
                               Opcao{RadioButton3, telas::kTControlarFornosForm1, telas::kControlarFornosForm1}}) {
            if (!o.botao->isChecked()) continue;
            QWidget* painel = parentWidget() ? parentWidget() : this;
            QWidget* tela = telas::Criar(o.classe, painel);
            if (!tela) { telas::TelaNaoDisponivel(o.botao->text()); return; }
            // The screen's global pointer is optional: when none is registered under that name,
            // the screen is still embedded.
            if (QPointer<QWidget>* g = telas::Global(o.global)) *g = tela;
            telas::Embutir(tela, painel, height() + 25, 15);
        }
        return;
    }
    // Disabled until the register is destroyed, so a second one cannot be opened from this menu
    // over the same shared datasets.
    setEnabled(false);
    QWidget* painel = parentWidget() ? parentWidget() : this;
    auto* tela = new TCadFornosForm1(painel);
    CadFornosForm1 = tela;
    // Without a parent the menu is itself the panel, and the register is destroyed along with it.
    // The QPointer is then null and the lambda leaves the dying menu alone.
    QPointer<TMenuCtrlFornosForm1> menu(this);
    connect(tela, &QObject::destroyed, this, [menu] {
        if (!menu) return;
        menu->setEnabled(true);
        // Rights are asked again because they may have changed while the register was open.
        menu->AtualizarOpcoes();
    });
    telas::Embutir(tela, painel, height() + 25, 15);
}

// ---- Oven register ----------------------------------------------------------

TCadFornosForm1::TCadFornosForm1(QWidget* parent) : QWidget(parent)
{
    resize(760, 460);
    auto* faixa = faixaPreta(this, QStringLiteral("Cadastro de Fornos"), SpeedButton0);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    Edit4 = new QLineEdit(this);
    Edit1->setMaxLength(54);
    Edit2->setMaxLength(40);
    // At most nine digits: the largest value, 999999999, fits in the int that BitBtn1Click
    // converts to. The quantity has no validator and is checked when OK is pressed.
    Edit4->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), Edit4));
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4}) CaixaAlta(e);
    RadioButton1 = new QRadioButton(QStringLiteral("Novo"), this);
    RadioButton2 = new QRadioButton(QStringLiteral("Usado"), this);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    auto* entrada = new QGridLayout;
    const QString titulos[] = {"Descrição do Forno", "Marca", "Quantidade", "Voltagem"};
    QLineEdit* campos[] = {Edit1, Edit2, Edit3, Edit4};
    // Captions go in grid row 0 and their fields in row 1, columns 0 to 3; the radio buttons and
    // OK continue that row in columns 4 to 6.
    for (int i = 0; i < 4; ++i) {
        entrada->addWidget(new QLabel(titulos[i], this), 0, i);
        entrada->addWidget(campos[i], 1, i);
    }
    entrada->addWidget(RadioButton1, 1, 4);
    entrada->addWidget(RadioButton2, 1, 5);
    entrada->addWidget(BitBtn1, 1, 6);
    DBGrid1 = new QTableView(this);
    SpeedButton1 = new QPushButton(QStringLiteral("Excluir"), this);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(SpeedButton1);
    rodape->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(faixa);
    layout->addLayout(entrada);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(rodape);
    connect(SpeedButton0, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn1, &QPushButton::clicked, this, &TCadFornosForm1::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TCadFornosForm1::SpeedButton1Click);
    setAttribute(Qt::WA_DeleteOnClose);
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
}

// Covers a register destroyed without being closed, for instance together with its panel. After a
// normal close FormClose has already run and returns at once.
TCadFornosForm1::~TCadFornosForm1()
{
    FormClose();
}

void TCadFornosForm1::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A widget gets a show event each time it reappears; the flag keeps the datasets from being
    // reopened then.
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

// Query1 is shared, so its SQL is set anew on each call instead of trusting what it held. The grid
// is bound to the query object itself, so one configuration survives every reopening. ESTADO is
// stored as "N" or "U" and shown as "Novo" or "Usado".
void TCadFornosForm1::reabrirLista()
{
    db::Query& q = *MD->Query1;
    q.Close();
    q.SQL().Clear();
    q.SQL().Add("SELECT * FROM CadFornos order by ID");
    q.Open();
    if (!DBGrid1->model())
        ConfigurarGrade(DBGrid1, q,
                        {{"DESCRICAO", "Descrição", true},
                         {"MARCA", "Marca", false, {}, false, true},
                         {"QUANTIDADE", "Quantidade", true},
                         {"VOLTAGEM", "Voltagem"},
                         {"ESTADO", "Estado", false, {"N", "U"}, false, true, {"Novo", "Usado"}}},
                        true);
}

void TCadFornosForm1::FormShow()
{
    try {
        // The table is opened for inserting only; the grid reads from Query1.
        if (!MD->TbCadFornos->Active()) MD->TbCadFornos->Open();
        reabrirLista();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

// Also clears the Novo/Usado choice, so it has to be made again for each oven.
void TCadFornosForm1::limpar()
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
    desmarcar({RadioButton1, RadioButton2});
    Edit1->setFocus();
}

void TCadFornosForm1::BitBtn1Click()
{
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty() || Edit3->text().isEmpty() || Edit4->text().isEmpty()) {
        ShowMessage(QStringLiteral("É necessário preencher a descrição, marca, quantidade e voltagem!"));
        return;
    }
    if (!RadioButton1->isChecked() && !RadioButton2->isChecked()) {
        ShowMessage(QStringLiteral("É selecionar se é novo ou usado!"));
        return;
    }
    // A quantity that is not a number is refused instead of being stored as 0.
    const auto quantidade = regional::parseNumber(Edit3->text().trimmed());
    if (!quantidade) {
        ShowMessage(TextoQuantidadeInvalida);
        return;
    }
    bool ok = false;
    // "220" is stored as 220. Text that does not convert becomes 0 and the oven is still saved,
    // unlike a bad quantity, which is refused above.
    int voltagem = Edit4->text().trimmed().toInt(&ok);
    if (!ok) voltagem = 0;
    db::Table& t = *MD->TbCadFornos;
    try {
        if (!t.Active()) t.Open();
        // From here to Post the table is in insert state; an error in between must cancel the row,
        // or the table would stay in that state for the next attempt.
        t.Append();
        t.FieldByName("DESCRICAO").AsString(Edit1->text().toUpper());
        t.FieldByName("MARCA").AsString(Edit2->text().toUpper());
        t.FieldByName("QUANTIDADE").AsCurrency(*quantidade);
        t.FieldByName("VOLTAGEM").AsInteger(voltagem);
        t.FieldByName("ESTADO").AsString(RadioButton1->isChecked() ? "N" : "U");
        t.Post();
        // The row was written through the table, so the query behind the grid shows it only after
        // reopening. An error here comes after Post: the oven stays stored and the fields keep
        // their text.
        reabrirLista();
    } catch (const std::exception& e) {
        if (t.State() == db::DatasetState::Insert) t.Cancel();
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    limpar();
}

void TCadFornosForm1::SpeedButton1Click()
{
    db::Query& q = *MD->Query1;
    // Without a current row there is nothing to delete, so the question is not even asked.
    if (!q.Active() || q.IsEmpty()) return;
    if (!Confirmacao(QStringLiteral("Confirma a Exclusão do Registro?"))) return;
    try {
        // Deletes the query's current row, the same dataset the grid is bound to.
        q.Delete();
        reabrirLista();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

void TCadFornosForm1::closeEvent(QCloseEvent* e)
{
    FormClose();
    QWidget::closeEvent(e);
}

void TCadFornosForm1::FormClose()
{
    // Reached from both closeEvent and the destructor; the flag lets only the first call act.
    if (fechado_) return;
    fechado_ = true;
    // The destructor can run when the data module no longer exists, as the program shuts down.
    if (!MD) return;
    // Query1 is closed for its other users too, so they have to open it themselves.
    MD->TbCadFornos->Close();
    MD->Query1->Close();
}

} // namespace orlavo::shell
