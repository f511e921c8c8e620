/*
 * Runs the customer register screen: the constructor builds the tabs and connects the handlers,
 * and the first show opens the customer list. Navegar puts the list's current row on the screen
 * and CarregaPageControl then loads the open tab for shell::CodClienteAtual; the handlers that
 * move, save or delete call the two in that order. Saving collects the boxes into a TelaCliente
 * and hands it to GravacaoCliente. The datasets are those of shell::MD, shared with other screens,
 * and InclusaoCliente holds "S" while a new customer is being typed, when changing tabs loads
 * nothing.
 */
#include "customers/CadClientes.h"

#include "customers/CadClientesConsultaCPFCNPJ.h"
#include "customers/CadClientesConsultaCodMunicipio.h"
#include "customers/CadClientesDados.h"
#include "customers/CadClientesHistorico.h"
#include "customers/CadClientesInfComerciais.h"
#include "customers/InformacoesComerciais.h"
#include "customers/CadClientesMenuImp.h"
#include "customers/EnviarDadosVesk.h"
#include "customers/LocalizarClientes.h"
#include "db/DatasetModel.h"
#include "shell/LayoutFluxo.h"
#include "shell/GradeDados.h"
#include "db/Query.h"
#include "platform/Messages.h"
#include "platform/ProtectedSettings.h"
#include "platform/Regional.h"
#include "platform/ValidadorDocumentos.h"
#include "platform/Confirmacoes.h"
#include "shell/CaixasTexto.h"
#include "shell/Comum.h"
#include "shell/Conversoes.h"
#include "shell/Exclusoes.h"
#include "shell/DialogosComuns.h"
#include "shell/MD_DadosVesk.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/Senhas.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHash>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::clientes {

namespace {

// The order by code gives the back and forward buttons their sequence and makes a record number
// meaningful again after the list is reopened, which the deletion relies on.
const QString SqlClientes = QStringLiteral("SELECT *\nFROM cadclientes\norder by codcliente");
const QString Inativo = QStringLiteral("INATIVO");
// The right over the bonus flag and the bonus rules ("ASSOCIAR").
constexpr const char* kModuloBonificacaoAtiva = "Cadastro de Clientes Bonificação Ativa";

// Dereferences shell::MD without a test, so the data module must exist before this screen is
// created.
db::Connection& conexao() { return *shell::MD->ZConnection1; }

// A width of 0 sets no limit here; limitarCaixas takes it from the database column later. Upper
// case is turned off for the e-mail and the commission.
QLineEdit* caixa(QWidget* pai, int largura, bool alta = true)
{
    auto* e = new QLineEdit(pai);
    if (largura > 0)
        e->setMaxLength(largura);
    if (alta)
        shell::CaixaAlta(e);
    return e;
}

// With a mask, text() still returns the separators when nothing was typed, so emptiness has to be
// tested with vazia and not with isEmpty.
QLineEdit* mascarada(QWidget* pai, const QString& mascara)
{
    auto* e = new QLineEdit(pai);
    e->setInputMask(mascara);
    return e;
}

// Boxes of an address page laid out in a grid with their captions.
CamposEndereco montarEndereco(QWidget* pagina, QGridLayout* g, int linha, bool comCodMunicipio)
{
    CamposEndereco c;
    // Created in tab order; the widths come from the columns (limitarEndereco).
    for (QLineEdit** e : {&c.UF, &c.Cep, &c.Endereco, &c.Numero, &c.Complemento, &c.Bairro, &c.Municipio})
        *e = caixa(pagina, 0);
    // Just the invoice and delivery pages ask for this box. The code that walks over an address
    // tests CodMunicipio before using it.
    if (comCodMunicipio) {
        c.CodMunicipio = caixa(pagina, 7);
        // The pattern accepts digits and also the empty text, so the box can be cleared.
        c.CodMunicipio->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), c.CodMunicipio));
    }
    for (QLineEdit** e : {&c.DDD1, &c.Fone1, &c.Ramal1, &c.DDD2, &c.Fone2, &c.Ramal2, &c.DDDFax, &c.Fax, &c.RamalFax})
        *e = caixa(pagina, 0);
    QList<std::pair<QString, QLineEdit*>> campos = {
        {"UF", c.UF}, {"Cep", c.Cep}, {"Endereço", c.Endereco}, {"Número", c.Numero},
        {"Complemento", c.Complemento}, {"Bairro", c.Bairro}, {"Município", c.Municipio}};
    if (comCodMunicipio)
        campos.append({"Código Município", c.CodMunicipio});
    campos += {{"DDD (1)", c.DDD1}, {"Telefone (1)", c.Fone1}, {"Ramal (1)", c.Ramal1},
               {"DDD (2)", c.DDD2}, {"Telefone (2)", c.Fone2}, {"Ramal (2)", c.Ramal2},
               {"DDD Fax", c.DDDFax}, {"Fax", c.Fax}, {"Ramal Fax", c.RamalFax}};
    int col = 0;
    // Eight captions to a band, each above its box, so a band takes two grid rows. With the
    // municipality code there are 17 boxes, which makes three bands and six rows; what a page adds
    // below has to start after them.
    for (const auto& [rotulo, campo] : campos) {
        g->addWidget(new QLabel(rotulo, pagina), linha, col);
        g->addWidget(campo, linha + 1, col);
        if (++col == 8) {
            col = 0;
            linha += 2;
        }
    }
    return c;
}

// The boxes of an address page and the columns they stand for.
void limitarEndereco(const CamposEndereco& c, db::Connection& conn, const QString& tabela, const QString& sufixo)
{
    // The suffix completes the column name: "UF" with "_NF" is UF_NF in CadClientes, while the
    // delivery and billing tables use the bare names. CodMunicipio is not listed because its limit
    // of 7 is set when it is created.
    const std::pair<QLineEdit*, const char*> caixas[] = {
        {c.UF, "UF"}, {c.Endereco, "ENDERECO"}, {c.Numero, "NUMERO"}, {c.Complemento, "COMPLEMENTO"},
        {c.Bairro, "BAIRRO"}, {c.Municipio, "CIDADE"}, {c.DDD1, "DDD1"}, {c.Fone1, "FONE1"}, {c.Ramal1, "RAMAL1"},
        {c.DDD2, "DDD2"}, {c.Fone2, "FONE2"}, {c.Ramal2, "RAMAL2"}, {c.DDDFax, "DDDFAX"}, {c.Fax, "FAX"},
        {c.RamalFax, "RAMALFAX"}};
    for (const auto& [caixa, coluna] : caixas)
        shell::LimitarPelaColuna(caixa, conn, tabela, QLatin1String(coluna) + sufixo);
    // The postal code is stored as its digits: the hyphen is typed, not counted.
    shell::DigitosPelaColuna(c.Cep, conn, tabela, "CEP" + sufixo);
}

