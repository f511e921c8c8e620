/*
 * Runs the product register: one group at a time is shown with its products, and the buttons open
 * the dialogs that change, find, print or transfer them. The data sits in two queries shared
 * through shell::MD; grupos_ holds the cursor over the groups and produtos_ the list of the shown
 * group. Control goes from a change of group to mostrarGrupoAtual, which fills the boxes, and on
 * to CarregarProdutos, which reads the group's code back from the box. Most actions end by
 * reloading that list or by FormShow, which starts again at the first group.
 */
#include "products/CadProdutos.h"

#include "db/DatasetModel.h"
#include "db/Query.h"
#include "db/Table.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "products/CadGrupos.h"
#include "products/CadProdutosImp.h"
#include "products/CadProdutosManut.h"
#include "products/CadProdutosMenus.h"
#include "products/CadProdutosReajuste.h"
#include "products/ConfigProdutos.h"
#include "products/GruposUnidades.h"
#include "products/LocalizarProdutos.h"
#include "products/ManutencaoProduto.h"
#include "products/RegistroProdutos.h"
#include "shell/LayoutFluxo.h"
#include "shell/CaixasTexto.h"
#include "shell/Comum.h"
#include "shell/DialogosComuns.h"
#include "shell/Exclusoes.h"
#include "shell/GradeDados.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::produtos {

namespace {

// Shows a modal window over the dimming overlay.
void sobreSobreposicao(QWidget* principal, const std::function<void()>& abrir)
{
    // The overlay is a local, so it disappears when abrir returns or throws.
    shell::TTransparenciaForm1 sobreposicao;
    // Opacity goes from 0 to 1, so this is about 0.35.
    sobreposicao.setWindowOpacity(90.0 / 255.0);
    if (principal) sobreposicao.Cobrir(principal);
    abrir();
}

} // namespace

