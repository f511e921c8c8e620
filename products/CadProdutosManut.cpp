/*
 * Builds the product maintenance dialog and carries one product between the database and its
 * boxes. In correction mode the cursor of the shared product list picks the product: navegar loads
 * it and mostrar fills the boxes; in new-product mode the boxes start cleared. Leaving certain
 * boxes runs a check or a price formula, and the side grids (items, write-offs, companies, bonus)
 * write through manut_ at once, without waiting for the main save. GravarClick takes a snapshot of
 * the screen with LerTela, hands it to GravacaoProduto, then reopens the list on the saved code.
 * The queries must exist before the widgets are built, and the combos must be filled before a
 * product is shown, because mostrar selects entries by searching them.
 */
#include "products/CadProdutosManut.h"

#include "db/DatasetModel.h"
#include "shell/GradeDados.h"
#include "db/Query.h"
#include "platform/Messages.h"
#include "products/CadGrupos.h"
#include "products/PrecosProduto.h"
#include "shell/AcomodarTela.h"
#include "shell/CaixasTexto.h"
#include "shell/Comum.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <stdexcept>

namespace orlavo::produtos {

namespace {

// Gives an empty text when nothing is selected, so a combo left at index -1 is read as "no choice"
// by the handlers and by LerTela.
QString caixa(const QComboBox* c) { return c->currentIndex() < 0 ? QString() : c->currentText(); }

// The boxes of the form: a number (a decimal one takes the comma as it is
// typed), an upper-case text of at most `maximo` characters, digits only.
QLineEdit* numero(QWidget* dono, bool decimal = true)
{
    auto* e = new QLineEdit(dono);
    if (decimal) shell::VirgulaDecimalAoDigitar(e);
    return e;
}

QLineEdit* texto(QWidget* dono, int maximo = 0)
{
    auto* e = new QLineEdit(dono);
    // Zero leaves the box at Qt's own default length; limitarCaixas later sets the length from the
    // table column for the boxes it lists.
    if (maximo > 0) e->setMaxLength(maximo);
    shell::MaiusculasAoDigitar(e);
    return e;
}

QLineEdit* digitos(QWidget* dono)
{
    auto* e = new QLineEdit(dono);
    shell::SomenteDigitosAoDigitar(e);
    return e;
}

// Labelled boxes of a page, four to a row, each label above its box.
class Campos {
public:
    // The owner is only the first parent of the labels made here: adding a widget to a layout that
    // is already installed moves it to that layout's widget.
    explicit Campos(QWidget* dono) : dono_(dono) {}
    // When a ready label is passed, rotulo is ignored. That serves a caller that must keep the
    // label to change it later, as montarDados does with LabelQtdeAtual.
    void operator()(QGridLayout* l, const QString& rotulo, QWidget* w, QLabel* label = nullptr)
    {
        // Each group of four fields takes two grid rows, labels above and boxes below. The sixth
        // field has col_ 5, so its label goes to row 2, column 1 and its box to row 3, column 1.
        l->addWidget(label ? label : new QLabel(rotulo, dono_), (col_ / 4) * 2, col_ % 4);
        l->addWidget(w, (col_ / 4) * 2 + 1, col_ % 4);
        ++col_;
    }

private:
    QWidget* dono_;
    // Counts the fields placed so far, so one Campos object serves one grid; a second grid needs a
    // new object to start again at row 0.
    int col_ = 0;
};

// The row chosen in a side grid: the binding keeps the list's cursor on it.
int idDaLinha(db::Query& q)
{
    // Zero stands for "no row". The delete and confirm handlers test for an id above zero before
    // they touch the database, so a closed or empty grid makes them do nothing.
    if (!q.Active() || q.IsEmpty())
        return 0;
    return q.FieldByName("IDPK").AsInteger();
}

} // namespace

// Needs shell::MD with its connection and its product and group queries already in place. Lista
// and Grupos are borrowed from there through get(), not owned, so moving the cursor of Lista here
// moves it for other users of that query too.
TCadProdutosManutForm1::TCadProdutosManutForm1(QWidget* parent)
    : QDialog(parent), conn_(*shell::MD->ZConnection1), manut_(conn_)
{
    setObjectName(telas::kCadProdutosManutForm1);
    setWindowTitle(QStringLiteral("Manutenção de Produtos"));
    Lista = shell::MD->QyCadProdutos.get();
    Grupos = shell::MD->QyCadGrupos.get();
    // Created before montar because the handlers connected there use these queries without testing
    // for null. They stay closed until a method gives them their SQL.
    for (auto* q : {&itens_, &baixas_, &fat_, &bonus_, &unidades_, &gruposExtra_, &produtosExtra_, &perda_,
                    &empresasLista_, &produtosBonus_, &classificacoes_})
        *q = std::make_unique<db::Query>(&conn_);
    montar();
    // Has to follow montar: the table inside reads the box pointers and asks ComboUnidade for its
    // line edit.
    limitarCaixas();
    // The bonus page is set invisible at creation.
    Paginas->setTabVisible(PgBonificacao, false);
    visual::AplicarVisualCRM(this);
    telas::FecharComEsc(this);
    // Publishes this instance in the global pointer; a later instance replaces it.
    CadProdutosManutForm1 = this;
}

TCadProdutosManutForm1::~TCadProdutosManutForm1()
{
    // The models point at queries owned by this object, so they are detached before the members
    // are destroyed and none is left on a deleted query. A model is null until its grid has been
    // opened once, hence the test.
    for (auto* m : {mItens_.get(), mBaixas_.get(), mFat_.get(), mBonus_.get()})
        if (m) m->setDataset(nullptr);
    // Cleared only if it still points here; if a newer instance has taken the pointer over, its
    // value must survive.
    if (CadProdutosManutForm1 == this)
        CadProdutosManutForm1 = nullptr;
}

void TCadProdutosManutForm1::limitarCaixas()
{
    // Every text box takes at most what its column holds.
    const std::tuple<QLineEdit*, const char*, const char*> caixas[] = {
        {EditCodigo, "CadProdutos", "CODPRODUTO"}, {EditCodBarras, "CadProdutos", "CODBARRAS"},
        {EditDescricao, "CadProdutos", "DESCRICAO"}, {ComboUnidade->lineEdit(), "CadProdutos", "UNIDADE"},
        {EditLocalizacao, "CadProdutosComp", "LOCALIZACAO"}, {EditLembrete, "CadProdutosComp", "LEMBRETEVENDAS"},
        {EditModBC, "CadProdutosFiscal", "MODBC_NFE"}, {EditModBCST, "CadProdutosFiscal", "MODBCST_NFE"},
        {EditNCM, "CadProdutosFiscal", "NCM"}, {EditCST, "CadProdutosFiscal", "CODSITTRIB"},
        {EditCEST, "CadProdutosFiscal", "CEST"}, {EditCSTIPI, "CadProdutosFiscal", "CSTIPI"},
        {EditCSTPIS, "CadProdutosFiscal", "CSTPIS"}, {EditCSTCOFINS, "CadProdutosFiscal", "CSTCOFINS"},
        {EditCSTIBSCBS, "CadProdutosFiscal", "CSTIBSCBS"}, {EditCClassTrib, "CadProdutosFiscal", "CCLASSTRIB"},
        {EditItemDescricao, "CadProdutosItens", "DESCRICAO"}};
    // The table and column names must match the database, as the limit is looked up by them. A box
    // added to the form needs its own entry here to get a limit.
    for (const auto& [caixa, tabela, coluna] : caixas)
        if (caixa) shell::LimitarPelaColuna(caixa, conn_, QLatin1String(tabela), QLatin1String(coluna));
}

// The group is asked of the callback on every call and not stored, so a query run here uses the
// group active at that moment. Without a callback the group is an empty text.
QString TCadProdutosManutForm1::grupo() const { return GrupoAtivo ? GrupoAtivo().trimmed() : QString(); }
// Used when GravarClick reopens the list, so the reopened list keeps the order in force; empty
// without a callback.
QString TCadProdutosManutForm1::ordem() const { return OrdemRegistro ? OrdemRegistro() : QString(); }
// Treats a missing, a closed and an empty list alike. It is called before fields of Lista are
// read, since there is no current row in those cases.
bool TCadProdutosManutForm1::listaVazia() const { return !Lista || !Lista->Active() || Lista->IsEmpty(); }

// The order of the page calls gives each tab its index, and the rest of the form reaches tabs
// through the Pg constants. Moving, adding or removing a page here means changing those constants
// too.
void TCadProdutosManutForm1::montar()
{
    auto* raiz = new QVBoxLayout(this);
    montarModo(raiz);
    montarDados(raiz);
    // Each page scrolls inside the tabs when the window is too low for it,
    // so the window fits a small screen.
    Paginas = new QTabWidget(this);
    raiz->addWidget(Paginas);
    montarPaginaFiscal();
    montarPaginaReajuste();
    montarPaginaVenda();
    montarPaginaST();
    montarPaginaBaixaExtra();
    montarPaginaFaturarPor();
    montarPaginaBonificacao();
    // Connected after the pages are added, because inserting the first tab into a QTabWidget emits
    // currentChanged and would run PaginaChange during construction.
    connect(Paginas, &QTabWidget::currentChanged, this, [this](int i) { PaginaChange(i); });
    montarRodape(raiz);
    // Comes last because it installs the filter on boxes from the data area and from several
    // pages, and these must exist by then.
    ligarSaidas();
}

// The kind of maintenance: correcting the selected product or a new one.
void TCadProdutosManutForm1::montarModo(QVBoxLayout* raiz)
{
    auto* modo = new QGroupBox(QStringLiteral("TIPO DE MANUTENÇÃO"), this);
    auto* lm = new QVBoxLayout(modo);
    RadioEdicao = new QRadioButton(QStringLiteral("Corrigir um produto selecionado na grade de produtos"), modo);
    RadioNovo = new QRadioButton(QStringLiteral("Lançar um novo produto para o grupo ativo"), modo);
    lm->addWidget(RadioEdicao);
    lm->addWidget(RadioNovo);
    raiz->addWidget(modo);
    // Uses toggled and not clicked, so a change made by code starts the mode as well: FormShow
    // relies on this for the new-product mode and blocks it for the correction mode. The test of
    // `on` skips the signal sent by the button being switched off.
    connect(RadioEdicao, &QRadioButton::toggled, this, [this](bool on) { if (on) ModoEdicaoClick(); });
    connect(RadioNovo, &QRadioButton::toggled, this, [this](bool on) { if (on) ModoNovoClick(); });
}

// The product's own data, above the pages.
void TCadProdutosManutForm1::montarDados(QVBoxLayout* raiz)
{
    auto* dados = new QGroupBox(QStringLiteral("DADOS DO PRODUTOS"), this);
    auto* ld = new QGridLayout(dados);
    EditCodigo = texto(this);
    EditCodBarras = texto(this);
    EditDescricao = texto(this);
    ComboUnidade = new QComboBox(this);
    // Editable so that a unit missing from the list can be typed; UnidadeExit then offers to
    // register it.
    ComboUnidade->setEditable(true);
    EditQtdeMinima = numero(this);
    EditQtdeAtual = numero(this);
    // Kept in a member because mostrar disables the label together with its box when the stock is
    // locked.
    LabelQtdeAtual = new QLabel(QStringLiteral("Qtde. Ent."), this);
    ComboIndProp = new QComboBox(this);
    // The position in this list is what is loaded and saved as IndProp, so reordering the items
    // changes the meaning of stored values.
    ComboIndProp->addItems(ItensIndProp());
    EditPesoKg = numero(this);
    EditComisAtend = numero(this);
    EditComisVend = numero(this);
    CheckBonificacaoAtiva = new QCheckBox(QStringLiteral("Bonificação Ativa"), this);
    Campos campo(this);
    campo(ld, QStringLiteral("Código do Produto"), EditCodigo);
    campo(ld, QStringLiteral("Cód Barras EAN"), EditCodBarras);
    campo(ld, QStringLiteral("Descrição do Produto"), EditDescricao);
    campo(ld, QStringLiteral("UN"), ComboUnidade);
    campo(ld, QStringLiteral("Qtde. Mín."), EditQtdeMinima);
    campo(ld, QString(), EditQtdeAtual, LabelQtdeAtual);
    campo(ld, QStringLiteral("Indicador de propriedade/posse do item - EFD Bloco H"), ComboIndProp);
    campo(ld, QStringLiteral("Peso KG"), EditPesoKg);
    campo(ld, QStringLiteral("Comis. Atend. (R$)"), EditComisAtend);
    campo(ld, QStringLiteral("Comis. Vend. (R$)"), EditComisVend);
    // The ten fields above fill three groups of four, that is rows 0 to 5, which makes row 6 the
    // first free one. Adding more than two fields would need this number raised.
    ld->addWidget(CheckBonificacaoAtiva, 6, 0);
    raiz->addWidget(dados);
}

// Fiscal page.
void TCadProdutosManutForm1::montarPaginaFiscal()
{
    // A new fiscal field needs four places kept in step: its box here, its label in the table
    // below, its pair in mostrar and its assignment in LerTela.
    auto* p = new QWidget(Paginas);
    auto* l = new QGridLayout(p);
    Campos campo(this);
    EditAliqIPI = numero(this); EditAliqICMS = numero(this); EditIVA = numero(this); EditRedICMS = numero(this);
    EditModBC = digitos(this); EditModBCST = digitos(this); EditNCM = digitos(this); EditCST = digitos(this);
    EditCEST = texto(this); EditCSTIPI = digitos(this); EditCSTPIS = digitos(this); EditCSTCOFINS = digitos(this);
    EditCSTIBSCBS = digitos(this); EditAliqPIS = numero(this); EditAliqCOFINS = numero(this);
    EditCClassTrib = numero(this);
    EditIBSUF = numero(this); EditIBSMun = numero(this); EditCBS = numero(this);
    ComboOrigem = new QComboBox(this);
    ComboOrigem->addItems(ItensOrigem());
    ComboPreparo = new QComboBox(this);
    ComboPreparo->addItems(ItensPreparo());
    // Left empty here; FormShow fills it with the description as text and the code as item data.
    ComboClassificacao = new QComboBox(this);
    ComboClassificacao->setSizeAdjustPolicy(QComboBox::AdjustToContents);   // its descriptions whole
    const std::pair<const char*, QWidget*> campos[] = {
        {"% Alíquota IPI", EditAliqIPI}, {"% Alíquota ICMS", EditAliqICMS}, {"% Valor Adic. (IVA)", EditIVA},
        {"% Redução de ICMS", EditRedICMS}, {"Mod. BC ICMS", EditModBC}, {"Mod. BC ICMS ST", EditModBCST},
        {"NCM/SH", EditNCM}, {"CST/CSOSN ICMS", EditCST}, {"CEST", EditCEST}, {"CST IPI", EditCSTIPI},
        {"CST PIS", EditCSTPIS}, {"CST COFINS", EditCSTCOFINS}, {"CST IBS/CBS", EditCSTIBSCBS},
        {"% Alíquota PIS", EditAliqPIS}, {"% Alíquota COFINS", EditAliqCOFINS}, {"cClassTrib", EditCClassTrib},
        {"% Alíquota IBS UF", EditIBSUF}, {"% Alíquota IBS Mun", EditIBSMun}, {"% Alíquota CBS", EditCBS},
        {"Origem da Operação", ComboOrigem}, {"Tipo Preparo", ComboPreparo},
        {"Classificação ST", ComboClassificacao}};
    // The labels are plain char strings with accents, so they must be read as UTF-8 to show
    // correctly.
    for (const auto& [rotulo, w] : campos)
        campo(l, QString::fromUtf8(rotulo), w);
    auto* st = new QGroupBox(QStringLiteral("Produto Sujeito a Classificação para ST?"), p);
    auto* ls = new QHBoxLayout(st);
    RadioClassSim = new QRadioButton(QStringLiteral("Sim"), st);
    RadioClassNao = new QRadioButton(QStringLiteral("Não"), st);
    ls->addWidget(RadioClassSim);
    ls->addWidget(RadioClassNao);
    // Twenty-two fields end in the sixth group of four, rows 10 and 11, so the box starts at row
    // 12.
    l->addWidget(st, 12, 0, 1, 2);
    // Connected to clicked, which code does not emit when it calls setChecked. mostrar therefore
    // sets the combo itself after choosing one of these buttons.
    connect(RadioClassSim, &QRadioButton::clicked, this, [this] { ClassificacaoClick(); });
    connect(RadioClassNao, &QRadioButton::clicked, this, [this] { ClassificacaoClick(); });
    Paginas->addTab(telas::EmRolagem(p, Paginas), QStringLiteral("FISCAL TRIBUTÁRIO"));
}

// Readjustment values and the composition items.
void TCadProdutosManutForm1::montarPaginaReajuste()
{
    // The five price boxes on this page are the input that percentuais gathers for the purchase
    // price, and the item grid below feeds the gross price.
    auto* p = new QWidget(Paginas);
    auto* l = new QGridLayout(p);
    Campos campo(this);
    EditBruto = numero(this); EditDesconto = numero(this); EditIPIReaj = numero(this); EditOutros = numero(this);
    EditCompra = numero(this);
    campo(l, QStringLiteral("R$ Bruto Unit."), EditBruto);
    campo(l, QStringLiteral("Descontos %"), EditDesconto);
    campo(l, QStringLiteral("IPI %"), EditIPIReaj);
    campo(l, QStringLiteral("Outros Acrésc. %"), EditOutros);
    campo(l, QStringLiteral("Preço de Compra"), EditCompra);
    auto* box = new QGroupBox(QStringLiteral("ITENS QUE COMPÕE O PREÇO BRUTO UNITÁRIO"), p);
    auto* lb = new QGridLayout(box);
    EditItemDescricao = texto(this);
    EditItemValor = numero(this);
    auto* ok = new QPushButton(QStringLiteral("OK"), box);
    auto* excluir = new QPushButton(QStringLiteral("Excluir"), box);
    GradeItens = new QTableView(box);
    lb->addWidget(new QLabel(QStringLiteral("Descrição"), box), 0, 0);
    lb->addWidget(EditItemDescricao, 1, 0);
    lb->addWidget(new QLabel(QStringLiteral("Valor"), box), 0, 1);
    lb->addWidget(EditItemValor, 1, 1);
    lb->addWidget(ok, 1, 2);
    lb->addWidget(excluir, 1, 3);
    lb->addWidget(GradeItens, 2, 0, 1, 4);
    // Five fields take rows 0 to 3, so the item box starts at row 4 and spans the four columns.
    l->addWidget(box, 4, 0, 1, 4);
    // The two buttons act on the database as soon as they are clicked, without waiting for Gravar.
    connect(ok, &QPushButton::clicked, this, [this] { ItemOkClick(); });
    connect(excluir, &QPushButton::clicked, this, [this] { ItemExcluirClick(); });
    Paginas->addTab(telas::EmRolagem(p, Paginas), QStringLiteral("VALORES P/ REAJUSTE"));
}

// Sale values.
void TCadProdutosManutForm1::montarPaginaVenda()
{
    // Price and markup sit side by side because each can produce the other: leaving a price box
    // computes its markup, and leaving a markup box computes its price.
    auto* p = new QWidget(Paginas);
    auto* l = new QGridLayout(p);
    Campos campo(this);
    EditAtacado = numero(this); EditVarejo = numero(this);
    EditMarkupAtacado = numero(this); EditMarkupVarejo = numero(this);
    EditLocalizacao = texto(this); EditLembrete = texto(this); EditLimiteDesc = numero(this);
    campo(l, QStringLiteral("Preço Atacado"), EditAtacado);
    campo(l, QStringLiteral("Markup Atacado %"), EditMarkupAtacado);
    campo(l, QStringLiteral("Preço Varejo"), EditVarejo);
    campo(l, QStringLiteral("Markup Varejo %"), EditMarkupVarejo);
    campo(l, QStringLiteral("Localização"), EditLocalizacao);
    campo(l, QStringLiteral("Lembrete para Vendas"), EditLembrete);
    auto* box = new QGroupBox(QStringLiteral("LIMITE DE DESCONTO"), p);
    auto* lb = new QHBoxLayout(box);
    // Both buttons share the same parent box, which makes them exclusive of each other and
    // independent of the radio buttons on other pages.
    RadioDescReais = new QRadioButton(QStringLiteral("Permitir apenas desconto em Reais"), box);
    RadioDescPorc = new QRadioButton(QStringLiteral("Permitir apenas desconto em Porcentagem"), box);
    auto* limpar = new QPushButton(QStringLiteral("Limpar"), box);
    lb->addWidget(EditLimiteDesc);
    lb->addWidget(RadioDescReais);
    lb->addWidget(RadioDescPorc);
    lb->addWidget(limpar);
    l->addWidget(box, 4, 0, 1, 4);
    // A selected radio button cannot be cleared by clicking it again, so this button is the way
    // back to no limit.
    connect(limpar, &QPushButton::clicked, this, [this] { LimparLimiteClick(); });
    connect(RadioDescReais, &QRadioButton::clicked, this, [this] { CalcularST(); });
    connect(RadioDescPorc, &QRadioButton::clicked, this, [this] { CalcularST(); });
    Paginas->addTab(telas::EmRolagem(p, Paginas), QStringLiteral("VALORES P/ VENDA"));
}

// ST advance.
void TCadProdutosManutForm1::montarPaginaST()
{
    auto* p = new QWidget(Paginas);
    auto* l = new QGridLayout(p);
    Campos campo(this);
    EditICMSCompra = numero(this); EditIPICompra = numero(this); EditIVACompra = numero(this);
    EditValorST = new QLineEdit(this);
    // Read-only because the value is calculated by CalcularST or loaded with the product, not
    // typed.
    EditValorST->setReadOnly(true);
    campo(l, QStringLiteral("% ICMS Compra"), EditICMSCompra);
    campo(l, QStringLiteral("% IPI Compra"), EditIPICompra);
    campo(l, QStringLiteral("% IVA Compra"), EditIVACompra);
    campo(l, QStringLiteral("R$ ICMS Red. Ant."), EditValorST);
    // Parented to the page itself, so these two form one exclusive pair. Neither is marked until
    // the user or a loaded product chooses one, and until then CalcularST does nothing.
    RadioDentro = new QRadioButton(QStringLiteral("Produtos adquiridos DENTRO do estado"), p);
    RadioFora = new QRadioButton(QStringLiteral("Produtos adquiridos FORA do estado"), p);
    l->addWidget(RadioDentro, 2, 0, 1, 2);
    l->addWidget(RadioFora, 2, 2, 1, 2);
    connect(RadioDentro, &QRadioButton::clicked, this, [this] { CalcularST(); });
    connect(RadioFora, &QRadioButton::clicked, this, [this] { CalcularST(); });
    Paginas->addTab(telas::EmRolagem(p, Paginas), QStringLiteral("VALORES P/ ST"));
}

// Extra stock write-offs.
void TCadProdutosManutForm1::montarPaginaBaixaExtra()
{
    auto* p = new QWidget(Paginas);
    auto* l = new QGridLayout(p);
    Campos campo(this);
    // This combo is filled by mostrar, and the product combo beside it by GrupoExtraChange, once a
    // group is chosen.
    ComboGrupoExtra = new QComboBox(this);
    ComboProdutoExtra = new QComboBox(this);
    LabelGrupoExtra = new QLabel(this);
    LabelProdutoExtra = new QLabel(this);
    EditQtdeBaixar = numero(this);
    campo(l, QStringLiteral("Cód. do Grupo"), ComboGrupoExtra);
    campo(l, QStringLiteral("Descrição do Grupo"), LabelGrupoExtra);
    campo(l, QStringLiteral("Cód. do Produto"), ComboProdutoExtra);
    campo(l, QStringLiteral("Descrição do Produto"), LabelProdutoExtra);
    campo(l, QStringLiteral("Qtde à Baixar"), EditQtdeBaixar);
    auto* ok = new QPushButton(QStringLiteral("OK"), p);
    auto* excluir = new QPushButton(QStringLiteral("Excluir"), p);
    // The fifth field stands in column 0 with its box on row 3, so the two buttons go on the same
    // row in the next columns.
    l->addWidget(ok, 3, 1);
    l->addWidget(excluir, 3, 2);
    GradeBaixa = new QTableView(p);
    l->addWidget(GradeBaixa, 4, 0, 1, 4);
    auto* perda = new QGroupBox(QStringLiteral("Entrar perda Por"), p);
    auto* lp = new QHBoxLayout(perda);
    ComboPerda = new QComboBox(perda);
    auto* confirmar = new QPushButton(QStringLiteral("Confirmar"), perda);
    lp->addWidget(ComboPerda);
    lp->addWidget(confirmar);
    l->addWidget(perda, 5, 0, 1, 4);
    // The activated signal comes only from a choice by the user. Clearing and refilling these
    // combos in code therefore runs no query and leaves the labels alone.
    connect(ComboGrupoExtra, &QComboBox::activated, this, [this] { GrupoExtraChange(); });
    connect(ComboProdutoExtra, &QComboBox::activated, this, [this] { ProdutoExtraChange(); });
    connect(ok, &QPushButton::clicked, this, [this] { BaixaOkClick(); });
    connect(excluir, &QPushButton::clicked, this, [this] { BaixaExcluirClick(); });
    connect(confirmar, &QPushButton::clicked, this, [this] { PerdaOkClick(); });
    Paginas->addTab(telas::EmRolagem(p, Paginas), QStringLiteral("BAIXA EXTRA NO ESTOQUE"));
}

// Invoicing companies.
void TCadProdutosManutForm1::montarPaginaFaturarPor()
{
    auto* p = new QWidget(Paginas);
    auto* l = new QGridLayout(p);
    // Filled by abrirFat each time the page is entered, with the company code as item data.
    ComboEmpresa = new QComboBox(p);
    auto* ok = new QPushButton(QStringLiteral("OK"), p);
    auto* excluir = new QPushButton(QStringLiteral("Excluir"), p);
    GradeFat = new QTableView(p);
    l->addWidget(new QLabel(QStringLiteral("Selecione uma Empresa"), p), 0, 0);
    l->addWidget(ComboEmpresa, 1, 0);
    l->addWidget(ok, 1, 1);
    l->addWidget(excluir, 1, 2);
    l->addWidget(GradeFat, 2, 0, 1, 3);
    connect(ok, &QPushButton::clicked, this, [this] { FatOkClick(); });
    connect(excluir, &QPushButton::clicked, this, [this] { FatExcluirClick(); });
    Paginas->addTab(telas::EmRolagem(p, Paginas), QStringLiteral("FATURAR POR"));
}

// Bonus rules.
void TCadProdutosManutForm1::montarPaginaBonificacao()
{
    // The page is built and filled like the others even though the constructor hides its tab;
    // hiding keeps its index, so the Pg constants stay valid.
    auto* p = new QWidget(Paginas);
    auto* l = new QGridLayout(p);
    // Filled by abrirBonus with the product id as item data, since descriptions may repeat.
    ComboBonus = new QComboBox(p);
    EditQtdeMinBonus = new QLineEdit(p);
    EditQtdeBonificada = new QLineEdit(p);
    auto* ok = new QPushButton(QStringLiteral("Ok"), p);
    auto* excluir = new QPushButton(QStringLiteral("Excluir Bonificação"), p);
    GradeBonus = new QTableView(p);
    l->addWidget(new QLabel(QStringLiteral("Produto Bônus"), p), 0, 0);
    l->addWidget(ComboBonus, 1, 0);
    l->addWidget(new QLabel(QStringLiteral("Qtde. Mínima"), p), 0, 1);
    l->addWidget(EditQtdeMinBonus, 1, 1);
    l->addWidget(new QLabel(QStringLiteral("Qtde. Bonificada"), p), 0, 2);
    l->addWidget(EditQtdeBonificada, 1, 2);
    l->addWidget(ok, 1, 3);
    l->addWidget(excluir, 1, 4);
    l->addWidget(GradeBonus, 2, 0, 1, 5);
    connect(ok, &QPushButton::clicked, this, [this] { BonusOkClick(); });
    connect(excluir, &QPushButton::clicked, this, [this] { BonusExcluirClick(); });
    Paginas->addTab(telas::EmRolagem(p, Paginas), QStringLiteral("BONIFICAÇÃO"));
}

// Bottom area: the actions, the product kind and its weights.
void TCadProdutosManutForm1::montarRodape(QVBoxLayout* raiz)
{
    // Two rows, so the window fits a small screen: the actions, then the
    // product kind and its weights.
    auto* baixo = new QVBoxLayout;
    auto* acoes = new QHBoxLayout;
    auto* tipos = new QHBoxLayout;
    baixo->addLayout(acoes);
    baixo->addLayout(tipos);
    BtnVoltar = new QPushButton(QStringLiteral("Voltar"), this);
    BtnAvancar = new QPushButton(QStringLiteral("Avançar"), this);
    BtnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    CheckBaixar = new QCheckBox(QStringLiteral("Dar Baixa do Estoque"), this);
    CheckNaoSomar = new QCheckBox(QStringLiteral("Não somar na entrega"), this);
    CheckExibirApp = new QCheckBox(QStringLiteral("Exibir Produto no App"), this);
    auto* tipo = new QGroupBox(QStringLiteral("Tipo Produto"), this);
    auto* lt = new QVBoxLayout(tipo);
    RadioAcabado = new QRadioButton(QStringLiteral("Produto Acabado"), tipo);
    RadioMateriaPrima = new QRadioButton(QStringLiteral("Matéria Prima"), tipo);
    RadioFormula = new QRadioButton(QStringLiteral("Fórmula"), tipo);
    // The three buttons share the box as parent and so exclude one another. Their order here
    // matches the numbers 0, 1 and 2 used for TipoProd in mostrar and LerTela.
    for (auto* r : {RadioAcabado, RadioMateriaPrima, RadioFormula}) {
        lt->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this] { TipoProdClick(); });
    }
    // Shown only for a finished product; mostrar decides it on loading and TipoProdClick on a
    // click.
    BoxPesos = new QGroupBox(this);
    auto* lpesos = new QGridLayout(BoxPesos);
    EditPesoMassa = numero(this); EditPesoRecheio = numero(this);
    EditQtdeItensEmb = numero(this); EditPesoTotal = numero(this);
    // The total is the sum written by PesosChange, or the stored value put in by mostrar.
    EditPesoTotal->setReadOnly(true);
    Campos campo(this);
    campo(lpesos, QStringLiteral("Peso Massa"), EditPesoMassa);
    campo(lpesos, QStringLiteral("Peso Recheio"), EditPesoRecheio);
    campo(lpesos, QStringLiteral("Qtde Itens por Emb."), EditQtdeItensEmb);
    campo(lpesos, QStringLiteral("Peso Total"), EditPesoTotal);
    for (auto* w : {static_cast<QWidget*>(BtnVoltar), static_cast<QWidget*>(BtnAvancar),
                    static_cast<QWidget*>(BtnGravar), static_cast<QWidget*>(CheckBaixar),
                    static_cast<QWidget*>(CheckNaoSomar), static_cast<QWidget*>(CheckExibirApp)})
        acoes->addWidget(w);
    acoes->addStretch(1);
    tipos->addWidget(tipo);
    tipos->addWidget(BoxPesos);
    tipos->addStretch(1);
    raiz->addLayout(baixo);
    connect(BtnVoltar, &QPushButton::clicked, this, [this] { VoltarClick(); });
    connect(BtnAvancar, &QPushButton::clicked, this, [this] { AvancarClick(); });
    connect(BtnGravar, &QPushButton::clicked, this, [this] { GravarClick(); });
    // textChanged is emitted by setText too, so loading a product also runs the sum. mostrar
    // writes the stored total after both weights for that reason.
    connect(EditPesoMassa, &QLineEdit::textChanged, this, [this] { PesosChange(); });
    connect(EditPesoRecheio, &QLineEdit::textChanged, this, [this] { PesosChange(); });
}