// Whole rows, one at a time and not editable: excluirLinha deletes the list's current row and
// depends on one row being selected.
QTableView* grade(QWidget* pai)
{
    auto* g = new QTableView(pai);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// A read-only grid over a register dataset with only the listed columns.
db::DatasetModel* ligarGrade(QTableView* g, db::Query& q, const QList<std::pair<QString, QString>>& colunas)
{
    // Every column of the table is hidden but the listed ones.
    for (const char* oculto : {"IDPK", "CODCLIENTE", "ENVIARBL", "CODVENDEDOR"})
        q.FieldSetup(oculto).Visible = false;
    for (const auto& [campo, titulo] : colunas)
        q.FieldSetup(campo).DisplayLabel = titulo;
    auto* m = new db::DatasetModel(&q, g);
    m->setReadOnly(true);
    shell::LigarGrade(g, m);
    return m;
}

// A missing column and a NULL both come back as empty text, so the callers fill their boxes
// without testing first.
QString texto(db::Query& q, const char* campo)
{
    db::Field* f = q.FindField(campo);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Fills the boxes from the query's current row; the caller makes sure there is one. The suffix
// works as in limitarEndereco.
void preencher(const CamposEndereco& c, db::Query& q, const QString& sufixo)
{
    // The temporary holding the column name lives until texto returns, so the pointer from
    // constData is valid for the whole call.
    auto col = [&](const char* nome) { return texto(q, (QString::fromLatin1(nome) + sufixo).toLatin1().constData()); };
    c.UF->setText(col("UF"));
    c.Cep->setText(col("CEP"));
    c.Endereco->setText(col("ENDERECO"));
    c.Numero->setText(col("NUMERO"));
    c.Complemento->setText(col("COMPLEMENTO"));
    c.Bairro->setText(col("BAIRRO"));
    c.Municipio->setText(col("CIDADE"));
    if (c.CodMunicipio)
        c.CodMunicipio->setText(col("CODMUNICIPIO"));
    c.DDD1->setText(col("DDD1"));
    c.Fone1->setText(col("FONE1"));
    c.Ramal1->setText(col("RAMAL1"));
    c.DDD2->setText(col("DDD2"));
    c.Fone2->setText(col("FONE2"));
    c.Ramal2->setText(col("RAMAL2"));
    c.DDDFax->setText(col("DDDFAX"));
    c.Fax->setText(col("FAX"));
    c.RamalFax->setText(col("RAMALFAX"));
}

// Needed for the masked boxes, whose text holds the separators even when nothing was typed.
bool vazia(const QLineEdit* e) { return caixaVazia(e->text()); }

// For the datasets whose row is copied into boxes and not shown in a grid: they can be closed as
// soon as the copy is done.
void pronto(db::Query& q)
{
    q.Close();
    q.SQL().Clear();
}

} // namespace

// Leaves out CodMunicipio where the page has none, so callers can use each pointer without a test.
QList<QLineEdit*> CamposEndereco::todos() const
{
    QList<QLineEdit*> l = {UF, Cep, Endereco, Numero, Complemento, Bairro, Municipio};
    if (CodMunicipio)
        l << CodMunicipio;
    l << QList<QLineEdit*>{DDD1, Fone1, Ramal1, DDD2, Fone2, Ramal2, DDDFax, Fax, RamalFax};
    return l;
}

// The order matters: grids, handlers and width limits use widgets the page methods create, so they
// come after them, and FormCreate comes last because it sets the tab, the switches and the totals.
// The screen deletes itself when closed.
TCadClientesForm1::TCadClientesForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(telas::kCadClientesForm1);
    setWindowTitle(QStringLiteral("Cadastro de Clientes"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* raiz = new QVBoxLayout(this);

    montarTitulo(raiz);
    montarIdentificacao(raiz);

    // Pages.
    PageControl1 = new QTabWidget(this);
    // CarregaPageControl compares the tab index with the Pg constants, so the order of these calls
    // must agree with them.
    montarPaginaNotaFiscal();
    montarPaginaCobranca();
    montarPaginaEntrega();
    montarPaginaComplemento();
    montarPaginaParametrizacoes();
    montarPaginaVendedores();
    montarPaginaInfComerciais();
    montarPaginaBancos();
    raiz->addWidget(PageControl1, 1);

    montarBotoes(raiz);
    ligarGrades();
    ligarAcoes();

    // Passed to GravacaoCliente, which can ask for a history text through it without knowing the
    // dialog. A blank text comes back as nullopt, the same as giving none.
    PedirHistoricoCliente = [this](bool inativacao) -> std::optional<QString> {
        TCadClientesHistoricoForm1 dlg(inativacao, this);
        shell::Executar(dlg);
        const QString t = dlg.Texto().trimmed();
        return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
    };

    limitarCaixas();

    resize(1100, 700);
    visual::AplicarVisualCRM(this);
    FormCreate();
}

// Title band and status.
void TCadClientesForm1::montarTitulo(QVBoxLayout* raiz)
{
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(new QLabel(QStringLiteral(" Cadastro de Clientes"), this), 1);
    SpeedButton0 = new QPushButton(QStringLiteral("X"), this);
    titulo->addWidget(SpeedButton0);
    raiz->addLayout(titulo);
    auto* status = new QHBoxLayout;
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    for (QLabel* l : {Label1, Label2, Label3}) status->addWidget(l);
    status->addWidget(new QLabel(QStringLiteral("Status do Cliente"), this));
    ComboBox1 = new QComboBox(this);
    // Editable, so Navegar can show the stored status as text without looking it up among the two
    // items.
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("ATIVO"), Inativo});
    // The status box is upper case like every box of the register.
    shell::CaixaAlta(ComboBox1->lineEdit());
    status->addWidget(ComboBox1);
    LabelInativoDesde = new QLabel(this);
    status->addWidget(LabelInativoDesde);
    status->addWidget(new QLabel(QStringLiteral("Data do Cadastro"), this));
    MaskEdit1 = mascarada(this, QStringLiteral("99/99/9999;_"));
    status->addWidget(MaskEdit1);
    raiz->addLayout(status);
}

// Identification.
void TCadClientesForm1::montarIdentificacao(QVBoxLayout* raiz)
{
    auto* ident = new QGroupBox(this);
    auto* gi = new QGridLayout(ident);
    EditNome = caixa(ident, 0);
    EditFantasia = caixa(ident, 0);
    MaskEdit2 = mascarada(ident, QStringLiteral("999.999.999-99;_"));
    EditInscEstadual = caixa(ident, 0);
    ComboBoxIndIE = new QComboBox(ident);
    ComboBoxIndIE->setEditable(true);
    shell::CaixaAlta(ComboBoxIndIE->lineEdit());
    ComboBoxIndIE->addItems({"1-CONTRIBUINTE DE ICMS", "2-CONTRIBUINTE ISENTO", QStringLiteral("9-NÃO CONTRIBUINTE")});
    MaskEdit3 = mascarada(ident, QStringLiteral("99.999.999/9999-99;_"));
    Edit3 = caixa(ident, 0);
    Edit3->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), Edit3));
    EditInscMunicipal = caixa(ident, 0);
    // Limited here by a fixed width; it is not in the table of limitarCaixas.
    EditWhatsApp = caixa(ident, 24);
    // Each item starts with a different letter, and Navegar finds the item by that letter. A new
    // item needs a letter of its own.
    ComboBoxFinalidade = new QComboBox(ident);
    ComboBoxFinalidade->addItems({"C-USO E CONSUMO", "R-REVENDA", QStringLiteral("I-INDUSTRIALIZAÇÃO / PREPARO POSTERIOR"),
                                  QStringLiteral("M-OPERAÇÃO MISTA")});
    const QList<std::pair<QString, QWidget*>> identCampos = {
        {QStringLiteral("Nome / Razão Social"), EditNome}, {"Nome de Fantasia", EditFantasia}, {"CPF", MaskEdit2},
        {"Insc. Estadual", EditInscEstadual}, {QStringLiteral("Indicador da I.E."), ComboBoxIndIE},
        {"CNPJ", MaskEdit3}, {"Insc. Suframa", Edit3}, {"Insc. Municipal", EditInscMunicipal},
        {"WhatsApp", EditWhatsApp}, {"Finalidade de Compra", ComboBoxFinalidade}};
    int col = 0;
    // Five fields to a band, caption above box. The seventh field has col = 6, so its caption is
    // in row 2, column 1 and its box in row 3.
    for (const auto& [rotulo, campo] : identCampos) {
        gi->addWidget(new QLabel(rotulo, ident), (col / 5) * 2, col % 5);
        gi->addWidget(campo, (col / 5) * 2 + 1, col % 5);
        ++col;
    }
    raiz->addWidget(ident);
}

// The invoice address and the register's history.
void TCadClientesForm1::montarPaginaNotaFiscal()
{
    auto* p = new QWidget(PageControl1);
    auto* g = new QGridLayout(p);
    NF = montarEndereco(p, g, 0, true);
    // The same box as NF.UF under a second name, not another widget. The event filter and
    // Edit4Exit use it to check the state registration when the UF is left.
    Edit4 = NF.UF;
    // The address boxes fill rows 0 to 5, so the history starts at row 6.
    g->addWidget(new QLabel(QStringLiteral("Histórico de atualização cadastral"), p), 6, 0, 1, 8);
    DBGridHistorico = grade(p);
    g->addWidget(DBGridHistorico, 7, 0, 1, 8);
    PageControl1->addTab(p, QStringLiteral("END. NOTA FISCAL"));
}

// The billing address, kept disabled.
void TCadClientesForm1::montarPaginaCobranca()
{
    TabCobranca = new QWidget(PageControl1);
    auto* g = new QGridLayout(TabCobranca);
    Cob = montarEndereco(TabCobranca, g, 0, false);
    SpeedButton13 = new QPushButton(QStringLiteral("Excluir End. Cobrança"), TabCobranca);
    g->addWidget(SpeedButton13, 6, 0, 1, 2);
    // The register neither loads nor stores the billing address.
    TabCobranca->setEnabled(false);
    PageControl1->addTab(TabCobranca, QStringLiteral("END. COBRANÇA"));
}

// The delivery address and its documents.
void TCadClientesForm1::montarPaginaEntrega()
{
    auto* p = new QWidget(PageControl1);
    auto* g = new QGridLayout(p);
    MaskEditEntCpf = mascarada(p, QStringLiteral("999.999.999-99;_"));
    MaskEditEntCnpj = mascarada(p, QStringLiteral("99.999.999/9999-99;_"));
    g->addWidget(new QLabel("CPF", p), 0, 0);
    g->addWidget(MaskEditEntCpf, 1, 0);
    g->addWidget(new QLabel("CNPJ", p), 0, 1);
    g->addWidget(MaskEditEntCnpj, 1, 1);
    // Starts at row 2, below the two document boxes, and so ends at row 7; the button goes in row
    // 8.
    Ent = montarEndereco(p, g, 2, true);
    SpeedButton14 = new QPushButton(QStringLiteral("Excluir End. Entrega"), p);
    g->addWidget(SpeedButton14, 8, 0, 1, 2);
    PageControl1->addTab(p, QStringLiteral("END. ENTREGA"));
}

// The extra contacts.
void TCadClientesForm1::montarPaginaComplemento()
{
    auto* p = new QWidget(PageControl1);
    auto* v = new QVBoxLayout(p);
    GroupBoxContatos = new QGroupBox(p);
    auto* g = new QGridLayout(GroupBoxContatos);
    EditContato = caixa(GroupBoxContatos, 0);
    EditSetor = caixa(GroupBoxContatos, 0);
    EditDDDContato = caixa(GroupBoxContatos, 0);
    EditFoneContato = caixa(GroupBoxContatos, 0);
    EditRamalContato = caixa(GroupBoxContatos, 0);
    // Created without upper case, because the next call makes the box lower case.
    EditEmail = caixa(GroupBoxContatos, 0, false);
    shell::CaixaBaixa(EditEmail);
    int c = 0;
    for (const auto& [rotulo, campo] : QList<std::pair<QString, QLineEdit*>>{
             {"Contato", EditContato}, {"Setor/Departamento", EditSetor}, {"DDD", EditDDDContato},
             {"Telefone", EditFoneContato}, {"Ramal", EditRamalContato}, {"E-mail", EditEmail}}) {
        g->addWidget(new QLabel(rotulo, GroupBoxContatos), 0, c);
        g->addWidget(campo, 1, c++);
    }
    BitBtn1 = new QPushButton(QStringLiteral("Gravar Contato Extra"), GroupBoxContatos);
    // c is 6 after the loop, one past the last box, so the button stands to the right of them and
    // the grid below spans 7 columns.
    g->addWidget(BitBtn1, 1, c);
    DBGridContatos = grade(GroupBoxContatos);
    g->addWidget(DBGridContatos, 2, 0, 1, c + 1);
    SpeedButton8 = new QPushButton(QStringLiteral("Excluir Contato Extra"), GroupBoxContatos);
    g->addWidget(SpeedButton8, 3, 0, 1, 2);
    v->addWidget(GroupBoxContatos);
    PageControl1->addTab(p, QStringLiteral("COMPLEMENTO CADASTRAL"));
}