// The queries and the connection are references into shell::MD, which must therefore exist before
// the screen is made and outlive it.
TCadProdutosForm1::TCadProdutosForm1(QWidget* parent)
    : QWidget(parent), conn_(*shell::MD->ZConnection1), grupos_(*shell::MD->QyCadGrupos),
      produtos_(*shell::MD->QyCadProdutos)
{
    setObjectName(telas::kCadProdutosForm1);
    setWindowTitle(QStringLiteral("Cadastro de Produtos"));
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(new QLabel(QStringLiteral("   Cadastro de Produtos"), this), 1);
    BtnFechar = new QPushButton(QStringLiteral("X"), this);
    titulo->addWidget(BtnFechar);
    raiz->addLayout(titulo);
    auto* topo = new QGridLayout;
    ComboOrdem = new QComboBox(this);
    ComboOrdem->addItems({QStringLiteral("CÓDIGO DO PRODUTO"), QStringLiteral("DESCRIÇÃO DO PRODUTO")});
    EditCodGrupo = new QLineEdit(this);
    EditCodGrupo->setMaxLength(16);
    shell::MaiusculasAoDigitar(EditCodGrupo);
    EditDescGrupo = new QLineEdit(this);
    EditDescGrupo->setMaxLength(54);
    shell::MaiusculasAoDigitar(EditDescGrupo);
    topo->addWidget(new QLabel(QStringLiteral("Ordenar produtos por"), this), 0, 0);
    topo->addWidget(ComboOrdem, 1, 0);
    topo->addWidget(new QLabel(QStringLiteral("Código do Grupo"), this), 0, 1);
    topo->addWidget(EditCodGrupo, 1, 1);
    topo->addWidget(new QLabel(QStringLiteral("Descrição do Grupo"), this), 0, 2);
    topo->addWidget(EditDescGrupo, 1, 2);
    raiz->addLayout(topo);
    Grade = new QTableView(this);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raiz->addWidget(Grade, 1);
    BarraBotoes = new QWidget(this);
    // The buttons wrap where the width runs out, their captions whole.
    auto* barra = new shell::LayoutFluxo(BarraBotoes);
    // Pairs the address of each button member with its caption, so one loop creates the buttons in
    // display order. The connections below need the members filled, so they must stay after it.
    const std::pair<QPushButton**, const char*> botoes[] = {
        {&BtnNovoGrupo, "Novo Grupo"}, {&BtnRenomearGrupo, "Renomear Grupo"}, {&BtnManut, "Manut. Produtos"},
        {&BtnExcluirProduto, "Excluir Produto"}, {&BtnExcluirGrupo, "Excluir Grupo"}, {&BtnAvancar, "Avançar"},
        {&BtnVoltar, "Voltar"}, {&BtnImpressao, "Impressão"}, {&BtnReajuste, "Reajuste"},
        {&BtnTransferencia, "Transferência"}, {&BtnLocalizar, "Localizar"}, {&BtnRegrasFiscais, "Regras Fiscais"}};
    for (const auto& [b, texto] : botoes) {
        *b = new QPushButton(QString::fromUtf8(texto), BarraBotoes);
        barra->addWidget(*b);
    }
    raiz->addWidget(BarraBotoes);

    connect(BtnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(BtnNovoGrupo, &QPushButton::clicked, this, [this] { NovoGrupoClick(); });
    connect(BtnRenomearGrupo, &QPushButton::clicked, this, [this] { RenomearGrupoClick(); });
    connect(BtnManut, &QPushButton::clicked, this, [this] { ManutClick(); });
    connect(BtnExcluirProduto, &QPushButton::clicked, this, [this] { ExcluirProdutoClick(); });
    connect(BtnExcluirGrupo, &QPushButton::clicked, this, [this] { ExcluirGrupoClick(); });
    connect(BtnAvancar, &QPushButton::clicked, this, [this] { AvancarClick(); });
    connect(BtnVoltar, &QPushButton::clicked, this, [this] { VoltarClick(); });
    connect(BtnImpressao, &QPushButton::clicked, this, [this] { ImpressaoClick(); });
    connect(BtnReajuste, &QPushButton::clicked, this, [this] { ReajusteClick(); });
    connect(BtnTransferencia, &QPushButton::clicked, this, [this] { TransferenciaClick(); });
    connect(BtnLocalizar, &QPushButton::clicked, this, [this] { LocalizarClick(); });
    connect(BtnRegrasFiscais, &QPushButton::clicked, this, [this] { RegrasFiscaisClick(); });
    connect(ComboOrdem, &QComboBox::activated, this, [this] { OrdemChange(); });
    // A double click opens the row clicked, which the binding has made current.
    connect(Grade, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) modelo_->setCurrentRow(i.row());
        ManutClick();
    });
    // The filter catches the focus leaving the group code, which triggers the lookup of the typed
    // group.
    EditCodGrupo->installEventFilter(this);
    visual::AplicarVisualCRM(this);
    telas::FecharComEsc(this);
    // Publishes this screen as the open one; closeEvent takes it back.
    CadProdutosForm1 = this;
    modelo_ = std::make_unique<db::DatasetModel>(&produtos_);
    // Several rows can be marked for a transfer; the current one is the product acted on.
    shell::LigarGrade(Grade, modelo_.get(), shell::SelecaoGrade::Varias);
    // Must come last: it loads the products, which needs modelo_ and the filled combo.
    FormShow();
}

// The shared query lives on after the screen, so the model is detached from it before being
// destroyed.
TCadProdutosForm1::~TCadProdutosForm1()
{
    if (modelo_) modelo_->setDataset(nullptr);
}

QWidget* TCadProdutosForm1::janelaPrincipal() { return window(); }

bool TCadProdutosForm1::eventFilter(QObject* alvo, QEvent* e)
{
    // The code is checked only while this window is active, so switching to another window or
    // program does not start a lookup. After an unknown code the focus goes back to the box; the
    // event itself is still passed on.
    if (alvo == EditCodGrupo && e->type() == QEvent::FocusOut && isActiveWindow() && !CodGrupoExit())
        EditCodGrupo->setFocus();
    return QWidget::eventFilter(alvo, e);
}

