// The office's main road on the sample install, through the real screens:
// the login, the customer register (a search, a new customer with the sample
// code, its details), the order entry (two products, concluded and printed
// to the PDF target), the outside emitter's slip rows, the collection
// remittance merge, the bank's return, the customers-in-debt report, the
// return write-off, the settlement (its grid edited through the view), the
// commission screens, the seller's sheet and the report again. Each step checks
// the rows and the files it leaves, and no step may show an error box.
#include "ConducaoTelas.h"
#include "PercursoTelas.h"

#include "app/RegistroTelas.h"
#include "closing/BaixaPedidosForm.h"
#include "closing/ComissaoRepresentantesForm.h"
#include "closing/MenuRelatProdutos.h"
#include "closing/MenuRelatProdutosForm.h"
#include "closing/RelatVendedorCli.h"
#include "closing/RelatComissoesForm.h"
#include "closing/RelatCliDebitosForm.h"
#include "collection/BaixaRemessasForm.h"
#include "collection/JuntarRemessasForm.h"
#include "customers/CadClientes.h"
#include "customers/CadClientesDetTovaldine.h"
#include "customers/LocalizarClientes.h"
#include "customers/MenuCadCliTovaldine.h"
#include "db/MemTable.h"
#include "orders/ImpressoraPedido.h"
#include "orders/LancamentoPedidos.h"
#include "orders/ListasPedidos.h"
#include "orders/LocalizarProdutos.h"
#include "orders/VendasLancPedidosTovaldine.h"
#include "platform/Currency.h"
#include "platform/ProtectedSettings.h"
#include "platform/ui/TextReportCapture.h"
#include "shell/DialogosComuns.h"
#include "shell/Inicializacao.h"
#include "shell/Login.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/MenuOpcoes.h"
#include "shell/ModuloDados_SQLite.h"
#include "shell/PainelCtrl.h"
#include "support/ConsultasSql.h"
#include "support/Guardas.h"
#include "support/ImpressorasTeste.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace orlavo::test {
namespace {

// Texts compared and shown as one readable string.
std::string Juntar(const QStringList& l) { return l.join(" | ").toStdString(); }

using namespace orlavo::shell;

// The new customer of the walk.
const QString NomeNovo = QStringLiteral("EMPORIO CAMINHO NOVO LTDA");
const QString CnpjNovo = QStringLiteral("58.200.416/0001-33");

class CaminhoPrincipal : public PercursoTelas {
protected:
    void SetUp() override
    {
        PercursoTelas::SetUp();
        // What the set-up writes for the sample install: the new-customer code.
        ProtectedSettings::setFilePath(raiz_ + "/orlavo-secrets.ini");
        ASSERT_TRUE(ProtectedSettings::set("SenhaNovoCliente", "123456"));
    }
    void TearDown() override
    {
        interacoes.dialogo = nullptr;
        PercursoTelas::TearDown();
        ProtectedSettings::setFilePath({});
    }

    // The boxes shown so far that are errors, one text per box.
    QStringList erros() const
    {
        QStringList l;
        for (const auto& m : msgs.shown)
            if (m.kind == "error") l << m.text;
        return l;
    }
    void semErro(const char* passo) { EXPECT_EQ(Juntar(erros()), "") << passo; }

    // Each dialog the shell runs is answered by the handler given for its
    // class; a dialog with none is a failure (and cancelled).
    std::map<QString, std::function<int(QDialog&)>> respostas;
    void instalarRespostas()
    {
        interacoes.dialogo = [this](QDialog& d) {
            const QString classe = QString::fromLatin1(d.metaObject()->className());
            auto it = respostas.find(classe);
            if (it == respostas.end()) {
                ADD_FAILURE() << "diálogo sem resposta: " << classe.toStdString() << " "
                              << d.windowTitle().toStdString();
                return int(QDialog::Rejected);
            }
            // Shown as exec shows it, so that what the dialog does on show runs.
            d.show();
            Processar(20);
            const int r = it->second(d);
            d.hide();
            return r;
        };
    }

    db::Connection& principal() { return *MD->ZConnection1; }
    db::Connection& vesk() { return *MD_Vesk->FDConnection1; }
    TPainelCtrlTovaldineForm1* painel()
    {
        return qobject_cast<TPainelCtrlTovaldineForm1*>(PainelCtrlTovaldineForm1.data());
    }