// The customer's switches.
void TCadClientesForm1::montarPaginaParametrizacoes()
{
    auto* p = new QWidget(PageControl1);
    auto* g = new QGridLayout(p);
    CheckBox7 = new QCheckBox(QStringLiteral("Informar Nº Pedido Compra no xPed da NFe"), p);
    CheckBox8 = new QCheckBox(QStringLiteral("Sempre emitir NFe com CSOSN 500 quando o emitente for do Simples Nacional"), p);
    CheckBox9 = new QCheckBox(QStringLiteral("Cliente em acordo de pagamento. Vendas liberada"), p);
    CheckBox10 = new QCheckBox(QStringLiteral("Cliente com preço diferenciado"), p);
    CheckBox11 = new QCheckBox(QStringLiteral("Bonificação ativa"), p);
    CheckBox12 = new QCheckBox(QStringLiteral("Processa pedido automático"), p);
    CheckBoxCadastroOK = new QCheckBox(QStringLiteral("Cadastro OK"), p);
    SpeedButton20 = new QPushButton(QStringLiteral("ASSOCIAR"), p);
    int l = 0;
    for (QCheckBox* c : {CheckBox7, CheckBox8, CheckBox9, CheckBox10, CheckBox11, CheckBox12, CheckBoxCadastroOK})
        g->addWidget(c, l++, 0);
    // Row 4 is the row of CheckBox11, the fifth in the list above, whose state decides whether
    // this button is enabled.
    g->addWidget(SpeedButton20, 4, 1);
    PageControl1->addTab(p, QStringLiteral("PARAMETRIZAÇÕES"));
}

// The customer's sellers and their commission.
void TCadClientesForm1::montarPaginaVendedores()
{
    auto* p = new QWidget(PageControl1);
    auto* g = new QGridLayout(p);
    ComboBox2 = new QComboBox(p);
    // Read only, because the value comes from the chosen seller in ComboBox2Click and is not
    // typed.
    EditComissao = caixa(p, 0, false);
    EditComissao->setReadOnly(true);
    BitBtn5 = new QPushButton(QStringLiteral("Lançar"), p);
    g->addWidget(new QLabel("Vendedor", p), 0, 0);
    g->addWidget(ComboBox2, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("% Comissão"), p), 0, 1);
    g->addWidget(EditComissao, 1, 1);
    g->addWidget(BitBtn5, 1, 2);
    DBGridVendedores = grade(p);
    g->addWidget(DBGridVendedores, 2, 0, 1, 3);
    SpeedButton12 = new QPushButton(QStringLiteral("Excluir Vendedor"), p);
    g->addWidget(SpeedButton12, 3, 0);
    PageControl1->addTab(p, QStringLiteral("VENDEDORES"));
}

// The purchase figures, read only.
void TCadClientesForm1::montarPaginaInfComerciais()
{
    auto* p = new QWidget(PageControl1);
    auto* v = new QVBoxLayout(p);
    GroupBoxInfCom = new QGroupBox(QStringLiteral("INFORMAÇÕES COMERCIAIS"), p);
    auto* f = new QFormLayout(GroupBoxInfCom);
    // The boxes on this page show figures read by CarregaPageControl; LerTela does not collect
    // them.
    auto ro = [this] {
        auto* e = new QLineEdit(GroupBoxInfCom);
        e->setReadOnly(true);
        return e;
    };
    EditPrimCompra = ro();
    EditUltCompra = ro();
    EditValorUltCompra = ro();
    EditValorMaiorCompra = ro();
    EditDataMaiorCompra = ro();
    EditMaiorAcumulado = ro();
    f->addRow(QStringLiteral("Data da Primeira Compra"), EditPrimCompra);
    f->addRow(QStringLiteral("Data da Última Compra"), EditUltCompra);
    f->addRow(QStringLiteral("Valor da Última Compra"), EditValorUltCompra);
    f->addRow(QStringLiteral("Valor da Maior Compra"), EditValorMaiorCompra);
    f->addRow(QStringLiteral("Data da Maior Compra"), EditDataMaiorCompra);
    f->addRow(QStringLiteral("Maior Valor Acumulado"), EditMaiorAcumulado);
    SpeedButton9 = new QPushButton(QStringLiteral("Detalhes"), GroupBoxInfCom);
    f->addRow(SpeedButton9);
    v->addWidget(GroupBoxInfCom);
    PageControl1->addTab(p, QStringLiteral("INF. COMERCIAIS"));
}

// The customer's bank accounts.
void TCadClientesForm1::montarPaginaBancos()
{
    auto* p = new QWidget(PageControl1);
    auto* v = new QVBoxLayout(p);
    GroupBoxBancos = new QGroupBox(QStringLiteral("DADOS BANCÁRIOS"), p);
    auto* g = new QGridLayout(GroupBoxBancos);
    EditBanco = caixa(GroupBoxBancos, 0);
    EditNumBanco = caixa(GroupBoxBancos, 0);
    EditAgencia = caixa(GroupBoxBancos, 0);
    EditConta = caixa(GroupBoxBancos, 0);
    int c = 0;
    for (const auto& [rotulo, campo] : QList<std::pair<QString, QLineEdit*>>{
             {"Nome do Banco", EditBanco}, {QStringLiteral("N° do Banco"), EditNumBanco},
             {QStringLiteral("Cód. da Agência e Dígito"), EditAgencia},
             {QStringLiteral("Número da Conta e Dígito"), EditConta}}) {
        g->addWidget(new QLabel(rotulo, GroupBoxBancos), 0, c);
        g->addWidget(campo, 1, c++);
    }
    BitBtn2 = new QPushButton(QStringLiteral("Gravar"), GroupBoxBancos);
    // With four boxes c is 4 here, so the button takes the fifth column and the grid spans five.
    g->addWidget(BitBtn2, 1, c);
    DBGridBancos = grade(GroupBoxBancos);
    g->addWidget(DBGridBancos, 2, 0, 1, c + 1);
    SpeedButton10 = new QPushButton(QStringLiteral("Excluir Conta Bancária"), GroupBoxBancos);
    g->addWidget(SpeedButton10, 3, 0, 1, 2);
    v->addWidget(GroupBoxBancos);
    PageControl1->addTab(p, QStringLiteral("DADOS BANCÁRIOS"));
}

// Bottom buttons: they wrap where the width runs out.
void TCadClientesForm1::montarBotoes(QVBoxLayout* raiz)
{
    // The buttons appear in the order they are created below. Each is a child of the screen, which
    // the layout then places.
    auto* baixo = new shell::LayoutFluxo;
    auto botao = [&](const QString& legenda) {
        auto* b = new QPushButton(legenda, this);
        baixo->addWidget(b);
        return b;
    };
    SpeedButton7 = botao("Voltar");
    SpeedButton6 = botao(QStringLiteral("Avançar"));
    SpeedButton5 = botao("Localizar");
    SpeedButton4 = botao("Excluir");
    SpeedButton3 = botao("Imprimir");
    SpeedButton2 = botao("Gravar");
    SpeedButton1 = botao("Novo");
    // Has no caption; the tool tip is what names it.
    SpeedButton11 = botao(QString());
    SpeedButton11->setToolTip(QStringLiteral("Consultar CEP"));
    SpeedButton17 = botao("Consultar CNPJ");
    SpeedButton18 = botao(QStringLiteral("Consultar Cód. Município"));
    SpeedButton19 = botao("Detalhamento");
    raiz->addLayout(baixo);
}

// Grids over the register's datasets.
void TCadClientesForm1::ligarGrades()
{
    // The models stay bound to these datasets for the life of the screen. Navegar and
    // CarregaPageControl reopen the datasets for each customer, and the grids show what they then
    // hold.
    modeloHist_ = ligarGrade(DBGridHistorico, *shell::MD->QyCadClientesHist, {{"HISTORICO", QStringLiteral("Histórico")}});
    shell::MostrarTextoMemo(*shell::MD->QyCadClientesHist, "HISTORICO");
    modeloContatos_ = ligarGrade(DBGridContatos, *shell::MD->QyCadClientesExt,
                                 {{"CONTATO", "Contato"}, {"SETOR", "Setor/Departamento"}, {"DDD", "DDD"},
                                  {"FONE", "Telefone"}, {"RAMAL", "Ramal"}, {"EMAIL", "E-mail"}});
    modeloVendedores_ = ligarGrade(DBGridVendedores, *shell::MD->QyCadClientesVendedores,
                                   {{"VENDEDOR", "Vendedor"}, {"COMISSAO", QStringLiteral("% Comissão")}});
    modeloBancos_ = ligarGrade(DBGridBancos, *shell::MD->QyCadClientesCB,
                               {{"BANCO", "Banco"}, {"NUMBANCO", QStringLiteral("Número do Banco")},
                                {"AGENCIA", QStringLiteral("Agência")}, {"CONTACORRENTE", QStringLiteral("N° Conta e Dígito")}});
}

