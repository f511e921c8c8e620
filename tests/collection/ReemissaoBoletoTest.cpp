// A re-issued slip through the three steps that follow it, on real
// databases: the re-issue leaves the old CNAB slip's CtrlBoleto row and a
// write-off request; the emitter then issues the new slip under the same
// NUMEROFAT beside it. The write-off merge writes off the old slip only, the
// collection merge registers the new one with its own title number and due
// date, and the return write-off marks the row of the slip that was paid.
#include "CobrancaTeste.h"
#include "collection/BaixaRemessas.h"
#include "collection/JuntarRemessas.h"
#include "collection/RetornoRemessa.h"
#include "platform/Paths.h"
#include "support/QtTestApp.h"
#include "support/ScriptedMessages.h"

#include <QDir>

namespace orlavo::teste_cobranca {
namespace {

using cobranca::ResultadoJuntarRemessas;

const QString kAntigo = QStringLiteral("00000631");
const QString kNovo = QStringLiteral("00000888");
const QString kRecusa = QString::fromUtf8("O boleto anterior desta venda aguarda a remessa de baixa. Junte as remessas "
                                          "de baixa antes de gerar outro boleto.");

// The CNAB 400 detail records of a file (record type "1").
QStringList Detalhes(const QString& arquivo)
{
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    QStringList r;
    for (const QString& l : LoadTextLines(f.readAll()))
        if (l.startsWith(u'1'))
            r << l;
    return r;
}

// Occurrence, document number, title number and due date of an Itaú detail.
QString Resumo(const QString& d)
{
    return d.mid(108, 2) + u' ' + d.mid(110, 10).trimmed() + u' ' + d.mid(62, 8) + u' ' + d.mid(120, 6);
}

class ReemissaoTest : public BasesCobranca {
protected:
    void SetUp() override
    {
        BasesCobranca::SetUp();
        test::qtApp();
        paths::setInstallRoot(TempPath("Orlavo"));
        Exec(*principal, "INSERT INTO SERVICOS (EMISSORNFE) VALUES ('R')");
        Exec(*vesk, "UPDATE ConfigBoletos SET CAMINHOREMESSA = :Par0, ACEITE = 'SIM', CARACTITULO = 'Simples'",
             {TempPath("Vesk80/Remessa")});
        local->ExecuteDirect("DROP TABLE Pagamentos");
        local->ExecuteDirect(
            "CREATE TABLE Pagamentos (CodEmpresa INTEGER, NumeroVenda INTEGER, NumeroCli FLOAT, Nome CHAR(54), "
            "NumeroNF INTEGER, NumeroFat CHAR(24), VencimentoFat DATE, ValorFat FLOAT, DataPagto DATE, "
            "ValorPagto FLOAT, Pago CHAR(1), Vendedor CHAR(54), DataSaida DATE, TipoEmissao CHAR(8), "
            "NossoNumero CHAR(24), Rejeitado CHAR(1), Motivo CHAR(200), RecriarBoleto Char(1))");
        // Sale 10 of customer 510, one installment whose slip went into a merged remittance.
        Exec(*principal, "INSERT INTO CadClientes (CODCLIENTE, NOME, CPF_CNPJ, ENDERECO_NF, NUMERO_NF, BAIRRO_NF, "
                         "CIDADE_NF, UF_NF, CEP_NF) VALUES (510, 'MERCADO BOA VISTA LTDA', '12.345.678/0001-90', "
                         "'RUA DO COMERCIO', '15', 'CENTRO', 'CAMPINAS', 'SP', '13010000')");
        Venda(10, {{"10/1", kAntigo}});
        Exec(*principal, "UPDATE CtrlBoleto SET JUNTADO = 'S'");
        Exec(*principal, "UPDATE Vendas SET SITUACAO = 'PDF'");
        Exec(*principal, "INSERT INTO VendasFatura (NUMEROVENDA, VENCIMENTOFAT1) VALUES (10, '2025-03-10')");
    }
    void TearDown() override
    {
        paths::setInstallRoot(QString());
        BasesCobranca::TearDown();
    }

