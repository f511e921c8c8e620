/*
 * Maintains the users, their passwords and the modules each of them may open. TPermissoesAcesForm1
 * edits the user rows through a query it receives by reference, and TPermissoesAcesLibModulosForm1
 * edits one user's module rows through a query of its own. In both, the buttons that write go
 * through executar, which on an exception cancels the pending row, reads the list again and picks
 * the message by the kind of error. When the module dialog ends, the rights of the logged-in user
 * are loaded again.
 */
#include "shell/PermissoesAces.h"

#include "db/DatasetModel.h"
#include "platform/Confirmacoes.h"
#include "shell/GradeDados.h"
#include "db/Query.h"
#include "platform/Messages.h"
#include "shell/AplicacaoOrlavo.h"
#include "shell/Comum.h"
#include "shell/Login.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/MenuPrincipal.h"
#include "shell/NomesTelas.h"
#include "shell/Senhas.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>

#include <algorithm>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::shell {

// Built on the first call and shared from then on. LiberarTodosClick stores these exact texts in
// MODULO, so after a change of spelling the stored rows keep the old text and the new one would be
// added beside them.
const QStringList& ModulosDisponiveis()
{
    static const QStringList m = {
        "Ajustar Qtde Fornos", "Baixa de Pedidos", "Baixa de Remessas", "Cadastro de Atendentes",
        "Cadastro de Clientes", "Cadastro de Clientes Acordo Financeiro", "Cadastro de Clientes Bonificação Ativa",
        "Cadastro de Clientes Preços Diferenciado", "Cadastro de Clientes Processa Pedido Automaticamente",
        "Cadastro de Fornos", "Cadastro de Produtos", "Cadastro de Representantes", "Cadastro de Tabela de Pacotes",
        "Cadastro de Vendedores", "Comissão de Representantes", "Controlar Fornos", "DashBoard",
        "Formas de Pagamento", "Histórico Cliente", "Histórico Vendedor Inativo", "Importar Contatos Digisac",
        "Juntar Remessas", "Lista Produtos Entregues App", "Permissões de Acesso", "Relatórios de Atendentes",
        "Relatórios de Clientes", "Relatórios de Produtos e Vendedores", "Relatórios de Representantes",
        "Retorno de Remessas Unificadas", "Serviços", "Tabela de Limite de Faturamento",
        "Tabela de Produtos de Clientes", "Totalização Entrega App"};
    return m;
}

// Number 1 is in the list even without a folder; the others come from folder names. Folders
// Distribuidora3, Distribuidora10 and DistribuidoraX give 1, 3 and 10: the X does not convert to a
// number, and a Distribuidora1 would be dropped because MATRIZ already stands for it.
QList<std::pair<int, QString>> ListaDistribuidoras(const QString& pastaBancoDados)
{
    QList<std::pair<int, QString>> lista{{1, QStringLiteral("MATRIZ")}};
    if (pastaBancoDados.isEmpty()) return lista;
    QList<int> numeros;
    const QStringList pastas = QDir(pastaBancoDados).entryList({"Distribuidora*"}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& p : pastas) {
        bool ok = false;
        const int n = p.mid(QStringLiteral("Distribuidora").size()).toInt(&ok);
        if (ok && n > 1) numeros << n;
    }
    // The folders come in name order, which puts Distribuidora10 before Distribuidora3, so the
    // numbers are sorted here.
    std::sort(numeros.begin(), numeros.end());
    for (int n : numeros) lista.append({n, QStringLiteral("DISTRIBUIDORA %1").arg(n)});
    return lista;
}

namespace {

QLineEdit* editMinusculo(QWidget* parent, bool senha)
{
    auto* e = new QLineEdit(parent);
    if (senha) e->setEchoMode(QLineEdit::Password);
    // setText moves the cursor to the end, so its position is put back for typing in the middle of
    // the text. textEdited is not emitted for setText, so the handler does not call itself.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toLower()) {
            const int pos = e->cursorPosition();
            e->setText(t.toLower());
            e->setCursorPosition(pos);
        }
    });
    return e;
}

} // namespace