// The buttons and boxes run their handlers.
void TCadClientesForm1::ligarAcoes()
{
    // Each click runs inside executar, so an exception thrown by a handler becomes a message and
    // does not reach Qt's event loop. Handlers connected through it can let database errors pass.
    auto ligar = [this](QPushButton* b, void (TCadClientesForm1::*acao)()) {
        connect(b, &QPushButton::clicked, this, [this, acao] { executar([this, acao] { (this->*acao)(); }); });
    };
    connect(SpeedButton0, &QPushButton::clicked, this, &QWidget::close);
    ligar(SpeedButton7, &TCadClientesForm1::SpeedButton7Click);
    ligar(SpeedButton6, &TCadClientesForm1::SpeedButton6Click);
    ligar(SpeedButton5, &TCadClientesForm1::SpeedButton5Click);
    ligar(SpeedButton4, &TCadClientesForm1::SpeedButton4Click);
    ligar(SpeedButton3, &TCadClientesForm1::SpeedButton3Click);
    ligar(SpeedButton2, &TCadClientesForm1::SpeedButton2Click);
    ligar(SpeedButton1, &TCadClientesForm1::SpeedButton1Click);
    ligar(SpeedButton11, &TCadClientesForm1::SpeedButton11Click);
    ligar(SpeedButton17, &TCadClientesForm1::SpeedButton17Click);
    ligar(SpeedButton18, &TCadClientesForm1::SpeedButton18Click);
    ligar(SpeedButton19, &TCadClientesForm1::SpeedButton19Click);
    ligar(SpeedButton20, &TCadClientesForm1::SpeedButton20Click);
    ligar(SpeedButton9, &TCadClientesForm1::SpeedButton9Click);
    ligar(BitBtn1, &TCadClientesForm1::BitBtn1Click);
    ligar(SpeedButton8, &TCadClientesForm1::SpeedButton8Click);
    ligar(BitBtn2, &TCadClientesForm1::BitBtn2Click);
    ligar(SpeedButton10, &TCadClientesForm1::SpeedButton10Click);
    ligar(BitBtn5, &TCadClientesForm1::BitBtn5Click);
    ligar(SpeedButton12, &TCadClientesForm1::SpeedButton12Click);
    ligar(SpeedButton14, &TCadClientesForm1::SpeedButton14Click);
    // toggled also fires when code changes the state, so loading the customer's switches in
    // CarregaPageControl updates the "ASSOCIAR" button too.
    connect(CheckBox11, &QCheckBox::toggled, this, &TCadClientesForm1::CheckBox11Click);
    // activated fires on the user's choice and not on setCurrentIndex, so clearing or refilling
    // the list does not look up a commission.
    connect(ComboBox2, qOverload<int>(&QComboBox::activated), this,
            [this] { executar([this] { ComboBox2Click(); }); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { executar([this] { PageControl1Change(); }); });
    // textEdited fires on typing and not on setText or clear. With textChanged, Navegar filling
    // one document would run the handler that empties the other.
    connect(MaskEdit2, &QLineEdit::textEdited, this, &TCadClientesForm1::MaskEdit2Change);
    connect(MaskEdit3, &QLineEdit::textEdited, this, &TCadClientesForm1::MaskEdit3Change);
    // These four are checked when the focus leaves them; eventFilter picks the check.
    for (QLineEdit* e : {MaskEdit2, MaskEdit3, Edit3, Edit4})
        e->installEventFilter(this);
}

// Every box takes at most what its column holds, as the database says.
void TCadClientesForm1::limitarCaixas()
{
    db::Connection& c = conexao();
    // Box, table and column. The masked boxes are absent because their mask already fixes the
    // length.
    const std::tuple<QLineEdit*, const char*, const char*> caixas[] = {
        {EditNome, "CadClientes", "NOME"}, {EditFantasia, "CadClientes", "FANTASIA"},
        {EditInscEstadual, "CadClientes", "INSCESTADUAL"}, {Edit3, "CadClientes", "INSCSUFRAMA"},
        {EditInscMunicipal, "CadClientes", "INSCMUNICIPAL"}, {ComboBoxIndIE->lineEdit(), "CadClientes", "INDINSCESTADUAL"}, {ComboBox1->lineEdit(), "CadClientesStatus", "STATUS"},
        {EditContato, "CadClientesContatosExt", "CONTATO"}, {EditSetor, "CadClientesContatosExt", "SETOR"},
        {EditDDDContato, "CadClientesContatosExt", "DDD"}, {EditFoneContato, "CadClientesContatosExt", "FONE"},
        {EditRamalContato, "CadClientesContatosExt", "RAMAL"}, {EditEmail, "CadClientesContatosExt", "EMAIL"},
        {EditBanco, "CadClientesCB", "BANCO"}, {EditNumBanco, "CadClientesCB", "NUMBANCO"},
        {EditAgencia, "CadClientesCB", "AGENCIA"}, {EditConta, "CadClientesCB", "CONTACORRENTE"}};
    for (const auto& [caixa, tabela, coluna] : caixas)
        shell::LimitarPelaColuna(caixa, c, QLatin1String(tabela), QLatin1String(coluna));
    // The invoice address lives in the customer's own row, with "_NF" on its columns; the delivery
    // and billing addresses have their own tables, without a suffix.
    limitarEndereco(NF, c, QStringLiteral("CadClientes"), QStringLiteral("_NF"));
    limitarEndereco(Ent, c, QStringLiteral("CadClientesEnt"), QString());
    limitarEndereco(Cob, c, QStringLiteral("CadClientesCob"), QString());
}

// Calls FormClose for the case where the screen is destroyed without a close event; after a normal
// close it returns at once.
TCadClientesForm1::~TCadClientesForm1()
{
    FormClose();
    // The datasets belong to shell::MD and not to this screen, so the models let go of them before
    // they are destroyed.
    for (db::DatasetModel* m : {modeloHist_, modeloContatos_, modeloVendedores_, modeloBancos_})
        if (m) m->setDataset(nullptr);
    // The global is cleared just when it still points here, so a newer screen registered in it is
    // left alone.
    if (CadClientesForm1 == this)
        CadClientesForm1 = nullptr;
}

// Turns an exception into an error message and returns false. The steps the action took before
// failing are not undone here.
bool TCadClientesForm1::executar(const std::function<void()>& acao)
{
    try {
        acao();
        return true;
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        return false;
    }
}

void TCadClientesForm1::FormCreate()
{
    // The handlers are already connected, so choosing the tab would run PageControl1Change before
    // the customer list has been opened.
    PageControl1->blockSignals(true);
    PageControl1->setCurrentIndex(PgEndNotaFiscal);
    PageControl1->blockSignals(false);
    // Each of these switches has a right of its own. A switch the user may not change stays
    // visible but disabled, and LerTela passes that state on to the save.
    const std::pair<QCheckBox*, const char*> guardados[] = {
        {CheckBox9, "Cadastro de Clientes Acordo Financeiro"},
        {CheckBox10, "Cadastro de Clientes Preços Diferenciado"},
        {CheckBox11, kModuloBonificacaoAtiva},
        {CheckBox12, "Cadastro de Clientes Processa Pedido Automaticamente"}};
    for (const auto& [caixaFlag, modulo] : guardados) {
        // The answer comes back in the shared shell::ModuloPermitido, so it must be read before
        // the next check overwrites it.
        shell::VerificarPermissaoModulo(QString::fromUtf8(modulo));
        caixaFlag->setEnabled(shell::ModuloPermitido);
    }
    // No toggled signal has come yet, so the button's first state is set by calling the handler
    // directly.
    CheckBox11Click();
    shell::MostrarMensagemEspera();
    try {
        const TotaisClientes t = ContarTotais(conexao());
        Label1->setText("Total Clientes Ativos: " + QString::number(t.ativos));
        Label2->setText("Total Clientes Inativos: " + QString::number(t.inativos));
        Label3->setText("Total Clientes Cadastrados: " + QString::number(t.cadastrados));
    } catch (const std::exception&) {
        // A failed count leaves the totals empty.
    }
    shell::FecharMensagemEspera();
}

// Opens the list, then fills the screen, then the open tab: Navegar needs the list's current row.
// Opening it again also returns to the first customer.
void TCadClientesForm1::FormShow()
{
    // Set before the work, so that a show event does not run it again, even when the opening below
    // fails.
    mostrado_ = true;
    ComboBox2->clear();
    CheckBoxCadastroOK->setVisible(true);
    SpeedButton19->setVisible(true);
    abrirLista(*shell::MD->QyCadClientes, SqlClientes);
    Navegar();
    CarregaPageControl();
}

// Runs FormShow on the first show. Being hidden and shown again keeps the customer that was on the
// screen.
void TCadClientesForm1::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!mostrado_)
        executar([this] { FormShow(); });
}

// Reached from closeEvent and again from the destructor; fechado_ lets the work happen once. It
// does nothing when shell::MD is already gone.
void TCadClientesForm1::FormClose()
{
    if (fechado_ || !shell::MD)
        return;
    fechado_ = true;
    for (db::Query* q : {shell::MD->QyCadClientes.get(), shell::MD->QyCadClientesHist.get(),
                         shell::MD->QyCadClientesExt.get(), shell::MD->QyCadClientesVendedores.get(),
                         shell::MD->QyCadClientesCB.get(), shell::MD->Query1.get()})
        q->Close();
    // The order entry, when open, is shown again and reads the customer's
    // purchase-order flag anew, which this screen may have changed.
    if (QPointer<QWidget>* pedido = telas::Global(telas::kVendasLancPedidosTovaldineForm1); pedido && !pedido->isNull()) {
        (*pedido)->show();
        // Called by name, so this screen does not depend on the order entry's class. indexOfMethod
        // needs the full signature with its parentheses, while invokeMethod takes the bare name.
        if ((*pedido)->metaObject()->indexOfMethod("CadastroClientesFechado()") >= 0)
            QMetaObject::invokeMethod(pedido->data(), "CadastroClientesFechado");
    }
}

