/*
 * Gives a test a working installation in a temporary folder, sets the shell's global state and
 * seeds the main database, so a customer screen can run without a server. SetUp builds this after
 * the base fixture, and TearDown closes the connections before it puts the old install root back.
 * A test scripts its answers through `responder`, `msgs` and `interacoes`, runs a screen, then
 * compares what was stored as plain text lines from `linhas`, `auditoria` and `listaLinhas`. The
 * main connection comes ready to use, while the list connection stays closed until somebody
 * connects it.
 */
#pragma once
// The firm-specific customer screens over embedded databases: the main
// database with the customer, register and loan tables, and a second
// database file standing for the delivery-list database. One customer (7),
// two active sellers and an inactive one, a representative, an attendant
// and two payment methods are there from the start.
#include "db/Query.h"
#include "platform/Paths.h"
#include "platform/ui/TextReportCapture.h"
#include "shell/Comum.h"
#include "shell/EmpresaPadrao.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "support/DbFixture.h"
#include "support/QtTestApp.h"
#include "support/ScriptedInteractions.h"
#include "support/ScriptedMessages.h"

#include <QDialog>
#include <QFile>
#include <functional>
#include <ostream>
#include <memory>

// Readable QString values in failure messages.
static inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orlavo::test {

class TovaldineFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        qtApp();
        // The old root is read before it is replaced, because TearDown has to restore it for
        // whatever runs next in the same process.
        raizAnterior_ = paths::installRoot();
        paths::setInstallRoot(TempPath("Orlavo"));
        paths::ensureFolder(TempPath("Orlavo"));
        principal = NewFirebird({"main.sql", "main_records.sql", "main_customer_details.sql", "main_loans.sql"}, "main.fdb");
        // This connection serves just to create the file from its script. It is closed at once,
        // and `lista` below is a separate object on the same path that is not connected here.
        NewFirebird({"delivery_list.sql"}, "lista.fdb")->Disconnect();
        lista = db::Connection::Firebird(EmbeddedParams(TempPath("lista.fdb")));
        // These shell globals outlive a single test, so they are written anew here and a value
        // left by an earlier test cannot leak in.
        shell::UsuarioLogado = "MARIA";
        shell::HostNameBanco = "servidor";
        shell::DadosEmpresaPadrao.clear();
        // `responder` is looked up when a dialog opens, not now, so a test may set or change it
        // after SetUp. The result is 0 with or without a responder; a test acts on the dialog
        // inside the responder.
        interacoes.dialogo = [this](QDialog& d) {
            if (responder) responder(d);
            return 0;
        };

        // The second phone and the fax have an empty extension, not NULL, so `linhas` shows them
        // as an empty piece between bars and not as "<null>".
        executar("INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA, CPF_CNPJ, TIPO, UF_NF, CEP_NF, ENDERECO_NF, "
                 "NUMERO_NF, COMPLEMENTO_NF, BAIRRO_NF, CIDADE_NF, CODMUNICIPIO_NF, DDD1_NF, FONE1_NF, RAMAL1_NF, "
                 "DDD2_NF, FONE2_NF, RAMAL2_NF, DDDFAX_NF, FAX_NF, RAMALFAX_NF) VALUES (7, 'PADARIA BOA VISTA LTDA', "
                 "'PAO BOM', '12.345.678/0001-90', 'J', 'SP', '01234567', 'RUA DAS FLORES', '120', 'FUNDOS', 'CENTRO', "
                 "'CAMPINAS', 3509502, '19', '32221111', '12', '19', '32222222', '', '19', '32223333', '')");
        executar("INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, INATIVO) VALUES (12, 'JOAO ROTA', 'N')");
        // INATIVO is left out on purpose of contrast with seller 12, who has 'N': this row holds
        // whatever the schema gives a column that is not named.
        executar("INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR) VALUES (15, 'ANA CENTRO')");
        executar("INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, INATIVO) VALUES (20, 'PEDRO ANTIGO', 'S')");
        executar("INSERT INTO CadRepresentantesTovaldine (CODREPRESENTANTE, REPRESENTANTE) VALUES (1, 'REPRES SUL')");
        executar("INSERT INTO CadAtendentes (NUMATENDENTE, ATENDENTE) VALUES (1, 'CLARA')");
        executar("INSERT INTO CadAtendentes (NUMATENDENTE, ATENDENTE, INATIVO) VALUES (2, 'VELHA', 'S')");
        executar("INSERT INTO CadClientesDetFormaPagto (ID, FORMAPAGTO, DIASVENCTO, EMITIRBOLETO) VALUES (3, 'DINHEIRO', 0, 'N')");
        executar("INSERT INTO CadClientesDetFormaPagto (ID, FORMAPAGTO, DIASVENCTO, EMITIRBOLETO) VALUES (4, 'BOLETO 28', 28, 'S')");
    }

    void TearDown() override
    {
        // Members are destroyed only after TearDown has returned, so both connections are released
        // by hand, before the base fixture clears up the files they use.
        lista.reset();
        principal.reset();
        paths::setInstallRoot(raizAnterior_);
        DbFixture::TearDown();
    }