// Reopening loses the former position, so callers follow it with First or Locate. The group named
// by GrupoOculto is left out of the list and so cannot be reached by browsing.
void TCadProdutosForm1::abrirGrupos()
{
    grupos_.Close();
    grupos_.SQL().Clear();
    grupos_.SQL().Add("SELECT * FROM CadGrupos WHERE CodGrupo <> :Par0 ORDER BY CodGrupo");
    grupos_.Params(0).AsString(GrupoOculto);
    grupos_.Open();
}

// The boxes must be filled before the products are loaded, because CarregarProdutos takes the
// group from EditCodGrupo. Without a current group both are emptied and the list is loaded for an
// empty code.
void TCadProdutosForm1::mostrarGrupoAtual()
{
    if (grupos_.Active() && !grupos_.IsEmpty()) {
        EditCodGrupo->setText(grupos_.FieldByName("CODGRUPO").AsString().trimmed());
        EditDescGrupo->setText(grupos_.FieldByName("GRUPO").AsString().trimmed());
    } else {
        EditCodGrupo->clear();
        EditDescGrupo->clear();
    }
    CarregarProdutos();
}

// Resets the whole screen, not just its data: the first group becomes current and the order
// returns to product code. Actions that must keep the user's place call CarregarProdutos instead.
void TCadProdutosForm1::FormShow()
{
    abrirGrupos();
    grupos_.First();
    ComboOrdem->setCurrentIndex(0);
    mostrarGrupoAtual();
    ComboOrdem->setFocus();
}

void TCadProdutosForm1::CarregarProdutos()
{
    // The combo's caption itself is passed as the order, so changing a caption also changes what
    // AbrirListaProdutos receives.
    AbrirListaProdutos(produtos_, EditCodGrupo->text(), ComboOrdem->currentText());
    const std::pair<const char*, const char*> colunas[] = {
        {"CODPRODUTO", "Código do Produto"}, {"DESCRICAO", "Descrição do Produto"}, {"UNIDADE", "Un"},
        {"QTDEMINIMA", "Qtde Minima"}, {"QTDEATUAL", "Qtde Atual"}, {"VALORBRUTOUNIT", "Valor Bruto"},
        {"PRECOATACADO", "Preço Atacado"}, {"PRECOVAREJO", "Preço Varejo"}, {"PRECOCOMPRA", "Preço Compra"},
        {"CODBARRAS", "Cód. Barras"}};
    // All fields are hidden first and the ten listed ones shown again, so a column added to the
    // table stays out of the grid until it is listed here.
    for (int i = 0; i < produtos_.FieldCount(); ++i) produtos_.Fields(i).Visible = false;
    for (const auto& [c, r] : colunas) {
        db::Field& f = produtos_.FieldByName(c);
        f.Visible = true;
        f.DisplayLabel = QString::fromUtf8(r);
    }
    modelo_->setDataset(&produtos_);
    AplicarRegraPrecos();
}

// Hides two prices by giving their fields a display text that is always empty; the stored values
// are untouched and the columns stay. The wholesale and retail prices are not affected. Setting
// the handler to null brings the normal text back.
void TCadProdutosForm1::AplicarRegraPrecos()
{
    if (!produtos_.Active()) return;
    const bool visivel = PrecosVisiveis();
    for (const char* c : {"VALORBRUTOUNIT", "PRECOCOMPRA"}) {
        db::Field& f = produtos_.FieldByName(c);
        if (visivel) f.OnGetText = nullptr;
        else f.OnGetText = [](const db::Field&) { return QString(); };
    }
    modelo_->setDataset(&produtos_);
}