// The global is cleared here and not left to the destructor, because deletion on close happens
// later, when control is back in the event loop. Until then other code would still find a closed
// screen.
void TCadClientesForm1::closeEvent(QCloseEvent* e)
{
    FormClose();
    if (CadClientesForm1 == this)
        CadClientesForm1 = nullptr;
    QWidget::closeEvent(e);
}

void TCadClientesForm1::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool TCadClientesForm1::eventFilter(QObject* o, QEvent* e)
{
    // Leaving a box within the screen runs its check; a pop-up or another
    // window taking the focus does not.
    const auto motivo = e->type() == QEvent::FocusOut ? static_cast<QFocusEvent*>(e)->reason() : Qt::OtherFocusReason;
    if (e->type() == QEvent::FocusOut && motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason) {
        if (o == MaskEdit2) MaskEdit2Exit();
        else if (o == MaskEdit3) MaskEdit3Exit();
        else if (o == Edit3) Edit3Exit();
        else if (o == Edit4) Edit4Exit();
    }
    // The event is not consumed: the box still gets its own focus handling after the check.
    return QWidget::eventFilter(o, e);
}

// Reopening reads the data anew and loses the current row, so a caller that wants a given customer
// must locate it afterwards.
void TCadClientesForm1::abrirLista(db::Query& q, const QString& sql)
{
    q.Close();
    q.SQL().Clear();
    q.SQL().SetText(sql);
    q.Open();
}

// The texts come from a default InfComerciais, so the blank state is defined in that struct and
// not repeated here. The first purchase date is simply cleared.
void TCadClientesForm1::resetarInfComerciais()
{
    const InfComerciais vazio;
    EditPrimCompra->clear();
    EditUltCompra->setText(vazio.ultimaCompra);
    EditValorUltCompra->setText(vazio.valorUltimaCompra);
    EditValorMaiorCompra->setText(vazio.valorMaiorCompra);
    EditDataMaiorCompra->setText(vazio.dataMaiorCompra);
    EditMaiorAcumulado->setText(vazio.maiorAcumulado);
}

// Clears both CPF and CNPJ, because Navegar then fills just the one that matches the customer's
// type. The invoice address is missing here since Navegar fills or clears it itself.
void TCadClientesForm1::limparPaginas()
{
    for (QLineEdit* e : Cob.todos() + Ent.todos())
        e->clear();
    for (QLineEdit* e : {EditBanco, EditNumBanco, EditAgencia, EditConta, MaskEdit1, MaskEdit2, MaskEdit3,
                         MaskEditEntCpf, MaskEditEntCnpj, EditWhatsApp})
        e->clear();
}

// Shows the list's current row; with the list closed or empty it leaves a blank form. It also ends
// an unfinished new entry, since it clears InclusaoCliente. The tabs' own data is not loaded here,
// so callers follow it with CarregaPageControl.
void TCadClientesForm1::Navegar()
{
    db::Query& cli = *shell::MD->QyCadClientes;
    // 1. Empty boxes, groups enabled, flags and figures reset.
    limparPaginas();
    // Undoes what SpeedButton1Click disabled for a new customer.
    for (QWidget* g : {static_cast<QWidget*>(GroupBoxContatos), static_cast<QWidget*>(GroupBoxInfCom),
                       static_cast<QWidget*>(GroupBoxBancos)})
        g->setEnabled(true);
    CheckBox7->setChecked(false);
    CheckBoxCadastroOK->setChecked(false);
    resetarInfComerciais();

    // Guards each read of the row below: without a current customer the boxes get empty text and
    // cod is 0.
    const bool temCliente = cli.Active() && !cli.IsEmpty();
    const int cod = temCliente ? cli.FieldByName("CODCLIENTE").AsInteger() : 0;

    // 2. Status; an active customer loses any inactivity date it still had.
    ComboBox1->setCurrentIndex(-1);
    // In an editable box the chosen item and the text are separate, so both are reset.
    ComboBox1->setEditText(QString());
    LabelInativoDesde->clear();
    if (temCliente) {
        const StatusCliente s = LerStatusCliente(conexao(), cod);
        // Without a status row, the status and the inactivity date stay blank.
        if (s.existe) {
            ComboBox1->setEditText(s.status);
            LabelInativoDesde->setText(s.inativoDesde);
        }
        // 3. Registration date.
        MaskEdit1->setText(LerDataCadastro(conexao(), cod));
    }
    // 4.
    InclusaoCliente.clear();

    // 5. Identification and invoice address.
    const QString tipo = temCliente ? texto(cli, "TIPO") : QString();
    EditNome->setText(temCliente ? texto(cli, "NOME") : QString());
    EditFantasia->setText(temCliente ? texto(cli, "FANTASIA") : QString());
    // CPF and CNPJ share the column CPF_CNPJ, and TIPO says which it is: F fills the CPF box, J
    // the CNPJ box. Any other type leaves both empty.
    if (tipo == u"F") MaskEdit2->setText(texto(cli, "CPF_CNPJ"));
    if (tipo == u"J") MaskEdit3->setText(texto(cli, "CPF_CNPJ"));
    EditInscEstadual->setText(temCliente ? texto(cli, "INSCESTADUAL") : QString());
    ComboBoxIndIE->setEditText(temCliente ? texto(cli, "INDINSCESTADUAL") : QString());
    Edit3->setText(temCliente ? texto(cli, "INSCSUFRAMA") : QString());
    EditInscMunicipal->setText(temCliente ? texto(cli, "INSCMUNICIPAL") : QString());
    EditWhatsApp->setText(temCliente ? texto(cli, "WHATSAPP") : QString());
    const QString finalidade = temCliente ? texto(cli, "FINALIDADECOMPRA").trimmed() : QString();
    int indice = -1;
    // Compares first letters: a stored "R" or "R-REVENDA" selects the second item. An empty value
    // ends the loop at once and leaves the index at -1, so no purpose is shown.
    for (int i = 0; i < ComboBoxFinalidade->count() && !finalidade.isEmpty(); ++i)
        if (ComboBoxFinalidade->itemText(i).startsWith(finalidade.left(1)))
            indice = i;
    ComboBoxFinalidade->setCurrentIndex(indice);
    if (temCliente) {
        preencher(NF, cli, QStringLiteral("_NF"));
    } else {
        for (QLineEdit* e : NF.todos()) e->clear();
    }

    // 6. History, every tab, "Detalhamento", focus on the name.
    db::Query& hist = *shell::MD->QyCadClientesHist;
    hist.Close();
    hist.SQL().SetText("SELECT * FROM CadClientesHistorico WHERE CODCLIENTE = :Par0");
    hist.Params(0).AsInteger(cod);
    hist.Open();
    // A new entry hides the other tabs; showing a stored customer brings them back.
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->setTabVisible(i, true);
    SpeedButton19->setEnabled(true);
    EditNome->setFocus();
}

// Loads the open tab alone, so the others cost nothing until PageControl1Change selects them. The
// invoice address has no case because Navegar already filled it from the list's row.
void TCadClientesForm1::CarregaPageControl()
{
    const int pagina = PageControl1->currentIndex();
    const int cod = shell::CodClienteAtual;
    // The municipality lookup works from an address, so it is offered on the two tabs that have a
    // municipality code.
    SpeedButton18->setEnabled(pagina == PgEndNotaFiscal || pagina == PgEndEntrega);
    // Reopens a dataset for the current customer; the SQL must have the customer's code as its
    // first parameter.
    auto abrirDoCliente = [cod](db::Query& q, const QString& sql) {
        q.Close();
        q.SQL().SetText(sql);
        q.Params(0).AsInteger(cod);
        q.Open();
    };
    switch (pagina) {
    case PgComplemento:
        abrirDoCliente(*shell::MD->QyCadClientesExt, "SELECT * FROM CadClientesContatosExt WHERE (CodCliente) = :Par0");
        break;
    case PgVendedores:
        SpeedButton19->setVisible(true);
        ComboBox2->clear();
        ComboBox2->addItems(VendedoresAtivos(conexao()));
        // Adding items to an empty list selects the first one; this removes it so that no seller
        // is preselected.
        ComboBox2->setCurrentIndex(-1);
        abrirDoCliente(*shell::MD->QyCadClientesVendedores,
                       "SELECT * FROM CadClientesVendedores WHERE (CodCliente) = :Par0");
        break;
    case PgInfComerciais: {
        const InfComerciais inf = LerInfComerciais(conexao(), cod);
        EditPrimCompra->setText(inf.primeiraCompra);
        EditUltCompra->setText(inf.ultimaCompra);
        EditValorUltCompra->setText(inf.valorUltimaCompra);
        EditValorMaiorCompra->setText(inf.valorMaiorCompra);
        EditDataMaiorCompra->setText(inf.dataMaiorCompra);
        EditMaiorAcumulado->setText(inf.maiorAcumulado);
        break;
    }
    case PgEndEntrega: {
        db::Query& ent = *shell::MD->QyCadClientesEnt;
        abrirDoCliente(ent, "SELECT * FROM CadClientesEnt WHERE CODCLIENTE = :Par0");
        MaskEditEntCpf->clear();
        MaskEditEntCnpj->clear();
        if (!ent.IsEmpty()) {
            const QString doc = texto(ent, "CPF_CNPJ");
            // The document is stored with its separators, so its length tells the kind: 14
            // characters for 999.999.999-99 and 18 for 99.999.999/9999-99. Any other length leaves
            // both boxes empty.
            if (doc.size() == 14) MaskEditEntCpf->setText(doc);
            if (doc.size() == 18) MaskEditEntCnpj->setText(doc);
            preencher(Ent, ent, QString());
        } else {
            for (QLineEdit* e : Ent.todos()) e->clear();
        }
        // The boxes now hold copies, so the dataset can be closed. The contact, seller and bank
        // datasets stay open because grids show them.
        pronto(ent);
        break;
    }
    case PgParametrizacoes: {
        db::Query& lemb = *shell::MD->QyCadClientesLemb;
        abrirDoCliente(lemb, "SELECT * FROM CadClientesLemb WHERE CODCLIENTE = :Par0");
        const std::pair<QCheckBox*, const char*> flags[] = {
            {CheckBox7, "INFORMARNUMPDCOMPXPED"}, {CheckBox8, "EMITIRNFECSOSN500"}, {CheckBox9, "CLIACORDOFINANCEIRO"},
            {CheckBox10, "CLIPRECODIFERENCIADO"}, {CheckBox11, "CLIBONIFICACAOATIVA"}, {CheckBox12, "CLIPROCPEDAUTOMATICO"}};
        // A customer without a row here has each of these switches off. Setting CheckBox11 can
        // fire its handler and so change the "ASSOCIAR" button.
        for (const auto& [c, coluna] : flags)
            c->setChecked(!lemb.IsEmpty() && lemb.FieldByName(coluna).AsBoolean());
        pronto(lemb);
        db::Query& ok = *shell::MD->QyCadClientesOK;
        abrirDoCliente(ok, "SELECT * FROM CadClientesOK WHERE CODCLIENTE = :Par0");
        CheckBoxCadastroOK->setChecked(!ok.IsEmpty() && ok.FieldByName("CADASTROOK").AsBoolean());
        pronto(ok);
        break;
    }
    case PgDadosBancarios:
        abrirDoCliente(*shell::MD->QyCadClientesCB, "SELECT * FROM CadClientesCB WHERE (CodCliente) = :Par0");
        break;
    default: break;
    }
}

