// The firm-specific customer screens with the shell: their factories open
// them for the current customer, the register's entries open them for a
// customer code, and the sample install holds their tables with rows.
#include "TovaldineFixture.h"
#include "customers/CadClientesComodTovaldine.h"
#include "customers/CadClientesDetTovaldine.h"
#include "customers/CadProdComodTovaldine.h"
#include "customers/ComodatoCliente.h"
#include "customers/TelasClientesTovaldine.h"

#include "shell/ModuloDados_LEntr.h"
#include "shell/Telas.h"

#include <QApplication>
#include <QKeyEvent>

using namespace orlavo;
using namespace orlavo::clientes;

namespace {

// Opens the firm's customer screens in the ways the shell does: through factories looked up by
// class name, and through functions that show them modally for a customer code. SetUp connects a
// TMD to the fixture's main database, publishes it in shell::MD and then registers the factories,
// so a test can create screens right away. One test instead builds screens directly on the
// fixture's connections to try the Esc key, and the sample data is checked apart, on databases of
// its own.
class TelasTovaldine : public test::TovaldineFixture {
protected:
    void SetUp() override
    {
        TovaldineFixture::SetUp();
        md = std::make_unique<shell::TMD>();
        md->ZConnection1->Params() = test::EmbeddedParams(TempPath("main.fdb"));
        md->ZConnection1->Connect();
        shell::MD = md.get();
        RegistrarTelasClientesTovaldine();
    }
    void TearDown() override
    {
        // The global is cleared before the module it points to is destroyed, and the module's
        // connection goes before the base fixture cleans up.
        shell::MD = nullptr;
        md.reset();
        TovaldineFixture::TearDown();
    }
    std::unique_ptr<shell::TMD> md;
};

} // namespace

TEST_F(TelasTovaldine, TheFactoriesOpenTheScreensForTheCurrentCustomer)
{
    // A factory receives only a class name, so the customer reaches the screen through this
    // global, which must be set before Criar is called.
    shell::CodClienteAtual = 7;
    for (const QString& classe :
         {QString("TCadClientesDetTovaldineForm1"), QString("TCadClientesComodTovaldineForm1"), QString("TCadProdComodTovaldineForm1")})
        EXPECT_TRUE(telas::TemFabrica(classe)) << classe.toStdString();
    // The caller owns the widget that Criar returns. The ASSERT on the type comes first because
    // the static_cast after it would be undefined on another class.
    std::unique_ptr<QWidget> det(telas::Criar("TCadClientesDetTovaldineForm1"));
    ASSERT_TRUE(qobject_cast<TCadClientesDetTovaldineForm1*>(det.get()));
    EXPECT_EQ(static_cast<TCadClientesDetTovaldineForm1*>(det.get())->Dados().CodCliente(), 7);
    std::unique_ptr<QWidget> comodato(telas::Criar("TCadClientesComodTovaldineForm1"));
    ASSERT_TRUE(qobject_cast<TCadClientesComodTovaldineForm1*>(comodato.get()));
    EXPECT_EQ(static_cast<TCadClientesComodTovaldineForm1*>(comodato.get())->Dados().CodCliente(), 7);
    std::unique_ptr<QWidget> produtos(telas::Criar("TCadProdComodTovaldineForm1"));
    EXPECT_TRUE(qobject_cast<TCadProdComodTovaldineForm1*>(produtos.get()));
    // The lookup by variable name finds the three screens while the unique_ptrs above still keep
    // them alive.
    EXPECT_TRUE(telas::Global("CadClientesDetTovaldineForm1"));
    EXPECT_TRUE(telas::Global("CadClientesComodTovaldineForm1"));
    EXPECT_TRUE(telas::Global("CadProdComodTovaldineForm1"));
}

TEST_F(TelasTovaldine, TheRegisterOpensTheScreensModallyForACustomerCode)
{
    QStringList vistos;
    // Called for each modal dialog while it is open, the only time when the global pointer and the
    // screen can be compared.
    responder = [&](QDialog& d) {
        if (auto* t = qobject_cast<TCadClientesDetTovaldineForm1*>(&d)) {
            EXPECT_EQ(CadClientesDetTovaldineForm1.data(), t);
            vistos << QString("detalhe %1").arg(t->Dados().CodCliente());
        }
        if (auto* t = qobject_cast<TCadClientesComodTovaldineForm1*>(&d)) {
            EXPECT_EQ(CadClientesComodTovaldineForm1.data(), t);
            vistos << QString("comodato %1").arg(t->Dados().CodCliente());
        }
    };
    AbrirDetalhamentoCliente(7);
    AbrirComodatoCliente(7);
    // Without this list the test would pass even if no dialog had opened, since the checks above
    // run only inside the responder.
    EXPECT_EQ(vistos, QStringList({"detalhe 7", "comodato 7"}));
    // Once closed, the dialogs are destroyed and their globals read as null.
    EXPECT_TRUE(CadClientesDetTovaldineForm1.isNull());
    EXPECT_TRUE(CadClientesComodTovaldineForm1.isNull());
}

