// The statements the main flows run once per title or per sale are served by
// an index on every table that grows: the engine's detailed plan of each one,
// on databases filled with a few thousand rows per table and with fresh index
// statistics, shows no "Full Scan" (neither of a table nor of an index walked
// whole to give an ORDER BY).
#include "closing/BaixaPedidosSql.h"
#include "closing/RelatVendedorCliSql.h"
#include "collection/BaixaRemessasSql.h"
#include "collection/HistoricoClienteSql.h"
#include "collection/JuntarRemessasSql.h"
#include "delivery_app/ImportacaoPiloSql.h"
#include "orders/GravacaoPedidoSql.h"
#include "orders/LancamentoPedidosSql.h"
#include "orders/ListasPedidosSql.h"
#include "orders/PedidosClienteSql.h"
#include "shell/ModuloDados.h"
#include "support/DbFixture.h"
#include "support/SchemaFiles.h"

#include "db/Query.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orlavo;

namespace {

constexpr int kLinhasPorTabela = 3000;

// A value for every row `i` of a column of the given engine type (RDB$FIELDS):
// distinct per row where the type allows, so an index on it is selective.
QString ValorDaColuna(int tipo, int escala, int tamanho)
{
    switch (tipo) {
    case 7: return escala < 0 ? QStringLiteral("MOD(:i, 90)") : QStringLiteral("MOD(:i, 30000)");
    case 8:
    case 16: return escala < 0 ? QStringLiteral("MOD(:i, 90)") : QStringLiteral(":i");
    case 10:
    case 27: return QStringLiteral("MOD(:i, 1000)");
    case 12: return QStringLiteral("DATEADD(MOD(:i, 3000) DAY TO DATE '2020-01-01')");
    case 13: return QStringLiteral("TIME '12:00:00'");
    case 35: return QStringLiteral("DATEADD(MOD(:i, 3000) DAY TO TIMESTAMP '2020-01-01 00:00:00')");
    case 14:
    case 37:
        if (tamanho <= 1) return QStringLiteral("'N'");
        return QStringLiteral("RIGHT('000000000' || :i, %1)").arg(std::min(tamanho, 9));
    case 23: return QStringLiteral("FALSE");
    default: return {};   // blobs and the rest stay empty
    }
}

// Fills every table of the database with kLinhasPorTabela rows; returns the
// tables that refused them (with the engine's reason).
QStringList Encher(db::Connection& c)
{
    db::Query tabelas(&c);
    tabelas.SQL().SetText("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                          "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1");
    tabelas.Open();
    QStringList nomes;
    for (tabelas.First(); !tabelas.Eof(); tabelas.Next()) nomes << tabelas.Fields(0).AsString();
    QStringList recusadas;
    for (const QString& t : nomes) {
        db::Query cols(&c);
        cols.SQL().SetText("SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, COALESCE(f.RDB$FIELD_SCALE, 0), "
                           "COALESCE(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH) "
                           "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                           "WHERE rf.RDB$RELATION_NAME = :t AND f.RDB$COMPUTED_BLR IS NULL "
                           "AND rf.RDB$IDENTITY_TYPE IS NULL ORDER BY rf.RDB$FIELD_POSITION");
        cols.ParamByName("t").AsString(t);
        cols.Open();
        QStringList nomesCols, valores;
        for (cols.First(); !cols.Eof(); cols.Next()) {
            const QString v = ValorDaColuna(cols.Fields(1).AsInteger(), cols.Fields(2).AsInteger(),
                                            cols.Fields(3).AsInteger());
            if (v.isEmpty()) continue;
            nomesCols << '"' + cols.Fields(0).AsString() + '"';
            valores << v;
        }
        if (nomesCols.isEmpty()) continue;
        const QString bloco = QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN "
                                             "INSERT INTO \"%2\" (%3) VALUES (%4); i = i + 1; END END")
                                  .arg(kLinhasPorTabela)
                                  .arg(t, nomesCols.join(", "), valores.join(", "));
        try {
            c.ExecuteDirect(bloco);
        } catch (const db::DbError& e) {
            recusadas << t + ": " + e.message();
        }
    }
    // The engine chooses by the statistics: recompute them for the rows just written.
    db::Query indices(&c);
    indices.SQL().SetText("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
    indices.Open();
    QStringList nomesIndices;
    for (indices.First(); !indices.Eof(); indices.Next()) nomesIndices << indices.Fields(0).AsString();
    for (const QString& i : nomesIndices) c.ExecuteDirect("SET STATISTICS INDEX \"" + i + '"');
    return recusadas;
}

// The lines of a detailed plan that read a whole table or a whole index.
QStringList Varreduras(const QString& plano)
{
    QStringList out;
    for (const QString& linha : plano.split('\n'))
        if (linha.contains(QLatin1String("Full Scan"))) out << linha.trimmed();
    return out;
}

// The two databases are built and filled once for the suite (the filling is
// the slow part) and removed at its end; the tests only read plans.
class PlanosPorLinha : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pasta_ = new QTemporaryDir;
        principal_ = Abrir(test::SchemaFiles("main", false), "main.fdb", true).release();
        vesk_ = Abrir(test::SchemaFiles("vesk", false), "vesk.fdb").release();
    }
    static void TearDownTestSuite()
    {
        delete principal_;
        delete vesk_;
        delete pasta_;
        principal_ = vesk_ = nullptr;
        pasta_ = nullptr;
    }

