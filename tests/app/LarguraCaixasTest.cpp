// Every box whose text is written to a column takes that column's width, as
// the database itself says it (shell::LarguraColuna), on the sample install:
// one table of (screen, box, table, column), each screen opened as the
// program opens it. And every box composes the accents typed or pasted.
#include "PercursoTelas.h"

#include "customers/CadClientes.h"
#include "orders/VendasLancPedidosTovaldine.h"
#include "products/CadProdutosManut.h"
#include "shell/CaixasTexto.h"
#include "shell/ModuloDados.h"
#include "shell/Telas.h"

#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <functional>

#include <gtest/gtest.h>

namespace orlavo::test {
namespace {

// Ties one box to the column its text is checked against. The box is found by a function, not held
// as a pointer, because the table is built without any screen and the box exists only once its
// screen is open.
struct CaixaColuna {
    const char* tela;                                 // the registered screen
    const char* caixa;                                // for the trace
    std::function<QLineEdit*(QWidget*)> achar;        // the box on the open screen
    const char* tabela;
    const char* coluna;
};

// Turns a member pointer such as &TCadClientesForm1::EditNome into a finder that can run later on
// whatever widget is open. A widget of another class gives nullptr, which the test reports as a
// failure of that row.
template <class Tela>
std::function<QLineEdit*(QWidget*)> caixa(QLineEdit* Tela::*membro)
{
    return [membro](QWidget* w) {
        auto* t = dynamic_cast<Tela*>(w);
        return t ? t->*membro : nullptr;
    };
}

// Same as caixa for boxes one level deeper: pagina picks the address group inside the form, campo
// the box inside that group. With &NF and &Endereco the finder returns t->NF.Endereco.
std::function<QLineEdit*(QWidget*)> endereco(clientes::CamposEndereco clientes::TCadClientesForm1::*pagina,
                                             QLineEdit* clientes::CamposEndereco::*campo)
{
    return [pagina, campo](QWidget* w) {
        auto* t = dynamic_cast<clientes::TCadClientesForm1*>(w);
        return t ? (t->*pagina).*campo : nullptr;
    };
}

const std::vector<CaixaColuna>& tabela()
{
    using pedidos::TVendasLancPedidosTovaldineForm1;
    using produtos::TCadProdutosManutForm1;
    using clientes::TCadClientesForm1;
    using clientes::CamposEndereco;
    // The first text must equal the class name of the opened screen, or the row is skipped. The
    // box names "NCM", "CEST" and "Contato" are also compared in the test, so renaming one here
    // changes what is checked for it. A row for a further screen also needs the screen count at
    // the end of the test raised.
    static const std::vector<CaixaColuna> t = {
        {"TVendasLancPedidosTovaldineForm1", "Contato", caixa(&TVendasLancPedidosTovaldineForm1::Edit1), "VendasVendedor", "CONTATO"},
        {"TVendasLancPedidosTovaldineForm1", "Ponto de Referência", caixa(&TVendasLancPedidosTovaldineForm1::Edit2), "VendasObs", "OBSERVACAO"},
        {"TVendasLancPedidosTovaldineForm1", "Dia Entrega", caixa(&TVendasLancPedidosTovaldineForm1::Edit3), "VendasObs", "OBSERVACAO2"},
        {"TVendasLancPedidosTovaldineForm1", "Troca de Consignados", caixa(&TVendasLancPedidosTovaldineForm1::Edit5), "VendasTrocaConsig", "TROCA"},
        {"TCadProdutosManutForm1", "Código", caixa(&TCadProdutosManutForm1::EditCodigo), "CadProdutos", "CODPRODUTO"},
        {"TCadProdutosManutForm1", "Cód Barras", caixa(&TCadProdutosManutForm1::EditCodBarras), "CadProdutos", "CODBARRAS"},
        {"TCadProdutosManutForm1", "Descrição", caixa(&TCadProdutosManutForm1::EditDescricao), "CadProdutos", "DESCRICAO"},
        {"TCadProdutosManutForm1", "Localização", caixa(&TCadProdutosManutForm1::EditLocalizacao), "CadProdutosComp", "LOCALIZACAO"},
        {"TCadProdutosManutForm1", "Lembrete", caixa(&TCadProdutosManutForm1::EditLembrete), "CadProdutosComp", "LEMBRETEVENDAS"},
        {"TCadProdutosManutForm1", "NCM", caixa(&TCadProdutosManutForm1::EditNCM), "CadProdutosFiscal", "NCM"},
        {"TCadProdutosManutForm1", "CEST", caixa(&TCadProdutosManutForm1::EditCEST), "CadProdutosFiscal", "CEST"},
        {"TCadClientesForm1", "Nome", caixa(&TCadClientesForm1::EditNome), "CadClientes", "NOME"},
        {"TCadClientesForm1", "Fantasia", caixa(&TCadClientesForm1::EditFantasia), "CadClientes", "FANTASIA"},
        {"TCadClientesForm1", "E-mail", caixa(&TCadClientesForm1::EditEmail), "CadClientesContatosExt", "EMAIL"},
        {"TCadClientesForm1", "Endereço NF", endereco(&TCadClientesForm1::NF, &CamposEndereco::Endereco), "CadClientes", "ENDERECO_NF"},
        {"TCadClientesForm1", "Endereço Entrega", endereco(&TCadClientesForm1::Ent, &CamposEndereco::Endereco), "CadClientesEnt", "ENDERECO"},
        {"TCadClientesForm1", "Bairro Cobrança", endereco(&TCadClientesForm1::Cob, &CamposEndereco::Bairro), "CadClientesCob", "BAIRRO"},
    };
    return t;
}

class LarguraCaixas : public PercursoTelas {};

TEST_F(LarguraCaixas, CadaCaixaGravadaNumaColunaTemALarguraDaColuna)
{
    ScriptedMessages msgs;
    Entrar(msgs);
    // A fatal assertion inside a helper returns from that helper alone, so the test has to stop
    // here itself before it uses the connection.
    ASSERT_FALSE(HasFatalFailure());
    db::Connection& principal = *shell::MD->ZConnection1;
    QSet<QString> vistas;
    Percorrer(msgs, [&](TelaAberta& aberta) {
        // A failed ASSERT in this loop leaves the callback, not the test: the remaining rows of
        // the same screen then go unchecked.
        for (const CaixaColuna& c : tabela()) {
            if (aberta.classe != QLatin1String(c.tela) || aberta.tela.isNull()) continue;
            SCOPED_TRACE(std::string(c.tela) + " / " + c.caixa);
            vistas << aberta.classe;
            QLineEdit* e = c.achar(aberta.tela.data());
            ASSERT_NE(e, nullptr);
            const int largura = shell::LarguraColuna(principal, QLatin1String(c.tabela), QLatin1String(c.coluna));
            ASSERT_GT(largura, 0) << c.tabela << "." << c.coluna;
            EXPECT_EQ(e->maxLength(), largura);
            // Accents pasted decomposed arrive composed, one character each.
            // (A box for digits only takes no letters; an e-mail box keeps them small.)
            const QString antes = e->text();
            // A validator or an input mask may refuse letters, so such boxes are checked for width
            // alone.
            if (!e->validator() && e->inputMask().isEmpty()) {
                e->clear();
                // In form D the É is an E followed by a combining accent, so five characters go in
                // and the four of "JOSÉ" must come out.
                e->insert(QStringLiteral("JOSÉ").normalized(QString::NormalizationForm_D));
                // NCM and CEST may end up empty here; in the other boxes an empty result is a
                // failure. Upper-casing the result leaves letter case out of this comparison.
                if (!e->text().isEmpty() || !QStringList{"NCM", "CEST"}.contains(QLatin1String(c.caixa)))
                    EXPECT_EQ(e->text().toUpper(), QStringLiteral("JOSÉ"));
            }
            if (QLatin1String(c.caixa) == QLatin1String("Contato")) {
                // With the box's upper case too.
                e->clear();
                // Composed, this text has 14 characters; decomposed it has 17. The result is
                // compared without toUpper, so the box itself must raise é, ç and ã.
                e->insert(QStringLiteral("josé conceição").normalized(QString::NormalizationForm_D));
                EXPECT_EQ(e->text(), QStringLiteral("JOSÉ CONCEIÇÃO"));
            }
            // Puts back the text read before the box was cleared, so the next row finds the screen
            // as it was.
            e->setText(antes);
        }
    });
    // Several rows of one screen count once in the set, and the table names three screens. Without
    // this count, a screen that was not opened would have its rows skipped and the test would
    // still pass.
    EXPECT_EQ(vistas.size(), 3) << QStringList(vistas.begin(), vistas.end()).join(", ").toStdString();
}

} // namespace
} // namespace orlavo::test
