// The invoices and slips of a period: the list in the local table, the
// customer filter, the slip PDFs and the NF-e XML written out, the DANFE
// checks; and the invoices the emitter did not issue.
#include "collection/NFNaoEmitidas.h"
#include "collection/NotasFiscaisBoletos.h"
#include "collection/RegistroTelasNotas.h"
#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "platform/Paths.h"
#include "shell/Comum.h"
#include "shell/MD_DadosVesk.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"
#include "shell/Telas.h"
#include "support/DbFixture.h"
#include "support/ModulosDadosTeste.h"
#include "support/NFeTeste.h"
#include "support/QtTestApp.h"
#include "support/ScriptedMessages.h"

#include <QDateEdit>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::cobranca;
using namespace orlavo::test;
using orlavo::teste_danfe::ChaveTeste;
using orlavo::teste_danfe::NFeXml;

namespace {

// A second invoice's key: number 124 of the same company and month.
QString ChaveCancelada()
{
    // The invoice number sits in the 44-digit key itself, in digits 26 to 34: 000000124 here.
    // chave() stores no separate number, so the 124 the list test expects for order 3003 can only
    // be read out of these digits. Changing the key therefore changes the expected number and the
    // sort order too.
    return QStringLiteral("35261211222333000181550010000001241000001240");
}

// Fixture that gives each test fresh database files, a temporary install root and seven orders
// around December 2026. The screen's outside effects are static hooks, replaced here by lambdas
// that record into abertos_ and danfes_. Tests calling Listar themselves pass the user, while the
// screens take it from shell::UsuarioLogado. The usual path is Listar, which fills the local
// table, then linhaDe to pick a row by order number, then Imprimir, which writes files under the
// temporary root.
class NotasFiscaisBoletosTeste : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        qtApp();
        // The connection that builds the file is closed at once; the modules created below open
        // their own on the same path, so both files must exist before them.
        NewFirebird({"main.sql", "main_records.sql", "main_collection.sql", "main_invoices.sql"}, "main.fdb")
            ->Disconnect();
        NewFirebird({"vesk.sql", "vesk_records.sql", "vesk_invoices.sql"}, "vesk.fdb")->Disconnect();
        modulos_ =
            std::make_unique<ModulosDadosTeste>(TempPath("main.fdb"), TempPath("vesk.fdb"), TempPath("local.db3"));
        // The install root is shared by the whole process, so the old value is kept for TearDown.
        // Moving it under the temporary folder makes Boleto/ and XMLNFe/ start empty in each test,
        // which the tests on reusing a written XML depend on.
        raizAnterior_ = paths::installRoot();
        paths::setInstallRoot(TempPath("Orlavo"));
        shell::UsuarioLogado = QStringLiteral("MARIA");
        // Returning true reports the file as opened. The path is only recorded, in call order, so
        // a test can compare the sequence as well as the names.
        NotasFiscaisBoletos::AbrirArquivo = [this](const QString& a) { abertos_ << a; return true; };
        NotasFiscaisBoletos::MostrarDanfe = [this](const danfe::NFe& n, const danfe::OpcoesDanfe&, const QString&) {
            danfes_ << n.chave;
        };
        // A fixed day after 01/12/2026, the date from which the tax-reform layout applies. Tests
        // of the older layout replace this hook themselves.
        NotasFiscaisBoletos::Hoje = [] { return QDate(2026, 12, 10); };