void TCadClientesForm1::PageControl1Change()
{
    // A new customer has no stored rows yet, and shell::CodClienteAtual does not stand for the
    // entry being typed.
    if (InclusaoCliente != u"S")
        CarregaPageControl();
}

// At the start of the list a message replaces the step, but the screen is refreshed either way, so
// changes typed and not saved are replaced by the stored values.
void TCadClientesForm1::SpeedButton7Click()
{
    db::Query& cli = *shell::MD->QyCadClientes;
    if (!cli.Active()) return;
    if (cli.Bof())
        ShowMessage(QStringLiteral("Início do Arquivo..."));
    else
        cli.Prior();
    Navegar();
    CarregaPageControl();
}

// The mirror of SpeedButton7Click, at the other end of the list.
void TCadClientesForm1::SpeedButton6Click()
{
    db::Query& cli = *shell::MD->QyCadClientes;
    if (!cli.Active()) return;
    if (cli.Eof())
        ShowMessage(QStringLiteral("Fim do Arquivo..."));
    else
        cli.Next();
    Navegar();
    CarregaPageControl();
}

// Reopening brings in the values just saved and the row of a new customer; locating by code then
// returns to it. With a code of 0 or less the list stays where opening left it.
void TCadClientesForm1::reposicionar(int cod)
{
    db::Query& cli = *shell::MD->QyCadClientes;
    abrirLista(cli, SqlClientes);
    if (cod > 0)
        cli.Locate("CODCLIENTE", {cod});
}

// Choosing nothing leaves the screen as it was. The shared Query1 is closed in both cases.
void TCadClientesForm1::SpeedButton5Click()
{
    const std::optional<int> escolha = LocalizarCliente(this);
    if (escolha) {
        shell::MD->QyCadClientes->Locate("CODCLIENTE", {*escolha});
        Navegar();
        CarregaPageControl();
    }
    shell::MD->Query1->Close();
}

// The result keeps a pointer to vesk, so the caller's object must live until the save or the
// deletion has returned. Both callers hold it in a local variable for that reason.
static GravacaoCliente gravacaoDaTela(PedirHistorico pedir, EnviarDadosVesk& vesk)
{
    return GravacaoCliente(conexao(), &vesk, std::move(pedir));
}

// When Excluir returns false the list and the screen stay untouched.
void TCadClientesForm1::SpeedButton4Click()
{
    db::Query& cli = *shell::MD->QyCadClientes;
    if (!cli.Active() || cli.IsEmpty()) return;
    // Taken before the deletion, because reopening the list loses the position.
    const int recno = cli.RecNo();
    // The second connection is null when shell::MD_Vesk does not exist.
    EnviarDadosVesk vesk(conexao(), shell::MD_Vesk ? shell::MD_Vesk->FDConnection1.get() : nullptr);
    if (!gravacaoDaTela(PedirHistoricoCliente, vesk).Excluir(cli.FieldByName("CODCLIENTE").AsInteger()))
        return;
    abrirLista(cli, SqlClientes);
    // After the deletion the same record number holds the next customer. The minimum covers the
    // last row: deleting record 10 of 10 leaves 9, so record 9 is shown.
    if (!cli.IsEmpty())
        cli.SetRecNo(std::min(recno, cli.RecordCount()));
    Navegar();
    CarregaPageControl();
}

void TCadClientesForm1::SpeedButton3Click()
{
    auto* menu = new TCadClientesMenuImpForm1(this);
    // The global points to the menu while it runs and is reset before the delete, so it does not
    // keep the address of a destroyed object.
    CadClientesMenuImpForm1 = menu;
    menu->FormShow();
    shell::Executar(*menu);
    menu->FormClose();
    CadClientesMenuImpForm1 = nullptr;
    delete menu;
}

// Copies the boxes as they are and changes nothing on the screen. It refuses no value: what may be
// stored is decided by GravacaoCliente::Gravar.
TelaCliente TCadClientesForm1::LerTela() const
{
    TelaCliente t;
    t.InclusaoCliente = InclusaoCliente == u"S";
    t.CodClienteAtual = shell::CodClienteAtual;
    t.Nome = EditNome->text();
    t.Fantasia = EditFantasia->text();
    t.InscSuframa = Edit3->text();
    t.InscMunicipal = EditInscMunicipal->text();
    t.InscEstadual = EditInscEstadual->text();
    t.IndInscEstadual = ComboBoxIndIE->currentText();
    t.Cpf = MaskEdit2->text();
    t.Cnpj = MaskEdit3->text();
    t.UF_NF = NF.UF->text();
    t.CEP_NF = NF.Cep->text();
    t.Endereco_NF = NF.Endereco->text();
    t.Numero_NF = NF.Numero->text();
    t.Complemento_NF = NF.Complemento->text();
    t.Bairro_NF = NF.Bairro->text();
    t.Cidade_NF = NF.Municipio->text();
    t.CodMunicipio_NF = NF.CodMunicipio->text();
    t.DDD1_NF = NF.DDD1->text();
    t.Fone1_NF = NF.Fone1->text();
    t.Ramal1_NF = NF.Ramal1->text();
    t.DDD2_NF = NF.DDD2->text();
    t.Fone2_NF = NF.Fone2->text();
    t.Ramal2_NF = NF.Ramal2->text();
    t.DDDFax_NF = NF.DDDFax->text();
    t.Fax_NF = NF.Fax->text();
    t.RamalFax_NF = NF.RamalFax->text();
    // A box without digits stores no number.
    t.WhatsApp = shell::SomenteNumeros(EditWhatsApp->text()).isEmpty() ? QString() : EditWhatsApp->text();
    t.FinalidadeCompra = ComboBoxFinalidade->currentIndex() >= 0 ? ComboBoxFinalidade->currentText() : QString();
    t.Status = ComboBox1->currentText();
    // An empty date box still returns its two slashes, which would otherwise be passed on as a
    // date.
    t.DataCadastro = vazia(MaskEdit1) ? QString() : MaskEdit1->text();
    const int pagina = PageControl1->currentIndex();
    // The delivery boxes and the switches are loaded when their tab is opened, so the save is told
    // which of the two tabs was open and does not have to trust boxes that were not loaded.
    t.PaginaAberta = pagina == PgEndEntrega ? PaginaCliente::EndEntrega
        : pagina == PgParametrizacoes       ? PaginaCliente::Parametrizacoes
                                            : PaginaCliente::Outra;
    EnderecoEntregaTela& e = t.Entrega;
    e.Cpf = MaskEditEntCpf->text();
    e.Cnpj = MaskEditEntCnpj->text();
    e.UF = Ent.UF->text();
    e.CEP = Ent.Cep->text();
    e.Endereco = Ent.Endereco->text();
    e.Numero = Ent.Numero->text();
    e.Complemento = Ent.Complemento->text();
    e.Bairro = Ent.Bairro->text();
    e.Cidade = Ent.Municipio->text();
    e.CodMunicipio = Ent.CodMunicipio->text();
    e.DDD1 = Ent.DDD1->text();
    e.Fone1 = Ent.Fone1->text();
    e.Ramal1 = Ent.Ramal1->text();
    e.DDD2 = Ent.DDD2->text();
    e.Fone2 = Ent.Fone2->text();
    e.Ramal2 = Ent.Ramal2->text();
    e.DDDFax = Ent.DDDFax->text();
    e.Fax = Ent.Fax->text();
    e.RamalFax = Ent.RamalFax->text();
    // Keeps the enabled state beside the value: for the switches guarded in FormCreate, a disabled
    // box means the user lacks the right to change it.
    auto flag = [](const QCheckBox* c) { return FlagCliente{c->isChecked(), c->isEnabled()}; };
    t.InformarNumPDCompXPed = flag(CheckBox7);
    t.EmitirNFeCSOSN500 = flag(CheckBox8);
    t.CliAcordoFinanceiro = flag(CheckBox9);
    t.CliPrecoDiferenciado = flag(CheckBox10);
    t.CliBonificacaoAtiva = flag(CheckBox11);
    t.CliProcPedAutomatico = flag(CheckBox12);
    t.CadastroOK = CheckBoxCadastroOK->isChecked();
    return t;
}