    // `proprias`: with the tables the start adds to the main database.
    static std::unique_ptr<db::Connection> Abrir(const QStringList& arquivos, const QString& nome,
                                                 bool proprias = false)
    {
        const QString caminho = pasta_->filePath(nome);
        test::MakeFirebirdDatabase(caminho, arquivos);
        auto c = db::Connection::Firebird(test::EmbeddedParams(caminho));
        c->Connect();
        if (proprias) shell::CriarTabelasProprias(*c);
        for (const QString& r : Encher(*c)) std::printf("[ info ] %s: not filled: %s\n", qPrintable(nome), qPrintable(r));
        return c;
    }

    static void EsperaIndices(db::Connection& c, const char* nome, const QString& sql)
    {
        SCOPED_TRACE(nome);
        const QString plano = c.Plan(sql);
        ASSERT_FALSE(plano.isEmpty() && sql.startsWith(QLatin1String("SELECT"))) << "no plan for " << qPrintable(sql);
        EXPECT_EQ(Varreduras(plano), QStringList()) << qPrintable(sql) << "\n" << qPrintable(plano);
    }
    static void EsperaIndices(const db::sql::ComandoPorTitulo& c)
    {
        // Vesk's database is never altered: the statements on it that no key of
        // its schema serves are known here, and only here.
        static const QStringList semChaveNaVesk = {
            "kCobVendaVesk",      // Vendas by CODEMPRESA and NUMERONFE
            "kCobParcelasVesk",   // CtrlFaturamento by NUMEROVENDA
            "kSqlCobranca",       // CadClientesCob by CODCLIENTE
        };
        if (c.base == 'v' && semChaveNaVesk.contains(QString::fromLatin1(c.nome))) return;
        EsperaIndices(c.base == 'v' ? *vesk_ : *principal_, c.nome, QString::fromUtf8(c.sql));
    }

    static inline QTemporaryDir* pasta_ = nullptr;
    static inline db::Connection* principal_ = nullptr;
    static inline db::Connection* vesk_ = nullptr;
};

TEST_F(PlanosPorLinha, BaixaDoRetornoUsaIndicesNasDuasBases)
{
    for (const auto& c : cobranca::sql::kPorTitulo) EsperaIndices(c);
}

TEST_F(PlanosPorLinha, JuncoesDeRemessaUsamIndices)
{
    for (const auto& c : cobranca::sql::kPorRemessa) EsperaIndices(c);
}

TEST_F(PlanosPorLinha, CargaDaBaixaDePedidosUsaIndices)
{
    namespace s = closing::sql;
    for (const char* sql : s::kPorVenda)
        EsperaIndices(*principal_, sql, QString::fromUtf8(sql));
    // The sale's rows of one customer, as the load asks for them.
    EsperaIndices(*principal_, "faturamentos do cliente",
                  QStringLiteral("%1 AND NUMEROCLI = :Par1 %2").arg(s::kFaturamentosDaVenda, s::kOrdemFaturamentos));
}

// The sales of the period come from the database's procedure: the select
// of the set-up's own body finds them by the emission date, sorting the rows
// found (the body is read from the database, as the set-up created it).
TEST_F(PlanosPorLinha, CargaDaBaixaDePedidosLeOPeriodoPorIndice)
{
    db::Query q(principal_);
    q.SQL().SetText("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'SP_TITULOS_PENDENTES_VENDA'");
    q.Open();
    ASSERT_FALSE(q.Eof());
    const QString corpo = q.Fields(0).AsString().simplified();
    const qsizetype inicio = corpo.indexOf(QLatin1String("FOR SELECT"), 0, Qt::CaseInsensitive);
    const qsizetype fim = corpo.indexOf(QLatin1String(" INTO "), inicio, Qt::CaseInsensitive);
    ASSERT_TRUE(inicio >= 0 && fim > inicio) << qPrintable(corpo);
    EsperaIndices(*principal_, "vendas do periodo", corpo.mid(inicio + 4, fim - inicio - 4));
}

