#pragma once
// TMD_SQLite: the local work database "C:\Orlavo\TMP\EmissorPedTVArqTMP.db3",
// scratch space of the workstation (the working list of orders and their
// items, report, payment and remittance tables). Every time it connects it
// creates the missing tables, drops tables of an outdated layout and adds the
// missing columns, statement by statement in a fixed order.
#include "db/Connection.h"
#include "db/Query.h"
#include "db/Table.h"

#include <QString>
#include <functional>
#include <memory>

namespace orlavo::shell {

class TMD_SQLite {
public:
    // `caminho` empty: the standard file under the install folder.
    explicit TMD_SQLite(QString caminho = {});
    ~TMD_SQLite();
    TMD_SQLite(const TMD_SQLite&) = delete;
    TMD_SQLite& operator=(const TMD_SQLite&) = delete;

    // Fetches the support files, then opens (creating in UTF-16 when missing)
    // and migrates. An opening failure raises orlavo::Exception with
    // "Erro de conexão com o banco de dados! " + path + " - " + cause.
    void DataModuleCreate();
    // Creation and migration, run after every connect. A failing statement
    // stops the run and is shown with the error; the connection stays open.
    // Returns false when a statement failed.
    bool FDConnection1AfterConnect();
    // Reconnects (as the automatic reconnection does) and migrates again.
    void Reconectar();

    const QString& Caminho() const { return caminho_; }

    // Fetches the missing support files before the connection opens; when
    // empty, the complements download (shell/Complementos.h) runs. Tests
    // replace it.
    static inline std::function<void()> BaixarComplementos;

    std::unique_ptr<db::Connection> FDConnection1;

    std::unique_ptr<db::Query> Query1, Query2, Query3, Query4, Query5, Query6;
    std::unique_ptr<db::Query> QyListaProdEntregaApp;        // "select * from listaprodentregaapp"
    std::unique_ptr<db::Query> QyListaLancamentosPD;         // "SELECT * from ListaLancamentosPD"
    std::unique_ptr<db::Query> QyListaItensPD;               // "select * from listaitenspd"
    std::unique_ptr<db::Query> QyReajusteProdutos;
    std::unique_ptr<db::Query> QyListaNotasBoletosEmitidos;  // "SELECT * FROM ListaNotasBoletosEmitidos"
    std::unique_ptr<db::Query> QyRelatCliDebitos;
    std::unique_ptr<db::Query> QyRelatCliDebitosSoma;
    std::unique_ptr<db::Table> TbPagamentos;                 // table Pagamentos
    std::unique_ptr<db::Query> QyRemessaUnificada;           // "select * from pagamentos"

private:
    void Executar(const QString& sql);
    void DescartarSeLayoutAntigo(const QString& tabela);
    void AdicionarColunas();
    // True when the column belongs to the table's primary key or an index.
    bool ColunaDaChave(const QString& tabela, const QString& coluna);
    // Builds the table again without the column, its rows copied over.
    void ReconstruirSemColuna(const QString& tabela, const QString& coluna);

    QString caminho_;
    QString comandoAtual_;   // the statement being built, shown on failure
};

// The standard path of the local work database on this machine.
QString CaminhoBancoLocal();

inline TMD_SQLite* MD_SQLite = nullptr;

} // namespace orlavo::shell