    // "Gerar Novo Boleto" for the sale, with the new due date 10/04/2025.
    cobranca::ResultadoReemissao Reemitir()
    {
        cobranca::TRetornoRemessa tela(*principal, *vesk, *local, boleto);
        EXPECT_EQ(tela.Listar(cobranca::kTodasEmpresas, QDate(2025, 3, 1), QDate(2025, 4, 30),
                              cobranca::FiltroPagamentos::Todos),
                  QString());
        for (const cobranca::LinhaPagamento& l : tela.Linhas())
            if (l.numeroVenda == 10) {
                EXPECT_EQ(tela.Editar(l.linha, "RecriarBoleto", "S"), QString());
                EXPECT_EQ(tela.Editar(l.linha, "VencimentoFat", "10/04/2025"), QString());
            }
        return tela.GerarNovosBoletos();
    }
    // The outside emitter issues the new slip under the same NUMEROFAT, with
    // its remittance text waiting for the collection merge.
    void EmitirNovo()
    {
        Exec(*principal, "INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, VENCIMENTOFAT, VALORFAT, "
                         "NOSSONUMERO, PAGO) VALUES (10, 1, '10/1', '2025-04-10', 123.45, :Par0, 'N')",
             {kNovo});
        Exec(*principal, "INSERT INTO VendasArqTXTBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO, BAIXADO) "
                         "VALUES (1, 10, '10/1', :Par0, 'N')",
             {TextoRemessa400("10/1")});
        Exec(*principal, "UPDATE Vendas SET SITUACAO = 'PDF' WHERE NUMEROVENDA = 10");
        Exec(*vesk, "INSERT INTO ContaCorrente (CODEMPRESA, NUMDOCUMENTO, PAGO, DATAVENCTO) "
                    "VALUES (1, '888', 'N', '2025-04-10')");
    }
    // The customer pays the old slip after all.
    void PagarAntigo()
    {
        Exec(*principal, "UPDATE CtrlBoleto SET PAGO = 'S', VALORPAGTO = 123.45, DATAPAGTO = '2025-03-20' "
                         "WHERE NOSSONUMERO = :Par0",
             {kAntigo});
    }
    // The sale is cancelled after the re-issue: the new slip's write-off is asked too.
    void Cancelar()
    {
        Exec(*principal, "UPDATE Vendas SET SITUACAO = 'PDC' WHERE NUMEROVENDA = 10");
        Exec(*principal, "INSERT INTO VendasArqTXTBaixaBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO, BAIXADO) "
                         "VALUES (1, 10, '10/1', 'BAIXA', 'N')");
    }
    ResultadoJuntarRemessas JuntarBaixas()
    {
        cobranca::TJuntarRemessasBaixaCob j(*principal, *vesk, boleto);
        j.Ganchos.Aguardar = [](int) {};
        return j.Executar(1);
    }
    ResultadoJuntarRemessas Juntar()
    {
        cobranca::TJuntarRemessas j(*principal, *vesk, boleto);
        j.Ganchos.Aguardar = [](int) {};
        return j.Executar(1);
    }
    // The bank's return paying the new slip.
    cobranca::ResultadoBaixaRemessas PagarNovo()
    {
        TituloItau t;
        t.documento = "10/1";
        t.nossoNumero = kNovo;
        t.recebido = "123,45";
        t.vencimento = QDate(2025, 4, 10);
        cobranca::TBaixaRemessas baixa(*principal, *vesk, local.get(), boleto, impressora);
        return baixa.Executar("1-TOVALDINE ALIMENTOS LTDA", idItau, ArquivoRetorno(RetornoItau400({t})));
    }
    // The slip rows of the sale: title number and PAGO, in order of issue.
    QString Boletos()
    {
        return Texto(*principal, "SELECT LIST(NOSSONUMERO || ' ' || PAGO, ',') FROM (SELECT NOSSONUMERO, PAGO "
                                 "FROM CtrlBoleto WHERE NUMEROVENDA = 10 ORDER BY IDPK)");
    }