        // 3001: an invoice and two slips; 3002: slips only, issued on the
        // period's last day; 3003: a cancelled invoice; 3004 before the
        // period; 3005 another user's; 3006 after the period; 3007 a slip of
        // a company without a folder code.
        pedido(3001, 3100, "MARIA", QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
        // Company 3 is the one whose folder code is TV, company 4 below is QX; the expected paths
        // and rows rest on these codes.
        chave(3001, 3100, 3, ChaveTeste(), "N");
        slip(3001, 3, "3001/1", "%PDF-1 boleto 1");
        slip(3001, 3, "3001/2", "%PDF-1 boleto 2");
        // The XML is stored by company and invoice number, not by order. The 123 must agree with
        // the number inside ChaveTeste(), or printing order 3001 would not find it.
        xmlNFe(3, 123, NFeXml(2));
        // Issued at 18:00 on the last day, so comparing the moment with 31/12 at midnight would
        // lose it. It proves that the end date counts as a whole day.
        pedido(3002, 3101, "MARIA", QDateTime(QDate(2026, 12, 31), QTime(18, 0)));
        slip(3002, 4, "3002/1", "%PDF-1 boleto A");
        slip(3002, 4, "3002/2", "%PDF-1 boleto B");
        pedido(3003, 3102, "MARIA", QDateTime(QDate(2026, 12, 6), QTime(10, 0)));
        chave(3003, 3102, 3, ChaveCancelada(), "S");
        // A cancelled invoice's XML lives in the Vesk database under that database's own order
        // number, 7003 instead of 3003. The access key is the only link between the two: key to
        // 7003 here, then 7003 to the XML in the next insert.
        db::ExecutarSql(veskc(), "INSERT INTO VendasChaveProtNFe (NumeroVenda, ChaveAcesso) VALUES (:Par0, :Par1)",
                        {7003, ChaveCancelada()});
        db::ExecutarSql(veskc(), "INSERT INTO VendasXMLNFeCan (NumeroVenda, XML) VALUES (:Par0, :Par1)",
                        {7003, QString::fromUtf8(NFeXml(1, "3", false, ChaveCancelada()))});
        pedido(3004, 3103, "MARIA", QDateTime(QDate(2026, 11, 30), QTime(23, 0)));
        slip(3004, 3, "3004/1", "%PDF");
        pedido(3005, 3104, "JOAO", QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
        slip(3005, 3, "3005/1", "%PDF");
        pedido(3006, 3105, "MARIA", QDateTime(QDate(2027, 1, 1), QTime(9, 0)));
        slip(3006, 3, "3006/1", "%PDF");
        pedido(3007, 3106, "MARIA", QDateTime(QDate(2026, 12, 7), QTime(9, 0)));
        slip(3007, 12, "3007/1", "%PDF-1 boleto 12");
    }
    void TearDown() override
    {
        // The hooks are static and two of them hold this fixture's pointer. Left in place, they
        // would write into a destroyed object when a later test prints.
        NotasFiscaisBoletos::AbrirArquivo = nullptr;
        NotasFiscaisBoletos::MostrarDanfe = nullptr;
        NotasFiscaisBoletos::Hoje = nullptr;
        shell::UsuarioLogado.clear();
        paths::setInstallRoot(raizAnterior_);
        modulos_.reset();
    }

    db::Connection& principal() { return modulos_->principal(); }
    db::Connection& veskc() { return modulos_->vesk(); }
    db::Connection& local() { return modulos_->local(); }

    // An order needs both rows: Vendas holds the customer and the plain date, VendasLogMov the
    // user and the exact moment. The user is stored only in the log, so the user filter has to go
    // through it.
    void pedido(int venda, int cli, const char* usuario, const QDateTime& quando)
    {
        db::ExecutarSql(principal(), "INSERT INTO Vendas (NumeroVenda, NumeroCli, DataEmissao) VALUES (:Par0, :Par1, :Par2)",
                        {venda, cli, quando.date()});
        db::ExecutarSql(principal(),
                        "INSERT INTO VendasLogMov (NumeroVenda, NomeUsuario, DTHEmissao) VALUES (:Par0, :Par1, :Par2)",
                        {venda, QString::fromUtf8(usuario), quando});
    }
    // An order without this row is listed as slips only. cancelado takes "S" for a cancelled
    // invoice and "N" for a valid one.
    void chave(int venda, int cli, int empresa, const QString& chave, const char* cancelado)
    {
        db::ExecutarSql(principal(),
                        "INSERT INTO VendasChaveProtNFe (NumeroVenda, NumeroCli, CodEmpresa, ChaveAcesso, Cancelado) "
                        "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4)",
                        {venda, cli, empresa, chave, QString::fromUtf8(cancelado)});
    }
    // fat is the order number, a slash and a sequence, as in "3001/1". The slash cannot stay in a
    // file name, so the tests expect it as 3001_1.pdf.
    void slip(int venda, int empresa, const char* fat, const QByteArray& pdf)
    {
        db::ExecutarSql(principal(),
                        "INSERT INTO VendasArqPDFBoleto (CodEmpresa, NumeroVenda, NumeroFat, Arquivo) VALUES (:Par0, "
                        ":Par1, :Par2, :Par3)",
                        {empresa, venda, QString::fromUtf8(fat), pdf});
    }
    // Deleting first lets a test replace the XML that SetUp stored. This changes the database
    // only: a file already written by Imprimir stays on disk, so a test that needs the new XML
    // read must also remove that file.
    void xmlNFe(int empresa, int numero, const QByteArray& xml)
    {
        db::ExecutarSql(principal(), "DELETE FROM VendasXMLNFe WHERE CodEmpresa = :Par0 AND NumeroNFe = :Par1",
                        {empresa, numero});
        db::ExecutarSql(principal(), "INSERT INTO VendasXMLNFe (CodEmpresa, NumeroNFe, XML) VALUES (:Par0, :Par1, :Par2)",
                        {empresa, numero, QString::fromUtf8(xml)});
    }

    // Each call gives a new object, but all of them share the fixture's three connections and so
    // the same local table.
    NotasFiscaisBoletos dados() { return NotasFiscaisBoletos(principal(), veskc(), local()); }

    // Returns a copy of the first row of that order. When there is none, the failure is recorded
    // but the test goes on with a default row, so later checks may fail as a consequence.
    LinhaNotaBoleto linhaDe(NotasFiscaisBoletos& d, int venda)
    {
        for (int i = 0; i < d.Linhas(); ++i)
            if (d.Linha(i).numeroVenda == venda) return d.Linha(i);
        ADD_FAILURE() << "no row of order " << venda;
        return {};
    }

    // Counts by SQL past the object under test, so it also sees rows that are loaded but not shown
    // by Linhas().
    int linhasLocais()
    {
        db::Query q(&local());
        q.SQL().Add("SELECT COUNT(*) AS N FROM ListaNotasBoletosEmitidos");
        q.Open();
        return q.FieldByName("N").AsInteger();
    }

    QString raiz(const QString& rel) const { return TempPath("Orlavo") + u'/' + rel; }

    // A file that can't be opened reads as empty, so comparing with a non-empty expected content
    // also proves that the file exists.
    static QByteArray Conteudo(const QString& arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<ModulosDadosTeste> modulos_;
    QString raizAnterior_;
    QStringList abertos_, danfes_;
    ScriptedMessages msgs_;
};

} // namespace

// Of the seven orders, 3004 and 3006 fall outside the period and 3005 belongs to JOAO, which
// leaves four. Sorted, they are company 3 with invoices 123 and 124, then company 4, then company
// 12. Orders 3001 and 3002 have two slips each and still give one row.
TEST_F(NotasFiscaisBoletosTeste, ListaUmaLinhaPorPedidoComNotaOuSoBoletosDoPeriodo)
{
    auto d = dados();
    d.Listar(QDate(2026, 12, 1), QDate(2026, 12, 31), "MARIA");
    // Fatal on a wrong count, because the next line reads rows 0 to 3 by index.
    ASSERT_EQ(d.Linhas(), 4);
    // Ordered by company, then invoice number.
    const LinhaNotaBoleto a = d.Linha(0), b = d.Linha(1), c = d.Linha(2), e = d.Linha(3);
    EXPECT_EQ(a.numeroVenda, 3001);
    EXPECT_EQ(a.empresa, "TV");
    EXPECT_EQ(a.chaveAcesso, ChaveTeste());
    EXPECT_EQ(a.numeroNFe, 123);
    EXPECT_EQ(a.numeroCli, 3100);
    EXPECT_EQ(a.emissao, QDate(2026, 12, 5));
    // An invoice row carries no slip number, even though order 3001 has two slips; they are looked
    // up again when it is printed.
    EXPECT_TRUE(a.numeroFat.isEmpty());
    EXPECT_FALSE(a.cancelada);
    EXPECT_EQ(b.numeroVenda, 3003);
    EXPECT_EQ(b.numeroNFe, 124);
    EXPECT_TRUE(b.cancelada);
    EXPECT_EQ(c.numeroVenda, 3002);
    EXPECT_EQ(c.empresa, "QX");
    // The first slip stands for both in a row without an invoice.
    EXPECT_EQ(c.numeroFat, "3002/1");
    EXPECT_TRUE(c.chaveAcesso.isEmpty());
    EXPECT_EQ(c.emissao, QDate(2026, 12, 31));
    EXPECT_EQ(e.numeroVenda, 3007);
    EXPECT_EQ(e.codEmpresa, 12);
    EXPECT_TRUE(e.empresa.isEmpty());
}

// The first run leaves five rows, then a trigger makes the second one fail partway. In SQLite,
// RAISE(ABORT) undoes only the failing statement and leaves the transaction open, so finding the
// old rows intact shows that Listar undid its own clearing and first insert as well.
TEST_F(NotasFiscaisBoletosTeste, FalhaAoListarDaOPrefixoENaoDeixaListaPelaMetade)
{
    auto d = dados();
    d.Listar(QDate(2026, 12, 1), QDate(2026, 12, 31), "MARIA");
    // The second insert of the next run fails.
    local().ExecuteDirect("CREATE TRIGGER falha BEFORE INSERT ON ListaNotasBoletosEmitidos WHEN NEW.NumeroVenda = "
                          "3003 BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END");
    try {
        d.Listar(QDate(2026, 12, 1), QDate(2026, 12, 31), "MARIA");
        FAIL() << "no error";
    } catch (const std::exception& ex) {
        EXPECT_TRUE(QString::fromUtf8(ex.what()).startsWith("Falha ao carregar os dados! ")) << ex.what();
    }
    // One more than the four rows shown: order 3006, of the day after the period, is loaded into
    // the local table but filtered out of the view. A count through Linhas() would not tell this.
    EXPECT_EQ(linhasLocais(), 5);   // the first run's rows, 3006 included
}

// The form is given no connection or user; it takes them from the shell's globals, which the
// fixture set. Row 1 is order 3003, the only cancelled one, and its neighbours check that the red
// does not spread.
TEST_F(NotasFiscaisBoletosTeste, NotaCanceladaEmVermelho)
{
    TNotasFiscaisBoletosForm1 tela;
    tela.PeriodoDe->setDate(QDate(2026, 12, 1));
    tela.PeriodoAte->setDate(QDate(2026, 12, 31));
    tela.ListarClick();
    ASSERT_EQ(tela.Grade->model()->rowCount(), 4);
    EXPECT_EQ(tela.CorLinha(0), QColor(238, 248, 249));
    EXPECT_EQ(tela.CorLinha(1), QColor(Qt::red));
    EXPECT_EQ(tela.CorLinha(2), QColor(238, 248, 249));
    EXPECT_EQ(tela.windowTitle(), "Notas Fiscais e Boletos");
}

TEST_F(NotasFiscaisBoletosTeste, LocalizarFiltraOClienteEListaCompletaVolta)
{
    TNotasFiscaisBoletosForm1 tela;
    tela.PeriodoDe->setDate(QDate(2026, 12, 1));
    tela.PeriodoAte->setDate(QDate(2026, 12, 31));
    tela.ListarClick();
    // The answer is queued before the click, because LocalizarClick asks for the customer and uses
    // the reply within the same call.
    msgs_.inputs.push_back(QStringLiteral("9999"));
    tela.LocalizarClick();
    EXPECT_EQ(msgs_.last(), "Cliente não encontrado!");
    // An unknown customer leaves the list as it was, instead of filtering it down to nothing.
    EXPECT_EQ(tela.Dados().Linhas(), 4);
    msgs_.inputs.push_back(QStringLiteral("3101"));
    tela.LocalizarClick();
    ASSERT_EQ(tela.Dados().Linhas(), 1);
    EXPECT_EQ(tela.Dados().Linha(0).numeroVenda, 3002);
    // isHidden() tells the state set on the button itself. isVisible() would be false for both
    // buttons here, since the form is never shown.
    EXPECT_TRUE(tela.btLocalizar->isHidden());
    EXPECT_FALSE(tela.btListaCompleta->isHidden());
    tela.ListaCompletaClick();
    EXPECT_EQ(tela.Dados().Linhas(), 4);
    EXPECT_FALSE(tela.btLocalizar->isHidden());
    EXPECT_TRUE(tela.btListaCompleta->isHidden());
}

// Covers a whole print of an invoice with slips: each PDF is written and opened in slip order, the
// XML is written under the access key, and the DANFE is shown once and also saved as a PDF.
TEST_F(NotasFiscaisBoletosTeste, ImprimirGravaBoletosNumeradosXmlEMostraDanfe)
{
    auto d = dados();
    d.Listar(QDate(2026, 12, 1), QDate(2026, 12, 31), "MARIA");
    const ResultadoImpressao r = d.Imprimir(linhaDe(d, 3001));
    const QStringList esperados = {raiz("Boleto/TV/3001_1.pdf"), raiz("Boleto/TV/3001_2.pdf")};
    EXPECT_EQ(r.pdfs, esperados);
    EXPECT_EQ(abertos_, esperados);
    EXPECT_EQ(Conteudo(esperados[0]), "%PDF-1 boleto 1");
    EXPECT_EQ(Conteudo(esperados[1]), "%PDF-1 boleto 2");
    EXPECT_EQ(r.xml, raiz("XMLNFe/TV/" + ChaveTeste() + "-nfe.XML"));
    EXPECT_EQ(Conteudo(r.xml), NFeXml(2));
    EXPECT_TRUE(r.danfe);
    EXPECT_EQ(danfes_, QStringList{ChaveTeste()});
    EXPECT_TRUE(QFile::exists(r.pdfDanfe));
    // CRT 3 from 01/12/2026: the tax-reform layout with the product codes.
    EXPECT_EQ(r.opcoes.layout, danfe::TLayoutDanfe::ldReformaTributaria);
    EXPECT_TRUE(r.opcoes.imprimirCodigoProduto);
    EXPECT_FALSE(r.opcoes.cancelada);
    // A complete print is silent; the messages belong to refusals.
    EXPECT_TRUE(msgs_.shown.empty());
}

// The reform layout needs both conditions, so each half breaks just one: first the day before the
// start with CRT 3, then the first day itself with CRT 1.
TEST_F(NotasFiscaisBoletosTeste, LayoutPadraoAntesDaReformaOuForaDoRegimeNormal)
{
    auto d = dados();
    d.Listar(QDate(2026, 12, 1), QDate(2026, 12, 31), "MARIA");
    NotasFiscaisBoletos::Hoje = [] { return QDate(2026, 11, 30); };
    EXPECT_EQ(d.Imprimir(linhaDe(d, 3001)).opcoes.layout, danfe::TLayoutDanfe::ldPadrao);
    NotasFiscaisBoletos::Hoje = [] { return QDate(2026, 12, 1); };
    // The first print left this file behind, and an authorised XML on disk is reused. Without
    // removing it, the CRT 1 version stored next would not be read.
    QFile::remove(raiz("XMLNFe/TV/" + ChaveTeste() + "-nfe.XML"));
    xmlNFe(3, 123, NFeXml(2, "1"));
    EXPECT_EQ(d.Imprimir(linhaDe(d, 3001)).opcoes.layout, danfe::TLayoutDanfe::ldPadrao);
}

// Order 3002 has no access key, so there is no XML to look for. Its absence is a normal case and
// raises no message.
TEST_F(NotasFiscaisBoletosTeste, SoBoletosAbrePdfsENaoImprimeDanfe)
{
    auto d = dados();
    d.Listar(QDate(2026, 12, 1), QDate(2026, 12, 31), "MARIA");
    const ResultadoImpressao r = d.Imprimir(linhaDe(d, 3002));
    EXPECT_EQ(r.pdfs, (QStringList{raiz("Boleto/QX/3002_1.pdf"), raiz("Boleto/QX/3002_2.pdf")}));
    EXPECT_TRUE(r.xml.isEmpty());
    EXPECT_FALSE(r.danfe);
    EXPECT_TRUE(danfes_.isEmpty());
    EXPECT_TRUE(msgs_.shown.empty());
}

// An empty folder code would put the files straight into Boleto/, mixed with those of other
// companies, so the company number 12 names the folder instead.
TEST_F(NotasFiscaisBoletosTeste, EmpresaSemCodigoDePastaGravaNaPastaComOSeuNumero)
{
    auto d = dados();
    d.Listar(QDate(2026, 12, 1), QDate(2026, 12, 31), "MARIA");
    EXPECT_EQ(d.Imprimir(linhaDe(d, 3007)).pdfs, QStringList{raiz("Boleto/12/3007_1.pdf")});
}

// An authorised XML is written once: after the database changes from NFeXml(2) to NFeXml(5), the
// file still holds the first. A cancelled one is written again at each print, so a change in the
// Vesk database reaches the file. Being cancelled does not keep the DANFE from being shown.
TEST_F(NotasFiscaisBoletosTeste, SegundaImpressaoReusaXmlAutorizadoEReescreveCancelado)
{
    auto d = dados();
    d.Listar(QDate(2026, 12, 1), QDate(2026, 12, 31), "MARIA");
    const QString autorizado = d.Imprimir(linhaDe(d, 3001)).xml;
    xmlNFe(3, 123, NFeXml(5));
    d.Imprimir(linhaDe(d, 3001));
    EXPECT_EQ(Conteudo(autorizado), NFeXml(2));

    const ResultadoImpressao c = d.Imprimir(linhaDe(d, 3003));
    EXPECT_EQ(c.xml, raiz("XMLNFe/TV/" + ChaveCancelada() + "-nfe.XML"));
    EXPECT_TRUE(c.danfe);
    db::ExecutarSql(veskc(), "UPDATE VendasXMLNFeCan SET XML = :Par0",
                    {QString::fromUtf8(NFeXml(3, "3", false, ChaveCancelada()))});
    d.Imprimir(linhaDe(d, 3003));
    EXPECT_EQ(Conteudo(c.xml), NFeXml(3, "3", false, ChaveCancelada()));
}

TEST_F(NotasFiscaisBoletosTeste, XmlSemUmaUnicaNotaNaoImprime)
{
    auto d = dados();
    d.Listar(QDate(2026, 12, 1), QDate(2026, 12, 31), "MARIA");
    // The two copies go inside the lote element, and an XML declaration may stand only at the very
    // start of a document, so they are built without one.
    const QByteArray um = NFeXml(1, "3", false, ChaveTeste(), false);
    xmlNFe(3, 123, "<?xml version=\"1.0\"?><lote>" + um + um + "</lote>");
    ResultadoImpressao r = d.Imprimir(linhaDe(d, 3001));
    EXPECT_FALSE(r.danfe);
    EXPECT_EQ(msgs_.last(), "Não foi possível carregar uma única NF-e para a visualização do DANFE.");

    // The file is written before its content is checked, so the refused one is still there and
    // would be reused in place of the XML stored next.
    QFile::remove(r.xml);
    xmlNFe(3, 123, "<?xml version=\"1.0\"?><pedido><numero>3001</numero></pedido>");
    // Both halves expect the same text; without clearing, the last check could pass on the first
    // message.
    msgs_.clear();
    r = d.Imprimir(linhaDe(d, 3001));
    EXPECT_FALSE(r.danfe);
    EXPECT_EQ(msgs_.last(), "Não foi possível carregar uma única NF-e para a visualização do DANFE.");
    EXPECT_TRUE(danfes_.isEmpty());
}

TEST_F(NotasFiscaisBoletosTeste, XmlMalFormadoRecusadoComONomeDoArquivo)
{
    auto d = dados();
    d.Listar(QDate(2026, 12, 1), QDate(2026, 12, 31), "MARIA");
    // Cut off inside an attribute value, so the parser fails before any invoice can be counted.
    // The message has to name the file, which carries the access key.
    xmlNFe(3, 123, "<nfeProc><NFe><infNFe Id=\"NFe");
    const ResultadoImpressao r = d.Imprimir(linhaDe(d, 3001));
    EXPECT_FALSE(r.danfe);
    ASSERT_EQ(msgs_.shown.size(), 1u);
    EXPECT_TRUE(msgs_.last().contains(ChaveTeste() + "-nfe.XML")) << msgs_.last().toStdString();
    EXPECT_TRUE(danfes_.isEmpty());
}

// A document type declaration refuses the file with its name, as a
// malformed one, before any of its entities is expanded.
TEST_F(NotasFiscaisBoletosTeste, XmlComDoctypeRecusadoComONomeDoArquivo_MendedFault)
{
    auto d = dados();
    d.Listar(QDate(2026, 12, 1), QDate(2026, 12, 31), "MARIA");
    // The entity is declared but never used, and the rest is a valid invoice. The refusal can thus
    // come only from the declaration itself.
    QByteArray xml = NFeXml(1);
    xml.replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE nfeProc [<!ENTITY e \"x\">]>");
    xmlNFe(3, 123, xml);
    const ResultadoImpressao r = d.Imprimir(linhaDe(d, 3001));
    EXPECT_FALSE(r.danfe);
    ASSERT_EQ(msgs_.shown.size(), 1u);
    EXPECT_TRUE(msgs_.last().contains(ChaveTeste() + "-nfe.XML")) << msgs_.last().toStdString();
    EXPECT_TRUE(msgs_.last().endsWith(QStringLiteral("O XML da NF-e contém uma declaração DOCTYPE e não foi lido.")))
        << msgs_.last().toStdString();
    EXPECT_TRUE(danfes_.isEmpty());
}

TEST_F(NotasFiscaisBoletosTeste, ChaveDoXmlDiferenteDaLinhaNaoImprime)
{
    auto d = dados();
    d.Listar(QDate(2026, 12, 1), QDate(2026, 12, 31), "MARIA");
    // Stored as invoice 123 but carrying the key of invoice 124. The lookup by number finds it, so
    // only comparing the keys stops another invoice from being printed for this row.
    xmlNFe(3, 123, NFeXml(1, "3", false, ChaveCancelada()));
    const ResultadoImpressao r = d.Imprimir(linhaDe(d, 3001));
    EXPECT_FALSE(r.danfe);
    EXPECT_EQ(msgs_.last(), "A chave do XML não corresponde à NF-e selecionada.");
    EXPECT_TRUE(danfes_.isEmpty());
}

// The local table outlives the object, so closing has to delete the rows and not just drop the
// view.
TEST_F(NotasFiscaisBoletosTeste, FecharEsvaziaATabelaLocal)
{
    auto d = dados();
    d.Listar(QDate(2026, 12, 1), QDate(2026, 12, 31), "MARIA");
    d.Fechar();
    EXPECT_FALSE(d.Aberta());
    EXPECT_EQ(linhasLocais(), 0);
}

// Order 3102 is inserted before 3101 yet is expected second, so the list is sorted by order
// number. JOAO's row must not appear.
TEST_F(NotasFiscaisBoletosTeste, NotasNaoEmitidasSoDoUsuarioLogado)
{
    db::ExecutarSql(principal(),
                    "INSERT INTO NFNaoEmitidas (NumeroVenda, NumeroCli, NomeUsuario, CodEmpresa, Vendedor, Motivo) "
                    "VALUES (3102, 3100, 'MARIA', 3, 'ANA', 'Rejeição 539: duplicidade de NF-e')");
    db::ExecutarSql(principal(),
                    "INSERT INTO NFNaoEmitidas (NumeroVenda, NumeroCli, NomeUsuario, CodEmpresa, Vendedor, Motivo) "
                    "VALUES (3101, 3100, 'MARIA', 3, 'ANA', 'Sem certificado')");
    db::ExecutarSql(principal(),
                    "INSERT INTO NFNaoEmitidas (NumeroVenda, NumeroCli, NomeUsuario, CodEmpresa, Vendedor, Motivo) "
                    "VALUES (3100, 3100, 'JOAO', 3, 'ANA', 'Outro usuário')");
    {
        // The inner scope destroys this form before the user changes and a second one is built.
        TNFNaoEmitidasForm1 tela;
        EXPECT_EQ(tela.windowTitle(), "Nostas Fiscais Não Emitidas");
        tela.show();
        ASSERT_EQ(tela.Grade->model()->rowCount(), 2);
        EXPECT_EQ(tela.Dados().Lista().FieldByName("NumeroVenda").AsInteger(), 3101);
        EXPECT_EQ(tela.Motivo->toPlainText(), "Sem certificado");
        // Moving the list's cursor is enough to refresh the reason text; no call on the form is
        // needed.
        tela.Dados().Lista().Next();
        EXPECT_EQ(tela.Motivo->toPlainText(), "Rejeição 539: duplicidade de NF-e");
        tela.reject();
    }
    shell::UsuarioLogado = QStringLiteral("PEDRO");
    TNFNaoEmitidasForm1 tela;
    tela.show();
    EXPECT_EQ(tela.Grade->model()->rowCount(), 0);
    // With no current row the reason is empty.
    EXPECT_TRUE(tela.Motivo->toPlainText().isEmpty());
    tela.reject();
}

// Runs without the database fixture. The factories are registered under the class name with its T,
// the globals under the same name without it.
TEST(RegistroTelasNotas, PainelAbreAsDuasTelas)
{
    RegistrarTelasNotasFiscais();
    EXPECT_TRUE(telas::TemFabrica("TNFNaoEmitidasForm1"));
    EXPECT_TRUE(telas::TemFabrica("TNotasFiscaisBoletosForm1"));
    EXPECT_NE(telas::Global("NFNaoEmitidasForm1"), nullptr);
    EXPECT_NE(telas::Global("NotasFiscaisBoletosForm1"), nullptr);
}

// Two log entries of order 3001, on 5 and 8 December, both fall in the period and would each match
// a join with the log. One row must come out, with the date of the earlier entry.
TEST_F(NotasFiscaisBoletosTeste, PedidoRegistradoDuasVezesNoLogListaSuaNotaUmaVez_Corrigido)
{
    db::ExecutarSql(principal(),
                    "INSERT INTO VendasLogMov (NumeroVenda, NomeUsuario, DTHEmissao) VALUES (3001, 'MARIA', :Par0)",
                    {QDateTime(QDate(2026, 12, 8), QTime(8, 0))});
    auto d = dados();
    d.Listar(QDate(2026, 12, 1), QDate(2026, 12, 31), "MARIA");
    int linhas3001 = 0;
    for (int i = 0; i < d.Linhas(); ++i) linhas3001 += d.Linha(i).numeroVenda == 3001;
    EXPECT_EQ(linhas3001, 1);
    EXPECT_EQ(linhaDe(d, 3001).emissao, QDate(2026, 12, 5));
}