// Gravar returns the customer's code, or nothing when the save did not go through; in that case
// the typed values stay on the screen to be corrected. After a save the list is reopened at that
// code, which also shows a new customer.
void TCadClientesForm1::SpeedButton2Click()
{
    TelaCliente t = LerTela();
    EnviarDadosVesk vesk(conexao(), shell::MD_Vesk ? shell::MD_Vesk->FDConnection1.get() : nullptr);
    const std::optional<int> cod = gravacaoDaTela(PedirHistoricoCliente, vesk).Gravar(t);
    if (!cod)
        return;
    reposicionar(*cod);
    Navegar();
    CarregaPageControl();
}

void TCadClientesForm1::SpeedButton1Click()
{
    // The new-customer access code is a protected setting; without one set,
    // no code opens the entry.
    shell::TSenhaAcessoForm1 prompt(this);
    // The global points to a dialog on the stack, so it is reset as soon as the dialog has closed.
    shell::SenhaAcessoForm1 = &prompt;
    shell::Executar(prompt);
    shell::SenhaAcessoForm1 = nullptr;
    const QString codigo = ProtectedSettings::get(QStringLiteral("SenhaNovoCliente"));
    if (codigo.isEmpty() || !shell::ConferirSenha(prompt.Edit1->text(), codigo)) {
        ShowMessage(QStringLiteral("Senha inválida!"));
        return;
    }
    // Set before the tab is changed below, so that PageControl1Change does not load the former
    // customer's data into the cleared boxes.
    InclusaoCliente = QStringLiteral("S");
    for (QLineEdit* e : NF.todos() + Cob.todos() + Ent.todos())
        e->clear();
    for (QLineEdit* e : {EditNome, EditFantasia, MaskEdit2, EditInscEstadual, MaskEdit3, Edit3, EditInscMunicipal,
                         EditWhatsApp, MaskEditEntCpf, MaskEditEntCnpj, EditContato, EditSetor, EditDDDContato,
                         EditFoneContato, EditRamalContato, EditEmail, EditBanco, EditNumBanco, EditAgencia, EditConta,
                         EditComissao})
        e->clear();
    // The editable lists also hold a free text, which is cleared separately from the selection.
    for (QComboBox* c : {ComboBox1, ComboBoxIndIE, ComboBox2, ComboBoxFinalidade}) {
        c->setCurrentIndex(-1);
        if (c->isEditable()) c->setEditText(QString());
    }
    LabelInativoDesde->clear();
    // A new customer starts with today's date as the registration date; the box stays editable.
    MaskEdit1->setText(regional::formatDate(QDate::currentDate()));
    resetarInfComerciais();
    // Closed so that the grids do not go on showing the former customer's rows.
    for (db::Query* q : {shell::MD->QyCadClientesExt.get(), shell::MD->QyCadClientesCB.get(),
                         shell::MD->QyCadClientesHist.get(), shell::MD->QyCadClientesVendedores.get()})
        q->Close();
    // The contact and bank buttons write under shell::CodClienteAtual and not under the entry
    // being typed, so these groups wait for the save. Navegar enables them again.
    GroupBoxContatos->setEnabled(false);
    GroupBoxInfCom->setEnabled(false);
    GroupBoxBancos->setEnabled(false);
    SpeedButton19->setEnabled(false);
    PageControl1->setCurrentIndex(PgEndNotaFiscal);
    // Leaves the invoice address as the one visible tab until Navegar shows the rest.
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->setTabVisible(i, i == PgEndNotaFiscal);
    EditNome->setFocus();
}

// Creates a screen by its class name, runs it as a modal dialog and deletes it. While it runs, the
// pointer registered under global leads to it. The screen can name a follow-up screen, which is
// opened the same way after it has closed.
void TCadClientesForm1::abrirTela(const QString& classe, const QString& global, bool comSobreposicao)
{
    QWidget* tela = telas::Criar(classe, this);
    if (!tela) {
        // The user is told which screen, by its caption.
        static const QHash<QString, QString> legendas{
            {telas::kTMenuCadCliTovaldineForm1, QStringLiteral("Detalhamento do Cliente")},
            {telas::kTCadClientesBonificacoesForm1, QStringLiteral("Bonificações do Cliente")},
        };
        telas::TelaNaoDisponivel(legendas.value(classe, classe));
        return;
    }
    QPointer<QWidget>* g = telas::Global(global);
    if (g) *g = tela;
    std::unique_ptr<shell::TTransparenciaForm1> sobreposicao;
    // Dims the window behind the screen: 90/255 is an opacity of about 0.35.
    if (comSobreposicao) {
        sobreposicao = std::make_unique<shell::TTransparenciaForm1>();
        sobreposicao->setWindowOpacity(90.0 / 255.0);
        sobreposicao->Cobrir(window());
    }
    if (auto* d = qobject_cast<QDialog*>(tela))
        shell::Executar(*d);
    // Reset before the delete below, so the global does not keep the address of a deleted screen.
    if (g) *g = nullptr;
    // The firm menu names the screen its chosen option opens.
    const QString seguinte = tela->property("TelaEscolhida").toString();
    // The follow-up name was copied from the property above, because the screen is gone after this
    // line.
    delete tela;
    // The global's name is the class name without its first letter, so "TMenuForm1" would give
    // "MenuForm1". No second overlay is asked for: the one created above lives until this call
    // returns and still dims the window.
    if (!seguinte.isEmpty())
        abrirTela(seguinte, seguinte.mid(1), false);
}

void TCadClientesForm1::SpeedButton17Click()
{
    if (vazia(MaskEdit3)) {
        ShowMessage(QStringLiteral("É necessário preencher o campo de CNPJ!"));
        return;
    }
    abrirTela(telas::kTCadClientesConsultaCPFCNPJForm1, telas::kCadClientesConsultaCPFCNPJForm1, false);
}

// Leaves the place to look up in UFMunicipioConsulta as UF and municipality joined by a bar, such
// as "SP|CAMPINAS", taken from the address of the open tab. It is emptied first, so a refused
// click does not leave an earlier place behind.
void TCadClientesForm1::SpeedButton18Click()
{
    const int pagina = PageControl1->currentIndex();
    UFMunicipioConsulta.clear();
    if (pagina == PgEndNotaFiscal) {
        if (NF.UF->text().trimmed().isEmpty() || NF.Municipio->text().trimmed().isEmpty()) {
            ShowMessage(QStringLiteral("É necessário preencher a UF e o município da nota fiscal!"));
            return;
        }
        UFMunicipioConsulta = NF.UF->text() + "|" + NF.Municipio->text();
    } else if (pagina == PgEndEntrega) {
        if (Ent.UF->text().trimmed().isEmpty() || Ent.Municipio->text().trimmed().isEmpty()) {
            ShowMessage(QStringLiteral("É necessário preencher a UF e o município do endereço de entrega!"));
            return;
        }
        UFMunicipioConsulta = Ent.UF->text() + "|" + Ent.Municipio->text();
    }
    abrirTela(telas::kTCadClientesConsultaCodMunicipioForm1, telas::kCadClientesConsultaCodMunicipioForm1, false);
}

void TCadClientesForm1::SpeedButton19Click()
{
    abrirTela(telas::kTMenuCadCliTovaldineForm1, telas::kMenuCadCliTovaldineForm1, true);
}

void TCadClientesForm1::SpeedButton20Click()
{
    // The bonus rules are the bonus right's: asked again on each click.
    shell::VerificarPermissaoModulo(QString::fromUtf8(kModuloBonificacaoAtiva));
    if (!shell::ModuloPermitido) {
        ShowMessage(QStringLiteral("Acesso negado!"));
        return;
    }
    abrirTela(telas::kTCadClientesBonificacoesForm1, telas::kCadClientesBonificacoesForm1, true);
}

// Needs the right to the commercial figures and a full period: if either date is left blank, the
// details do not open.
void TCadClientesForm1::SpeedButton9Click()
{
    shell::VerificarPermissaoModulo(ModuloInfComerciais);
    if (!shell::ModuloPermitido) {
        ShowMessage(QStringLiteral("Acesso negado!"));
        return;
    }
    shell::TPeriodoForm1 periodo(this);
    // Stays set while the details screen is open, so the chosen period can still be read through
    // it.
    shell::PeriodoForm1 = &periodo;
    shell::Executar(periodo);
    // A date that does not exist is refused with the conversion error.
    if (!caixaVazia(periodo.Texto1()) && !caixaVazia(periodo.Texto2()) && shell::ConverterDataOpcional(periodo.Texto1())
        && shell::ConverterDataOpcional(periodo.Texto2()))
        abrirTela(telas::kTCadClientesInfComerciaisForm1, telas::kCadClientesInfComerciaisForm1, false);
    shell::PeriodoForm1 = nullptr;
}

void TCadClientesForm1::CheckBox11Click()
{
    // "ASSOCIAR" opens the bonus rules: for a customer with the bonus on and a
    // user who holds the bonus right.
    shell::VerificarPermissaoModulo(QString::fromUtf8(kModuloBonificacaoAtiva));
    // Read right after the check above, because shell::ModuloPermitido holds the answer to the
    // latest check made anywhere.
    SpeedButton20->setEnabled(CheckBox11->isChecked() && shell::ModuloPermitido);
}