void TCadProdutosForm1::AvancarClick()
{
    if (grupos_.IsEmpty()) return;
    // RecNo counts from 1, so with three groups the last one has RecNo 3 and the message appears
    // instead of a move.
    if (grupos_.RecNo() >= grupos_.RecordCount()) {
        ShowMessage(QStringLiteral("Fim do Arquivo..."));
        return;
    }
    grupos_.Next();
    mostrarGrupoAtual();
}

void TCadProdutosForm1::VoltarClick()
{
    if (grupos_.IsEmpty()) return;
    if (grupos_.RecNo() <= 1) {
        ShowMessage(QStringLiteral("Início do Arquivo..."));
        return;
    }
    grupos_.Prior();
    mostrarGrupoAtual();
}

// Returns false only for a typed code that is not in the open list, which makes eventFilter keep
// the focus in the box. An empty code passes and leaves the list as it is; a known one becomes the
// current group.
bool TCadProdutosForm1::CodGrupoExit()
{
    const QString codigo = EditCodGrupo->text().trimmed();
    if (codigo.isEmpty())
        return true;
    if (!grupos_.Active() || !grupos_.Locate("CODGRUPO", {codigo})) {
        // Emptied before the message opens, so a further check made meanwhile finds an empty code
        // and passes.
        EditCodGrupo->clear();
        EditDescGrupo->clear();
        produtos_.Close();
        ShowMessage(QStringLiteral("Não existe nenhum grupo com este código!"));
        return false;
    }
    mostrarGrupoAtual();
    return true;
}

void TCadProdutosForm1::OrdemChange()
{
    if (!ComboOrdem->currentText().isEmpty())
        CarregarProdutos();
}

void TCadProdutosForm1::NovoGrupoClick()
{
    // The flag is global and keeps its value from an earlier dialog; without the reset, a
    // cancelled one could create a group.
    GrupoConfirmado = false;
    TCadGruposForm1 f(&conn_, this);
    shell::Executar(f);
    if (GrupoConfirmado) {
        const QString codigo = f.EditCodigo()->text().trimmed();
        criarGrupo(conn_, codigo, f.EditDescricao()->text().trimmed());
        // The open list does not hold the new row yet, so it is read again before the group can be
        // located.
        abrirGrupos();
        grupos_.Locate("CODGRUPO", {codigo});
        mostrarGrupoAtual();
    }
    EditCodGrupo->setFocus();
}

void TCadProdutosForm1::RenomearGrupoClick()
{
    TCadGruposManutForm1 f(&conn_, this);
    // While the dialog is open, each group chosen in it is shown in the register's boxes. FormShow
    // then replaces that with the first group, read from the renewed list.
    f.AoEscolherGrupo = [this](const QString& c, const QString& n) {
        EditCodGrupo->setText(c);
        EditDescGrupo->setText(n);
    };
    shell::Executar(f);
    FormShow();
}

void TCadProdutosForm1::ManutClick()
{
    // Remembers the current product, or an empty code when the list is closed or empty, to open
    // the window on it and to find it again afterwards.
    CodProdutoSelecionado = produtos_.Active() && !produtos_.IsEmpty()
        ? produtos_.FieldByName("CODPRODUTO").AsString().trimmed() : QString();
    // These five queries are shared, so whatever another screen left open or written in them is
    // cleared before the maintenance window starts.
    for (auto* q : {shell::MD->Query1.get(), shell::MD->Query2.get(), shell::MD->Query3.get(),
                    shell::MD->Query4.get(), shell::MD->Query5.get()}) {
        q->Close();
        q->SQL().Clear();
    }
    if (EditCodGrupo->text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("É necessário cadastrar um novo grupo!"));
        return;
    }
    BarraBotoes->hide();
    try {
        sobreSobreposicao(janelaPrincipal(), [this] {
            TCadProdutosManutForm1 f(this);
            f.CodProdutoAtual = CodProdutoSelecionado;
            // Passed as functions and not as values, so the window reads the group and the order
            // at the moment it asks.
            f.GrupoAtivo = [this] { return EditCodGrupo->text(); };
            f.OrdemRegistro = [this] { return ComboOrdem->currentText(); };
            f.AoFechar = [this] { BarraBotoes->show(); };
            shell::Executar(f);
        });
    } catch (...) {
        // An exception must not leave the register without its buttons, so they are shown before
        // it goes on to the caller.
        BarraBotoes->show();
        throw;
    }
    BarraBotoes->show();
    CarregarProdutos();
    // The reload has reopened the list, so the cursor is placed on the remembered product again.
    if (!CodProdutoSelecionado.isEmpty())
        produtos_.Locate("CODPRODUTO", {CodProdutoSelecionado});
    AplicarRegraPrecos();
}

