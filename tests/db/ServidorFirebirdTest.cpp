// The data-access layer's server path against a private Firebird server:
// the refusals an office sees (wrong password, server not running) and a
// server that dies in the middle of a unit of writes.
#include "db/Query.h"
#include "support/DbFixture.h"
#include "support/ServidorFirebird.h"


#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::db;
using orlavo::test::ServidorFirebird;

namespace {

int64_t contar(Connection& c, const QString& tabela)
{
    Query q(&c);
    q.SQL().Add("SELECT COUNT(*) AS N FROM " + tabela);
    q.Open();
    return q.FieldByName("N").AsLargeInt();
}

QString mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const DbError& e) {
        return e.message();
    }
    return {};
}

class ServidorFb : public test::DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        servidor_ = &ServidorFirebird::Instancia();
        if (!servidor_->Rodando()) servidor_->Iniciar();
        test::MakeFirebirdDatabase(TempPath("servidor.fdb"));
    }
    void TearDown() override
    {
        // A case that stopped the server leaves it running for the next one.
        if (!servidor_->Rodando()) servidor_->Iniciar();
    }
    std::unique_ptr<Connection> conectar()
    {
        auto c = Connection::Firebird(servidor_->Params(TempPath("servidor.fdb")));
        c->Connect();
        return c;
    }
    ServidorFirebird* servidor_ = nullptr;
};

TEST_F(ServidorFb, ConnectsThroughHostAndPortAndSeesTheOtherWorkstationsCommits)
{
    auto a = conectar();
    auto b = conectar();
    a->ExecuteDirect("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
    a->ExecuteDirect("INSERT INTO T VALUES (1, 'Pão de açúcar')");
    Query q(b.get());
    q.SQL().Add("SELECT NOME FROM T WHERE ID = 1");
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), QStringLiteral("Pão de açúcar"));
}

TEST_F(ServidorFb, WrongPasswordIsRefusedNamingTheServerAndNeverThePassword)
{
    ConnectionParams p = servidor_->Params(TempPath("servidor.fdb"));
    p.Password = QStringLiteral("senha-errada-123");
    auto c = Connection::Firebird(p);
    const QString m = mensagem([&] { c->Connect(); });
    EXPECT_TRUE(m.contains(QStringLiteral("recusou o usuário ou a senha"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("localhost, porta %1").arg(servidor_->Porta()))) << m.toStdString();
    EXPECT_FALSE(m.contains(p.Password));
    EXPECT_FALSE(c->Connected());
}

TEST_F(ServidorFb, ServerNotRunningIsRefusedNamingHostAndPort)
{
    ConnectionParams p = servidor_->Params(TempPath("servidor.fdb"));
    p.Port = ServidorFirebird::PortaLivre();
    auto c = Connection::Firebird(p);
    const QString m = mensagem([&] { c->Connect(); });
    EXPECT_TRUE(m.contains(QStringLiteral("localhost, porta %1").arg(p.Port))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("não está em execução"))) << m.toStdString();
}

TEST_F(ServidorFb, ServerKilledInTheMiddleOfAUnitLeavesNothingWrittenAndTheNextUseReconnects)
{
    auto c = conectar();
    c->ExecuteDirect("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)");
    c->ExecuteDirect("INSERT INTO T VALUES (1)");

    c->StartTransaction();
    c->ExecuteDirect("INSERT INTO T VALUES (2)");
    c->ExecuteDirect("INSERT INTO T VALUES (3)");
    servidor_->Matar();
    servidor_->Iniciar();

    // The unit is gone with the server: its next statement fails, and no
    // statement runs on its own until the unit is rolled back.
    const QString perdida = mensagem([&] { c->ExecuteDirect("INSERT INTO T VALUES (4)"); });
    EXPECT_TRUE(perdida.contains(QStringLiteral("foi perdida"))) << perdida.toStdString();
    EXPECT_TRUE(c->InTransaction());
    EXPECT_FALSE(mensagem([&] { c->ExecuteDirect("INSERT INTO T VALUES (5)"); }).isEmpty());
    c->Rollback();
    EXPECT_FALSE(c->InTransaction());

    // The next operation attaches again; only what was committed is there.
    EXPECT_EQ(contar(*c, "T"), 1);
    c->ExecuteDirect("INSERT INTO T VALUES (6)");
    auto outra = conectar();
    EXPECT_EQ(contar(*outra, "T"), 2);
}

TEST_F(ServidorFb, CommitOfAUnitWhoseServerDiedSaysNothingWasWritten)
{
    auto c = conectar();
    c->ExecuteDirect("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)");
    c->StartTransaction();
    c->ExecuteDirect("INSERT INTO T VALUES (1)");
    servidor_->Matar();
    servidor_->Iniciar();
    const QString m = mensagem([&] { c->Commit(); });
    EXPECT_FALSE(m.isEmpty());
    // However the loss showed itself (at the commit or the statement after),
    // the unit ends with nothing written.
    if (c->InTransaction()) {
        const QString m2 = mensagem([&] { c->Commit(); });
        EXPECT_TRUE(m2.contains(QStringLiteral("nada desta operação foi gravado"))) << m2.toStdString();
    }
    EXPECT_FALSE(c->InTransaction());
    EXPECT_EQ(contar(*c, "T"), 0);
}

TEST_F(ServidorFb, WhileTheServerIsDownEachUseSaysWhyAndTheFirstAfterItsReturnWorks)
{
    auto c = conectar();
    c->ExecuteDirect("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)");
    servidor_->Matar();
    EXPECT_TRUE(mensagem([&] { contar(*c, "T"); }).contains(QStringLiteral("foi perdida")));
    const QString fora = mensagem([&] { contar(*c, "T"); });
    EXPECT_TRUE(fora.contains(QStringLiteral("não está em execução"))) << fora.toStdString();
    servidor_->Iniciar();
    EXPECT_EQ(contar(*c, "T"), 0);
}

} // namespace