    test::ScriptedMessages mensagens;
};

// One case: the steps in order (R re-issue, E the new slip issued, B the
// write-off merge, C the collection merge, P the new slip paid, A the old
// slip paid, X the sale cancelled, S a second re-issue asked while the
// write-off waits) and the outcome: the details of the write-off and the
// collection files ("occurrence document title-number due-date"), the slip
// rows left, the sale's stored collection texts left and the write-off
// merges' messages (the usual success when none is given).
struct CasoReemissao {
    const char* passos;
    const char* descricao;
    std::vector<const char*> baixados, registrados;
    const char* boletosAoFim;
    int textosAoFim;
    std::vector<const char*> mensagensBaixa = {"Remessa de baixa gerada com sucesso!"};
};

void PrintTo(const CasoReemissao& c, std::ostream* os) { *os << c.passos; }

class CorrigidoReemissao : public ReemissaoTest, public ::testing::WithParamInterface<CasoReemissao> {};

TEST_P(CorrigidoReemissao, BoletoMantemSuaIdentidadeNasFusoesENaBaixa)
{
    const CasoReemissao& c = GetParam();
    SCOPED_TRACE(c.descricao);
    QStringList baixados, registrados, mensagensBaixa;
    bool antigoPago = false;
    for (const QChar passo : QString::fromLatin1(c.passos)) {
        SCOPED_TRACE(std::string("passo ") + char(passo.unicode()));
        switch (passo.unicode()) {
        case 'R':
            EXPECT_EQ(Reemitir().reemitidas, 1);
            EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM VendasArqTXTBaixaBoleto WHERE BAIXADO = 'N'"), 1);
            break;
        case 'S': {
            const EstadoBanco antes = Estado(*principal), veskAntes = Estado(*vesk);
            const cobranca::ResultadoReemissao r = Reemitir();
            EXPECT_EQ(r.reemitidas, 0);
            EXPECT_EQ(r.avisos, QStringList{kRecusa});
            EXPECT_EQ(mensagens.last(), kRecusa);
            EXPECT_EQ(Mudancas(antes, Estado(*principal)), QStringList());
            EXPECT_EQ(Mudancas(veskAntes, Estado(*vesk)), QStringList());
            break;
        }
        case 'E': EmitirNovo(); break;
        case 'X': Cancelar(); break;
        case 'A':
            PagarAntigo();
            antigoPago = true;
            break;
        case 'B': {
            const ResultadoJuntarRemessas r = JuntarBaixas();
            mensagensBaixa << r.mensagens;
            if (!r.arquivoJuntado.isEmpty())
                for (const QString& d : Detalhes(r.arquivoJuntado))
                    baixados << Resumo(d);
            // A paid slip keeps its row.
            EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM CtrlBoleto WHERE NOSSONUMERO = :Par0", {kAntigo}),
                      antigoPago ? 1 : 0);
            break;
        }
        case 'C': {
            const ResultadoJuntarRemessas r = Juntar();
            EXPECT_EQ(r.mensagens, QStringList{"Fim do processo!"});
            for (const QString& d : Detalhes(r.arquivoJuntado))
                registrados << Resumo(d);
            EXPECT_EQ(Texto(*principal, "SELECT NOSSONUMERO FROM CtrlFaturamento WHERE NUMEROFAT = '10/1'"), kNovo);
            break;
        }
        case 'P': {
            const cobranca::ResultadoBaixaRemessas r = PagarNovo();
            EXPECT_EQ(r.pagosBaixados, 1);
            EXPECT_EQ(Texto(*principal, "SELECT PAGO FROM CtrlBoleto WHERE NOSSONUMERO = :Par0", {kNovo}), "S");
            // The old slip, while its row is there, stays unpaid.
            EXPECT_NE(Texto(*principal, "SELECT PAGO FROM CtrlBoleto WHERE NOSSONUMERO = :Par0", {kAntigo}), "S");
            EXPECT_EQ(Texto(*vesk, "SELECT PAGO FROM ContaCorrente WHERE NUMDOCUMENTO = '888'"), "S");
            EXPECT_EQ(Texto(*vesk, "SELECT PAGO FROM ContaCorrente WHERE NUMDOCUMENTO = '631'"), "N");
            ASSERT_FALSE(capturados.visualizados.empty());
            EXPECT_FALSE(capturados.visualizados.back().PaginaContem(0, "Boleto escolhido pela fatura"));
            break;
        }
        default: FAIL() << "passo desconhecido";
        }
    }
    const auto lista = [](const std::vector<const char*>& v) {
        QStringList r;
        for (const char* x : v)
            r << QString::fromUtf8(x);
        return r;
    };
    EXPECT_EQ(baixados, lista(c.baixados));
    if (QString::fromLatin1(c.passos).contains(u'B'))
        EXPECT_EQ(mensagensBaixa, lista(c.mensagensBaixa));
    EXPECT_EQ(registrados, lista(c.registrados));
    EXPECT_EQ(Boletos(), QString::fromLatin1(c.boletosAoFim));
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM VendasArqTXTBoleto WHERE NUMEROVENDA = 10"), c.textosAoFim);
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM VendasArqTXTBaixaBoleto WHERE BAIXADO = 'N'"), 0);
}

const char* const kBaixaAntigo = "02 10/1 00000631 100325";
const char* const kBaixaNovo = "02 10/1 00000888 100425";
const char* const kRegistroNovo = "01 10/1 00000888 100425";
const char* const kEncerrado1 =
    "Nenhuma remessa de baixa foi gerada: 1 pedido(s) de baixa de boletos já pagos foram encerrados.";

INSTANTIATE_TEST_SUITE_P(
    Passos, CorrigidoReemissao,
    ::testing::Values(
        CasoReemissao{"REBCP", "fusoes antes do pagamento", {kBaixaAntigo}, {kRegistroNovo}, "00000888 S", 0},
        CasoReemissao{"RECPB", "baixa depois do pagamento", {kBaixaAntigo}, {kRegistroNovo}, "00000888 S", 0},
        CasoReemissao{"RECBP", "cobranca, baixa e pagamento", {kBaixaAntigo}, {kRegistroNovo}, "00000888 S", 0},
        CasoReemissao{"REB", "texto do boleto novo guardado pela baixa", {kBaixaAntigo}, {}, "00000888 N", 1},
        CasoReemissao{"REXB", "cancelada depois da reemissao", {kBaixaAntigo, kBaixaNovo}, {}, "", 0},
        CasoReemissao{"RSEBC", "segunda reemissao recusada", {kBaixaAntigo}, {kRegistroNovo}, "00000888 N", 1},
        // The old slip paid: it is never written off nor deleted.
        CasoReemissao{"RAB", "antigo pago antes do novo boleto", {}, {}, "00000631 S", 0,
                      {kEncerrado1,
                       "Fatura 10/1: paga pelo boleto 00000631; a venda 10 aguarda um novo boleto do emissor, que não "
                       "deve ser cobrado."}},
        CasoReemissao{"REAB", "antigo pago, texto do novo pendente", {}, {}, "00000631 S", 0,
                      {kEncerrado1,
                       "Fatura 10/1: paga pelo boleto 00000631; o boleto 00000888, ainda não enviado ao banco, foi "
                       "excluído"}},
        CasoReemissao{"RECAB", "antigo pago depois da cobranca do novo", {kBaixaNovo}, {kRegistroNovo}, "00000631 S",
                      0,
                      {"Remessa de baixa gerada com sucesso!",
                       "Fatura 10/1: paga pelo boleto 00000631; baixado o boleto 00000888"}},
        CasoReemissao{"REACB", "antigo pago antes das fusoes", {kBaixaNovo}, {kRegistroNovo}, "00000631 S", 0,
                      {"Remessa de baixa gerada com sucesso!",
                       "Fatura 10/1: paga pelo boleto 00000631; baixado o boleto 00000888"}},
        CasoReemissao{"RECPXB", "cancelada depois do pagamento do novo", {kBaixaAntigo}, {kRegistroNovo},
                      "00000888 S", 0,
                      {"Remessa de baixa gerada com sucesso!",
                       "Venda 10 cancelada ou devolvida com boleto pago 00000888, R$ 123,45"}},
        CasoReemissao{"RAXB", "cancelada com o antigo pago", {}, {}, "00000631 S", 0,
                      {"Nenhuma remessa de baixa foi gerada: 2 pedido(s) de baixa de boletos já pagos foram "
                       "encerrados.",
                       "Venda 10 cancelada ou devolvida com boleto pago 00000631, R$ 123,45"}}),
    [](const ::testing::TestParamInfo<CasoReemissao>& i) { return std::string(i.param.passos); });

} // namespace
} // namespace orlavo::teste_cobranca
