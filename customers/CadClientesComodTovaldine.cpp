/*
 * Builds and runs the dialog for one customer's loaned goods: an entry row, a grid of the loans,
 * an observation panel and an editable contract text. The widgets hold only what is on screen;
 * reading, storing, printing and contract generation go through dados_, created for one customer
 * code and one connection. Showing the dialog runs FormShow, which opens the data and fills the
 * widgets, and closing or destroying it runs FormClose, which lets go of the grid and closes the
 * data. The click handlers share ocupada_ and return at once while it is set.
 */
#include "customers/CadClientesComodTovaldine.h"

#include "customers/CadProdComodTovaldine.h"
#include "customers/ComodatoCliente.h"
#include "customers/TelaOcupada.h"
#include "customers/TelasClientesTovaldine.h"
#include "customers/GravacaoUnidade.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "platform/Messages.h"
#include "platform/Platform.h"
#include "platform/ui/TextReport.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCheckBox>
#include <QComboBox>
#include <algorithm>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::clientes {

namespace {

// A list's closed box at least as wide as its longest entry: the layout
// keeps a combo at its first minimum, measured before the list was filled.
// At most `caracteres` wide, so the dialog still fits a small screen.
void larguraDasEntradas(QComboBox* c, int caracteres)
{
    // The hint measured on the entries now in the list (a combo keeps the one
    // it measured first, before the list was filled).
    const QComboBox::SizeAdjustPolicy antes = c->sizeAdjustPolicy();
    // The policy is changed only for the measurement and then put back, so the combo's later
    // behaviour stays as the caller set it.
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int largura = c->sizeHint().width();
    c->setSizeAdjustPolicy(antes);
    // The smaller of the two widths wins. With an average character of 7 pixels and a limit of 24,
    // the cap is 168: a list needing 300 gets 168, and one needing 120 keeps 120.
    c->setMinimumWidth(std::min(largura, c->fontMetrics().averageCharWidth() * caracteres));
}

// Here largura is the maximum number of characters the box accepts, not a width in pixels.
QLineEdit* caixa(int largura, bool alta, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setMaxLength(largura);
    if (alta) shell::CaixaAlta(e);
    return e;
}

QLineEdit* caixaData(QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    // In the mask a 9 demands a digit and a 0 merely permits one, so a two-digit year also counts
    // as acceptable input. Only digits are checked, not the calendar: 45/13/2024 fits the mask.
    e->setInputMask(QStringLiteral("99/99/0000"));
    return e;
}

// Pairs the code kept as item data with the name shown. No selection gives nullopt rather than a
// seller with code 0, which is what toInt would make of the missing data.
std::optional<VendedorComodato> vendedorDe(const QComboBox* c)
{
    if (c->currentIndex() < 0) return std::nullopt;
    return VendedorComodato{c->currentData().toInt(), c->currentText()};
}

} // namespace