TEST_F(PlanosPorLinha, FichaDoVendedorUsaIndicesPorCliente)
{
    // The local work database's statements are checked with its own indexes (tests/shell).
    for (const auto& c : closing::sql::kPorCliente)
        if (c.base == 'm') EsperaIndices(c);
}

TEST_F(PlanosPorLinha, GravacaoDoPedidoUsaIndices)
{
    namespace s = pedidos::sql;
    for (const char* sql : s::kPorPedido)
        EsperaIndices(*principal_, sql, QString::fromUtf8(sql));
    // The header of a stored order, with and without the freight set to zero.
    for (const char* meio : {"", s::kAtualizarVendaZerarFreteOda})
        EsperaIndices(*principal_, "atualizar venda",
                      QString::fromUtf8(s::kAtualizarVenda) + meio + s::kAtualizarVendaOnde);
    // Its installments 2 and on, one row of the order per company.
    EsperaIndices(*principal_, "parcela da fatura", QString::fromUtf8(s::kParcelaDaFatura).arg(2));
}

TEST_F(PlanosPorLinha, GravacaoDaBaixaDePedidosUsaIndices)
{
    for (const char* sql : closing::sql::kPorLinhaGravada) {
        EsperaIndices(*principal_, sql, QString::fromUtf8(sql));
        // The stored state is read again with a lock before a row is written.
        if (QString::fromUtf8(sql).startsWith(QLatin1String("SELECT")))
            EsperaIndices(*principal_, sql, QString::fromUtf8(sql) + QStringLiteral(" WITH LOCK"));
    }
}

TEST_F(PlanosPorLinha, ImportacaoDaFilialUsaIndices)
{
    for (const char* sql : entregas::sql::kPorPedido)
        EsperaIndices(*principal_, sql, QString::fromUtf8(sql));
}

TEST_F(PlanosPorLinha, HistoricoDoClienteUsaIndicesPorVenda)
{
    for (const char* sql : cobranca::sql::historico::kPorVenda)
        EsperaIndices(*principal_, sql, QString::fromUtf8(sql));
}

TEST_F(PlanosPorLinha, ListasDosPedidosUsamIndices)
{
    for (const QString& sql : pedidos::sql::listas::TodasPorCarga()) EsperaIndices(*principal_, "lista", sql);
}

TEST_F(PlanosPorLinha, PedidosDoClienteUsamIndices)
{
    for (const char* sql : pedidos::sql::cliente::kPorCliente)
        EsperaIndices(*principal_, sql, QString::fromUtf8(sql));
}

TEST_F(PlanosPorLinha, LinhaDaListaDePedidosUsaIndices)
{
    for (const char* sql : pedidos::sql::lancamento::kPorLinhaDaLista)
        EsperaIndices(*principal_, sql, QString::fromUtf8(sql));
}

// The registers a load reads whole do not grow with the history: the plan
// reads them and nothing else whole.
TEST_F(PlanosPorLinha, ListasDosPedidosLeemInteirosSoCadastros)
{
    namespace s = pedidos::sql::listas;
    for (const char* sql : {s::kEmpresaDosProdutos, s::kVendedoresForaDaListaGeral}) {
        SCOPED_TRACE(sql);
        const QString plano = principal_->Plan(QString::fromUtf8(sql));
        for (const QString& linha : Varreduras(plano)) {
            bool cadastro = false;
            for (const char* t : s::kCadastrosLidosInteiros)
                cadastro = cadastro || linha == QStringLiteral("-> Table \"%1\" Full Scan").arg(QLatin1String(t));
            EXPECT_TRUE(cadastro) << qPrintable(linha) << "\n" << qPrintable(plano);
        }
    }
}

// The guard itself: the old form of a one-row lookup walks the primary key.
TEST_F(PlanosPorLinha, OrdemPelaChaveSemMaisZeroPercorreAChaveInteira)
{
    const QString plano = principal_->Plan(
        "SELECT FIRST 1 IDPK FROM CtrlBoleto WHERE CODEMPRESA = :Par0 AND NUMEROFAT = :Par1 ORDER BY IDPK");
    EXPECT_FALSE(Varreduras(plano).isEmpty()) << qPrintable(plano);
    // The same with a unique order number: its key walked whole.
    const QString porVenda = principal_->Plan(
        "SELECT FIRST 1 NUMEROVENDA FROM Vendas WHERE NUMEROCLI = :cli AND DATASAIDA = :data ORDER BY NUMEROVENDA");
    EXPECT_FALSE(Varreduras(porVenda).isEmpty()) << qPrintable(porVenda);
}

} // namespace