// The shared path of the contact, bank account and seller deletions. The caller supplies the list,
// the column to name in the question and the function that deletes by IDPK.
void TCadClientesForm1::excluirLinha(db::Query& lista, const char* campoNome,
                                     void (*excluir)(db::Connection&, int, const QString&))
{
    // The grid's selected row is the list's current row.
    const int id = lista.Active() && !lista.IsEmpty() ? lista.FieldByName("IDPK").AsInteger() : 0;
    // Read now, for the question and for the deleting function.
    const QString nome = id > 0 ? lista.FieldByName(campoNome).AsString() : QString();
    // The id is tested first, so a closed or empty list returns without asking anything.
    if (id <= 0 || !shell::ConfirmarExclusao(TextoConfirmaExclusao, nome))
        return;
    excluir(conexao(), id, nome);
    // Reopens the tab's dataset, so the deleted row leaves the grid.
    CarregaPageControl();
}

// The contact name and the e-mail are required; the other boxes may be blank. The boxes are
// cleared after the save has returned, so a failure keeps what was typed.
void TCadClientesForm1::BitBtn1Click()
{
    if (EditContato->text().trimmed().isEmpty() || EditEmail->text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("É necessário preencher o contato e o e-mail!"));
        return;
    }
    const int cod = shell::CodClienteAtual;
    GravarContatoExtra(conexao(), cod,
                       {EditContato->text(), EditSetor->text(), EditDDDContato->text(), EditFoneContato->text(),
                        EditRamalContato->text(), EditEmail->text()},
                       BitBtn1->text());
    CarregaPageControl();
    for (QLineEdit* e : {EditContato, EditSetor, EditDDDContato, EditFoneContato, EditRamalContato, EditEmail})
        e->clear();
    EditEmail->setFocus();
}

void TCadClientesForm1::SpeedButton8Click()
{
    excluirLinha(*shell::MD->QyCadClientesExt, "CONTATO", ExcluirContatoExtra);
}

// All four boxes are required, and an account this customer already has is refused before anything
// is written. As with the contacts, the boxes are cleared after the save.
void TCadClientesForm1::BitBtn2Click()
{
    const ContaBancaria b{EditBanco->text(), EditNumBanco->text(), EditAgencia->text(), EditConta->text()};
    if (b.banco.trimmed().isEmpty() || b.numBanco.trimmed().isEmpty() || b.agencia.trimmed().isEmpty()
        || b.conta.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("É necessário preencher todos os campos!"));
        return;
    }
    const int cod = shell::CodClienteAtual;
    if (ContaBancariaExiste(conexao(), cod, b)) {
        ShowMessage(QStringLiteral("Já existe um banco lançado com este esses dados!"));
        return;
    }
    GravarContaBancaria(conexao(), cod, b);
    CarregaPageControl();
    for (QLineEdit* e : {EditBanco, EditNumBanco, EditAgencia, EditConta})
        e->clear();
    EditBanco->setFocus();
}

void TCadClientesForm1::SpeedButton10Click()
{
    excluirLinha(*shell::MD->QyCadClientesCB, "BANCO", ExcluirContaBancaria);
}

// Each item has the form code|name, so for "12|ANA" the second field is "ANA". Without a selection
// or a known commission the box is left empty.
void TCadClientesForm1::ComboBox2Click()
{
    const QString nome = shell::ExtrairCampo(2, "|", ComboBox2->currentText());
    comissao_ = ComboBox2->currentIndex() >= 0 ? ComissaoVendedor(conexao(), nome) : std::nullopt;
    EditComissao->setText(comissao_ ? regional::formatNumber(*comissao_, 2) : QString());
}

// Does nothing without a chosen seller or a current customer.
void TCadClientesForm1::BitBtn5Click()
{
    const int cod = shell::CodClienteAtual;
    if (ComboBox2->currentIndex() < 0 || cod <= 0)
        return;
    const QString item = ComboBox2->currentText();
    const QString nome = shell::ExtrairCampo(2, "|", item);
    // Looked up again at the moment of storing, so the value written does not depend on comissao_
    // or on the text shown.
    const std::optional<Currency> comissao = ComissaoVendedor(conexao(), nome);
    if (!comissao)
        return;
    // Field 1 of the item is the seller's code and field 2 the name: "12|ANA" stores 12 and "ANA".
    LancarVendedor(conexao(), cod, shell::ExtrairCampo(1, "|", item).toInt(), nome, *comissao);
    abrirLista(*shell::MD->QyCadClientesVendedores, shell::MD->QyCadClientesVendedores->SQL().Text());
    // Changing the index from code does not fire activated, so the commission is cleared by hand.
    // With no selection, a second click stores nothing.
    ComboBox2->setCurrentIndex(-1);
    EditComissao->clear();
    comissao_.reset();
    ComboBox2->setFocus();
}

void TCadClientesForm1::SpeedButton12Click()
{
    excluirLinha(*shell::MD->QyCadClientesVendedores, "VENDEDOR", ExcluirVendedorCliente);
}

// Deletes the stored delivery address of the current customer, then empties the boxes directly,
// without reading the tab again.
void TCadClientesForm1::SpeedButton14Click()
{
    const int cod = shell::CodClienteAtual;
    if (cod <= 0)
        return;
    ExcluirEnderecoEntrega(conexao(), cod, EditNome->text());
    MaskEditEntCpf->clear();
    MaskEditEntCnpj->clear();
    for (QLineEdit* e : Ent.todos())
        e->clear();
    Ent.UF->setFocus();
}

// A customer is stored with either a CPF or a CNPJ, so typing one empties the other, and the
// Suframa registration with it. Deleting the text of this box leaves the others alone, and clear()
// does not fire textEdited, so the two handlers do not call each other.
void TCadClientesForm1::MaskEdit2Change()
{
    if (vazia(MaskEdit2)) return;
    MaskEdit3->clear();
    Edit3->clear();
}

// The counterpart for the CNPJ; the Suframa registration is kept.
void TCadClientesForm1::MaskEdit3Change()
{
    if (vazia(MaskEdit3)) return;
    MaskEdit2->clear();
}

// A blank or valid CPF passes in silence. For an invalid one the user decides: yes keeps it and
// moves on to the UF of the invoice address, no returns to the box.
void TCadClientesForm1::MaskEdit2Exit()
{
    if (vazia(MaskEdit2) || validador::CPFValido(MaskEdit2->text())) return;
    if (Confirmacao(QStringLiteral("CPF inválido. Deseja continar assim mesmo?")))
        Edit4->setFocus();
    else
        MaskEdit2->setFocus();
}

// Same rule as for the CPF; accepting an invalid number moves on to the Suframa box.
void TCadClientesForm1::MaskEdit3Exit()
{
    if (vazia(MaskEdit3) || validador::CNPJValido(MaskEdit3->text())) return;
    if (Confirmacao(QStringLiteral("CNPJ inválido. Deseja continar assim mesmo?")))
        Edit3->setFocus();
    else
        MaskEdit3->setFocus();
}

// Tests with a trimmed text, because this box has no mask that would leave separators in it.
void TCadClientesForm1::Edit3Exit()
{
    if (Edit3->text().trimmed().isEmpty() || validador::SuframaValida(Edit3->text())) return;
    if (Confirmacao(QStringLiteral("SUFRAMA inválido. Deseja continar assim mesmo?")))
        EditInscMunicipal->setFocus();
    else
        Edit3->setFocus();
}

// Runs on leaving the UF and not the registration itself, because the check depends on the state.
// On refusal the focus goes back to the registration and not to the UF.
void TCadClientesForm1::Edit4Exit()
{
    const QString ie = EditInscEstadual->text().trimmed();
    const QString uf = Edit4->text().trimmed();
    // Nothing to check without a registration or a UF, or when the customer is marked exempt.
    if (ie.isEmpty() || ie == u"ISENTO" || ie == u"ISENTA" || uf.isEmpty()) return;
    if (validador::InscricaoEstadualValida(ie, uf)) return;
    if (Confirmacao(QStringLiteral("Inscrição Estadual Inválida para a UF informada. Deseja continuar assim mesmo?")))
        NF.Cep->setFocus();
    else
        EditInscEstadual->setFocus();
}

// Makes these screens reachable by name: telas::Criar finds the factories and telas::Global the
// pointers. It must run before a screen is opened by one of these names, as abrirTela does for the
// two lookup screens.
void RegistrarTelasCadastroClientes()
{
    // Registers the address of the pointer, not its value, so later lookups see the screen that is
    // open at that moment, or null.
    telas::RegistrarGlobal(telas::kCadClientesForm1, &CadClientesForm1);
    telas::RegistrarGlobal(telas::kLocalizarClientesForm1, &LocalizarClientesForm1);
    telas::RegistrarGlobal(telas::kCadClientesMenuImpForm1, &CadClientesMenuImpForm1);
    telas::RegistrarFabrica(telas::kTCadClientesForm1, [](QWidget* pai) { return new TCadClientesForm1(pai); });
    telas::RegistrarFabrica(telas::kTLocalizarClientesForm1, [](QWidget* pai) { return new TLocalizarClientesForm1(pai); });
    telas::RegistrarFabrica(telas::kTCadClientesMenuImpForm1, [](QWidget* pai) { return new TCadClientesMenuImpForm1(pai); });
    RegistrarTelaInfComerciais();
    telas::RegistrarFabrica(telas::kTCadClientesConsultaCodMunicipioForm1,
                            [](QWidget* pai) { return new TCadClientesConsultaCodMunicipioForm1(pai); });
    telas::RegistrarFabrica(telas::kTCadClientesConsultaCPFCNPJForm1,
                            [](QWidget* pai) { return new TCadClientesConsultaCPFCNPJForm1(pai); });
}

} // namespace orlavo::clientes