// Without a connection in principal the shell's main one is used, so shell::MD must already exist
// in that case. AbrirArquivoAssociado is a replaceable member: VisualizarNF is handed whatever
// function it holds at the time of the click.
TCadClientesComodTovaldineForm1::TCadClientesComodTovaldineForm1(int codCliente, QWidget* parent,
                                                                 db::Connection* principal)
    : QDialog(parent),
      AbrirArquivoAssociado([](const QString& arquivo) { return platform::openWithAssociatedProgram(arquivo); }),
      dados_(std::make_unique<ComodatoCliente>(principal ? *principal : *shell::MD->ZConnection1, codCliente))
{
    setWindowTitle(QStringLiteral("Comodato"));
    resize(1100, 760);
    Edit1 = caixa(12, true, this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    // The inner line edit exists only once the combo is editable, so setEditable has to come
    // first; before it lineEdit() returns null.
    ComboBox1->lineEdit()->setMaxLength(54);
    Edit2 = caixa(24, true, this);
    Edit3 = caixa(8, true, this);
    Edit5 = caixa(18, true, this);
    // Routes the key presses of the value box through eventFilter, which turns a typed point into
    // a comma.
    Edit5->installEventFilter(this);
    MaskEdit1 = caixaData(this);
    MaskEdit2 = caixaData(this);
    MaskEdit3 = caixaData(this);
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox2 = new QComboBox(this);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setEditable(true);
    ComboBox2->lineEdit()->setMaxLength(32);
    ComboBox2->addItems(SolicitacoesComodato);
    CheckBox1 = new QCheckBox(QStringLiteral("Emitir NFe"), this);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);

    auto* entrada = new QGridLayout;
    int coluna = 0;
    // Puts a title at row linha and its box one row below, then moves to the next column. The
    // column counter is captured by reference, so the calls fill a row from left to right and it
    // must be set back to 0 before the second row.
    auto campo = [&](const QString& titulo, QWidget* w, int linha) {
        entrada->addWidget(new QLabel(titulo, this), linha, coluna);
        entrada->addWidget(w, linha + 1, coluna);
        ++coluna;
    };
    campo(QStringLiteral("Quantidade"), Edit1, 0);
    campo(QStringLiteral("Produto"), ComboBox1, 0);
    campo(QStringLiteral("Marca"), Edit2, 0);
    campo(QStringLiteral("Voltagem"), Edit3, 0);
    campo(QStringLiteral("Valor"), Edit5, 0);
    coluna = 0;
    campo(QStringLiteral("Dt Entrega Consig."), MaskEdit1, 2);
    campo(QStringLiteral("Dt Dev. Consig."), MaskEdit2, 2);
    campo(QStringLiteral("Dt Retorno Comod."), MaskEdit3, 2);
    campo(QStringLiteral("Vend. vai Levar o Consig."), DBLookupComboBox1, 2);
    campo(QStringLiteral("Vendedor que Devolveu"), DBLookupComboBox2, 2);
    campo(QStringLiteral("Solicitação"), ComboBox2, 2);
    // The six fields above leave coluna at 6, so the check box lands in column 6 and the button in
    // column 7, both on row 3 level with the boxes.
    entrada->addWidget(CheckBox1, 3, coluna);
    entrada->addWidget(BitBtn1, 3, coluna + 1);

    DBGrid1 = new QTableView(this);

    // A ruler of 8 times 10 characters plus 4, so 84 columns, for judging line lengths in the
    // contract text. It works only while ruler and memo share the fixed-width font and the memo
    // does not wrap.
    Label20 = new QLabel(QStringLiteral("123456789.").repeated(8) + QStringLiteral("1234"), this);
    Memo1 = new QPlainTextEdit(this);
    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    Label20->setFont(fixa);
    Memo1->setFont(fixa);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* painelObs = new QGroupBox(this);
    Edit6 = caixa(120, true, painelObs);
    Edit7 = caixa(8, true, painelObs);
    CheckBox2 = new QCheckBox(QStringLiteral("Assinado"), painelObs);
    SpeedButton1 = new QPushButton(painelObs);
    SpeedButton1->setToolTip(QStringLiteral("Gravar"));
    auto* lo = new QGridLayout(painelObs);
    lo->addWidget(new QLabel(QStringLiteral("Observações"), painelObs), 0, 0);
    lo->addWidget(new QLabel(QStringLiteral("Qtde Pcts"), painelObs), 0, 1);
    lo->addWidget(Edit6, 1, 0);
    lo->addWidget(Edit7, 1, 1);
    lo->addWidget(CheckBox2, 1, 2);
    lo->addWidget(SpeedButton1, 1, 3);

    SpeedButton2 = new QPushButton(QStringLiteral("Excluir"), this);
    SpeedButton3 = new QPushButton(QStringLiteral("Imprimir"), this);
    SpeedButton4 = new QPushButton(QStringLiteral("Cad. Prod. Comodato"), this);
    SpeedButton5 = new QPushButton(QStringLiteral("Gravar TXT"), this);
    SpeedButton6 = new QPushButton(QStringLiteral("Visualizar NF"), this);
    SpeedButton7 = new QPushButton(QStringLiteral("Gerar Comodato"), this);
    auto* rodape = new QHBoxLayout;
    for (QPushButton* b : {SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7})
        rodape->addWidget(b);
    rodape->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entrada);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(painelObs);
    layout->addWidget(Label20);
    layout->addWidget(Memo1, 1);
    layout->addLayout(rodape);

    connect(BitBtn1, &QPushButton::clicked, this, &TCadClientesComodTovaldineForm1::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TCadClientesComodTovaldineForm1::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TCadClientesComodTovaldineForm1::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TCadClientesComodTovaldineForm1::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TCadClientesComodTovaldineForm1::SpeedButton4Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &TCadClientesComodTovaldineForm1::SpeedButton5Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TCadClientesComodTovaldineForm1::SpeedButton6Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &TCadClientesComodTovaldineForm1::SpeedButton7Click);
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
}