// Leaving a box runs its check or formula.
void TCadProdutosManutForm1::ligarSaidas()
{
    // The filter only reports the focus change; what is done for each box is decided in
    // eventFilter, so a box added here also needs a branch there.
    for (QWidget* w : {static_cast<QWidget*>(EditCodigo), static_cast<QWidget*>(ComboUnidade),
                       static_cast<QWidget*>(EditDesconto), static_cast<QWidget*>(EditIPIReaj),
                       static_cast<QWidget*>(EditOutros), static_cast<QWidget*>(EditAtacado),
                       static_cast<QWidget*>(EditVarejo), static_cast<QWidget*>(EditMarkupAtacado),
                       static_cast<QWidget*>(EditMarkupVarejo), static_cast<QWidget*>(EditLimiteDesc)})
        w->installEventFilter(this);
}

bool TCadProdutosManutForm1::eventFilter(QObject* alvo, QEvent* e)
{
    // Only a focus move within this screen counts as leaving a box.
    if (e->type() == QEvent::FocusOut && isActiveWindow()) {
        // When the code is refused the focus goes back to its box. An accepted code matches none
        // of the branches that follow, so nothing more happens.
        if (alvo == EditCodigo && !CodigoExit()) EditCodigo->setFocus();
        else if (alvo == ComboUnidade) UnidadeExit();
        else if (alvo == EditDesconto || alvo == EditIPIReaj) {
            // A blank percentage becomes an explicit zero, so the price formula later receives a
            // number and not an empty text.
            auto* e2 = static_cast<QLineEdit*>(alvo);
            if (e2->text().trimmed().isEmpty()) e2->setText(QStringLiteral("0,00"));
        } else if (alvo == EditOutros) OutrosExit();
        else if (alvo == EditAtacado) AtacadoExit();
        else if (alvo == EditVarejo) VarejoExit();
        else if (alvo == EditMarkupAtacado || alvo == EditLimiteDesc) MarkupAtacadoExit();
        else if (alvo == EditMarkupVarejo) MarkupVarejoExit();
    }
    // The event is always passed on, so the box still does its own work on losing focus, such as
    // hiding the cursor.
    return QDialog::eventFilter(alvo, e);
}

void TCadProdutosManutForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window can receive several show events, for example after being hidden. The flag is set
    // before FormShow and not reset here, so the form is loaded once per object and later shows
    // keep what was typed.
    if (!abrindo_) {
        abrindo_ = true;
        FormShow();
    }
}

void TCadProdutosManutForm1::closeEvent(QCloseEvent* e)
{
    // Guards against a second close event, so AoFechar is told once. The queries are closed before
    // it runs, and the code it calls must not expect the grids of this form to hold data.
    if (!fechado_) {
        fechado_ = true;
        for (auto* q : {itens_.get(), baixas_.get(), fat_.get(), bonus_.get(), unidades_.get(), gruposExtra_.get(),
                        produtosExtra_.get(), perda_.get(), empresasLista_.get(), produtosBonus_.get(),
                        classificacoes_.get()})
            q->Close();
        if (AoFechar) AoFechar();
    }
    QDialog::closeEvent(e);
}

void TCadProdutosManutForm1::recarregarUnidades()
{
    // Clearing an editable combo also wipes its text, so what the user typed is kept here and put
    // back at the end.
    const QString digitado = ComboUnidade->currentText();
    unidades_->Close();
    unidades_->SQL().Clear();
    unidades_->SQL().Add("SELECT UNIDADE FROM CadUnidades ORDER BY IDPK");
    unidades_->Open();
    ComboUnidade->clear();
    for (unidades_->First(); !unidades_->Eof(); unidades_->Next())
        ComboUnidade->addItem(unidades_->FieldByName("UNIDADE").AsString().trimmed());
    // Adding the first item to an empty combo selects it. The selection is removed before the
    // typed text is restored, because setting index -1 empties the edit box as well.
    ComboUnidade->setCurrentIndex(-1);
    ComboUnidade->setEditText(digitado);
}