TPermissoesAcesForm1::TPermissoesAcesForm1(db::Query& qy, QList<std::pair<int, QString>> distribuidoras, QWidget* parent)
    : QWidget(parent), qy_(qy)
{
    setObjectName(telas::kPermissoesAcesForm1);
    setWindowTitle("Permissões de Acesso de Usuários");
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(" Cadastro de Permissões de Acesso", this));
    auto* f = new QFormLayout();
    Edit1 = editMinusculo(this, false);
    Edit1->setMaxLength(24);   // Permissoes.USUARIO
    Edit2 = editMinusculo(this, true);
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({"Sim", "Não"});
    DBLookupComboBox1 = new QComboBox(this);
    // The number travels as item data, and GravarClick stores it in IDDISTRIBUIDORA.
    for (const auto& [n, nome] : distribuidoras) DBLookupComboBox1->addItem(nome, n);
    f->addRow("Usuário", Edit1);
    f->addRow("Senha", Edit2);
    f->addRow("Administrador", ComboBox1);
    f->addRow("Distribuidora", DBLookupComboBox1);
    v->addLayout(f);
    BtGravar = new QPushButton("Gravar", this);
    v->addWidget(BtGravar, 0, Qt::AlignRight);
    DBGrid1 = new QTableView(this);
    // Only ALTESTOQUE is edited in the grid, chosen from "S" and "N".
    modelo_ = ConfigurarGrade(DBGrid1, qy_,
                              {{"USUARIO", db::LegendaDoCampo("USUARIO"), true},
                               {"ADMINISTRADOR", db::LegendaDoCampo("ADMINISTRADOR"), true},
                               {"NOME", db::LegendaDoCampo("NOME"), true},
                               {"ALTESTOQUE", db::LegendaDoCampo("ALTESTOQUE"), false, {"S", "N"}, false, false, {"S", "N"}}},
                              true);
    v->addWidget(DBGrid1, 1);
    auto* botoes = new QHBoxLayout();
    BtExcluir = new QPushButton("Excluir", this);
    BtTrocarSenha = new QPushButton("Trocar Senha", this);
    BtLiberarModulos = new QPushButton("Liberar Módulos", this);
    for (auto* b : {BtExcluir, BtTrocarSenha, BtLiberarModulos}) botoes->addWidget(b);
    v->addLayout(botoes);
    connect(BtGravar, &QPushButton::clicked, this, &TPermissoesAcesForm1::GravarClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TPermissoesAcesForm1::ExcluirClick);
    connect(BtTrocarSenha, &QPushButton::clicked, this, &TPermissoesAcesForm1::TrocarSenhaClick);
    connect(BtLiberarModulos, &QPushButton::clicked, this, &TPermissoesAcesForm1::LiberarModulosClick);
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
    PermissoesAcesForm1 = this;
}

TPermissoesAcesForm1::~TPermissoesAcesForm1() = default;

// Each show starts with an empty form. Index -1 leaves both lists without a choice, which
// GravarClick refuses until the user picks one.
void TPermissoesAcesForm1::showEvent(QShowEvent* e)
{
    Edit1->clear();
    Edit2->clear();
    ComboBox1->setCurrentIndex(-1);
    DBLookupComboBox1->setCurrentIndex(-1);
    Edit1->setFocus();
    QWidget::showEvent(e);
}

bool TPermissoesAcesForm1::senhaEmUso(const QString& senha, int idIgnorado) const
{
    // A separate query keeps the grid's current row where it is. The password is tried against the
    // stored value of one row after another, so the cost grows with the number of users.
    db::Query q(qy_.GetConnection());
    q.SQL().Add("SELECT ID, SENHA FROM Permissoes");
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName("ID").AsInteger() != idIgnorado && ConferirSenha(senha, q.FieldByName("SENHA").AsString()))
            return true;
    return false;
}