// Covers a form destroyed without passing through done. The child widgets and dados_ still exist
// at this point, and after an earlier close the call does nothing.
TCadClientesComodTovaldineForm1::~TCadClientesComodTovaldineForm1()
{
    FormClose();
}

// Every show event reloads the screen, so an instance shown again after closing gets its data
// opened anew.
void TCadClientesComodTovaldineForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

bool TCadClientesComodTovaldineForm1::eventFilter(QObject* o, QEvent* e)
{
    if (o == Edit5 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Only single printable characters are taken over. Backspace, arrows, Tab and control
        // shortcuts carry no printable text and keep the box's normal handling.
        if (k->text().size() == 1 && k->text().at(0).isPrint()) {
            // insert replaces any selected text and respects the box's maximum length, as ordinary
            // typing would. Returning true afterwards keeps the original key from being entered a
            // second time.
            Edit5->insert(Edit5KeyPress(k->text().at(0)));
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

QChar TCadClientesComodTovaldineForm1::Edit5KeyPress(QChar tecla)
{
    // Both separators become the decimal comma, so typing 12.5 enters 12,5.
    if (tecla == u',' || tecla == u'.') return u',';
    if (!tecla.isDigit() && tecla != u'\b')
        ShowMessage(QStringLiteral("Não digite LETRAS e/ou ESPAÇOS nesse campo!"));
    return tecla.toUpper();
}

// Leaves CheckBox1 alone on purpose of order: BitBtn1Click still reads it after calling this.
void TCadClientesComodTovaldineForm1::limparEntrada()
{
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit5, MaskEdit1, MaskEdit2, MaskEdit3}) e->clear();
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->setEditText(QString());
    DBLookupComboBox1->setCurrentIndex(-1);
    DBLookupComboBox2->setCurrentIndex(-1);
}

void TCadClientesComodTovaldineForm1::preencherProdutos()
{
    // Clearing an editable combo also wipes its text, so what was typed is saved first and put
    // back last. The index goes to -1 in between because adding entries to an empty combo selects
    // the first one.
    const QString digitado = ComboBox1->currentText();
    ComboBox1->clear();
    ComboBox1->addItems(dados_->Produtos());
    larguraDasEntradas(ComboBox1, 24);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(digitado);
}

// Also serves as the reload after a deletion, so it first empties every box and then fills them
// from the data. Text in the entry row, the observation panel or the contract that was not stored
// is replaced.
void TCadClientesComodTovaldineForm1::FormShow()
{
    // Re-arms FormClose, which otherwise would skip closing the data opened below.
    fechado_ = false;
    TelaOcupada ocupada(this, ocupada_);
    limparEntrada();
    Edit6->clear();
    Edit7->clear();
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    ComboBox1->clear();
    Edit1->setFocus();
    try {
        dados_->Abrir();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        // After a failed opening the boxes stay empty and nothing more is read from dados_.
        return;
    }
    Memo1->setPlainText(dados_->TextoContrato());
    preencherProdutos();
    ComboBox1->setEditText(QString());
    // A customer without an observation keeps the blank boxes and the unchecked box set above.
    if (const auto& o = dados_->Observacao()) {
        Edit6->setText(o->observacao);
        Edit7->setText(o->qtdePcts);
        CheckBox2->setChecked(o->assinado);
    }
    // Collected while the combos are filled, because the grid's two seller columns further down
    // take the same names as their choices.
    QStringList nomesVendedores;
    for (QComboBox* c : {DBLookupComboBox1, DBLookupComboBox2}) c->clear();
    for (const auto& v : dados_->Vendedores()) {
        DBLookupComboBox1->addItem(v.nome, v.codigo);
        DBLookupComboBox2->addItem(v.nome, v.codigo);
        nomesVendedores << v.nome;
    }
    // The sellers' names: a name longer than its box shows whole in its tooltip.
    for (QComboBox* c : {DBLookupComboBox1, DBLookupComboBox2}) {
        larguraDasEntradas(c, 24);
        for (int i = 0; i < c->count(); ++i) c->setItemData(i, c->itemText(i), Qt::ToolTipRole);
    }
    // Filling the combos selected their first seller; without this reset vendedorDe would report a
    // seller nobody chose.
    DBLookupComboBox1->setCurrentIndex(-1);
    DBLookupComboBox2->setCurrentIndex(-1);
    // The columns are set up only while there is no model, so a reload with the grid still in
    // place skips this, and the display format is given before the grid is configured.
    if (!modelo_) {
        db::Query& q = dados_->Comodatos();
        q.FieldSetup(QStringLiteral("VALOR")).DisplayFormat = QStringLiteral("#,##0.00");
        modelo_ = shell::ConfigurarGrade(DBGrid1, q,
                                         {{"QUANTIDADE", QStringLiteral(" Quantidade "), true},
                                          {"PRODUTO", QStringLiteral(" Produto "), true},
                                          {"MARCA", QStringLiteral(" Marca "), true},
                                          {"VOLTAGEM", QStringLiteral(" Voltagem "), true},
                                          {"VALOR", QStringLiteral(" Valor "), true},
                                          {"DTCRIACAO", QStringLiteral("Dt Criação"), true},
                                          {"NUMERONFE", QStringLiteral("Número NFe"), true},
                                          {"DTENTREGACONSIG", QStringLiteral("DT Entrega Consig.")},
                                          {"DTDEVOLUCAOCONSIG", QStringLiteral("DT Devolução Consig.")},
                                          {"VENDEDORLEVACONSIG", QStringLiteral("Vendedor que Levou Consig."), false,
                                           nomesVendedores},
                                          {"DTRETORNOCOMODATO", QStringLiteral("DT Ret. Comodato")},
                                          {"VENDEDORDEVOLVE", QStringLiteral("Vendedor que Devolveu"), false,
                                           nomesVendedores},
                                          {"SOLICITACAO", QStringLiteral("Solicitação"), false, SolicitacoesComodato}},
                                         true);
    }
}

void TCadClientesComodTovaldineForm1::BitBtn1Click()
{
    if (ocupada_) return;
    EntradaComodato e;
    e.quantidade = Edit1->text();
    e.produto = ComboBox1->currentText();
    e.marca = Edit2->text();
    e.voltagem = Edit3->text();
    e.valor = Edit5->text();
    // An untouched masked box returns its separators, so a blank date arrives in the entry as "//"
    // and not as an empty string.
    e.dtEntregaConsig = MaskEdit1->text();
    e.dtDevolucaoConsig = MaskEdit2->text();
    e.dtRetornoComodato = MaskEdit3->text();
    e.vendedorLeva = vendedorDe(DBLookupComboBox1);
    e.vendedorDevolve = vendedorDe(DBLookupComboBox2);
    e.solicitacao = ComboBox2->currentText();
    const auto numero = dados_->Registrar(e);
    // With no number returned the typed values stay in the boxes, and no invoice screen opens.
    if (!numero) return;
    limparEntrada();
    Edit1->setFocus();
    if (CheckBox1->isChecked()) {
        // The invoice screen gets the entry's number through this global, so it must be set before
        // the screen opens; it goes back to 0 once the modal call returns.
        NumLancamentoComodatoNFe = *numero;
        AbrirTelaModal(telas::kTCadClientesComodNFeForm1, this);
        NumLancamentoComodatoNFe = 0;
    }
    CheckBox1->setChecked(false);
}

void TCadClientesComodTovaldineForm1::SpeedButton1Click()
{
    if (ocupada_) return;
    dados_->GravarObservacao({Edit6->text(), Edit7->text(), CheckBox2->isChecked()});
}

void TCadClientesComodTovaldineForm1::SpeedButton2Click()
{
    if (ocupada_) return;
    if (dados_->ExcluirSelecionado()) FormShow();
}

void TCadClientesComodTovaldineForm1::SpeedButton3Click()
{
    if (ocupada_) return;
    // Prints the text as it stands in the memo, including edits not yet stored, one list element
    // per line.
    dados_->Imprimir(ui::RDprint1(), Memo1->toPlainText().split(u'\n'), LerDadosFirmaContrato());
}

void TCadClientesComodTovaldineForm1::SpeedButton4Click()
{
    if (ocupada_) return;
    auto* tela = new TCadProdComodTovaldineForm1(this, &dados_->Conexao());
    // Lets the product screen refresh this form's loans while it is still open. The callback uses
    // dados_, so that screen must not outlive this form.
    tela->Dados().AoAlterarComodatos = [this] { dados_->ReabrirComodatos(); };
    CadProdComodTovaldineForm1 = tela;
    shell::Executar(*tela);
    tela->FormClose();
    // The list is copied after FormClose and before the delete, since it belongs to the screen
    // being destroyed.
    const QStringList produtos = tela->ProdutosAoFechar;
    CadProdComodTovaldineForm1 = nullptr;
    delete tela;
    TelaOcupada ocupada(this, ocupada_);
    try {
        dados_->RecarregarProdutos();
        dados_->ReabrirComodatos();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    // Unlike preencherProdutos, this drops the product text typed so far and leaves no product
    // selected.
    ComboBox1->clear();
    ComboBox1->addItems(produtos);
    larguraDasEntradas(ComboBox1, 24);
    ComboBox1->setCurrentIndex(-1);
}

void TCadClientesComodTovaldineForm1::SpeedButton5Click()
{
    if (ocupada_) return;
    dados_->GravarTexto(Memo1->toPlainText());
}

void TCadClientesComodTovaldineForm1::SpeedButton6Click()
{
    if (ocupada_) return;
    dados_->VisualizarNF(PastaDadosVesk(shell::HostNameBanco), AbrirArquivoAssociado);
}

void TCadClientesComodTovaldineForm1::SpeedButton7Click()
{
    if (ocupada_) return;
    try {
        // The memo is replaced only after generation succeeds; if it throws, the previous text
        // stays. Joining with line breaks mirrors the split done for printing.
        Memo1->setPlainText(dados_->GerarContrato(LerDadosFirmaContrato()).join(u'\n'));
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

// Accepting, rejecting and closing a visible dialog all pass through here, so the data is closed
// before a modal call returns to its caller.
void TCadClientesComodTovaldineForm1::done(int r)
{
    FormClose();
    QDialog::done(r);
}

void TCadClientesComodTovaldineForm1::FormClose()
{
    if (fechado_) return;
    // Set before the work, so done followed by the destructor closes just once. The grid is
    // released before the datasets it displays are closed.
    fechado_ = true;
    // Grid edits are posted as they are made; the datasets close here.
    LiberarGrade(DBGrid1, modelo_);
    dados_->Fechar();
}

} // namespace orlavo::clientes