void TCadProdutosForm1::ExcluirProdutoClick()
{
    if (!produtos_.Active() || produtos_.IsEmpty())
        return;
    // Taken before the deletion, since the confirmation and the call both need the product that is
    // current now.
    const QString codigo = produtos_.FieldByName("CODPRODUTO").AsString().trimmed();
    if (!shell::ConfirmarExclusao(QStringLiteral("Confirma a Exclusão do Produto?"),
                                  codigo + " - " + produtos_.FieldByName("DESCRICAO").AsString().trimmed()))
        return;
    try {
        ExcluirProduto(conn_, EditCodGrupo->text(), codigo);
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    // Runs after a failure too, so the grid shows what the database really holds.
    CarregarProdutos();
}

void TCadProdutosForm1::ExcluirGrupoClick()
{
    if (grupos_.IsEmpty() || EditCodGrupo->text().trimmed().isEmpty())
        return;
    if (!Confirmacao(QStringLiteral("Confirma a Exclusão do Grupo?")))
        return;
    // The run keeps the buttons disabled and shows its count until it ends.
    BarraBotoes->setEnabled(false);
    shell::TMensagemEsperaForm1* espera = shell::MostrarMensagemEspera();
    try {
        // Called by the deletion as it advances, with the count done and the total: 3 and 120 give
        // "3 de 120". The window pointer may be null, and then only the events are processed.
        ExcluirGrupo(conn_, EditCodGrupo->text(), [espera](int feitos, int total) {
            if (espera)
                espera->Label1->setText(QStringLiteral("Aguarde, excluindo os produtos... %1 de %2").arg(feitos).arg(total));
            // Lets the window repaint the count during the run, while clicks and keys are held
            // back so that no second action can start inside this one.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const std::exception& e) {
        // The wait window is closed and the buttons enabled before the error is shown, so the
        // message is not left behind a waiting screen.
        shell::FecharMensagemEspera();
        BarraBotoes->setEnabled(true);
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    shell::FecharMensagemEspera();
    BarraBotoes->setEnabled(true);
    FormShow();
}

// Returns the codes of the marked rows, or an empty list when no query is open or the grid has no
// selection model.
QStringList TCadProdutosForm1::ProdutosMarcados() const
{
    QStringList codigos;
    if (!produtos_.Active() || !Grade->selectionModel())
        return codigos;
    QList<int> linhas;
    for (const QModelIndex& i : Grade->selectionModel()->selectedRows()) linhas << i.row();
    // The selection follows no promised order; sorted, rows marked as 7, 2, 5 give their codes in
    // grid order 2, 5, 7.
    std::sort(linhas.begin(), linhas.end());
    // Read in place: moving the cursor would move the grid and drop the marks.
    const int campo = produtos_.FieldByName("CODPRODUTO").Index();
    for (int l : linhas) codigos << produtos_.ValueAt(l, campo).toString().trimmed();
    return codigos;
}

void TCadProdutosForm1::TransferenciaClick()
{
    TCadProdutosTransfForm1 f(&conn_, this);
    shell::Executar(f);
    const QString destino = f.CodigoGrupo();
    // The dialog only warns about a bad group and can still be closed with one typed, so the
    // target is checked again here.
    if (destino.isEmpty() || !grupoExiste(conn_, destino))
        return;
    try {
        // The marks are read before CarregarProdutos below, as a reload replaces the rows they
        // refer to.
        transferirProdutos(conn_, EditCodGrupo->text().trimmed(), destino, ProdutosMarcados());
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    CarregarProdutos();
}

void TCadProdutosForm1::ReajusteClick()
{
    TCadProdutosReajusteForm1 f(this);
    shell::Executar(f);
    FormShow();
}

void TCadProdutosForm1::RegrasFiscaisClick()
{
    sobreSobreposicao(janelaPrincipal(), [this] {
        // The screen is made by name through the registry, so this code does not depend on its
        // class. The unique_ptr deletes it at the end even though it has a parent, and a null or
        // non-dialog result leads to the message.
        std::unique_ptr<QWidget> tela(telas::Criar(telas::kTCadProdutosRegrasFiscaisForm1, this));
        if (auto* d = qobject_cast<QDialog*>(tela.get()))
            shell::Executar(*d);
        else
            ShowMessage(QStringLiteral("Tela não disponível nesta versão: ") + QString::fromLatin1(telas::kTCadProdutosRegrasFiscaisForm1));
    });
}

void TCadProdutosForm1::LocalizarClick()
{
    TCadProdutosMenuLocForm1 menu(this);
    shell::Executar(menu);
    db::Query& q3 = *shell::MD->Query3;
    // A distributor's user searches the distributor's product database.
    db::Connection* anterior = q3.GetConnection();
    // An id of 1 or less counts as no distributor, and the second connection must exist and be
    // open; otherwise the search stays on the current one.
    const bool distribuidora = shell::IdDistribuidoraUsuario > 1 && shell::MD->ZConnection2
                               && shell::MD->ZConnection2->Connected();
    // Query3 is shared, so its own connection is put back at the end. A return added to one of the
    // branches below would skip that.
    if (distribuidora) q3.SetConnection(shell::MD->ZConnection2.get());
    if (menu.RadioGrupo->isChecked()) {
        TLocalizarGruposForm1 f(&conn_, this);
        // Each search in the dialog writes its first match here, or two empty strings when there
        // is none.
        f.AoEncontrar = [this](const QString& c, const QString& n) {
            EditCodGrupo->setText(c);
            EditDescGrupo->setText(n);
        };
        shell::Executar(f);
        const QString codigo = f.EditCodigo()->text().trimmed();
        if (!codigo.isEmpty()) {
            abrirGrupos();
            // Locates the match and not the typed text: typing "PA" with "PAR" as first match
            // opens the group "PAR".
            if (!EditCodGrupo->text().isEmpty() && grupos_.Locate("CODGRUPO", {EditCodGrupo->text()}))
                mostrarGrupoAtual();
            else
                ShowMessage(QStringLiteral("Grupo não encontrado!"));
        }
    } else if (menu.RadioProdutoQualquer->isChecked()) {
        TLocalizarProdutosForm1 f(q3, nullptr, this);
        shell::Executar(f);
        // The dialog leaves its result in Query3, whose current record is the product found; both
        // codes are copied before the query is closed.
        if (q3.Active() && !q3.IsEmpty()) {
            const QString g = q3.FieldByName("CODGRUPO").AsString().trimmed();
            const QString c = q3.FieldByName("CODPRODUTO").AsString().trimmed();
            // The group comes first, because mostrarGrupoAtual reloads the products and only then
            // can the found one be located among them.
            if (grupos_.Locate("CODGRUPO", {g})) {
                mostrarGrupoAtual();
                produtos_.Locate("CODPRODUTO", {c});
            }
        }
        q3.Close();
    } else if (menu.RadioProdutoGrupo->isChecked()) {
        TLocalizarProdutosForm1 f(q3, &produtos_, this);
        shell::Executar(f);
    }
    if (distribuidora) q3.SetConnection(anterior);
}

void TCadProdutosForm1::ImpressaoClick()
{
    TCadProdutosMenuImpForm1 menu(this);
    shell::Executar(menu);
    if (menu.RadioImpressao->isChecked()) {
        TCadProdutosImpForm1 f(this);
        f.GrupoAtivo = [this] { return EditCodGrupo->text(); };
        f.NomeGrupoAtivo = [this] { return EditDescGrupo->text(); };
        f.OrdemRegistro = [this] { return ComboOrdem->currentText(); };
        shell::Executar(f);
    } else if (menu.RadioPlanilha->isChecked()) {
        PlanilhaReajuste();
        // PlanilhaReajuste has already called FormShow where needed, so the one at the end is
        // skipped.
        return;
    } else {
        return;
    }
    FormShow();
}

// Writes the adjustment sheet for the shown group behind a wait window, which is closed on both
// paths before a message appears.
void TCadProdutosForm1::PlanilhaReajuste()
{
    shell::MostrarMensagemEspera();
    // Copied first, because FormShow changes the boxes to the first group.
    const QString codigo = EditCodGrupo->text(), nome = EditDescGrupo->text();
    const QString arquivo = ArquivoPlanilhaReajuste();
    bool ok = false;
    try {
        // Failure can come as false or as an exception; the first still resets the screen and
        // names the file, the second shows its own text and returns.
        ok = GravarPlanilhaReajuste(conn_, codigo, nome, arquivo);
    } catch (const std::exception& e) {
        shell::FecharMensagemEspera();
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    shell::FecharMensagemEspera();
    FormShow();
    if (ok)
        ShowMessage(QStringLiteral("Arquivo criado com sucesso em ") + QDir::toNativeSeparators(paths::under("XLS"))
                    + "!");
    else
        messages().error(QStringLiteral("Não foi possível criar o arquivo ") + QDir::toNativeSeparators(arquivo));
}

void TCadProdutosForm1::closeEvent(QCloseEvent* e)
{
    // A window can receive more than one close event; the flag lets the cleanup run once. The
    // model is detached before the queries it shows are closed.
    if (!fechado_) {
        fechado_ = true;
        modelo_->setDataset(nullptr);
        grupos_.Close();
        produtos_.Close();
        for (const char* tmp : {"InconsistenciaProd.tmp", "ListaReajuste.tmp"}) {
            const QString arquivo = QDir(paths::installRoot()).filePath(QString::fromLatin1(tmp));
            if (QFile::exists(arquivo)) QFile::remove(arquivo);
        }
    }
    // Cleared only when it still points here, as a screen created later may have taken its place.
    if (CadProdutosForm1 == this)
        CadProdutosForm1 = nullptr;
    QWidget::closeEvent(e);
}

// Makes the product screens available by name to the rest of the program, and must run before one
// of them is requested.
void RegistrarTelasProdutos()
{
    // The address of the pointer is registered, not its value, so a lookup sees the screen open at
    // that time or null.
    telas::RegistrarGlobal(telas::kCadProdutosForm1, &CadProdutosForm1);
    telas::RegistrarFabrica(telas::kTCadProdutosForm1, [](QWidget* pai) { return new TCadProdutosForm1(pai); });
    telas::RegistrarFabrica(telas::kTLocalizarProdutosForm1,
                            [](QWidget* pai) { return new TLocalizarProdutosForm1(pai); });
    telas::RegistrarFabrica(telas::kTCadProdutosReajusteForm1,
                            [](QWidget* pai) { return new TCadProdutosReajusteForm1(pai); });
    telas::RegistrarFabrica(telas::kTCadProdutosImpForm1,
                            [](QWidget* pai) { return new TCadProdutosImpForm1(pai); });
    telas::RegistrarFabrica(telas::kTCadProdutosManutForm1,
                            [](QWidget* pai) { return new TCadProdutosManutForm1(pai); });
}

} // namespace orlavo::produtos