// Gives the numeric boxes a zero in place of an empty text, so the formulas have a value to read.
// Shared by the full reset and by the cleaning after a new product is saved.
void TCadProdutosManutForm1::zerarValores()
{
    for (QLineEdit* e : {EditQtdeMinima, EditQtdeAtual, EditDesconto, EditIPIReaj, EditOutros, EditAliqIPI,
                         EditAliqICMS, EditIVA, EditRedICMS, EditMarkupAtacado, EditMarkupVarejo, EditAtacado,
                         EditVarejo})
        e->setText(QStringLiteral("0"));
    EditBruto->setText(QStringLiteral("0,0000"));
    EditCompra->setText(QStringLiteral("0,0000"));
    ComboUnidade->setEditText(QString());
}

// Brings the screen to the state with no product. It does not enable anything: mostrar enables the
// two Mod. BC boxes again, and the mode handlers enable the code and bar code boxes.
void TCadProdutosManutForm1::resetarCampos()
{
    for (QLineEdit* e : {EditCodigo, EditCodBarras, EditDescricao, EditLembrete, EditLimiteDesc, EditLocalizacao,
                         EditICMSCompra, EditIPICompra, EditIVACompra, EditValorST, EditQtdeBaixar,
                         EditItemDescricao, EditItemValor, EditModBC, EditModBCST, EditNCM, EditCST, EditCEST,
                         EditCSTIPI, EditCSTPIS, EditCSTCOFINS, EditCSTIBSCBS, EditAliqPIS, EditAliqCOFINS,
                         EditCClassTrib, EditIBSUF, EditIBSMun, EditCBS})
        e->clear();
    zerarValores();
    for (QComboBox* c : {ComboIndProp, ComboOrigem, ComboPreparo, ComboClassificacao, ComboGrupoExtra,
                         ComboProdutoExtra})
        c->setCurrentIndex(-1);
    CheckExibirApp->setChecked(false);
    CheckBaixar->setChecked(false);
    EditModBC->setEnabled(false);
    EditModBCST->setEnabled(false);
    EditCodigo->setEnabled(false);
    EditCodBarras->setEnabled(false);
    // Qt ignores setChecked(false) on the marked button of an exclusive group, so the helper is
    // needed to leave a group with no choice at all.
    for (QRadioButton* r : {RadioDescReais, RadioDescPorc, RadioDentro, RadioFora, RadioClassSim, RadioClassNao,
                            RadioAcabado, RadioMateriaPrima, RadioFormula})
        shell::Desmarcar(r);
    LabelGrupoExtra->clear();
    LabelProdutoExtra->clear();
}

// Hides only what is displayed. text() still returns the real price in password mode, so the
// formulas and LerTela work the same for a user who may not see it. Character 42 is the asterisk.
void TCadProdutosManutForm1::aplicarMascara()
{
    const bool visivel = PrecosVisiveis();
    for (QLineEdit* e : {EditBruto, EditCompra}) {
        e->setEchoMode(visivel ? QLineEdit::Normal : QLineEdit::Password);
        e->setStyleSheet(visivel ? QString() : QStringLiteral("lineedit-password-character: 42;"));
    }
}

void TCadProdutosManutForm1::FormShow()
{
    // Read at every opening of the form, before either mode runs, because ModoNovoClick and the
    // markup formulas consult it.
    config_ = LerConfigProdutos(conn_);
    resetarCampos();
    recarregarUnidades();
    BtnVoltar->setEnabled(false);
    BtnAvancar->setEnabled(false);
    // With a product in the list the form starts in correction mode; without any group it starts
    // in new-product mode and correction is disabled. With groups but no product neither button is
    // marked here, and the user chooses.
    if (Grupos && Grupos->Active() && !Grupos->IsEmpty()) {
        if (!listaVazia() && !Lista->FieldByName("CODPRODUTO").AsString().trimmed().isEmpty()) {
            CodProdutoAtual = Lista->FieldByName("CODPRODUTO").AsString().trimmed();
            RadioEdicao->setEnabled(true);
            // Blocks the toggled signal so that ModoEdicaoClick does not run yet. It is called
            // near the end, when the combos are full and mostrar can find the classification of
            // the product in them.
            const QSignalBlocker b(RadioEdicao);
            RadioEdicao->setChecked(true);
        }
    } else {
        CodProdutoAtual.clear();
        RadioEdicao->setEnabled(false);
        // Not blocked, so marking the button runs ModoNovoClick straight away.
        RadioNovo->setChecked(true);
    }
    perda_->Close();
    perda_->SQL().Clear();
    // This query stays open after filling the combo. PerdaOkClick turns the combo index into a
    // record number, so the items must keep the order and the count of the rows.
    perda_->SQL().Add("SELECT * FROM CadProdutos Order By CodProduto");
    perda_->Open();
    ComboPerda->clear();
    for (perda_->First(); !perda_->Eof(); perda_->Next())
        ComboPerda->addItem(perda_->FieldByName("CODPRODUTO").AsString().trimmed());
    ComboPerda->setCurrentIndex(-1);
    aplicarMascara();
    classificacoes_->Close();
    classificacoes_->SQL().Clear();
    classificacoes_->SQL().Add("SELECT CODIGO, DESCRICAO FROM CLASSIFICACOESST WHERE ATIVO = 1 ORDER BY DESCRICAO");
    classificacoes_->Open();
    ComboClassificacao->clear();
    for (classificacoes_->First(); !classificacoes_->Eof(); classificacoes_->Next())
        ComboClassificacao->addItem(classificacoes_->FieldByName("DESCRICAO").AsString().trimmed(),
                                    classificacoes_->FieldByName("CODIGO").AsString().trimmed());
    // At least as wide as its longest description: the layout keeps a combo
    // at its first minimum, measured before the list was filled.
    ComboClassificacao->setMinimumWidth(ComboClassificacao->sizeHint().width());
    ComboClassificacao->setCurrentIndex(-1);
    // Must come before ModoEdicaoClick, which enables the combo again when the loaded product uses
    // a classification.
    ComboClassificacao->setEnabled(false);
    // Repeats by hand the call that the blocked signal held back. It loads the current product
    // into the boxes.
    if (RadioEdicao->isChecked())
        ModoEdicaoClick();
    Paginas->setCurrentIndex(PgFiscal);
    RadioEdicao->setFocus();
}

void TCadProdutosManutForm1::navegar()
{
    if (listaVazia())
        return;
    // The product is identified by group and code together, since the same code may exist in
    // another group. Both codes kept here follow the cursor of the list.
    CodProdutoAtual = Lista->FieldByName("CODPRODUTO").AsString().trimmed();
    CodProdutoSelecionado = CodProdutoAtual;
    const auto p = manut_.Carregar(grupo(), CodProdutoAtual);
    // If the load gives nothing, the boxes keep what they showed, although CodProdutoAtual already
    // names the new row.
    if (p)
        mostrar(*p);
}