public:
    // Static, and public unlike the other helpers, so it also serves code outside the fixture and
    // either connection. The values bind by position: valores[0] goes to the first parameter.
    static void executarEm(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores = {})
    {
        db::Query q(&c);
        q.SQL().SetText(sql);
        for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
        q.ExecSQL();
    }
    // The rows of a select, each row's fields trimmed and joined by "|" (NULL as "<null>").
    static QStringList linhasEm(db::Connection& c, const QString& sql)
    {
        db::Query q(&c);
        q.SQL().SetText(sql);
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList campos;
            // A row holding 7, an empty text and NULL becomes "7||<null>", so empty and NULL stay
            // apart. A bar inside a value is not escaped.
            for (int i = 0; i < q.FieldCount(); ++i)
                campos << (q.Fields(i).IsNull() ? QStringLiteral("<null>") : q.Fields(i).AsString().trimmed());
            out << campos.join('|');
        }
        return out;
    }

protected:
    void executar(const QString& sql, const std::vector<db::Value>& valores = {}) { executarEm(*principal, sql, valores); }
    QStringList linhas(const QString& sql) { return linhasEm(*principal, sql); }
    QStringList auditoria() { return linhas("SELECT MODULO, OPERACAO, USUARIO FROM TabOpSistema ORDER BY IDPK"); }
    QStringList listaLinhas(const QString& sql)
    {
        // SetUp leaves this connection closed, so the first read opens it; it then stays open for
        // later calls.
        if (!lista->Connected()) lista->Connect();
        return linhasEm(*lista, sql);
    }

    // The program's configuration file in the test's install root.
    void configuracao(const QString& texto)
    {
        // Truncating replaces the whole earlier content. A failed ASSERT returns from this helper
        // alone and the calling test goes on. The file is flushed and closed when `f` goes out of
        // scope.
        QFile f(shell::ArquivoConfiguracaoOrlavo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
    }

    // A failure injected into the database: every statement of `evento`
    // ("BEFORE INSERT", "BEFORE DELETE", ...) on the table raises.
    void falharEm(const QString& tabela, const QString& evento)
    {
        // The exception must exist before the trigger that names it. Both names are fixed, so a
        // second call on the same database fails on the CREATE: one injected failure per test.
        principal->ExecuteDirect("CREATE EXCEPTION E_TESTE 'falha injetada'");
        principal->ExecuteDirect("CREATE TRIGGER T_TESTE FOR " + tabela + " ACTIVE " + evento
                                 + " AS BEGIN EXCEPTION E_TESTE; END");
    }

    std::function<void(QDialog&)> responder;
    ScriptedMessages msgs;
    ScriptedInteractions interacoes;
    ui::CapturaRelatorios relatorios;
    std::unique_ptr<db::Connection> principal;
    std::unique_ptr<db::Connection> lista;

private:
    QString raizAnterior_;
};

} // namespace orlavo::test