    // Opens the menu of a control-panel button, ticks `opcao` and presses
    // OK: the screen it opened.
    QWidget* abrirOpcao(QPushButton* botao, const QString& opcao)
    {
        botao->click();
        Processar(50);
        auto* menu = qobject_cast<shell::TMenuOpcoes*>(painel()->TelaAberta(botao));
        if (!menu) {
            ADD_FAILURE() << "menu não abriu: " << botao->text().toStdString();
            return nullptr;
        }
        for (QRadioButton* r : menu->Opcoes)
            if (r->text() == opcao) r->click();
        menu->SpeedButton1->click();
        Processar(50);
        const QList<QWidget*> abertas = menu->TelasAbertas();
        if (abertas.isEmpty()) {
            ADD_FAILURE() << "opção não abriu: " << opcao.toStdString();
            return nullptr;
        }
        return abertas.last();
    }
    // Closes a screen as its "X" does and lets it go.
    static void fechar(QWidget* tela)
    {
        if (!tela) return;
        tela->close();
        Processar(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ScriptedMessages msgs;
};

// A 400-character CNAB record of `tipo`, fields set at their 1-based positions.
class Registro400 {
public:
    explicit Registro400(QChar tipo) : l_(400, u' ') { l_[0] = tipo; }
    Registro400& em(int de, int ate, const QString& v)
    {
        l_.replace(de - 1, ate - de + 1, v.leftJustified(ate - de + 1, u' ', true));
        return *this;
    }
    Registro400& num(int de, int ate, qint64 v)
    {
        return em(de, ate, QString::number(v).rightJustified(ate - de + 1, u'0'));
    }
    QString texto() const { return l_; }

private:
    QString l_;
};

// The text of a PDF, as pdftotext lays it out.
QString TextoPdf(const QString& arquivo)
{
    QProcess p;
    p.start("pdftotext", {"-layout", arquivo, "-"});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString Ddmmaa(const QDate& d) { return d.toString("ddMMyy"); }

// Numbers records 395-400 from 1 and joins them as a file of CR LF lines.
QByteArray Arquivo400(QList<Registro400> registros)
{
    QByteArray out;
    for (int i = 0; i < registros.size(); ++i)
        out += registros[i].num(395, 400, i + 1).texto().toLatin1() + "\r\n";
    return out;
}

TEST_F(CaminhoPrincipal, DoLoginAoAcertoComOPedidoDeUmClienteNovo)
{
    instalarRespostas();
    // ---- 1. Login: the real login window, the sample user.
    {
        RespostaModal login(Para<TLoginForm1>([](TLoginForm1& l) {
            Digitar(l.Edit1, "admin");
            Digitar(l.Edit2, "admin");
            l.BitBtn1->click();
        }));
        ConfiguracaoInicio cfg;
        cfg.caminhoPrograma = CaminhoOficialPrograma();
        cfg.CriarModulosDados = [] { return CriarModulosDados(); };
        cfg.Passos = [] { return PassosReais(); };
        cfg.RegistrarTelas = RegistrarTelas;
        cfg.executarLaco = false;
        ASSERT_EQ(ExecutarOrlavo(cfg), 0);
        EXPECT_EQ(login.respondidas, 1);
    }
    ASSERT_EQ(UsuarioLogado, "admin");
    // From here on no window of its own may block the walk: one is a failure, closed.
    RespostaModal vigia([](QWidget* w) {
        ADD_FAILURE() << "janela bloqueante inesperada: " << w->metaObject()->className() << " "
                      << w->windowTitle().toStdString();
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
        return true;
    });
    auto* menu = qobject_cast<TMenuPrincipalForm1*>(MenuPrincipalForm1.data());
    ASSERT_NE(menu, nullptr);
    Processar(50);
    ASSERT_TRUE(msgs.shown.empty()) << msgs.shown[0].text.toStdString();

    // ---- 2. The control panel from the main tree (a click on its node; the
    // tree's focus test is answered, there being no window focus offscreen),
    // the customer register from the panel.
    menu->ArvoreTemFoco = [] { return true; };
    QTreeWidgetItem* noPainel = nullptr;
    for (int i = 0; i <= 6; ++i)
        if (menu->No(i) && menu->No(i)->text(0) == "Painel de Controles") noPainel = menu->No(i);
    ASSERT_NE(noPainel, nullptr);
    emit menu->TreeView1->itemClicked(noPainel, 0);
    Processar(50);
    ASSERT_NE(painel(), nullptr);
    painel()->btCadClientes->click();
    Processar(100);
    auto* cad = qobject_cast<clientes::TCadClientesForm1*>(painel()->TelaAberta(painel()->btCadClientes));
    ASSERT_NE(cad, nullptr);
    semErro("cadastro aberto");

    // ---- 3. Find a sample customer by name.
    QString buscaCliente = QStringLiteral("PADARIA PÃO");
    respostas["orlavo::clientes::TLocalizarClientesForm1"] = [&buscaCliente](QDialog& d) {
        auto& f = static_cast<clientes::TLocalizarClientesForm1&>(d);
        Digitar(f.Edit1, buscaCliente);
        f.BitBtn2->click();
        return int(QDialog::Accepted);
    };
    Botao(cad, "Localizar")->click();
    Processar(50);
    EXPECT_EQ(cad->EditNome->text().trimmed().toStdString(), "PADARIA PÃO QUENTE LTDA");
    semErro("localizar");

    // ---- 4. A new customer with the sample code, stored; its details.
    respostas["orlavo::shell::TSenhaAcessoForm1"] = [](QDialog& d) {
        auto& s = static_cast<TSenhaAcessoForm1&>(d);
        Digitar(s.Edit1, "123456");
        return int(QDialog::Accepted);
    };
    Botao(cad, "Novo")->click();
    EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
    ASSERT_TRUE(Escolher(cad->ComboBox1, "ATIVO"));
    Digitar(cad->EditNome, NomeNovo);
    Digitar(cad->EditFantasia, "CAMINHO NOVO");
    Digitar(cad->MaskEdit3, CnpjNovo);
    Digitar(cad->EditInscEstadual, "ISENTO");
    ASSERT_TRUE(Escolher(cad->ComboBoxIndIE, "2-CONTRIBUINTE ISENTO"));
    ASSERT_TRUE(Escolher(cad->ComboBoxFinalidade, "R-REVENDA"));
    Digitar(cad->NF.UF, "SP");
    Digitar(cad->NF.Cep, "01005-000");
    Digitar(cad->NF.Endereco, "RUA BOA VISTA");
    Digitar(cad->NF.Numero, "50");
    Digitar(cad->NF.Bairro, "CENTRO");
    Digitar(cad->NF.Municipio, "SAO PAULO");
    Digitar(cad->NF.DDD1, "11");
    Digitar(cad->NF.Fone1, "32225000");
    msgs.clear();
    cad->SpeedButton2->click();   // Gravar
    EXPECT_EQ(Juntar(msgs.texts()), Juntar({QStringLiteral("Gravação realizada com sucesso!")}));
    const QStringList novo = LinhasSql(principal(), "SELECT CODCLIENTE, NOME, FINALIDADECOMPRA FROM CadClientes "
                                                    "WHERE CPF_CNPJ = '" +
                                                        CnpjNovo + "'");
    ASSERT_EQ(novo.size(), 1);
    const QString cod = novo[0].section('|', 0, 0);
    EXPECT_EQ(novo[0].section('|', 1).toStdString(), (NomeNovo + "|R").toStdString());
    semErro("cliente novo");

    // Its details: seller, payment by slip, contact, a visit on the delivery day.
    const QDate entrega = QDate::currentDate();
    respostas["orlavo::clientes::TMenuCadCliTovaldineForm1"] = [](QDialog& d) {
        auto& m = static_cast<clientes::TMenuCadCliTovaldineForm1&>(d);
        m.RadioButton1->click();
        m.SpeedButton1->click();
        return d.result();
    };
    respostas["orlavo::clientes::TCadClientesDetTovaldineForm1"] = [&](QDialog& d) {
        auto& t = static_cast<clientes::TCadClientesDetTovaldineForm1&>(d);
        EXPECT_TRUE(Escolher(t.ComboBox1, "MARCOS ROTA NORTE"));
        EXPECT_TRUE(Escolher(t.DBLookupComboBox1, "BOLETO 28 DIAS"));
        Digitar(t.Edit2, "SR. ANTONIO");
        Digitar(t.Edit4, "1");
        EXPECT_TRUE(Escolher(t.ComboBox2, "EDSON REPRESENTACOES"));
        EXPECT_TRUE(Escolher(t.ComboBox3, "JULIANA ATENDIMENTO"));
        t.Memo1->setPlainText(QStringLiteral("ENTREGAR PELA MANHÃ"));
        t.SpeedButton1->click();   // Gravar
        EXPECT_TRUE(Escolher(t.ComboBox4, pedidos::DiaVisitaDe(entrega)));
        Digitar(t.Edit5, "1");
        t.SpeedButton3->click();   // OK (Dia da Visita)
        return int(QDialog::Accepted);
    };
    msgs.clear();
    cad->SpeedButton19->click();   // Detalhamento
    EXPECT_EQ(Juntar(msgs.texts()), Juntar({QStringLiteral("Gravação realizada com sucesso!")}));
    EXPECT_EQ(Juntar(LinhasSql(principal(), "SELECT VENDEDOR, FORMAPAGTO, CONTATO FROM CadClientesDetTovaldine "
                                            "WHERE CODCLIENTE = " +
                                                cod)),
              "MARCOS ROTA NORTE|BOLETO 28 DIAS|SR. ANTONIO");
    EXPECT_EQ(
        Juntar(LinhasSql(principal(), "SELECT DIAVISITA FROM CadClientesDetDiaVisitaTV WHERE CODCLIENTE = " + cod)),
        pedidos::DiaVisitaDe(entrega).toStdString());
    semErro("detalhamento");
    cad->SpeedButton0->click();   // X
    Processar(50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(painel()->TelaAberta(painel()->btCadClientes), nullptr);

    // ---- 5. The order entry: the print dialog's file target, two products, CONCLUIR.
    ImpressorasTeste impressoras(ImpressorasTeste::Arquivo(TempPath("fila.pdf")));
    respostas["QPrintDialog"] = [](QDialog& d) {
        // "Imprimir para arquivo (PDF)", confirmed.
        static_cast<QPrintDialog&>(d).printer()->setOutputFormat(QPrinter::PdfFormat);
        return int(QDialog::Accepted);
    };
    respostas["orlavo::pedidos::TLocalizarProdutosTovaldineForm1"] = [](QDialog& d) {
        auto& b = static_cast<pedidos::TLocalizarProdutosTovaldineForm1&>(d);
        for (const auto& [produto, qtde] : {std::pair{"7001", "5"}, std::pair{"7002", "2"}}) {
            Digitar(b.Edit1, produto);
            Digitar(b.Edit3, qtde);
            Botao(&b, "OK")->click();
        }
        return int(QDialog::Accepted);
    };
    msgs.clear();
    painel()->btLancPedidos->click();
    Processar(100);
    auto* ped = qobject_cast<pedidos::TVendasLancPedidosTovaldineForm1*>(painel()->PedidoAberto());
    ASSERT_NE(ped, nullptr);
    EXPECT_EQ(ped->StatusBar1[0]->text().toStdString(), "Impressora: PDF (arquivo)");
    ASSERT_TRUE(Escolher(ped->DBLookupComboBox1, "MARCOS ROTA NORTE-V"));
    ped->DateTimePicker1->setDate(entrega);
    ped->SpeedButton1->click();   // Localizar
    Processar(pedidos::TLancamentoPedidos::IntervaloDebounce + 150);
    int linha = -1;
    for (int c = 0; c < 8 && linha < 0; ++c)
        linha = LinhaDaGrade(ped->DBGrid1, c, "CAMINHO NOVO");
    ASSERT_GE(linha, 0);
    ped->DBGrid1->setCurrentIndex(ped->DBGrid1->model()->index(linha, 1));
    Processar(pedidos::TLancamentoPedidos::IntervaloDebounce + 150);
    ASSERT_EQ(ped->Pedido().NumeroCliSelecionado(), cod.toInt());
    ped->SpeedButton10->click();   // the side menu
    ped->SpeedButton7->click();    // Buscar Produtos
    Processar(50);
    EXPECT_EQ(Juntar(LinhasSql(*MD_SQLite->FDConnection1,
                               "SELECT CodProduto, Quantidade FROM ListaItensPD ORDER BY NumeroLanc")),
              Juntar((QStringList{"7001|5", "7002|2"})));
    semErro("produtos");
    msgs.clear();
    ASSERT_TRUE(ped->SpeedButton3->isEnabled());
    ped->SpeedButton3->click();   // AVANÇAR
    ASSERT_EQ(ped->Pedido().PassoPedido, -2) << Juntar(msgs.texts());
    ped->DBLookupComboBox2->setCurrentIndex(1);
    Digitar(ped->Edit1, "SR. ANTONIO");
    ped->CheckBox1->setChecked(true);                            // Imprimir Pedido ao Finalizar
    if (!ped->CheckBox2->isChecked()) ped->CheckBox2->click();   // Emitir Nota Fiscal
    msgs.clear();
    ped->SpeedButton2->click();   // CONCLUIR
    Processar(50);
    semErro("concluir");
    const QStringList venda =
        LinhasSql(principal(), "SELECT NUMEROVENDA, SITUACAO, TOTALGERAL FROM Vendas WHERE NUMEROCLI = " + cod);
    ASSERT_EQ(venda.size(), 1) << msgs.texts().join("\n").toStdString();
    const QString numero = venda[0].section('|', 0, 0);
    // 5 x 18,90 + 2 x 9,50, with the invoice to issue.
    EXPECT_EQ(venda[0].section('|', 1).toStdString(), "PNF|113,5");
    const QStringList pdfs = QDir(raiz_ + "/PDF").entryList({"*.pdf"}, QDir::Files, QDir::Name);
    ASSERT_EQ(pdfs.size(), 1) << pdfs.join(" ").toStdString();
    EXPECT_TRUE(QRegularExpression("^pedido_" + numero + R"(_\d{8}-\d{6}\.pdf$)").match(pdfs[0]).hasMatch())
        << pdfs[0].toStdString();
    EXPECT_EQ(Juntar(msgs.texts()), Juntar({pedidos::TextoArquivoGravado(QDir(raiz_ + "/PDF").filePath(pdfs[0]))}));
    EXPECT_FALSE(QFile::exists(TempPath("fila.pdf")));
    {
        QFile pdf(QDir(raiz_ + "/PDF").filePath(pdfs[0]));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
        const QString texto = TextoPdf(pdf.fileName());
        EXPECT_TRUE(texto.contains(numero)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("PÃO DE QUEIJO"))) << texto.toStdString();
    }
    // One slip installment: the order number and "_1", due 28 days after the day it leaves.
    const QString fatura = numero + "_1";
    const QDate saida = QDate::fromString(
        LinhasSql(principal(), "SELECT DATASAIDA FROM Vendas WHERE NUMEROVENDA = " + numero).value(0), "dd/MM/yyyy");
    ASSERT_TRUE(saida.isValid());
    const QDate vencimento = saida.addDays(28);
    EXPECT_EQ(
        Juntar(LinhasSql(principal(), "SELECT NUMEROFAT, COBRANCA, VENCIMENTOFAT, VALORFAT, PAGO FROM CtrlFaturamento "
                                      "WHERE NUMEROVENDA = " +
                                          numero)),
        Juntar({fatura + "|B|" + vencimento.toString("dd/MM/yyyy") + "|113,5|N"}));
    semErro("pedido gravado");
    fechar(ped);

    // ---- 6. The outside emitter's part: for the stored slip order it writes
    // the slip (CtrlBoleto), the slip's own CNAB 400 remittance text and its
    // PDF, and Vesk's receivable of the sale, as it did for the sample slip.
    const QString nossoNumero = numero.rightJustified(8, u'0');
    const Currency total = *Currency::parse("113.5");
    ExecutarSql(
        principal(),
        "INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, VENCIMENTOFAT, VALORFAT, EMISSAO, NUMREMESSA, "
        "NOSSONUMERO, PAGO, JUNTADO, TIPOEMISSAO) VALUES (?, 1, ?, ?, ?, CURRENT_DATE, 1, ?, 'N', 'N', 'CNAB')",
        {numero.toInt(), fatura, vencimento, total, nossoNumero});
    const QByteArray remessa = Arquivo400({Registro400(u'0')
                                               .em(2, 26, "1REMESSA01COBRANCA")
                                               .em(27, 30, "0057")
                                               .em(33, 38, "123457")
                                               .em(47, 76, "TOVALDINE ALIMENTOS LTDA")
                                               .em(77, 94, "341BANCO ITAU SA")
                                               .em(95, 100, Ddmmaa(QDate::currentDate())),
                                           Registro400(u'1')
                                               .em(2, 3, "02")
                                               .em(4, 17, "12345678000195")
                                               .em(18, 21, "0057")
                                               .em(24, 29, "123457")
                                               .em(38, 62, fatura)
                                               .em(63, 70, nossoNumero)
                                               .em(84, 86, "109")
                                               .em(109, 110, "01")
                                               .em(111, 120, fatura)
                                               .em(121, 126, Ddmmaa(vencimento))
                                               .num(127, 139, 11350)
                                               .em(140, 142, "341"),
                                           Registro400(u'9')});
    ExecutarSql(principal(),
                "INSERT INTO VendasArqTXTBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO, BAIXADO) "
                "VALUES (1, ?, ?, ?, 'N')",
                {numero.toInt(), fatura, remessa});
    ExecutarSql(principal(),
                "INSERT INTO VendasArqPDFBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO) VALUES (1, ?, ?, ?)",
                {numero.toInt(), fatura, QByteArray("%PDF-1.4")});
    ExecutarSql(vesk(),
                "INSERT INTO Vendas (NUMEROVENDA, CODEMPRESA, NUMEROCLI, DATAEMISSAO) VALUES (?, 1, ?, CURRENT_DATE)",
                {numero.toInt(), cod.toInt()});
    ExecutarSql(vesk(),
                "INSERT INTO ContaCorrente (CODEMPRESA, NUMDOCUMENTO, PAGO, DATAVENCTO, HISTORICO, CONFIRMADO) "
                "VALUES (1, ?, 'N', ?, ?, 'N')",
                {numero, vencimento, "BOLETO " + fatura});
    const QString faturaVesk = numero + "1";   // Vesk's own title number: the document without punctuation
    ExecutarSql(vesk(),
                "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROFAT, COBRANCA, VENCIMENTOFAT, VALORFAT, PAGO) "
                "VALUES (?, ?, 'BE', ?, ?, 'N')",
                {numero.toInt(), faturaVesk, vencimento, total});

    // ---- 7. "Juntar Remessas": the remittance menu, "Remessas de Cobrança", the company.
    msgs.clear();
    auto* juntar = qobject_cast<cobranca::TJuntarRemessasForm1*>(
        abrirOpcao(painel()->btJuntarRemessas, QStringLiteral("Remessas de Cobrança")));
    ASSERT_NE(juntar, nullptr);
    ASSERT_TRUE(Escolher(juntar->ComboBox1, "1-TOVALDINE ALIMENTOS LTDA"));
    juntar->SpeedButton1->click();   // Iniciar
    Processar(50);
    semErro("juntar remessas");
    EXPECT_EQ(msgs.last().toStdString(), "Fim do processo!") << Juntar(msgs.texts());
    EXPECT_EQ(
        Juntar(LinhasSql(principal(), "SELECT BAIXADO FROM VendasArqTXTBoleto WHERE NUMEROFAT = '" + fatura + "'")),
        "S");
    EXPECT_EQ(Juntar(LinhasSql(principal(),
                               "SELECT COBRANCA, REMESSAGERADA, NOSSONUMERO FROM CtrlFaturamento WHERE NUMEROFAT = '" +
                                   fatura + "'")),
              Juntar({"BE|S|" + nossoNumero}));
    // The single file and the merged file in the company's archive folder;
    // the merged one holds the new title once, to register ("01"), 113,50.
    const QDir arquivo(raiz_ + "/Remessa341/1");
    const QStringList juntados = arquivo.entryList({"JuntarRemessas_*"}, QDir::Files);
    ASSERT_EQ(juntados.size(), 1) << Juntar(arquivo.entryList(QDir::Files));
    EXPECT_TRUE(arquivo.exists(QString(fatura).replace('/', '_') + ".txt")) << Juntar(arquivo.entryList(QDir::Files));
    {
        QFile f(arquivo.filePath(juntados[0]));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList detalhes;
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith('1') && QString::fromLatin1(l).mid(110, 10).trimmed() == fatura)
                detalhes << QString::fromLatin1(l).trimmed();
        // The sample's own pending remittances go in too; the new title once.
        ASSERT_EQ(detalhes.size(), 1);
        EXPECT_EQ(detalhes[0].mid(108, 2).toStdString(), "01");
        EXPECT_EQ(detalhes[0].mid(110, 10).trimmed(), fatura);
        EXPECT_EQ(detalhes[0].mid(126, 13).toStdString(), "0000000011350");
    }
    EXPECT_EQ(Juntar(QDir(vesk_ + "/Remessa").entryList({"*.txt"}, QDir::Files)), "");
    fechar(juntar);
    fechar(painel()->TelaAberta(painel()->btJuntarRemessas));
    EXPECT_TRUE(painel()->btBaixaRemessas->isEnabled());

    // ---- 8. The bank's return for the title: Itaú CNAB 400, the sample
    // company's agency, account and CNPJ in the header and the detail, the
    // title paid ("06") in full today.
    const QDate hoje = QDate::currentDate();
    const QString retorno = vesk_ + "/Retorno/ITAU341_" + numero + ".RET";
    {
        QDir().mkpath(vesk_ + "/Retorno");
        QFile f(retorno);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Arquivo400({Registro400(u'0')
                                .em(2, 26, "2RETORNO01COBRANCA")
                                .em(27, 30, "0057")
                                .em(31, 32, "00")
                                .em(33, 37, "12345")
                                .em(38, 38, "7")
                                .em(47, 76, "TOVALDINE ALIMENTOS LTDA")
                                .em(77, 79, "341")
                                .em(80, 94, "BANCO ITAU SA")
                                .em(95, 100, Ddmmaa(hoje))
                                .num(109, 113, 2)
                                .em(114, 119, Ddmmaa(hoje)),
                            Registro400(u'1')
                                .em(2, 3, "02")
                                .em(4, 17, "12345678000195")
                                .em(18, 21, "0057")
                                .em(24, 29, "123457")
                                .em(38, 62, fatura)
                                .em(83, 85, "109")
                                .em(86, 93, nossoNumero)
                                .em(108, 108, "I")
                                .em(109, 110, "06")
                                .em(111, 116, Ddmmaa(hoje))
                                .em(117, 126, fatura)
                                .em(127, 134, nossoNumero)
                                .em(147, 152, Ddmmaa(vencimento))
                                .num(153, 165, 11350)
                                .em(166, 168, "341")
                                .em(169, 172, "0057")
                                .em(174, 175, "01")
                                .num(176, 188, 0)
                                .num(215, 227, 0)
                                .num(228, 240, 0)
                                .num(241, 253, 0)
                                .num(254, 266, 11350)
                                .num(267, 279, 0)
                                .num(280, 292, 0)
                                .em(296, 301, Ddmmaa(hoje))
                                .em(325, 354, NomeNovo)
                                .em(378, 385, "00000000"),
                            Registro400(u'9').em(2, 4, "201").em(5, 7, "341")}));
    }

    // ---- 9. The customers-in-debt report of the period: the sale is listed with its balance.
    ui::CapturaRelatorios relatorios;
    const auto relatorioDebitos = [&](bool listado) {
        SCOPED_TRACE(listado ? "relatório com a venda" : "relatório sem a venda");
        auto* rel = qobject_cast<closing::TRelatCliDebitosForm1*>(
            abrirOpcao(painel()->btRelatorios, QStringLiteral("Relatório de Clientes em Débito")));
        ASSERT_NE(rel, nullptr);
        rel->DateTimePicker1->setDate(hoje.addDays(-30));
        rel->DateTimePicker2->setDate(hoje);
        if (!rel->CheckBox2->isChecked()) rel->CheckBox2->click();   // Ativos
        if (!rel->CheckBox1->isChecked()) rel->CheckBox1->click();   // Selecionar um Cliente
        buscaCliente = "EMPORIO CAMINHO";
        msgs.clear();
        rel->BitBtn1->click();   // Localizar
        Processar(50);
        semErro("relatório de débitos");
        const QStringList linhas = LinhasSql(
            *MD_SQLite->FDConnection1, "SELECT NumeroVenda, NumeroCli, TotalGeral, FormaPagto FROM RelatCliDebitos");
        const int antes = relatorios.total();
        const size_t impressosAntes = relatorios.impressos.size();
        rel->BitBtn2->click();   // Imprimir Débitos
        Processar(20);
        semErro("impressão do relatório de débitos");
        if (listado) {
            EXPECT_EQ(Juntar(linhas), Juntar({numero + "|" + cod + "|113,5|BOLETO 28 DIAS"}));
            ASSERT_EQ(relatorios.total(), antes + 1);
            const ui::DocumentoRelatorio& doc = relatorios.impressos.size() > impressosAntes
                                                    ? relatorios.impressos.back()
                                                    : relatorios.visualizados.back();
            // One line per customer: its code, its fantasy name, the open total.
            const QString texto = doc.Texto();
            EXPECT_TRUE(texto.contains(QRegularExpression("\\b" + cod + " +\\|CAMINHO NOVO .*113,50")))
                << texto.toStdString();
            EXPECT_TRUE(texto.contains("Total de Pedidos em Aberto: 1")) << texto.toStdString();
        } else {
            EXPECT_EQ(Juntar(linhas), "");
            EXPECT_EQ(relatorios.total(), antes);   // nothing to print
        }
        fechar(rel);
        fechar(painel()->TelaAberta(painel()->btRelatorios));
    };
    relatorioDebitos(true);

    // ---- 10. The return write-off: the company's Itaú account, the file.
    GuardaValor arquivoRetorno(cobranca::TBaixaRemessasForm1::EscolherArquivo, [&](QWidget*) { return retorno; });
    painel()->btBaixaRemessas->click();
    Processar(50);
    auto* baixa = qobject_cast<cobranca::TBaixaRemessasForm1*>(painel()->TelaAberta(painel()->btBaixaRemessas));
    ASSERT_NE(baixa, nullptr);
    ASSERT_TRUE(Escolher(baixa->ComboBox1, "1-TOVALDINE ALIMENTOS LTDA"));
    baixa->ComboBox1Click();
    ASSERT_TRUE(Escolher(baixa->DBLookupComboBox1, "341-7"));
    baixa->DBLookupComboBox1Click();
    ASSERT_TRUE(Escolher(baixa->ComboBox2, "12345"));
    msgs.clear();
    const int antesRetorno = relatorios.total();
    const size_t impressosAntes = relatorios.impressos.size();
    baixa->SpeedButton1->click();   // Baixar
    Processar(50);
    semErro("baixa do retorno");
    EXPECT_EQ(Juntar(msgs.texts()), "Retorno recebido com sucesso!");
    const QString pagoEm = hoje.toString("dd/MM/yyyy");
    EXPECT_EQ(Juntar(LinhasSql(principal(), "SELECT PAGO, DATAPAGTO, VALORPAGTO FROM CtrlBoleto WHERE NUMEROFAT = '" +
                                                fatura + "'")),
              Juntar({"S|" + pagoEm + "|113,5"}));
    EXPECT_EQ(
        Juntar(LinhasSql(principal(),
                         "SELECT PAGO, DATAPAGTO, VALORPAGTO, HISTORICO FROM CtrlFaturamento WHERE NUMEROFAT = '" +
                             fatura + "'")),
        Juntar({"S|" + pagoEm + "|113,5|BAIXA AUT. CNAB"}));
    EXPECT_EQ(
        Juntar(LinhasSql(principal(),
                         "SELECT NUMEROCLI, NOSSONUMERO, VALORFAT FROM RetornoRemessa WHERE NUMEROVENDA = " + numero)),
        Juntar({cod + "|" + QString::number(nossoNumero.toInt()) + "|113,5"}));
    EXPECT_EQ(Juntar(LinhasSql(principal(), "SELECT COUNT(*) FROM VendasArqTXTBoleto WHERE NUMEROVENDA = " + numero)),
              "0");
    EXPECT_EQ(Juntar(LinhasSql(principal(), "SELECT COUNT(*) FROM VendasArqPDFBoleto WHERE NUMEROVENDA = " + numero)),
              "0");
    // Paid before its due date.
    EXPECT_EQ(Juntar(LinhasSql(vesk(), "SELECT PAGO, HISTORICO, CONFIRMADO FROM ContaCorrente WHERE NUMDOCUMENTO = '" +
                                           numero + "'")),
              "S|PAGTO ANTECIPADO|S");
    EXPECT_EQ(Juntar(LinhasSql(vesk(),
                               "SELECT COBRANCA, PAGO, DATAPAGTO, VALORPAGTO FROM CtrlFaturamento WHERE NUMEROFAT = '" +
                                   faturaVesk + "'")),
              Juntar({"BP|S|" + pagoEm + "|113,5"}));
    // The return report: the paid title of the new customer.
    ASSERT_EQ(relatorios.total(), antesRetorno + 1);
    {
        const ui::DocumentoRelatorio& doc =
            relatorios.impressos.size() > impressosAntes ? relatorios.impressos.back() : relatorios.visualizados.back();
        EXPECT_TRUE(doc.Texto().contains(fatura)) << doc.Texto().toStdString();
        EXPECT_TRUE(doc.Texto().contains("113,50")) << doc.Texto().toStdString();
    }
    fechar(baixa);

    // ---- 11. The settlement of the period ("Fechamentos", "Baixa de
    // Pedidos"), every customer: the sales still to settle are loaded and
    // written back as loaded. The new sale is not among them any more: the
    // bank's return paid its only title, and writing back leaves its rows.
    auto* acerto = qobject_cast<closing::TBaixaPedidosForm1*>(
        abrirOpcao(painel()->btFechamentos, QStringLiteral("Baixa de Pedidos")));
    ASSERT_NE(acerto, nullptr);
    acerto->DateTimePicker1->setDate(hoje.addDays(-30));
    acerto->DateTimePicker2->setDate(hoje);
    if (acerto->CheckBox1->isChecked()) acerto->CheckBox1->click();   // every customer
    msgs.clear();
    acerto->BitBtn1->click();   // Localizar
    Processar(50);
    semErro("acerto carregado");
    const auto linhasVenda = [&] {
        return LinhasSql(principal(),
                         "SELECT 'F', NUMEROFAT, PAGO, DATAPAGTO, VALORPAGTO, HISTORICO FROM CtrlFaturamento "
                         "WHERE NUMEROVENDA = " +
                             numero +
                             " UNION ALL SELECT 'B', NUMEROFAT, PAGO, DATAPAGTO, "
                             "VALORPAGTO, '' FROM CtrlBoleto WHERE NUMEROVENDA = " +
                             numero);
    };
    const QStringList vendaAntes = linhasVenda();
    QStringList carregadas;
    {
        db::MemTable& t = *MD->TableTemp;
        ASSERT_TRUE(t.Active());
        for (t.First(); !t.Eof(); t.Next())
            carregadas << QString::number(t.FieldByName("NumeroVenda").AsInteger()) + "|" +
                              t.FieldByName("Pago").AsString();
    }
    ASSERT_FALSE(carregadas.isEmpty());
    EXPECT_FALSE(carregadas.contains(numero + "|S") || carregadas.contains(numero + "|N")) << Juntar(carregadas);
    // The office marks the first unpaid sale of the list paid in full in the
    // grid, as a user does: a click on its "Pago" cell, F2, "S", Enter; then a
    // double click where its "ValorPagto" cell was before the first edit, the
    // bill's value, Enter; then F2 again on the cell the grid kept, Enter.
    // Each edit must reach that sale and that column.
    const int linhaPaga = int(carregadas.indexOf(QRegularExpression(R"(^\d+\|N$)")));
    ASSERT_GE(linhaPaga, 0);
    const QString vendaPaga = carregadas[linhaPaga].section('|', 0, 0);
    QTableView* vista = acerto->DBGrid1;
    QAbstractItemModel* grade = vista->model();
    const int colPago = 7, colValorPagto = 9;
    ASSERT_EQ(grade->headerData(colPago, Qt::Horizontal).toString().toStdString(), "Pago");
    ASSERT_EQ(grade->headerData(colValorPagto, Qt::Horizontal).toString().toStdString(), "ValorPagto");
    const QString valorFat = grade->index(linhaPaga, 6).data(Qt::EditRole).toString();
    vista->scrollTo(grade->index(linhaPaga, colValorPagto));
    vista->scrollTo(grade->index(linhaPaga, colPago));
    const QRect celPago = vista->visualRect(grade->index(linhaPaga, colPago));
    const QRect celValor = vista->visualRect(grade->index(linhaPaga, colValorPagto));
    ASSERT_TRUE(vista->viewport()->rect().contains(celPago.center()) &&
                vista->viewport()->rect().contains(celValor.center()))
        << "células fora da vista";
    db::MemTable& temp = *MD->TableTemp;
    // Where an edit landed: the sale of the current record, the grid's current column and the two fields.
    const auto onde = [&] {
        const QModelIndex atual = vista->currentIndex();
        return QString::number(temp.FieldByName("NumeroVenda").AsInteger()) + "|" +
               grade->headerData(atual.column(), Qt::Horizontal).toString() + "|" + QString::number(atual.row()) +
               "|" + temp.FieldByName("Pago").AsString() + "|" + temp.FieldByName("ValorPagto").AsString();
    };
    const auto editar = [&](const QString& texto) {
        QLineEdit* editor = EditorAberto(vista);
        if (!editor) {
            ADD_FAILURE() << "editor não abriu em " << onde().toStdString();
            return;
        }
        Digitar(editor, texto);
        Teclar(editor, Qt::Key_Return);
        Processar(20);
    };
    Clicar(vista, celPago.center());
    Teclar(vista, Qt::Key_F2);
    editar("S");
    EXPECT_EQ(onde().toStdString(),
              (vendaPaga + "|Pago|" + QString::number(linhaPaga) + "|S|" +
               temp.FieldByName("ValorPagto").AsString())
                  .toStdString());
    Clicar(vista, celValor.center(), true);
    editar(valorFat);
    const QString depoisDoValor = onde();
    EXPECT_EQ(depoisDoValor.section('|', 0, 3).toStdString(),
              (vendaPaga + "|ValorPagto|" + QString::number(linhaPaga) + "|S").toStdString());
    EXPECT_NE(Currency::parseOr0(valorFat.toStdString()), Currency()) << valorFat.toStdString();
    EXPECT_EQ(Currency::parseOr0(depoisDoValor.section('|', 4).toStdString()), Currency::parseOr0(valorFat.toStdString()))
        << depoisDoValor.toStdString() << " / " << valorFat.toStdString();
    Teclar(vista, Qt::Key_F2);
    editar(valorFat);
    EXPECT_EQ(onde().toStdString(), depoisDoValor.toStdString());
    semErro("acerto editado na grade");
    acerto->SpeedButton2->click();                                                     // Recalcular
    msgs.clear();
    acerto->SpeedButton1->click();   // Gravar
    Processar(20);
    semErro("acerto gravado");
    EXPECT_EQ(Juntar(msgs.texts()), Juntar({QStringLiteral("Linhas gravadas: 1\nLinhas não gravadas: 0")}));
    // The first bill of the sale stored paid at its own value.
    EXPECT_EQ(Juntar(LinhasSql(principal(), "SELECT FIRST 1 PAGO, IIF(VALORPAGTO = VALORFAT, 'VALORFAT', VALORPAGTO) "
                                            "FROM CtrlFaturamento WHERE NUMEROVENDA = " +
                                                vendaPaga + " ORDER BY IDPK")),
              "S|VALORFAT");
    EXPECT_EQ(Juntar(linhasVenda()), Juntar(vendaAntes));
    fechar(acerto);
    fechar(painel()->TelaAberta(painel()->btFechamentos));

    // ---- 11a. "Comissão de Representantes" for the sample representative and
    // the current month, unpaid, formula 1: the sample's package table (read
    // through the main connection, the sample admin not being a distributor
    // user) pays 15,00 for PADARIA BOM PAO (5 packages in 2 deliveries: 2 a
    // delivery), 30,00 for MERCADO SAO JOSE (4 in 1) and 15,00 for the
    // LANCHONETE (2 in 1, its delivery stored without the customer).
    const QDate inicioMes(hoje.year(), hoje.month(), 1);
    const QDate fimMes = inicioMes.addMonths(1).addDays(-1);
    {
        auto* com = qobject_cast<closing::TComissaoRepresentantesTovaldineForm1*>(
            abrirOpcao(painel()->btFechamentos, QStringLiteral("Comissão de Representantes")));
        ASSERT_NE(com, nullptr);
        ASSERT_TRUE(Escolher(com->DBLookupComboBox1, "CARLOS REPRESENTANTE"));
        Digitar(com->MaskEdit1, inicioMes.toString("ddMMyyyy"));
        Digitar(com->MaskEdit2, fimMes.toString("ddMMyyyy"));
        EXPECT_EQ(com->MaskEdit1->text(), inicioMes.toString("dd/MM/yyyy"));
        ASSERT_TRUE(Escolher(com->ComboBox1, QStringLiteral("NÃO PAGAS")));
        com->RadioButton1->click();   // Fórmula 1
        msgs.clear();
        Botao(com, "Localizar")->click();
        Processar(20);
        semErro("comissão de representantes");
        EXPECT_EQ(Juntar(msgs.texts()), "");
        EXPECT_EQ(com->Label5->text().toStdString(), "Total de comissões à pagar: R$ 60,00");
        EXPECT_EQ(com->DBGrid1->model()->rowCount(), 3);
        fechar(com);
        fechar(painel()->TelaAberta(painel()->btFechamentos));
    }

    // ---- 11b. "Relatório de Comissões" of the current month (the screen's
    // own period) for the sample seller: its four sales' items at the
    // products' seller rates, 300 × 0,25 + 200 × 0,12 + 400 × 0,25 + 120 × 0,12
    // + 250 × 0,25 + 200 × 0,12 + 180 × 0,12 = 321,50.
    {
        auto* rc = qobject_cast<closing::TRelatComissoesForm1*>(
            abrirOpcao(painel()->btRelatorios, QStringLiteral("Relatório de Comissões")));
        ASSERT_NE(rc, nullptr);
        EXPECT_EQ(rc->DateTimePicker1->date(), inicioMes);
        EXPECT_EQ(rc->DateTimePicker2->date(), fimMes);
        ASSERT_TRUE(Escolher(rc->DBLookupComboBox2, "ROBERTO VENDEDOR"));
        msgs.clear();
        Botao(rc, "Pesquisar")->click();
        Processar(20);
        semErro("relatório de comissões");
        EXPECT_EQ(Juntar(msgs.texts()), "");
        EXPECT_GT(rc->DBGrid2->model()->rowCount(), 0);
        EXPECT_EQ(rc->LabelVdComissoes->text().toStdString(), "Total Comissões: 321,5");
        fechar(rc);
        fechar(painel()->TelaAberta(painel()->btRelatorios));
    }

    // ---- 11c. The seller's sheet of the new customer's seller for its visit
    // day ("Relatório de Produtos e Vendedores", "Imprimir Relatório de
    // Vendedores"): printed, the new customer on it.
    {
        auto* ficha = qobject_cast<closing::TMenuRelatProdutosTovaldineForm1*>(
            abrirOpcao(painel()->btRelatorios, QStringLiteral("Relatório de Produtos e Vendedores")));
        ASSERT_NE(ficha, nullptr);
        const int i = ficha->DBLookupComboBox1->findText("MARCOS ROTA NORTE", Qt::MatchStartsWith);
        ASSERT_GE(i, 0);
        ficha->DBLookupComboBox1->setCurrentIndex(i);
        ASSERT_TRUE(Escolher(ficha->ComboBox1, pedidos::DiaVisitaDe(entrega)));
        ficha->CheckBox1->click();   // Imprimir Relatório de Vendedores
        // The sheet is a PDF the program then opens; the opening is noted here instead.
        QStringList abertos;
        ficha->Relatorio().Ficha().AbrirArquivo = [&abertos](const QString& a) {
            abertos << a;
            return true;
        };
        msgs.clear();
        ficha->SpeedButton1->click();   // OK
        Processar(50);
        semErro("ficha do vendedor");
        EXPECT_EQ(Juntar(msgs.texts()), "");
        const QString pdf = raiz_ + "/PDF/RelatVendedor_MARCOS ROTA NORTE_" + pedidos::DiaVisitaDe(entrega) + ".pdf";
        EXPECT_EQ(Juntar(abertos), pdf.toStdString());
        ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
        const QString texto = TextoPdf(pdf);
        EXPECT_TRUE(texto.contains("CAMINHO NOVO")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(cod)) << texto.toStdString();
        fechar(ficha);
        fechar(painel()->TelaAberta(painel()->btRelatorios));
    }

    // ---- 12. The customers-in-debt report again: the sale is not listed.
    relatorioDebitos(false);
    semErro("fim");
}

} // namespace
} // namespace orlavo::test