// Fills the form from a loaded product. The code box has to be set before the side grids are
// opened, because abrirBaixas and abrirFat take the product code from that box.
void TCadProdutosManutForm1::mostrar(const ProdutoCarregado& p)
{
    const TelaProduto& t = p.Tela;
    EditModBC->setEnabled(true);
    EditModBCST->setEnabled(true);
    shell::Desmarcar(RadioDentro);
    shell::Desmarcar(RadioFora);
    EditCodigo->setText(t.CodProduto);
    EditCodBarras->setText(t.CodBarras);
    EditDescricao->setText(t.Descricao);
    ComboUnidade->setEditText(t.Unidade);
    EditQtdeMinima->setText(t.QtdeMinima);
    EditQtdeAtual->setText(t.QtdeAtual);
    // Remembers the stock as it was read, apart from the box the user may edit. LerTela sends both
    // values in correction mode.
    QtdeAtualLida = t.QtdeAtual;
    EditBruto->setText(t.ValorBrutoUnit);
    EditCompra->setText(t.PrecoCompra);
    EditAtacado->setText(t.PrecoAtacado);
    EditVarejo->setText(t.PrecoVarejo);
    EditPesoMassa->setText(t.PesoMassa);
    EditPesoRecheio->setText(t.PesoRecheio);
    EditQtdeItensEmb->setText(t.QtdeItensEmb);
    // Written after the two weights: setting each of them runs PesosChange, which overwrites the
    // total, and the stored total has to be the one that remains.
    EditPesoTotal->setText(t.PesoTotal);
    EditPesoKg->setText(t.PesoKg);
    EditComisAtend->setText(t.ComisAtend);
    EditComisVend->setText(t.ComisVend);
    QRadioButton* tipos[] = {RadioAcabado, RadioMateriaPrima, RadioFormula};
    // Cleared first so that a product with no valid kind leaves the three buttons unmarked and
    // does not inherit the kind of the previous product.
    for (auto* r : tipos) shell::Desmarcar(r);
    // The range test protects the array access. A value of -1, which LerTela gives when no kind is
    // marked, falls outside and marks nothing.
    if (t.TipoProd >= 0 && t.TipoProd <= 2) tipos[t.TipoProd]->setChecked(true);
    BoxPesos->setVisible(t.TipoProd == 0);

    // Pairs each box with its field, so the loop below cannot mix up two of them. Pointers are
    // used because the texts belong to t, which outlives the loop.
    const std::pair<QLineEdit*, const QString*> fiscais[] = {
        {EditAliqIPI, &t.AliquotaIPIVenda}, {EditAliqICMS, &t.AliquotaICMSVenda}, {EditIVA, &t.AliquotaIVAVenda},
        {EditRedICMS, &t.AliquotaICMSRedVenda}, {EditModBC, &t.ModBC}, {EditModBCST, &t.ModBCST},
        {EditNCM, &t.NCM}, {EditCST, &t.CodSitTrib}, {EditCEST, &t.CEST}, {EditCSTIPI, &t.CSTIPI},
        {EditCSTPIS, &t.CSTPIS}, {EditCSTCOFINS, &t.CSTCOFINS}, {EditCSTIBSCBS, &t.CSTIBSCBS},
        {EditAliqPIS, &t.AliquotaPISVenda}, {EditAliqCOFINS, &t.AliquotaCOFINSVenda},
        {EditCClassTrib, &t.CClassTrib}, {EditIBSUF, &t.AliquotaIBSUF}, {EditIBSMun, &t.AliquotaIBSMun},
        {EditCBS, &t.AliquotaCBS}, {EditICMSCompra, &t.AliquotaICMSComp}, {EditIPICompra, &t.AliquotaIPIComp},
        {EditIVACompra, &t.AliquotaIVAComp}, {EditValorST, &t.ValorICMSRetAntComp}};
    for (const auto& [e, v] : fiscais) e->setText(*v);
    ComboIndProp->setCurrentIndex(t.IndProp);
    // findText returns -1 for a stored text that is not in the list, which leaves the combo
    // without a selection. Saving then sends an empty text for it.
    ComboOrigem->setCurrentIndex(ComboOrigem->findText(t.OrigemOperacao));
    ComboPreparo->setCurrentIndex(ComboPreparo->findText(t.TipoPreparo));
    if (t.AquisicaoDentro) RadioDentro->setChecked(true);
    if (t.AquisicaoFora) RadioFora->setChecked(true);
    Paginas->setTabEnabled(PgST, p.PaginaST);
    // A product without fiscal data leaves both buttons unmarked, which keeps "not answered" apart
    // from an explicit "Não".
    if (p.TemFiscal) {
        (t.UtilizaClassificacaoST ? RadioClassSim : RadioClassNao)->setChecked(true);
    } else {
        shell::Desmarcar(RadioClassSim);
        shell::Desmarcar(RadioClassNao);
    }
    ComboClassificacao->setEnabled(t.UtilizaClassificacaoST);
    // Searched by code, not by description. A code that is no longer among the active
    // classifications gives -1 and shows nothing selected.
    ComboClassificacao->setCurrentIndex(ComboClassificacao->findData(t.ClassificacaoST));

    EditDesconto->setText(t.AliquotaDescReaj);
    EditIPIReaj->setText(t.AliquotaIPIReaj);
    EditOutros->setText(t.AliquotaOAcresReaj);
    EditMarkupAtacado->setText(t.MarkupAtacado);
    EditMarkupVarejo->setText(t.MarkupVarejo);
    EditLocalizacao->setText(t.Localizacao);
    EditLimiteDesc->setText(t.LimiteDesc);
    // Both are cleared first because a product may have neither kind of limit, and marking only
    // what is stored would leave the choice of the previous product.
    shell::Desmarcar(RadioDescReais);
    shell::Desmarcar(RadioDescPorc);
    if (t.SomenteDescontoReais) RadioDescReais->setChecked(true);
    if (t.SomenteDescontoPorcentagem) RadioDescPorc->setChecked(true);
    EditLembrete->setText(t.LembreteVendas);
    CheckBaixar->setChecked(t.BaixarEstoque);
    // The stock lock.
    for (QWidget* w : {static_cast<QWidget*>(EditQtdeAtual), static_cast<QWidget*>(LabelQtdeAtual),
                       static_cast<QWidget*>(CheckBaixar)})
        w->setEnabled(p.EstoqueLiberado);

    // The entry boxes for write-offs belong to the product shown before, so they are emptied. The
    // groups are then read again, and index -1 undoes the automatic selection of the first item.
    ComboGrupoExtra->setCurrentIndex(-1);
    ComboProdutoExtra->clear();
    EditQtdeBaixar->clear();
    LabelGrupoExtra->clear();
    LabelProdutoExtra->clear();
    gruposExtra_->Close();
    gruposExtra_->SQL().Clear();
    gruposExtra_->SQL().Add("SELECT * FROM CadGrupos Order By CodGrupo");
    gruposExtra_->Open();
    ComboGrupoExtra->clear();
    for (gruposExtra_->First(); !gruposExtra_->Eof(); gruposExtra_->Next())
        ComboGrupoExtra->addItem(gruposExtra_->FieldByName("CODGRUPO").AsString().trimmed());
    ComboGrupoExtra->setCurrentIndex(-1);
    // No group is chosen at this point, so the product list of the former group must not stay
    // open.
    produtosExtra_->Close();
    abrirBaixas();
    abrirItens();
    // The company data is opened only while its page is in front; in other cases PaginaChange
    // opens it when the user gets there.
    if (Paginas->currentIndex() == PgFaturar) abrirFat();
    CheckExibirApp->setChecked(t.ExibirNoApp);
    CheckNaoSomar->setChecked(t.NaoSomarNaEntrega);
    CheckBonificacaoAtiva->setChecked(t.BonificacaoAtiva);
    abrirBonus();
}

// Shows the composition items of the current product. It is called again after each item is added
// or deleted, so the grid reflects what was stored.
void TCadProdutosManutForm1::abrirItens()
{
    itens_->Close();
    itens_->SQL().Clear();
    itens_->SQL().Add("SELECT * FROM CadProdutosItens WHERE (CodGrupo) = :Par0 and (CodProduto) = :Par1");
    itens_->Params(0).AsString(grupo());
    // The row under the list cursor names the product; the code box is used only when the list has
    // no row.
    itens_->Params(1).AsString(listaVazia() ? EditCodigo->text().trimmed()
                                            : Lista->FieldByName("CODPRODUTO").AsString().trimmed());
    itens_->Open();
    // The key columns are hidden but remain in the result, since ItemExcluirClick reads IDPK from
    // the current row.
    for (const QString& c : {QStringLiteral("CODGRUPO"), QStringLiteral("CODPRODUTO"), QStringLiteral("IDPK")})
        itens_->FieldByName(c).Visible = false;
    itens_->FieldByName("DESCRICAO").DisplayLabel = QStringLiteral("Descrição");
    itens_->FieldByName("VALOR").DisplayLabel = QStringLiteral("Valor");
    // The grid shows blanks for the values when the user may not see prices; only the display text
    // is replaced.
    if (!PrecosVisiveis())
        itens_->FieldByName("VALOR").OnGetText = [](const db::Field&) { return QString(); };
    // The model is made at the first opening and is pointed at the query again after later ones,
    // so the grid keeps the same model object for the life of the form.
    if (!mItens_) {
        mItens_ = std::make_unique<db::DatasetModel>(itens_.get());
    } else {
        mItens_->setDataset(itens_.get());
    }
    shell::LigarGrade(GradeItens, mItens_.get());
}

void TCadProdutosManutForm1::abrirBaixas()
{
    baixas_->Close();
    baixas_->SQL().Clear();
    baixas_->SQL().Add("SELECT * FROM CadProdutosBaixaExtra WHERE (CodGrupo) = :Par0 and (CodProduto) = :Par1");
    baixas_->Params(0).AsString(grupo());
    // Taken from the code box, not from the list, so the box must already hold the product whose
    // write-offs are wanted.
    baixas_->Params(1).AsString(EditCodigo->text().trimmed());
    baixas_->Open();
    const std::pair<const char*, const char*> rotulos[] = {
        {"CODGRUPOEXTRA", "Cód. Grupo"}, {"CODPRODUTOEXTRA", "Cód. Produto"}, {"QTDEBAIXAR", "Qtde Baixar"},
        {"DESCRICAOEXTRA", "Descrição"}, {"CODGRUPOEXTRA2", "Cod. Grupo Ent Perde"},
        {"CODPRODUTOEXTRA2", "Cod Produto Ent. Perda"}};
    // Every column is hidden and the labelled ones are shown again, so a column added to the table
    // stays out of the grid until it is listed above.
    for (int i = 0; i < baixas_->FieldCount(); ++i) baixas_->Fields(i).Visible = false;
    for (const auto& [c, r] : rotulos) {
        db::Field& f = baixas_->FieldByName(c);
        f.Visible = true;
        f.DisplayLabel = QString::fromUtf8(r);
        // Only the two loss columns can be edited in the grid. The comparison goes through
        // QByteArray because comparing two char pointers would compare addresses and not text.
        f.ReadOnly = QByteArray(c) != "CODGRUPOEXTRA2" && QByteArray(c) != "CODPRODUTOEXTRA2";
    }
    if (!mBaixas_) {
        mBaixas_ = std::make_unique<db::DatasetModel>(baixas_.get());
        // The model has to be opened for editing for those two columns; the ReadOnly mark on the
        // fields keeps the others closed.
        mBaixas_->setReadOnly(false);
    } else {
        mBaixas_->setDataset(baixas_.get());
    }
    shell::LigarGrade(GradeBaixa, mBaixas_.get());
}