TEST_F(TelasTovaldine, AScreenNotBuiltYetSaysSo)
{
    // No factory is registered for this class name, so the user gets a message in place of a
    // window.
    AbrirTelaModal("TTelaAindaNaoFeitaForm1", nullptr);
    EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8("Esta tela ainda não está disponível.")});
}

// Derives from the plain database fixture, so the rows found are those of the sample scripts and
// not the ones TovaldineFixture inserts.
class AmostraTovaldine : public test::DbFixture {};

TEST_F(AmostraTovaldine, TheSampleInstallHasDetailsVisitDaysEquipmentAndALoan)
{
    // The scripts that create the tables are listed ahead of the sample scripts that fill them.
    auto c = NewFirebird({"main.sql", "main_records.sql", "main_customer_details.sql", "main_loans.sql", "sample_main.sql",
                          "sample_main_customer_details.sql", "sample_main_loans.sql"},
                         "amostra.fdb");
    auto valores = [&](const QString& sql) { return test::TovaldineFixture::linhasEm(*c, sql); };
    // The join returns a row only if the customer's IDFORMAPAGTO points to an existing payment
    // method, so it checks the link as well as the values.
    EXPECT_EQ(valores("SELECT d.CODCLIENTE, d.VENDEDOR, d.FORMAPAGTO, f.EMITIRBOLETO FROM CadClientesDetTovaldine d "
                      "JOIN CadClientesDetFormaPagto f ON f.ID = d.IDFORMAPAGTO"),
              QStringList{"1|CARLOS ROTA NORTE|BOLETO 28 DIAS|S"});
    EXPECT_EQ(valores("SELECT DIAVISITA FROM CadClientesDetDiaVisitaTV ORDER BY IDPK"),
              QStringList({"SEGUNDA-FEIRA", "QUINTA-FEIRA"}));
    EXPECT_EQ(valores("SELECT COUNT(*) FROM CadProdComodTovaldine"), QStringList{"3"});
    EXPECT_EQ(valores("SELECT NUMLANCAMENTO, PRODUTO, VALOR FROM CadClientesComodTovaldine"),
              QStringList{"1|FORNO WICTORY|4500"});
    // The code generators are past the sample's codes.
    test::TovaldineFixture::executarEm(*c, "INSERT INTO CadClientes (NOME) VALUES ('NOVO')");
    // The insert gives no code, so the generator supplies it. The sample already uses 1, and the
    // next code has to be 2.
    EXPECT_EQ(valores("SELECT MAX(CODCLIENTE) FROM CadClientes"), QStringList{"2"});

    // The delivery list is a separate database; customer 1 must be there too, with the accents
    // intact.
    auto lista = NewFirebird({"delivery_list.sql", "sample_delivery_list.sql", "sample_delivery_list_customer_details.sql"},
                             "lista.fdb");
    EXPECT_EQ(test::TovaldineFixture::linhasEm(*lista, "SELECT NUMEROCLI, NOME, CIDADE FROM CADCLIENTESENT1"),
              QStringList{QString::fromUtf8("1|PÃO DOURADO|SÃO PAULO")});
}

TEST_F(TelasTovaldine, TheDetailsScreenStaysOpenOnEscAndTheLoanScreensClose)
{
    // sendEvent delivers the key directly and returns once it is handled, so visibility can be
    // checked on the next line and keyboard focus does not matter.
    auto esc = [](QWidget* w) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &tecla);
    };
    TCadClientesDetTovaldineForm1 detalhe(7, nullptr, principal.get(), lista.get());
    detalhe.show();
    esc(&detalhe);
    // A QDialog closes on Esc by default, so the details screen has to handle the key itself to
    // stay open; the two screens below keep the usual behaviour.
    EXPECT_TRUE(detalhe.isVisible());
    detalhe.hide();

    TCadClientesComodTovaldineForm1 comodato(7, nullptr, principal.get());
    comodato.show();
    esc(&comodato);
    EXPECT_FALSE(comodato.isVisible());

    TCadProdComodTovaldineForm1 produtos(nullptr, principal.get());
    produtos.show();
    esc(&produtos);
    EXPECT_FALSE(produtos.isVisible());
}
