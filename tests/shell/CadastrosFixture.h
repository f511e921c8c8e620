#pragma once
// The small registers over embedded databases: the main database (with the
// registers' tables), Vesk's companies and the delivery-list database, bound
// to the data modules TMD, TMD_Vesk and TMD_LEntr as the program has them.
#include "TestApp.h"
#include "db/Query.h"
#include "platform/ui/TextReportCapture.h"
#include "shell/Comum.h"
#include "shell/MD_DadosVesk.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_LEntr.h"
#include "support/ConsultasSql.h"
#include "support/DbFixture.h"
#include "support/ScriptedInteractions.h"
#include "support/ScriptedMessages.h"

#include <QDialog>
#include <memory>

namespace orlavo::test {

class CadastrosFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        qtApp();
        principal_ = NewFirebird({"main.sql", "main_records.sql", "main_customer_details.sql"}, "main.fdb");
        principal_->Disconnect();
        NewFirebird({"vesk.sql"}, "vesk.fdb")->Disconnect();
        NewFirebird({"delivery_list.sql"}, "lista.fdb")->Disconnect();

        md_ = std::make_unique<shell::TMD>();
        md_->ZConnection1->Params() = EmbeddedParams(TempPath("main.fdb"));
        md_->ZConnection1->Connect();
        vesk_ = std::make_unique<shell::TMD_Vesk>();
        vesk_->FDConnection1->Params() = EmbeddedParams(TempPath("vesk.fdb"));
        vesk_->FDConnection1->Connect();
        lista_ = std::make_unique<shell::TMD_LEntr>();
        lista_->ZConnection1->Params() = EmbeddedParams(TempPath("lista.fdb"));
        shell::MD = md_.get();
        shell::MD_Vesk = vesk_.get();
        shell::MD_LEntr = lista_.get();
        shell::HostNameBanco = "servidor";
        shell::UsuarioLogado = "MARIA";
        shell::ModulosUsuario.clear();
        // Modal dialogs opened by the screens are answered by the test.
        interacoes.dialogo = [this](QDialog& d) {
            if (responder) responder(d);
            return 0;
        };
    }

    void TearDown() override
    {
        shell::MD = nullptr;
        shell::MD_Vesk = nullptr;
        shell::MD_LEntr = nullptr;
        lista_.reset();
        vesk_.reset();
        md_.reset();
    }

    db::Connection& principal() { return *md_->ZConnection1; }
    db::Connection& lista()
    {
        lista_->Conectar();
        return *lista_->ZConnection1;
    }

    // Runs a statement with positional values on a connection.
    static void executar(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores = {})
    {
        db::Query q(&c);
        q.SQL().SetText(sql);
        for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
        q.ExecSQL();
    }
    // The rows of a select, each row's fields joined by "|" (trimmed texts).
    static QStringList linhas(db::Connection& c, const QString& sql) { return LinhasSql(c, sql); }

    void empresas()
    {
        executar(*vesk_->FDConnection1, "INSERT INTO CADEMPRESAS (CODEMPRESA, RAZAOSOCIAL) VALUES (1, 'TOVALDINE LTDA')");
        executar(*vesk_->FDConnection1, "INSERT INTO CADEMPRESAS (CODEMPRESA, RAZAOSOCIAL) VALUES (2, 'PILO ALIMENTOS')");
    }

    std::function<void(QDialog&)> responder;
    ScriptedMessages msgs;
    ScriptedInteractions interacoes;
    ui::CapturaRelatorios relatorios;
    std::unique_ptr<db::Connection> principal_;
    std::unique_ptr<shell::TMD> md_;
    std::unique_ptr<shell::TMD_Vesk> vesk_;
    std::unique_ptr<shell::TMD_LEntr> lista_;
};

} // namespace orlavo::test
