/*
 * Connects to the Vesk database and keeps its tables and queries. The constructor only builds the
 * objects, bound to one unopened connection; DataModuleCreate reads the configuration file and
 * connects, so it has to succeed before a dataset is opened. The registry lists the datasets by
 * member name, for Dataset to look up and for the destructor to close.
 */
#include "shell/MD_DadosVesk.h"

#include "platform/Excecao.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "shell/ModuloDados.h"

namespace orlavo::shell {

QString ArquivoConfiguracaoVesk() { return paths::map("C:\\Vesk80\\ConnectionDefs_Vesk80.ini"); }

TMD_Vesk::TMD_Vesk()
{
    db::ConnectionParams p;
    p.CharSet = "WIN1254";
    p.Port = 3050;
    FDConnection1 = db::Connection::Firebird(p);
    db::Connection* c = FDConnection1.get();

    auto tabela = [&](std::unique_ptr<db::Table>& t, const char* membro, const char* nome, const char* indice) {
        t = std::make_unique<db::Table>(c);
        t->TableName = QString::fromLatin1(nome);
        t->IndexFieldNames = QString::fromLatin1(indice);
        t->Name = QString::fromLatin1(membro);
        // The registry holds a plain pointer; the unique_ptr member stays the owner, so replacing
        // that member later would leave the entry dangling.
        registro_.emplace_back(t->Name, t.get());
    };
    auto query = [&](std::unique_ptr<db::Query>& q, const char* membro, const char* sql) {
        q = std::make_unique<db::Query>(c);
        // An empty text leaves the query without SQL, to be filled in before it is opened.
        if (*sql) q->SQL().SetText(QString::fromLatin1(sql));
        q->Name = QString::fromLatin1(membro);
        registro_.emplace_back(q->Name, q.get());
    };
    tabela(TbCadClientes, "TbCadClientes", "CadClientes", "");
    tabela(TbCadClientesEnt, "TbCadClientesEnt", "CadClientesEnt", "");
    tabela(TbCadEmpresas, "TbCadEmpresas", "CadEmpresas", "CODEMPRESA");
    tabela(TbConfigBoletos, "TbConfigBoletos", "ConfigBoletos", "IDPK");
    tabela(TbConfigBoletosAPIWS, "TbConfigBoletosAPIWS", "ConfigBoletosAPIWS", "");
    query(QyCadClientes, "QyCadClientes", "select * from cadclientes");
    query(QyCadClientesEnt, "QyCadClientesEnt", "select * from cadclientesent");
    query(FDQuery1, "FDQuery1", "");
    query(FDQuery2, "FDQuery2", "");
    query(FDQuery3, "FDQuery3", "");
    query(FDQuery4, "FDQuery4", "");
    query(FDQuery5, "FDQuery5", "");
}

TMD_Vesk::~TMD_Vesk()
{
    // The datasets are closed while the connection still exists: members are destroyed after this
    // body, and FDConnection1, declared first, goes last.
    for (auto& [nome, ds] : registro_) {
        (void)nome;
        // An exception leaving a destructor would end the program, so a failing Close is dropped
        // and the remaining datasets are still closed.
        try { ds->Close(); } catch (...) {}
    }
}

db::Dataset* TMD_Vesk::Dataset(const QString& nome) const
{
    for (const auto& [n, ds] : registro_)
        if (n.compare(nome, Qt::CaseInsensitive) == 0) return ds;
    return nullptr;
}

void TMD_Vesk::DataModuleCreate()
{
    IniFile ini(ArquivoConfiguracaoVesk());
    const QString banco = ini.readString("Zeos", "Database");
    const QString host = ini.readString("Zeos", "HostName");
    const QString porta = ini.readString("Zeos", "Port").trimmed();

    try {
        // Dropping the current connection first lets a repeated call take up changed settings.
        FDConnection1->Disconnect();
        db::ConnectionParams& p = FDConnection1->Params();
        // The path is mapped to this machine for an empty host or "localhost" in any letter case;
        // for another host it names a file on that server and is passed on as written.
        const bool local = host.trimmed().isEmpty() || host.trimmed().compare("localhost", Qt::CaseInsensitive) == 0;
        p.Database = local ? paths::map(banco) : banco;
        p.HostName = host;
        p.Password = SenhaBanco();
        bool ok = false;
        const int n = porta.toInt(&ok);
        // "3051" gives 3051; an empty, non-numeric, zero or negative port gives 3050.
        p.Port = ok && n > 0 ? n : 3050;
        p.User = UsuarioBanco();
        // Thrown inside the try, so the handler below gives it the same heading as a failed
        // connection.
        if (banco.trimmed().isEmpty()) throw orlavo::Exception("Banco de dados não informado em " + ini.path());
        FDConnection1->Connect();
    } catch (const std::exception& e) {
        QString texto;
        // The program's own exception types keep their text as a QString in message(); what() is
        // the fallback for the others.
        if (auto* d = dynamic_cast<const db::DbError*>(&e)) texto = d->message();
        else if (auto* o = dynamic_cast<const orlavo::Exception*>(&e)) texto = o->message();
        else texto = QString::fromUtf8(e.what());
        throw orlavo::Exception("Erro de conexão com o banco de dados do VESK! \r\r\r" + texto);
    }
}

} // namespace orlavo::shell
