/*
 * Prepares the database and session state that the product screens expect, so tests can open them
 * without the main program. SetUp runs first and lays down tables, user rights, settings and
 * sample rows in that order. A test then either builds a form itself or calls abrirManutencao,
 * which opens the register's lists and shows the maintenance form over them. Results are read back
 * from the main database as text through valor. Expected prices and counts in the tests rest on
 * the sample rows, so changing a row here changes those results too.
 */
#pragma once
// The product screens over embedded databases bound to the data modules:
// the main database with the product tables and the bonus tables, a sample
// group "G1" with three products, and the local work database's readjustment
// table.
#include "../shell/CadastrosFixture.h"
#include "db/SchemaLoader.h"
#include "products/CadProdutosManut.h"
#include "shell/ModuloDados_SQLite.h"

#include <QDir>
#include <memory>

namespace orlavo::produtos::test {

// A derived fixture must call this SetUp before adding rows of its own, since the tables are
// created in it.
class TelasProdutos : public orlavo::test::CadastrosFixture {
protected:
    void SetUp() override
    {
        CadastrosFixture::SetUp();
        db::ApplyScriptFile(principal(), QDir(db::SchemaDir()).filePath("main_products_screens.sql"));
        // These are variables shared by the whole program, so they are set again for each test.
        shell::UsuarioLogado = "ADMIN";
        shell::AdministradorUsuario = "Sim";
        shell::AltEstoqueUsuario = "S";
        auto& c = principal();
        // Wholesale prices leave the IVA out and retail prices include it, so one run of a screen
        // covers two formulas.
        executar(c, "INSERT INTO Customizacao (CALCULARMARKUP, USARIVAATACADO, USARIVAVAREJO, AUTOPREENCHECODPRODUTO)"
                    " VALUES ('Sim', 'Não', 'Sim - Preço Compra', 'Sim')");
        // The products differ on purpose: A-0010 has composition and fiscal rows, A-0011 only a
        // fiscal row with another CODSITTRIB, and A-0012 neither.
        for (const char* sql : {
                 "INSERT INTO CadGrupos (CODGRUPO, GRUPO) VALUES ('G1', 'BISCOITOS')",
                 "INSERT INTO CadGrupos (CODGRUPO, GRUPO) VALUES ('G2', 'BOLOS')",
                 "INSERT INTO CadGrupos (CODGRUPO, GRUPO) VALUES ('R$', 'VALORES')",
                 "INSERT INTO CadUnidades (UNIDADE) VALUES ('UN')",
                 "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, UNIDADE, QTDEATUAL, VALORBRUTOUNIT,"
                 " PRECOCOMPRA, PRECOATACADO, PRECOVAREJO, TIPOPROD) VALUES ('G1', 'A-0010', 'BISCOITO DOCE', 'UN',"
                 " 5, 100, 90, 110, 120, 0)",
                 "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, UNIDADE, QTDEATUAL, VALORBRUTOUNIT,"
                 " PRECOCOMPRA, PRECOATACADO, PRECOVAREJO) VALUES ('G1', 'A-0011', 'BISCOITO SALGADO', 'UN', 7, 200,"
                 " 180, 210, 230)",
                 "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, UNIDADE, QTDEATUAL, VALORBRUTOUNIT,"
                 " PRECOCOMPRA, PRECOATACADO, PRECOVAREJO) VALUES ('G1', 'A-0012', 'BISCOITO RECHEADO', 'UN', 9, 50,"
                 " 45, 60, 70)",
                 "INSERT INTO CadProdutosComp (CODGRUPO, CODPRODUTO, ALIQUOTADESCREAJ, BAIXAR) VALUES ('G1', 'A-0010',"
                 " 10, 'S')",
                 "INSERT INTO CadProdutosFiscal (CODGRUPO, CODPRODUTO, CODSITTRIB, ALIQUOTAICMSCOMP, ALIQUOTAIPICOMP,"
                 " ALIQUOTAIVACOMP, VALORICMSRETANTCOMP, AQUISICAO) VALUES ('G1', 'A-0010', '060', 18, 10, 40, 9.72,"
                 " 'D')",
                 "INSERT INTO CadProdutosFiscal (CODGRUPO, CODPRODUTO, CODSITTRIB) VALUES ('G1', 'A-0011', '010')"})
            executar(c, sql);
    }

    // The register's lists as the product register leaves them: group G1, its products by code.
    void abrirRegistro(const QString& grupo = "G1")
    {
        db::Query& g = *md_->QyCadGrupos;
        g.Close();
        g.SQL().Clear();
        g.SQL().Add("SELECT * FROM CadGrupos WHERE CodGrupo <> 'R$' ORDER BY CodGrupo");
        g.Open();
        // Puts the cursor on the wanted group, as if the user had chosen it.
        g.Locate("CODGRUPO", {grupo});
        db::Query& p = *md_->QyCadProdutos;
        p.Close();
        p.SQL().Clear();
        // Ordering by code makes A-0010 the first row, and so the product that maintenance opens
        // on.
        p.SQL().Add("SELECT * FROM CadProdutos WHERE (CodGrupo) = :Par0 Order By CodProduto");
        p.Params(0).AsString(grupo);
        p.Open();
    }

    // Product maintenance opened from the register on group G1, its products by code.
    std::unique_ptr<TCadProdutosManutForm1> abrirManutencao()
    {
        // The lists must be open before the form is shown, because it works on the register's
        // current product.
        abrirRegistro();
        auto f = std::make_unique<TCadProdutosManutForm1>();
        // Both callbacks stand in for the register window and have to be set before FormShow.
        f->GrupoAtivo = [] { return QStringLiteral("G1"); };
        f->OrdemRegistro = [] { return QStringLiteral("CÓDIGO DO PRODUTO"); };
        f->FormShow();
        return f;
    }

    // Gives the first row only, its columns joined by "|". A query without rows returns a marker
    // text, which keeps it apart from a row holding an empty value.
    std::string valor(const QString& sql)
    {
        const QStringList l = linhas(principal(), sql);
        return (l.isEmpty() ? QStringLiteral("<none>") : l.first()).toStdString();
    }
};

} // namespace orlavo::produtos::test