// Refills both the company combo and the grid. Called on entering the page, after each change to
// its rows and by mostrar when the page is already in front.
void TCadProdutosManutForm1::abrirFat()
{
    empresasLista_->Close();
    empresasLista_->SQL().Clear();
    empresasLista_->SQL().Add("SELECT CODEMPRESA, RAZAOSOCIAL FROM CadEmpresas ORDER BY CODEMPRESA");
    empresasLista_->Open();
    ComboEmpresa->clear();
    for (empresasLista_->First(); !empresasLista_->Eof(); empresasLista_->Next())
        ComboEmpresa->addItem(empresasLista_->FieldByName("RAZAOSOCIAL").AsString().trimmed(),
                              empresasLista_->FieldByName("CODEMPRESA").AsInteger());
    ComboEmpresa->setCurrentIndex(-1);
    fat_->Close();
    fat_->SQL().Clear();
    fat_->SQL().Add("SELECT * FROM CadProdutosFat WHERE (CodGrupo) = :Par0 and (CodProduto) = :Par1");
    fat_->Params(0).AsString(grupo());
    fat_->Params(1).AsString(EditCodigo->text().trimmed());
    fat_->Open();
    // As in the other grids, the hidden columns stay readable, and FatExcluirClick needs IDPK from
    // them.
    for (int i = 0; i < fat_->FieldCount(); ++i) fat_->Fields(i).Visible = false;
    fat_->FieldByName("RAZAOSOCIAL").Visible = true;
    fat_->FieldByName("RAZAOSOCIAL").DisplayLabel = QStringLiteral("Razão Social");
    if (!mFat_) {
        mFat_ = std::make_unique<db::DatasetModel>(fat_.get());
    } else {
        mFat_->setDataset(fat_.get());
    }
    shell::LigarGrade(GradeFat, mFat_.get());
}

void TCadProdutosManutForm1::abrirBonus()
{
    produtosBonus_->Close();
    produtosBonus_->SQL().Clear();
    produtosBonus_->SQL().Add("SELECT IDPRODUTO, CODGRUPO, CODPRODUTO, DESCRICAO FROM CadProdutos ORDER BY DESCRICAO");
    produtosBonus_->Open();
    ComboBonus->clear();
    for (produtosBonus_->First(); !produtosBonus_->Eof(); produtosBonus_->Next())
        ComboBonus->addItem(produtosBonus_->FieldByName("DESCRICAO").AsString().trimmed(),
                            produtosBonus_->FieldByName("IDPRODUTO").AsInteger());
    ComboBonus->setCurrentIndex(-1);
    bonus_->Close();
    bonus_->SQL().Clear();
    // CadProdutos is joined twice, as O for the product that earns the bonus and as P for the
    // product given. These are inner joins, so a rule whose product no longer exists does not
    // appear.
    bonus_->SQL().Add("SELECT B.IDPK, B.IDPRODUTOORIGEM, O.DESCRICAO AS PRODUTOORIGEM, P.DESCRICAO, B.QTDEMINIMA,"
                      " B.QTDEBONIFICADA, B.ATIVO FROM BONIFICACAO B"
                      " JOIN CadProdutos O ON O.IDPRODUTO = B.IDPRODUTOORIGEM"
                      " JOIN CadProdutos P ON P.IDPRODUTO = B.IDPRODUTOBONUS"
                      " WHERE B.IDPRODUTOORIGEM = :Par0 ORDER BY B.IDPK+0");
    // With no product row the parameter is zero, so the query still opens and the grid keeps its
    // columns.
    bonus_->Params(0).AsInteger(listaVazia() ? 0 : Lista->FieldByName("IDPRODUTO").AsInteger());
    bonus_->Open();
    for (int i = 0; i < bonus_->FieldCount(); ++i) bonus_->Fields(i).Visible = false;
    const std::pair<const char*, const char*> rotulos[] = {
        {"DESCRICAO", "Descrição"}, {"QTDEMINIMA", "Qtde Mínima"}, {"QTDEBONIFICADA", "Qtde Bonificada"}};
    for (const auto& [c, r] : rotulos) {
        bonus_->FieldByName(c).Visible = true;
        bonus_->FieldByName(c).DisplayLabel = QString::fromUtf8(r);
    }
    if (!mBonus_) {
        mBonus_ = std::make_unique<db::DatasetModel>(bonus_.get());
    } else {
        mBonus_->setDataset(bonus_.get());
    }
    shell::LigarGrade(GradeBonus, mBonus_.get());
}

// The product is loaded before the boxes are enabled, and the write-off page opens again because
// new-product mode had closed it.
void TCadProdutosManutForm1::ModoEdicaoClick()
{
    navegar();
    for (QWidget* w : {static_cast<QWidget*>(EditCodigo), static_cast<QWidget*>(EditCodBarras),
                       static_cast<QWidget*>(EditDescricao), static_cast<QWidget*>(BtnVoltar),
                       static_cast<QWidget*>(BtnAvancar)})
        w->setEnabled(true);
    Paginas->setTabEnabled(PgBaixa, true);
    EditCodigo->setFocus();
}

void TCadProdutosManutForm1::ModoNovoClick()
{
    resetarCampos();
    // Last() moves the cursor of the shared list, so the list on the other screen moves too. The
    // proposal comes from the last row in the order the list is showing.
    if (!listaVazia() && config_.AutoPreencheCodProduto == u"Sim") {
        Lista->Last();
        const auto codigo = ManutencaoProduto::ProximoCodigo(Lista->FieldByName("CODPRODUTO").AsString());
        // When no next code can be derived the method ends here, with the boxes already reset.
        if (!codigo)
            return;
        EditCodigo->setText(*codigo);
    }
    gruposExtra_->Close();
    gruposExtra_->SQL().Clear();
    gruposExtra_->SQL().Add("SELECT * FROM CadGrupos Order By CodGrupo");
    gruposExtra_->Open();
    // Closing these queries takes away the rows of the product shown before, which do not belong
    // to the new one.
    produtosExtra_->Close();
    itens_->Close();
    baixas_->Close();
    for (QWidget* w : {static_cast<QWidget*>(EditCodigo), static_cast<QWidget*>(EditCodBarras),
                       static_cast<QWidget*>(EditDescricao)})
        w->setEnabled(true);
    // Moving through the list makes no sense for a product not yet in it; ModoEdicaoClick enables
    // the two buttons again.
    BtnVoltar->setEnabled(false);
    BtnAvancar->setEnabled(false);
    Paginas->setTabEnabled(PgBaixa, false);
    EditCodigo->setFocus();
}

void TCadProdutosManutForm1::VoltarClick()
{
    if (listaVazia()) return;
    // RecNo counts from 1, so the first row has nothing before it. Even then navegar runs, and the
    // boxes are filled again from the database.
    if (Lista->RecNo() <= 1)
        ShowMessage(QStringLiteral("Início do Arquivo..."));
    else
        Lista->Prior();
    navegar();
}

void TCadProdutosManutForm1::AvancarClick()
{
    if (listaVazia()) return;
    // On the last of 20 rows RecNo is 20 and equals RecordCount, so the message appears and the
    // cursor stays; on row 19 it moves to 20. As in VoltarClick, the product is reloaded in both
    // cases.
    if (Lista->RecNo() >= Lista->RecordCount())
        ShowMessage(QStringLiteral("Fim do Arquivo..."));
    else
        Lista->Next();
    navegar();
}

// Checks a typed code for repetition, in new-product mode only. Returning false makes eventFilter
// put the focus back in the box. An empty code passes, so the user can leave the box and change
// mode.
bool TCadProdutosManutForm1::CodigoExit()
{
    if (!RadioNovo->isChecked())
        return true;
    const QString codigo = EditCodigo->text().trimmed();
    if (codigo.isEmpty())
        return true;
    db::Query q(&conn_);
    q.SQL().Add("SELECT CODGRUPO FROM CadProdutos WHERE CODPRODUTO = :Par0 ORDER BY CODGRUPO");
    q.Params(0).AsString(codigo);
    q.Open();
    QString outro;
    // The loop goes through the groups holding the code. Held by 01 and 03 with 03 active, it
    // notes 01, then meets 03 and refuses. With 05 active it ends with 01 noted, and the user is
    // asked whether to go on.
    for (q.First(); !q.Eof(); q.Next()) {
        const QString g = q.FieldByName("CODGRUPO").AsString().trimmed();
        if (g == grupo()) {
            ShowMessage(QStringLiteral("Já existe um produto cadastrado com este código no grupo ativo!"));
            return false;
        }
        // Only the first other group is kept for the question; the query orders the groups, so it
        // is the lowest one.
        if (outro.isEmpty()) outro = g;
    }
    if (!outro.isEmpty()
        && !Confirmacao(QStringLiteral("Já existe um produto cadastrado com este código no grupo ") + outro
                        + QStringLiteral("\n\nDeseja CONTINUAR COM A OPERAÇÃO?")))
        return false;
    return true;
}

void TCadProdutosManutForm1::UnidadeExit()
{
    const QString u = ComboUnidade->currentText().trimmed();
    // An empty unit and one already in the list need no question.
    if (u.isEmpty() || ComboUnidade->findText(u, Qt::MatchExactly) >= 0)
        return;
    if (!Confirmacao(QStringLiteral("Deseja cadastrar esta unidade e sua conversão no cadastro de unidades?")))
        return;
    // The unit window works on the same connection and is run before the list is read again, so a
    // unit registered there appears in the combo.
    TCadUnidadesForm1 f(&conn_, this);
    shell::Executar(f);
    recarregarUnidades();
    // Puts back the trimmed text, as recarregarUnidades restores it exactly as typed.
    ComboUnidade->setEditText(u);
}

PercentuaisCompra TCadProdutosManutForm1::percentuais() const
{
    // The order must follow the fields of PercentuaisCompra: gross price, discount, IPI, other
    // additions, purchase price. All five are texts, so the compiler would not notice two of them
    // swapped.
    return {EditBruto->text(), EditDesconto->text(), EditIPIReaj->text(), EditOutros->text(), EditCompra->text()};
}