namespace {

// The database refused the write by the unique index `indice` (the engine
// names it in its message).
bool recusadoPeloIndice(const std::exception& e, const char* indice)
{
    // The quotes are part of the search, so an index whose name merely contains this one does not
    // match.
    return TextoDoErro(e).contains(QStringLiteral("\"%1\"").arg(QLatin1String(indice)), Qt::CaseInsensitive);
}

// The row the write was aimed at is no longer there (deleted, or changed
// meanwhile by another workstation).
bool registroSumiu(const std::exception& e)
{
    return dynamic_cast<const db::RegistroAlterado*>(&e) != nullptr;
}

// Drops the refused row being written and, when asked, reads the list again;
// a failure of the reload itself leaves the list as it was.
void desfazer(db::Dataset& ds, bool recarregar)
{
    try {
        // Only these two states have a pending row to cancel. Callers that close or reload the
        // query themselves pass false for `recarregar`.
        if (ds.State() == db::DatasetState::Insert || ds.State() == db::DatasetState::Edit) ds.Cancel();
        if (recarregar && ds.Active()) ds.Refresh();
    } catch (const std::exception&) {
    }
}

// Tells a refused write: a repeated key with the screen's own text, a row
// gone with the user's name, any other error with its own text.
void mostrarRecusa(const std::exception& e, const QString& usuario, bool chaveRepetida, const QString& textoChave)
{
    if (chaveRepetida) ShowMessage(textoChave);
    else if (registroSumiu(e)) ShowMessage(QStringLiteral("O usuário %1 foi excluído em outro computador!").arg(usuario));
    else messages().error(TextoDoErro(e));
}

// The digest of a new password; nothing is stored when it cannot be made.
std::optional<QString> digestOuAviso(const QString& senha)
{
    // An empty result tells the caller to stop, with the message already shown. Both callers ask
    // for the digest before Edit or Append, so no row is left pending.
    try {
        return GerarDigestSenha(senha);
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

} // namespace

void TPermissoesAcesForm1::GravarClick()
{
    const QString usuario = Edit1->text(), senha = Edit2->text();
    if (usuario.isEmpty() || senha.isEmpty() || ComboBox1->currentIndex() < 0 || DBLookupComboBox1->currentIndex() < 0) {
        ShowMessage("É necessário preencher todos os campos!");
        return;
    }
    executar(usuario, [&] {
        // The row being rewritten keeps its own password; every other row's counts.
        int idExistente = -1;
        // Looks for a row with exactly this user name, which decides between rewriting and adding:
        // if "caixa" exists with ID 7, row 7 is edited; if it does not, idExistente stays -1 and a
        // row is appended.
        for (qy_.First(); !qy_.Eof(); qy_.Next())
            if (qy_.FieldByName("USUARIO").AsString() == usuario) { idExistente = qy_.FieldByName("ID").AsInteger(); break; }
        if (senhaEmUso(senha, -1)) {
            ShowMessage("Já existe um usuário cadastrado com esta senha!");
            return;
        }
        const auto digest = digestOuAviso(senha);
        if (!digest) return;
        if (idExistente >= 0 && qy_.Locate("ID", {db::Value(idExistente)})) qy_.Edit();
        else qy_.Append();
        qy_.FieldByName("USUARIO").AsString(usuario);
        qy_.FieldByName("SENHA").AsString(*digest);
        qy_.FieldByName("ADMINISTRADOR").AsString(ComboBox1->currentText());
        qy_.FieldByName("IDDISTRIBUIDORA").AsInteger(DBLookupComboBox1->currentData().toInt());
        qy_.Post();
        // Reached only after Post has succeeded; on a refusal the fields keep what the user typed.
        Edit1->clear();
        Edit2->clear();
        ComboBox1->setCurrentIndex(-1);
        DBLookupComboBox1->setCurrentIndex(-1);
    });
}

void TPermissoesAcesForm1::TrocarSenhaClick()
{
    if (qy_.IsEmpty()) return;
    const QString usuario = qy_.FieldByName("USUARIO").AsString();
    auto nova = messages().input("Informar a nova senha", "Nova Senha: ", {}, true);
    // A cancelled prompt and an empty answer are treated alike.
    if (!nova || nova->isEmpty()) {
        ShowMessage("É necessário digitar uma senha válida!");
        return;
    }
    executar(usuario, [&] {
        if (senhaEmUso(*nova, -1)) {
            ShowMessage("Já existe um usuário cadastrado com esta senha!");
            return;
        }
        const auto digest = digestOuAviso(*nova);
        if (!digest) return;
        // Edit acts on the row selected in the grid, which is still the current one because
        // senhaEmUso reads through its own query.
        qy_.Edit();
        qy_.FieldByName("SENHA").AsString(*digest);
        qy_.Post();
        AvisarSenhaAlterada();
    });
}

void TPermissoesAcesForm1::ExcluirClick()
{
    if (!Confirmacao("Confirma a Exclusão do Registro?")) return;
    if (qy_.IsEmpty()) return;
    // The name is taken before the delete because executar needs it for the message after the list
    // has been read again, when another row may be current.
    const QString usuario = qy_.FieldByName("USUARIO").AsString();
    executar(usuario, [&] { qy_.Delete(); });
}

void TPermissoesAcesForm1::LiberarModulosClick()
{
    if (qy_.IsEmpty()) return;
    const QString usuario = qy_.FieldByName("USUARIO").AsString();
    executar(usuario, [&] {
        // The dialog receives the ID and the name by value, so the grid's current row plays no
        // part once it is built. An exception while it is being built is told by executar like a
        // refused write.
        auto* tela = new TPermissoesAcesLibModulosForm1(*qy_.GetConnection(), qy_.FieldByName("ID").AsInteger(), this,
                                                        usuario);
        telas::ExibirModal(tela, &PermissoesAcesLibModulosForm1);
    });
}

// Runs `acao` and turns a standard exception into a cancelled row, a reloaded list and a message.
// `usuario` serves only the text for a row that has disappeared.
void TPermissoesAcesForm1::executar(const QString& usuario, const std::function<void()>& acao)
{
    try {
        acao();
    } catch (const std::exception& e) {
        // The refused row goes, the list shows what the database holds now.
        const bool insercao = qy_.State() == db::DatasetState::Insert;
        // Must come after `insercao` is read: Cancel ends the Insert state that tells a new row
        // from a changed one.
        desfazer(qy_, true);
        // The text about a repeated name is used only for a new row refused by that index; a
        // changed row refused by it shows the database's own error.
        mostrarRecusa(e, usuario, insercao && recusadoPeloIndice(e, "PERMISSOES_USUARIO"),
                      "Já existe um usuário cadastrado com este nome!");
    }
}

void TPermissoesAcesForm1::closeEvent(QCloseEvent* e)
{
    // A value typed in the grid and not yet stored is stored now; a refusal is told.
    if (qy_.State() == db::DatasetState::Edit || qy_.State() == db::DatasetState::Insert) {
        const QString usuario = qy_.FieldByName("USUARIO").AsString();
        try {
            qy_.Post();
        } catch (const std::exception& ex) {
            const bool insercao = qy_.State() == db::DatasetState::Insert;
            // The list is not reloaded here, as the query is closed just below. The form goes on
            // closing whether or not the value was stored.
            desfazer(qy_, false);
            mostrarRecusa(ex, usuario, insercao && recusadoPeloIndice(ex, "PERMISSOES_USUARIO"),
                          "Já existe um usuário cadastrado com este nome!");
        }
    }
    qy_.Close();
    // The callback runs while the global still points to this form; the object itself lives until
    // the event loop deletes it.
    if (AoFechar) AoFechar();
    PermissoesAcesForm1 = nullptr;
    QWidget::closeEvent(e);
    deleteLater();
}

TPermissoesAcesLibModulosForm1::TPermissoesAcesLibModulosForm1(db::Connection& conexao, int idUsuario, QWidget* parent,
                                                               QString usuario)
    : QDialog(parent, Qt::Tool), conexao_(conexao), idUsuario_(idUsuario), usuario_(std::move(usuario)),
      qy_(std::make_unique<db::Query>(&conexao))
{
    setObjectName(telas::kPermissoesAcesLibModulosForm1);
    setWindowTitle("Liberar Módulos");
    auto* v = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout();
    ComboBox1 = new QComboBox(this);
    // Being editable, the box also takes a module name that is not in ModulosDisponiveis, and
    // GravarClick stores it as typed.
    ComboBox1->setEditable(true);
    ComboBox1->addItems(ModulosDisponiveis());
    ComboBox1->setCurrentIndex(-1);
    BtGravar = new QPushButton("Gravar", this);
    linha->addWidget(new QLabel("Módulo", this));
    linha->addWidget(ComboBox1, 1);
    linha->addWidget(BtGravar);
    v->addLayout(linha);
    DBGrid1 = new QTableView(this);
    // The model starts without a dataset; recarregar attaches the query once it is open.
    modelo_ = new db::DatasetModel(nullptr, this);
    LigarGrade(DBGrid1, modelo_);
    v->addWidget(DBGrid1, 1);
    auto* botoes = new QHBoxLayout();
    BtExcluir = new QPushButton("Excluir", this);
    BtLiberarTodos = new QPushButton("Liberar Todos", this);
    botoes->addWidget(BtExcluir);
    botoes->addWidget(BtLiberarTodos);
    v->addLayout(botoes);
    connect(BtGravar, &QPushButton::clicked, this, &TPermissoesAcesLibModulosForm1::GravarClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TPermissoesAcesLibModulosForm1::ExcluirClick);
    connect(BtLiberarTodos, &QPushButton::clicked, this, &TPermissoesAcesLibModulosForm1::LiberarTodosClick);
    visual::AplicarVisualCRM(this);
    recarregar();
}

TPermissoesAcesLibModulosForm1::~TPermissoesAcesLibModulosForm1()
{
    // The model is a child object and is deleted by the base destructor, after the member qy_ is
    // gone. Detaching it here keeps it from holding a pointer to a destroyed query.
    modelo_->setDataset(nullptr);
}

void TPermissoesAcesLibModulosForm1::recarregar()
{
    // The model is detached while the query is closed and opened again, and attached last, when
    // the rows are loaded and the visible column is set. Attached throughout, it could be asked
    // for data in between.
    modelo_->setDataset(nullptr);
    qy_->Close();
    qy_->SQL().Clear();
    qy_->SQL().Add("SELECT * FROM PermissoesMod");
    qy_->SQL().Add("WHERE");
    qy_->SQL().Add("IDUsuario = :Par0");
    qy_->SQL().Add("Order By Modulo");
    qy_->ParamByName("Par0").AsInteger(idUsuario_);
    qy_->Open();
    // Leaves MODULO as the one visible column, whatever letter case the database gives the field
    // names in.
    for (int i = 0; i < qy_->FieldCount(); ++i)
        qy_->Fields(i).Visible = qy_->Fields(i).FieldName().compare("MODULO", Qt::CaseInsensitive) == 0;
    modelo_->setDataset(qy_.get());
}

void TPermissoesAcesLibModulosForm1::showEvent(QShowEvent* e)
{
    recarregar();
    QDialog::showEvent(e);
}

QStringList TPermissoesAcesLibModulosForm1::ModulosDoUsuario() const
{
    QStringList out;
    // Reads by row number instead of moving through the query, so the current row, which is the
    // one ExcluirClick deletes, stays the same.
    for (int r = 0; r < qy_->RecordCount(); ++r)
        out << qy_->ValueAt(r, qy_->FieldByName("MODULO").Index()).toString();
    return out;
}

void TPermissoesAcesLibModulosForm1::GravarClick()
{
    const QString modulo = ComboBox1->currentText();
    if (modulo.isEmpty()) { ShowMessage("É necessário preencher todos os campos!"); return; }
    // Looks only at the rows loaded here. If another workstation has added the module since, the
    // unique index refuses the Post and executar shows the same message.
    if (ModulosDoUsuario().contains(modulo, Qt::CaseSensitive)) {
        ShowMessage("Este módulo já foi lançado para este usuário!");
        return;
    }
    executar([&] {
        qy_->Append();
        qy_->FieldByName("IDUSUARIO").AsInteger(idUsuario_);
        qy_->FieldByName("MODULO").AsString(modulo);
        qy_->Post();
        // Reached only when the row was stored; after a refusal the box keeps its text for another
        // try.
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setEditText({});
        recarregar();
    });
}

void TPermissoesAcesLibModulosForm1::ExcluirClick()
{
    if (!Confirmacao("Confirma a Exclusão do Registro?")) return;
    if (qy_->IsEmpty()) return;
    executar([&] { qy_->Delete(); });
}

void TPermissoesAcesLibModulosForm1::LiberarTodosClick()
{
    executar([&] {
        // Read once, before rows are added. The names in ModulosDisponiveis do not repeat, so no
        // module added by this loop is met a second time.
        const QStringList atuais = ModulosDoUsuario();
        for (const QString& m : ModulosDisponiveis()) {
            if (atuais.contains(m)) continue;
            qy_->Append();
            qy_->FieldByName("IDUSUARIO").AsInteger(idUsuario_);
            qy_->FieldByName("MODULO").AsString(m);
            try {
                qy_->Post();
            } catch (const std::exception& e) {
                // Released meanwhile by another workstation: the row is there once.
                if (!recusadoPeloIndice(e, "PERMISSOESMOD_USUARIO_MODULO")) throw;
                // Cancelling the refused row lets the loop go on with the next module. Any other
                // error is thrown on to executar and ends the loop.
                qy_->Cancel();
            }
        }
        recarregar();
    });
}

void TPermissoesAcesLibModulosForm1::executar(const std::function<void()>& acao)
{
    try {
        acao();
    } catch (const std::exception& e) {
        const bool insercao = qy_->State() == db::DatasetState::Insert;
        // Only cancels the pending row; the reload is left to recarregar, which also detaches and
        // reattaches the model.
        desfazer(*qy_, false);
        try {
            // A failure of the reload is swallowed so that the message below tells the first
            // error, the one that stopped the user's action.
            recarregar();
        } catch (const std::exception&) {
        }
        mostrarRecusa(e, usuario_, insercao && recusadoPeloIndice(e, "PERMISSOESMOD_USUARIO_MODULO"),
                      "Este módulo já foi lançado para este usuário!");
    }
}

// Accepting, rejecting and closing the dialog all end in done, so the rights are loaded again
// however it is left. A failed load is told and the dialog still closes.
void TPermissoesAcesLibModulosForm1::done(int r)
{
    // The logged-in user's rights take effect at once.
    try {
        CarregarModulosUsuario(conexao_);
    } catch (const std::exception& e) {
        messages().error(TextoDoErro(e));
    }
    // The cast gives null when there is no main form, and the button update is then skipped.
    if (auto* principal = qobject_cast<TMenuPrincipalForm1*>(MenuPrincipalForm1.data())) {
        // Has to follow the load above, so that the flag read on the next line reflects the rights
        // as they are now.
        VerificarPermissaoModulo("DashBoard");
        principal->SpeedButton4->setVisible(ModuloPermitido);
    }
    if (AoFechar) AoFechar();
    QDialog::done(r);
}

} // namespace orlavo::shell
