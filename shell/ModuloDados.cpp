/*
 * Builds the application's named datasets on one main Firebird connection and opens that
 * connection from an ini file. The constructor creates the datasets from the header's lists,
 * registers them by name and hooks their events; DataModuleCreate then fills in the connection
 * parameters and connects. VincularBancoDistribuidora does the same on the second connection and
 * moves the product queries onto it. Event handlers and InserirVenda publish the current customer
 * and the latest order number through the globals CodClienteAtual and ProximoNumeroVenda.
 */
#include "shell/ModuloDados.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/ProtectedSettings.h"
#include "shell/MenuPrincipal.h"
#include "slips/model/DARoExcecao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>

namespace orlavo::shell {

namespace {

// A local engine opens the file itself: map the program's Windows path onto
// this machine. A server path is the server's business and is kept as is.
bool bancoLocal(const QString& host)
{
    const QString h = host.trimmed();
    return h.isEmpty() || h.compare("localhost", Qt::CaseInsensitive) == 0;
}

QString caminhoBanco(const QString& configurado, const QString& host)
{
    return bancoLocal(host) ? paths::map(configurado) : configurado;
}

// The folder part of a path written with either delimiter, delimiter kept.
QString pastaDe(const QString& caminho)
{
    // lastIndexOf gives -1 for an absent delimiter, so the larger index is the last delimiter of
    // either kind: C:\Dados/x.fdb gives C:\Dados/, and a bare x.fdb gives an empty folder.
    const qsizetype i = std::max(caminho.lastIndexOf('\\'), caminho.lastIndexOf('/'));
    return i < 0 ? QString() : caminho.left(i + 1);
}

// The server's port: "Port" of the [FireBird] section, 3050 when absent.
int portaBanco(const IniFile& ini)
{
    bool ok = false;
    const int n = ini.readString("FireBird", "Port").trimmed().toInt(&ok);
    return ok && n > 0 ? n : 3050;
}

QString causa(const std::exception& e)
{
    if (auto* d = dynamic_cast<const db::DbError*>(&e)) return d->message();
    if (auto* o = dynamic_cast<const orlavo::Exception*>(&e)) return o->message();
    return QString::fromUtf8(e.what());
}

} // namespace

QString UsuarioBanco() { return ProtectedSettings::get("DbUser", "SYSDBA"); }
// No password is built in: without the setting the connection goes without
// one (the embedded engine does not check it, a server refuses it).
QString SenhaBanco() { return ProtectedSettings::get("DbPassword"); }

QString ArquivoConfiguracaoOrlavo() { return paths::map("C:\\Orlavo\\ConnectionDefs_Orlavo.ini"); }

void MostrarTextoMemo(db::Dataset& ds, const QString& campo)
{
    ds.FieldSetup(campo).OnGetText = [](const db::Field& f) { return f.AsString(); };
}

TMD::TMD()
{
    db::ConnectionParams principal;
    principal.CharSet = "WIN1254";
    principal.Port = 3050;
    ZConnection1 = db::Connection::Firebird(principal);

    db::ConnectionParams produtos;
    produtos.CharSet = "LATIN1";
    produtos.Port = 3050;
    ZConnection2 = db::Connection::Firebird(produtos);

    db::Connection* c = ZConnection1.get();
// An empty SQL literal, as for Query1, leaves the query without text for its user to fill in.
// #nome makes the registered name the member's own spelling, which lookups by name depend on.
// Queries and tables all start on ZConnection1, product ones included.
#define ORLAVO_CRIAR_QUERY(nome, sql)                       \
    nome = std::make_unique<db::Query>(c);                  \
    if (*sql) nome->SQL().SetText(QStringLiteral(sql));     \
    Registrar(QStringLiteral(#nome), nome.get());
#define ORLAVO_CRIAR_TABLE(nome, tabela, indice)            \
    nome = std::make_unique<db::Table>(c);                  \
    nome->TableName = QStringLiteral(tabela);               \
    nome->IndexFieldNames = QStringLiteral(indice);         \
    Registrar(QStringLiteral(#nome), nome.get());
    ORLAVO_TMD_QUERIES(ORLAVO_CRIAR_QUERY)
    ORLAVO_TMD_TABLES(ORLAVO_CRIAR_TABLE)
#undef ORLAVO_CRIAR_QUERY
#undef ORLAVO_CRIAR_TABLE

    TableTemp = std::make_unique<db::MemTable>();
    Registrar("TableTemp", TableTemp.get());
    TableTemp1 = std::make_unique<db::MemTable>();
    Registrar("TableTemp1", TableTemp1.get());

    // Last, because the handlers are set on queries that the lists above have just created.
    InstalarEventos();
}

TMD::~TMD()
{
    // Datasets go before the connections they use.
    for (auto& [nome, ds] : registro_) {
        (void)nome;
        // An exception leaving a destructor would end the program, so a failing Close is swallowed
        // and the loop goes on. The members are then destroyed in reverse order of declaration,
        // which puts both connections after the datasets.
        try { ds->Close(); } catch (...) {}
    }
}

void TMD::Registrar(const QString& nome, db::Dataset* ds)
{
    ds->Name = nome;
    // Both containers hold plain pointers; the unique_ptr members own the datasets, so replacing
    // one of those would leave a dangling entry here.
    registro_.emplace_back(nome, ds);
    porNome_[nome.toUpper()] = ds;
}

db::Dataset* TMD::Dataset(const QString& nome) const
{
    auto it = porNome_.find(nome.toUpper());
    return it == porNome_.end() ? nullptr : it->second;
}

QStringList TMD::NomesDatasets() const
{
    QStringList l;
    for (const auto& [nome, ds] : registro_) {
        (void)ds;
        l << nome;
    }
    return l;
}

void TMD::InstalarEventos()
{
    // CodClienteAtual follows the customer dataset's current row.
    auto acompanharCliente = [](db::Dataset& d) {
        // An empty dataset, or one without the field, gives 0, so the previous customer's code
        // does not linger.
        db::Field* f = d.IsEmpty() ? nullptr : d.FindField("CodCliente");
        CodClienteAtual = f ? f->AsInteger() : 0;
    };
    QyCadClientes->AfterOpen = acompanharCliente;
    QyCadClientes->AfterScroll = acompanharCliente;
    QyCadClientes->AfterEdit = acompanharCliente;

    // Grids show these memos' text itself.
    MostrarTextoMemo(*QyCadClientesHist, "HISTORICO");
    MostrarTextoMemo(*QyListaObs, "OBSERVACOES1");
    MostrarTextoMemo(*QyRecebimentoAvulso, "OBSERVACAO");
    MostrarTextoMemo(*QyRecebimentoAvulso_1, "OBSERVACAO");
    MostrarTextoMemo(*QyResumoPDObsPilo, "OBSERVACOES");

    // A new order row posted through QyVendas: its number is the one the
    // database stored for that very row (the insert returns it).
    auto novaLinha = std::make_shared<bool>(false);
    // The insert state is noted before the post and read after it; both handlers share the flag
    // through the shared_ptr. Posting an edit stores false, so ProximoNumeroVenda keeps its value.
    QyVendas->BeforePost = [novaLinha](db::Dataset& d) { *novaLinha = d.State() == db::DatasetState::Insert; };
    QyVendas->AfterPost = [novaLinha](db::Dataset& d) {
        if (!*novaLinha) return;
        *novaLinha = false;
        if (db::Field* f = d.FindField("NumeroVenda"); f && !f->IsNull()) ProximoNumeroVenda = f->AsInteger();
    };
}

void TMD::DataModuleCreate()
{
    const QString arquivo = ArquivoConfiguracaoOrlavo();
    if (!QFileInfo::exists(arquivo)) return;   // silent: the main database stays closed

    IniFile ini(arquivo);
    const QString banco = ini.readString("FireBird", "Database");
    const QString biblioteca = ini.readString("FireBird", "LibraryLocation");
    const QString host = ini.readString("FireBird", "HostName");
    // Set before connecting, so it holds the configured folder even if Connect fails, while
    // HostNameBanco changes only after success. The path is kept unmapped;
    // VincularBancoDistribuidora maps it when it creates the folder.
    PastaBancoDados = pastaDe(banco);

    try {
        ZConnection1->Disconnect();
        db::ConnectionParams& p = ZConnection1->Params();
        p.Database = caminhoBanco(banco, host);
        p.LibraryLocation = biblioteca;
        p.HostName = host;
        p.Port = portaBanco(ini);
        p.User = UsuarioBanco();
        p.Password = SenhaBanco();
        ZConnection1->Connect();

        HostNameBanco = host;
        if (auto* janela = qobject_cast<TMenuPrincipalForm1*>(MenuPrincipalForm1.data()))
            janela->Label6->setText("Host Name: " + host);
    } catch (const std::exception& e) {
        throw orlavo::Exception("Erro de conexão com o banco de dados LOCAL! " + banco + "\r\r\r" + causa(e));
    }
}

const QStringList& TMD::DatasetsProdutos()
{
    static const QStringList l = {
        "TbCadGrupos", "TbCadProdutos", "TbCadProdutosComp", "TbCadProdutosFiscal", "QyCadGrupos",
        "QyCadProdutos", "QyCadProdutosComp", "QyCadProdutosFiscal", "QyCadProdutosItens",
        "QyCadProdutosBaixaExtra", "QyCadProdutosFat", "QyCadProdutosLancTV", "QyProdutosLanc",
        "QyCadTabPacotesTovaldine"};
    return l;
}

void TMD::VincularBancoDistribuidora(int n)
{
    IniFile ini(ArquivoConfiguracaoOrlavo());
    const QString banco = ini.readString("FireBird", "Database");
    const QString host = ini.readString("FireBird", "HostName");
    const QString pasta = pastaDe(banco);
    // A backslash is used unless the folder is written with forward slashes only. With n = 2,
    // /dados/main.fdb gives /dados/Distribuidora2/ProdutosDistr.fdb, and C:\Dados\main.fdb gives
    // C:\Dados\Distribuidora2\ProdutosDistr.fdb.
    const QString sep = pasta.contains('/') && !pasta.contains('\\') ? "/" : "\\";
    const QString caminho = pasta + "Distribuidora" + QString::number(n) + sep + "ProdutosDistr.fdb";

    try {
        // The main database's folder is created here when the engine is local.
        if (!PastaBancoDados.isEmpty() && bancoLocal(host)) QDir().mkpath(paths::map(PastaBancoDados));
        ZConnection2->Disconnect();
        db::ConnectionParams& p = ZConnection2->Params();
        p.Database = caminhoBanco(caminho, host);
        p.LibraryLocation = ini.readString("FireBird", "LibraryLocation");
        p.HostName = host;
        p.Port = portaBanco(ini);
        p.User = UsuarioBanco();
        p.Password = SenhaBanco();
        ZConnection2->Connect();

        // Reached only once the connection is up: if Connect throws, the queries keep the
        // connection they had. An entry that is not a db::Query, or is not registered, is skipped.
        for (const QString& nome : DatasetsProdutos())
            if (auto* q = dynamic_cast<db::Query*>(Dataset(nome))) q->SetConnection(ZConnection2.get());
    } catch (const std::exception& e) {
        throw orlavo::Exception("Erro de conexão com o banco de dados! " + caminho + " - " + causa(e));
    }
}

int TMD::InserirVenda(const std::vector<std::pair<QString, db::Value>>& colunas)
{
    // Column names are joined into the SQL text, so they must match this pattern: CodCliente
    // passes, while Cod Cliente and 1Total raise. The values travel as parameters instead.
    static const QRegularExpression identificador("^[A-Za-z_][A-Za-z0-9_$]*$");
    QStringList nomes, marcas;
    for (const auto& [nome, valor] : colunas) {
        (void)valor;
        if (!identificador.match(nome).hasMatch())
            throw orlavo::Exception("Coluna inválida para a tabela Vendas: " + nome);
        if (nome.compare("NumeroVenda", Qt::CaseInsensitive) == 0)
            throw orlavo::Exception("O número do pedido é atribuído pelo banco de dados.");
        nomes << nome;
        marcas << ":" + nome;
    }

    db::Query q(ZConnection1.get());
    q.Name = "InserirVenda";
    // Columns CodCliente and Total give INSERT INTO Vendas (CodCliente, Total) VALUES
    // (:CodCliente, :Total). With no columns both lists would be empty, which is not valid SQL,
    // hence DEFAULT VALUES.
    if (nomes.isEmpty()) {
        q.SQL().Add("INSERT INTO Vendas DEFAULT VALUES");
    } else {
        q.SQL().Add("INSERT INTO Vendas (" + nomes.join(", ") + ")");
        q.SQL().Add("VALUES (" + marcas.join(", ") + ")");
    }
    q.SQL().Add("RETURNING NumeroVenda");
    for (const auto& [nome, valor] : colunas) q.ParamByName(nome).SetValue(valor);
    q.Open();
    const int numero = q.FieldByName("NumeroVenda").AsInteger();
    q.Close();
    // Reached only when the insert succeeded; an exception leaves the earlier number in place.
    ProximoNumeroVenda = numero;
    return numero;
}

} // namespace orlavo::shell