void TCadProdutosManutForm1::OutrosExit()
{
    if (EditOutros->text().trimmed().isEmpty())
        EditOutros->setText(QStringLiteral("0,00"));
    try {
        // An empty result leaves the purchase price as it is. An exception is shown as a message,
        // and the ST value is not recalculated from a price that failed.
        if (const auto p = ManutencaoProduto::PrecoCompra(percentuais()))
            EditCompra->setText(*p);
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    // The purchase price is one of the inputs of the ST value, so a CST that involves ST needs the
    // sum done again.
    if (CstComST(EditCST->text()))
        CalcularST();
}

// Works out the markup from a sale price just typed; precoDeMarkup does the reverse. Runs only
// when the configuration asks for it, so otherwise a typed markup stays untouched.
void TCadProdutosManutForm1::markupDePreco(bool atacado)
{
    if (config_.CalcularMarkup != u"Sim")
        return;
    const auto compra = LerNumero(EditCompra->text());
    if (!compra) {
        messages().error(ErroConversao(EditCompra->text()));
        return;
    }
    // The markup is measured against the purchase price, so that price must be positive. The
    // comparison includes equality: zero, negative values and a single raw unit, the smallest
    // Currency above zero, are all refused.
    if (*compra <= Currency::fromRaw(1)) {
        ShowMessage(QStringLiteral("É necessário colocar um valor maior que zero para o PREÇO DE COMPRA!"));
        return;
    }
    // The sale price is read leniently, without an error message, while the purchase price above
    // must be a proper number.
    const Currency preco = LerNumeroOu0((atacado ? EditAtacado : EditVarejo)->text());
    (atacado ? EditMarkupAtacado : EditMarkupVarejo)->setText(TextoNumero(MarkupPorPreco(preco, *compra), 4));
}

void TCadProdutosManutForm1::AtacadoExit() { markupDePreco(true); }
void TCadProdutosManutForm1::VarejoExit() { markupDePreco(false); }

// Works out the sale price from the markup. The wholesale and retail sides have separate settings
// for including the IVA, so one may use it while the other does not.
void TCadProdutosManutForm1::precoDeMarkup(bool atacado)
{
    const QString& usar = atacado ? config_.UsarIVAAtacado : config_.UsarIVAVarejo;
    QLineEdit* markup = atacado ? EditMarkupAtacado : EditMarkupVarejo;
    QLineEdit* preco = atacado ? EditAtacado : EditVarejo;
    const bool comIVA = ConfiguracaoUsaIVA(usar);
    // A blank input ends the method without a message and keeps the current price. The IVA box is
    // required only when the setting uses it. A zero is not blank and goes into the formula.
    if (EditCompra->text().trimmed().isEmpty() || markup->text().trimmed().isEmpty()
        || (comIVA && EditIVA->text().trimmed().isEmpty()))
        return;
    const auto r = PrecoPorMarkup(usar, LerNumeroOu0(EditCompra->text()), LerNumeroOu0(markup->text()),
                                  LerNumeroOu0(EditIVA->text()));
    // A configuration that yields no price leaves the box as it was.
    if (r)
        preco->setText(TextoNumero(*r, 4));
}

void TCadProdutosManutForm1::MarkupAtacadoExit() { precoDeMarkup(true); }
void TCadProdutosManutForm1::MarkupVarejoExit() { precoDeMarkup(false); }

// Recalculates the ST advance. It writes the result only after the four inputs have been read, so
// an early return leaves the former value in place.
void TCadProdutosManutForm1::CalcularST()
{
    if (!RadioDentro->isChecked() && !RadioFora->isChecked())
        return;
    // The order fixes the meaning of v and must match the arguments of AntecipacaoST: purchase
    // price, ICMS, IPI, IVA.
    QLineEdit* campos[] = {EditCompra, EditICMSCompra, EditIPICompra, EditIVACompra};
    Currency v[4];
    for (int i = 0; i < 4; ++i) {
        // A blank box means the user has not finished, so it stops silently; a text that is not a
        // number gets a message.
        if (campos[i]->text().trimmed().isEmpty())
            return;
        const auto x = LerNumero(campos[i]->text());
        if (!x) {
            messages().error(ErroConversao(campos[i]->text()));
            return;
        }
        v[i] = *x;
    }
    const Aquisicao tipo = RadioDentro->isChecked() ? Aquisicao::Dentro : Aquisicao::Fora;
    EditValorST->setText(TextoNumero(AntecipacaoST(tipo, v[0], v[1], v[2], v[3]), 4));
}

void TCadProdutosManutForm1::PesosChange()
{
    // Runs at each keystroke, so a box still empty or half typed must not raise a message. With
    // 1,50 of dough and 0,75 of filling the total shows 2,25.
    const Currency total = LerNumeroOu0(EditPesoMassa->text()) + LerNumeroOu0(EditPesoRecheio->text());
    EditPesoTotal->setText(TextoNumero(total, 2));
}

// Follows the same rule mostrar applies to TipoProd 0.
void TCadProdutosManutForm1::TipoProdClick() { BoxPesos->setVisible(RadioAcabado->isChecked()); }

void TCadProdutosManutForm1::ClassificacaoClick()
{
    ComboClassificacao->setEnabled(RadioClassSim->isChecked());
    // Drops the chosen classification with the answer "Não", so LerTela sends an empty code and
    // not one the user can no longer see as active.
    if (RadioClassNao->isChecked())
        ComboClassificacao->setCurrentIndex(-1);
}

void TCadProdutosManutForm1::LimparLimiteClick()
{
    EditLimiteDesc->clear();
    shell::Desmarcar(RadioDescReais);
    shell::Desmarcar(RadioDescPorc);
}

// The company queries are open only while their page is in front. Being opened on entry, they use
// the product code present in the box at that time.
void TCadProdutosManutForm1::PaginaChange(int pagina)
{
    if (pagina == PgFaturar) {
        abrirFat();
    } else {
        fat_->Close();
        empresasLista_->Close();
    }
}

// Receives the prices recalculated after a change in the items. An empty optional means there is
// nothing new, and the boxes stay as they are.
void TCadProdutosManutForm1::aplicarPrecos(const std::optional<PrecosComposicao>& p)
{
    if (!p) return;
    EditBruto->setText(p->Bruto);
    EditCompra->setText(p->Compra);
    // The purchase price has just changed, so the ST value that depends on it is brought up to
    // date.
    if (CstComST(EditCST->text()))
        CalcularST();
}

void TCadProdutosManutForm1::ItemOkClick()
{
    std::optional<PrecosComposicao> precos;
    // Both the code typed and the code of the current product are sent, since the typed one may
    // differ in either mode. A refusal leaves the boxes filled for correction.
    if (!manut_.LancarItem(listaVazia(), grupo(), EditCodigo->text(), CodProdutoAtual, EditItemDescricao->text(),
                           EditItemValor->text(), percentuais(), &precos))
        return;
    abrirItens();
    // The entry boxes are emptied only when new prices came back, ready for the next item.
    // Otherwise the grid is refreshed and the typed text remains.
    if (precos) {
        EditItemDescricao->clear();
        EditItemValor->clear();
        EditItemDescricao->setFocus();
    }
    aplicarPrecos(precos);
}

void TCadProdutosManutForm1::ItemExcluirClick()
{
    // Id and description are read before the deletion, while the row is still current; abrirItens
    // closes the query afterwards.
    const int id = idDaLinha(*itens_);
    if (id <= 0) return;
    std::optional<PrecosComposicao> precos;
    if (!manut_.ExcluirItem(id, grupo(), CodProdutoAtual, percentuais(), &precos,
                            itens_->FieldByName("DESCRICAO").AsString().trimmed()))
        return;
    abrirItens();
    aplicarPrecos(precos);
}

void TCadProdutosManutForm1::GrupoExtraChange()
{
    // What depends on the former group is cleared first, so an early return cannot leave a product
    // of another group on the screen.
    LabelProdutoExtra->clear();
    ComboProdutoExtra->clear();
    produtosExtra_->Close();
    const QString g = caixa(ComboGrupoExtra);
    if (g.isEmpty()) {
        LabelGrupoExtra->clear();
        return;
    }
    // The description comes from the group query already open, with no new read. If the group is
    // not found the label keeps its text.
    if (gruposExtra_->Active() && gruposExtra_->Locate("CODGRUPO", {g}))
        LabelGrupoExtra->setText(gruposExtra_->FieldByName("GRUPO").AsString().trimmed());
    produtosExtra_->SQL().Clear();
    produtosExtra_->SQL().Add("SELECT * FROM CadProdutos WHERE (CodGrupo) = :Par0");
    produtosExtra_->Params(0).AsString(g);
    produtosExtra_->Open();
    // The description travels as item data, so ProdutoExtraChange can show it without another
    // query. Index -1 at the end makes the user choose a product.
    for (produtosExtra_->First(); !produtosExtra_->Eof(); produtosExtra_->Next())
        ComboProdutoExtra->addItem(produtosExtra_->FieldByName("CODPRODUTO").AsString().trimmed(),
                                   produtosExtra_->FieldByName("DESCRICAO").AsString().trimmed());
    ComboProdutoExtra->setCurrentIndex(-1);
}

void TCadProdutosManutForm1::ProdutoExtraChange()
{
    LabelProdutoExtra->setText(ComboProdutoExtra->currentIndex() < 0 ? QString()
                                                                      : ComboProdutoExtra->currentData().toString());
}

void TCadProdutosManutForm1::BaixaOkClick()
{
    // The description stored with the write-off is the one in the label, so the label must match
    // the product selected. On refusal nothing is cleared.
    if (!manut_.LancarBaixaExtra(grupo(), EditCodigo->text(), caixa(ComboGrupoExtra), caixa(ComboProdutoExtra),
                                 LabelProdutoExtra->text(), EditQtdeBaixar->text()))
        return;
    abrirBaixas();
    ComboGrupoExtra->setCurrentIndex(-1);
    // The product list is emptied, not just deselected, because it belongs to the group that has
    // been cleared as well.
    ComboProdutoExtra->clear();
    LabelGrupoExtra->clear();
    LabelProdutoExtra->clear();
    EditQtdeBaixar->clear();
    ComboGrupoExtra->setFocus();
}

void TCadProdutosManutForm1::BaixaExcluirClick()
{
    const int id = idDaLinha(*baixas_);
    if (id > 0 && manut_.ExcluirBaixaExtra(id))
        abrirBaixas();
}

void TCadProdutosManutForm1::PerdaOkClick()
{
    // The loss is recorded on the write-off row selected in the grid, so both a row and a product
    // in the combo are needed.
    const int id = idDaLinha(*baixas_);
    if (id <= 0 || ComboPerda->currentIndex() < 0 || !perda_->Active())
        return;
    // Record numbers start at 1 and combo indexes at 0: the third item has index 2 and is record
    // 3. Going by position and not by code tells apart two products with the same code in
    // different groups.
    perda_->SetRecNo(ComboPerda->currentIndex() + 1);
    if (manut_.EntrarPerdaPor(id, perda_->FieldByName("CODGRUPO").AsString(),
                              perda_->FieldByName("CODPRODUTO").AsString()))
        abrirBaixas();
    // Cleared whether or not the change was accepted, so a second click does not repeat it.
    ComboPerda->setCurrentIndex(-1);
}

void TCadProdutosManutForm1::FatOkClick()
{
    // Zero stands for no company chosen; LancarEmpresa receives it and its answer decides whether
    // the grid is refreshed.
    const int empresa = ComboEmpresa->currentIndex() < 0 ? 0 : ComboEmpresa->currentData().toInt();
    if (!manut_.LancarEmpresa(grupo(), EditCodigo->text(), empresa, ComboEmpresa->currentText()))
        return;
    abrirFat();
    ComboEmpresa->setCurrentIndex(-1);
    ComboEmpresa->setFocus();
}

void TCadProdutosManutForm1::FatExcluirClick()
{
    const int id = idDaLinha(*fat_);
    // The grid is read again only after a deletion that took place, so a refusal keeps the
    // selected row.
    if (id > 0 && manut_.ExcluirEmpresa(id))
        abrirFat();
}

void TCadProdutosManutForm1::BonusOkClick()
{
    QString foco;
    // The rule is tied to the product under the list cursor, not to the code typed in the box;
    // zero means there is no such row.
    const int origem = listaVazia() ? 0 : Lista->FieldByName("IDPRODUTO").AsInteger();
    const int bonus = ComboBonus->currentIndex() < 0 ? 0 : ComboBonus->currentData().toInt();
    // On refusal foco names the box at fault, and the cursor goes there with the typed values
    // kept. An unknown or empty name moves nothing.
    if (!manut_.LancarBonificacao(origem, bonus, EditQtdeMinBonus->text(), EditQtdeBonificada->text(), &foco)) {
        if (foco == u"bonus") ComboBonus->setFocus();
        else if (foco == u"minima") EditQtdeMinBonus->setFocus();
        else if (foco == u"bonificada") EditQtdeBonificada->setFocus();
        return;
    }
    abrirBonus();
    EditQtdeMinBonus->clear();
    EditQtdeBonificada->clear();
    ComboBonus->setFocus();
}

void TCadProdutosManutForm1::BonusExcluirClick()
{
    const int id = idDaLinha(*bonus_);
    // The description is passed along with the id because both come from the row selected, which
    // is gone once abrirBonus reopens the query.
    if (id > 0 && manut_.ExcluirBonificacao(id, bonus_->FieldByName("DESCRICAO").AsString().trimmed()))
        abrirBonus();
}

// Copies the screen into a plain structure, the reverse of mostrar. The boxes go as typed, with no
// number parsed here, and a field added to one of the two methods must be added to the other.
TelaProduto TCadProdutosManutForm1::LerTela() const
{
    TelaProduto t;
    // Neither button is marked after a new product has been saved, and the mode is then Nenhum
    // until the user picks one again.
    t.Modo = RadioEdicao->isChecked() ? ModoManutencao::Alteracao
             : RadioNovo->isChecked() ? ModoManutencao::Inclusao
                                      : ModoManutencao::Nenhum;
    // The code the product was loaded with goes beside the typed one, so a changed code can still
    // be traced to its product.
    t.CodProdutoAtual = CodProdutoAtual;
    t.GrupoAtivo = grupo();
    t.CodProduto = EditCodigo->text();
    t.CodBarras = EditCodBarras->text();
    t.Descricao = EditDescricao->text();
    // The other text boxes turn to upper case while typing, but this combo does not, so it is done
    // here.
    t.Unidade = ComboUnidade->currentText().trimmed().toUpper();
    t.QtdeMinima = EditQtdeMinima->text();
    t.QtdeAtual = EditQtdeAtual->text();
    // Left empty for a new product, because the member may still hold the stock of a product
    // viewed earlier.
    if (t.Modo == ModoManutencao::Alteracao) t.QtdeAtualLida = QtdeAtualLida;
    t.ValorBrutoUnit = EditBruto->text();
    t.PrecoAtacado = EditAtacado->text();
    t.PrecoVarejo = EditVarejo->text();
    t.PrecoCompra = EditCompra->text();
    // Uses the numbers mostrar expects: 0, 1 and 2 in the order of the buttons, and -1 when none
    // is marked.
    t.TipoProd = RadioAcabado->isChecked() ? 0 : RadioMateriaPrima->isChecked() ? 1 : RadioFormula->isChecked() ? 2 : -1;
    t.PesoMassa = EditPesoMassa->text();
    t.PesoRecheio = EditPesoRecheio->text();
    t.QtdeItensEmb = EditQtdeItensEmb->text();
    t.PesoTotal = EditPesoTotal->text();
    t.PesoKg = EditPesoKg->text();
    t.ComisAtend = EditComisAtend->text();
    t.ComisVend = EditComisVend->text();
    t.AliquotaDescReaj = EditDesconto->text();
    t.AliquotaIPIReaj = EditIPIReaj->text();
    t.AliquotaOAcresReaj = EditOutros->text();
    t.MarkupAtacado = EditMarkupAtacado->text();
    t.MarkupVarejo = EditMarkupVarejo->text();
    t.LimiteDesc = EditLimiteDesc->text();
    t.SomenteDescontoReais = RadioDescReais->isChecked();
    t.SomenteDescontoPorcentagem = RadioDescPorc->isChecked();
    t.Localizacao = EditLocalizacao->text();
    t.LembreteVendas = EditLembrete->text();
    t.BaixarEstoque = CheckBaixar->isChecked();
    t.OrigemOperacao = caixa(ComboOrigem);
    t.CodSitTrib = EditCST->text();
    t.NCM = EditNCM->text();
    t.ModBC = EditModBC->text();
    t.ModBCST = EditModBCST->text();
    t.CEST = EditCEST->text();
    t.CSTIPI = EditCSTIPI->text();
    t.CSTPIS = EditCSTPIS->text();
    t.CSTCOFINS = EditCSTCOFINS->text();
    t.CSTIBSCBS = EditCSTIBSCBS->text();
    t.CClassTrib = EditCClassTrib->text();
    t.AliquotaPISVenda = EditAliqPIS->text();
    t.AliquotaCOFINSVenda = EditAliqCOFINS->text();
    t.AliquotaIBSUF = EditIBSUF->text();
    t.AliquotaIBSMun = EditIBSMun->text();
    t.AliquotaCBS = EditCBS->text();
    t.TipoPreparo = caixa(ComboPreparo);
    t.AliquotaIPIVenda = EditAliqIPI->text();
    t.AliquotaICMSVenda = EditAliqICMS->text();
    t.AliquotaIVAVenda = EditIVA->text();
    t.AliquotaICMSRedVenda = EditRedICMS->text();
    t.AliquotaICMSComp = EditICMSCompra->text();
    t.AliquotaIPIComp = EditIPICompra->text();
    t.AliquotaIVAComp = EditIVACompra->text();
    t.ValorICMSRetAntComp = EditValorST->text();
    t.IndProp = ComboIndProp->currentIndex();
    t.AquisicaoDentro = RadioDentro->isChecked();
    t.AquisicaoFora = RadioFora->isChecked();
    t.UtilizaClassificacaoST = RadioClassSim->isChecked();
    // The code kept as item data is what is saved; the text shown is only its description.
    t.ClassificacaoST = ComboClassificacao->currentIndex() < 0 ? QString() : ComboClassificacao->currentData().toString();
    t.ExibirNoApp = CheckExibirApp->isChecked();
    t.NaoSomarNaEntrega = CheckNaoSomar->isChecked();
    t.BonificacaoAtiva = CheckBonificacaoAtiva->isChecked();
    return t;
}

void TCadProdutosManutForm1::GravarClick()
{
    // Taken before the form is disabled, so one fixed picture of the screen is used for the save
    // and for the steps after it.
    const TelaProduto t = LerTela();
    // Keeps clicks and typing out while the save runs. It is enabled again before the result is
    // tested, so a refused save also returns the form to the user with the text intact.
    setEnabled(false);
    GravacaoProduto gravacao(conn_);
    const auto codigo = gravacao.Gravar(t);
    setEnabled(true);
    if (!codigo)
        return;
    // The code returned by the save is the one to go on with, since it may differ from the code
    // the product had before.
    CodProdutoAtual = *codigo;
    CodProdutoSelecionado = *codigo;
    // The stock stored now is what the box shows.
    if (t.Modo == ModoManutencao::Alteracao) QtdeAtualLida = t.QtdeAtual;
    if (Lista) {
        // The list is reopened to show the stored data, which loses the cursor; Locate brings it
        // back to the product just saved.
        AbrirListaProdutos(*Lista, grupo(), ordem());
        Lista->Locate("CODPRODUTO", {*codigo});
    }
    // After a correction the product stays on the screen for further changes. The cleaning below
    // is for a new product only.
    if (t.Modo != ModoManutencao::Inclusao)
        return;
    for (QLineEdit* e : {EditCodigo, EditCodBarras, EditDescricao, EditLocalizacao, EditICMSCompra, EditIPICompra,
                         EditIVACompra, EditValorST, EditQtdeBaixar, EditItemDescricao, EditItemValor, EditCST,
                         EditModBC, EditModBCST, EditNCM})
        e->clear();
    // Runs after the boxes are cleared and puts the zeros back, so the numeric boxes do not stay
    // blank.
    zerarValores();
    ComboOrigem->setCurrentIndex(-1);
    ComboIndProp->setCurrentIndex(-1);
    ComboGrupoExtra->setCurrentIndex(-1);
    ComboProdutoExtra->setCurrentIndex(-1);
    // The identifying boxes remain closed until a mode is chosen again.
    for (QWidget* w : {static_cast<QWidget*>(EditCodigo), static_cast<QWidget*>(EditCodBarras),
                       static_cast<QWidget*>(EditDescricao)})
        w->setEnabled(false);
    CheckBaixar->setChecked(false);
    shell::Desmarcar(RadioDentro);
    shell::Desmarcar(RadioFora);
    // There is now at least one product to correct, even if the form was opened without any.
    RadioEdicao->setEnabled(true);
    // Unmarked so that choosing a new product again emits toggled and runs ModoNovoClick; a button
    // left marked would not signal a second click.
    shell::Desmarcar(RadioNovo);
}

} // namespace orlavo::produtos
