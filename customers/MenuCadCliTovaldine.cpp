/*
 * Drives a small option menu that either records which detail screen the caller should open or
 * prints one of two loan reports itself. Closing the dialog by any route passes through done,
 * which calls executar; that either stores a screen name in escolhida_ or asks for a period and
 * hands it to a report function. Both report functions follow the same path: query the loans,
 * return early when there are none, open the text printer, print line by line with page breaks,
 * then close it, or abort it on an exception. The registration function at the end ties these
 * dialogs to the names by which they are opened.
 */
#include "customers/MenuCadCliTovaldine.h"

#include "customers/CadFormaPagto.h"
#include "customers/MenuDetGeralTovaldine.h"
#include "db/Query.h"
#include "platform/Messages.h"
#include "platform/Regional.h"
#include "platform/ui/TextReport.h"
#include "shell/DialogosComuns.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/PainelTitulo.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orlavo::clientes {

namespace {

// Builds the customer label by a query of its own, so a report runs one extra query per printed
// loan. The trade name wins and NOME is used only when FANTASIA is blank: code 12 with a blank
// FANTASIA and NOME "LOJA SUL" gives "12-LOJA SUL". An unknown code gives an empty string, and the
// loan line is still printed with that column blank.
QString cliente(db::Connection& conn, int codigo)
{
    db::Query q(&conn);
    q.SQL().SetText("SELECT FANTASIA, NOME FROM CadClientes WHERE CODCLIENTE = :Par0");
    q.Params(0).AsInteger(codigo);
    q.Open();
    if (q.IsEmpty()) return {};
    const QString fantasia = q.Fields(0).AsString().trimmed();
    return QString::number(codigo) + '-' + (fantasia.isEmpty() ? q.Fields(1).AsString().trimmed() : fantasia);
}

// An empty date becomes an empty string, so the column stays blank while the separators around it
// keep their places.
QString data(const QDate& d)
{
    return regional::isEmptyDate(d) ? QString() : regional::formatDate(d);
}

// One loan line: product in 1-38, "|" 39, creation date from 40, "|" 50, customer from 51.
void linhaComodato(ui::TextReport& rd, int linha, db::Connection& conn, db::Query& q)
{
    // Cutting at 38 characters keeps a long product name from running into the separator at column
    // 39.
    rd.Imp(linha, 1, q.FieldByName("PRODUTO").AsString().trimmed().left(38));
    rd.Imp(linha, 39, "|");
    rd.Imp(linha, 40, data(q.FieldByName("DTCRIACAO").AsDate()));
    rd.Imp(linha, 50, "|");
    rd.Imp(linha, 51, cliente(conn, q.FieldByName("CODCLIENTE").AsInteger()));
}

} // namespace

// An empty period returns true before the printer is opened, so true means "no failure", not
// "something was printed". Both ends of the period are included, and a start later than the end
// matches no row.
bool ImprimirRelatorioComodatos(db::Connection& conn, ui::TextReport& rd, const QDate& de, const QDate& ate,
                                const QString& produto)
{
    try {
        db::Query q(&conn);
        // A blank product selects the statement without the product filter. Parameters are bound
        // by position, so the dates move from 1 and 2 to 0 and 1 in that branch.
        if (!produto.trimmed().isEmpty()) {
            q.SQL().SetText("SELECT * FROM CadClientesComodTovaldine WHERE (Produto) = :Par0 and (DtCriacao) >= :Par1 and "
                            "(DtCriacao) <= :Par2 order by DtCriacao");
            q.Params(0).AsString(produto.trimmed());
            q.Params(1).AsDate(de);
            q.Params(2).AsDate(ate);
        } else {
            q.SQL().SetText("SELECT * FROM CadClientesComodTovaldine WHERE (DtCriacao) >= :Par0 and (DtCriacao) <= :Par1 "
                            "order by DtCriacao");
            q.Params(0).AsDate(de);
            q.Params(1).AsDate(ate);
        }
        q.Open();
        if (q.IsEmpty()) return true;
        // The printer belongs to the caller and can be reused, so page size, preview and title are
        // assigned on each run before Abrir.
        rd.TamanhoQteLinhas = 70;
        // The width is the sum of the columns: 38 for the product, 1, 10 for the date, 1, and 33
        // for the customer make 83. The rulers and the title line in cabecalho have the same
        // length, so a change to one column has to be carried to all of them.
        rd.TamanhoQteColunas = 83;
        rd.OpcoesPreview.Preview = true;
        rd.Titulo = QStringLiteral("Relatório de Comodatos");
        rd.Abrir();
        const auto cabecalho = [&](bool titulo) {
            if (titulo) rd.Imp(1, 1, QStringLiteral("Relatório de Comodatos"));
            rd.Imp(2, 1, QString(83, '-'));
            rd.Imp(3, 1, QStringLiteral("                Produto               |Dt Criação|             Cliente             "));
            rd.Imp(4, 1, QString(83, '-'));
        };
        cabecalho(true);
        int linha = 5;
        for (q.First(); !q.Eof(); q.Next()) {
            QCoreApplication::processEvents();
            if (linha > 70) {
                rd.Novapagina();
                cabecalho(false);
                linha = 5;
            }
            linhaComodato(rd, linha++, conn, q);
        }
        // A printer that is no longer open after the loop is turned into an exception, so it ends
        // in the same abort, message and false result as a query error.
        if (!rd.EstaAberto()) throw std::runtime_error(rd.UltimoErro().toStdString());
        rd.Fechar();
        return true;
    } catch (const std::exception&) {
        rd.Abortar();
        ShowMessage(QStringLiteral("Não foi possível executar a operação!"));
        return false;
    }
}

// Differs from the other report in its date filter, its boxed page and its printer settings; the
// empty result and the error path behave alike.
bool ImprimirRelatorioComodatosDetalhado(db::Connection& conn, ui::TextReport& rd, const QDate& de, const QDate& ate,
                                         bool porEntrega)
{
    try {
        // A column name cannot be bound as a parameter, so it is put into the text. It comes from
        // these two constants and not from user input; arg replaces all three %1, so filter and
        // order use the same date.
        const QString campo = porEntrega ? QStringLiteral("DTEntregaConsig") : QStringLiteral("DTDevolucaoConsig");
        db::Query q(&conn);
        q.SQL().SetText(QStringLiteral("SELECT * FROM CadClientesComodTovaldine WHERE %1 >= :Par0 and %1 <= :Par1 "
                                       "order by %1")
                            .arg(campo));
        q.Params(0).AsDate(de);
        q.Params(1).AsDate(ate);
        q.Open();
        if (q.IsEmpty()) return true;
        rd.TamanhoQteLinhas = 50;
        rd.TamanhoQteColunas = 122;
        rd.OpcoesPreview.Preview = false;
        rd.UsaGerenciadorImpr = true;
        rd.Titulo = QStringLiteral("Relatório de Comodatos - Detalhado");
        rd.Abrir();
        // Draws the frame over the full 50 by 122 page, so it has to run again after each
        // Novapagina. Text starts at column 2 because column 1 holds the frame.
        const auto cabecalho = [&] {
            rd.Box(1, 1, 50, 122);
            rd.Imp(1, 2, QStringLiteral("Relatório de Comodatos - Detalhado"));
            rd.LinhaH(2, 1, 122);
            // The eleven titles, condensed so that all of them fit the line.
            rd.ImpF(3, 2,
                    QStringLiteral("Cod. Cliente|Tipo|Nome Fantasia|Qtd|Descrição do Produto Consignado|DT  Entrega|"
                                   "Vendedor que leva comodato|Media compra mes|Ret Comod|Devol Consig|Vendedor Devolveu"),
                    ui::Estilo::comp17);
            rd.LinhaH(4, 1, 122);
        };
        cabecalho();
        int linha = 5;
        for (q.First(); !q.Eof(); q.Next()) {
            QCoreApplication::processEvents();
            if (linha > 49) {
                rd.Novapagina();
                cabecalho();
                linha = 5;
            }
            // One character less than in the other report, since the text starts at column 2: 37
            // characters end at 38, just before the separator.
            rd.Imp(linha, 2, q.FieldByName("PRODUTO").AsString().trimmed().left(37));
            rd.Imp(linha, 39, "|");
            rd.Imp(linha, 40, data(q.FieldByName("DTCRIACAO").AsDate()));
            rd.Imp(linha, 50, "|");
            // Seventy characters from column 51 end at 120, inside the right edge of the box at
            // 122.
            rd.Imp(linha, 51, cliente(conn, q.FieldByName("CODCLIENTE").AsInteger()).left(70));
            ++linha;
        }
        if (!rd.EstaAberto()) throw std::runtime_error(rd.UltimoErro().toStdString());
        rd.Fechar();
        return true;
    } catch (const std::exception&) {
        rd.Abortar();
        ShowMessage(QStringLiteral("Não foi possível executar a operação!"));
        return false;
    }
}

TMenuCadCliTovaldineForm1::TMenuCadCliTovaldineForm1(QWidget* parent) : QDialog(parent)
{
    setObjectName(telas::kMenuCadCliTovaldineForm1);
    setWindowTitle(QStringLiteral("Menu Tovaldine"));
    auto* grupo = new QGroupBox(QStringLiteral("SELECIONE UM OPÇÃO"), this);
    auto* lg = new QVBoxLayout(grupo);
    const auto opcao = [&](const char* texto) {
        auto* r = new QRadioButton(QString::fromUtf8(texto), grupo);
        lg->addWidget(r);
        return r;
    };
    RadioButton1 = opcao("Detalhamento de Clientes");
    RadioButton2 = opcao("Detalhamento de Comodato");
    RadioButton3 = opcao("Relat. Det. Clientes");
    RadioButton4 = opcao("Relat. de Comodatos");
    RadioButton5 = opcao("Relat. Comodatos Detalhado");
    RadioButton6 = opcao("Produtos do Cliente");
    DBLookupComboBox1 = new QComboBox(this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({QStringLiteral("Data Entrega"), QStringLiteral("Data Devolução")});
    SpeedButton1 = new QPushButton(QStringLiteral("OK"), this);
    SpeedButton1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    layout->addWidget(new QLabel(QStringLiteral("Produto"), this));
    layout->addWidget(DBLookupComboBox1);
    layout->addWidget(new QLabel(QStringLiteral("Pesquisar por"), this));
    layout->addWidget(ComboBox1);
    layout->addWidget(SpeedButton1);
    // The product list is usable only with the fourth option. Leaving that option also drops the
    // chosen product, so an old choice cannot filter a later report.
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6})
        connect(r, &QRadioButton::toggled, this, [this] {
            DBLookupComboBox1->setEnabled(RadioButton4->isChecked());
            if (!RadioButton4->isChecked()) DBLookupComboBox1->setCurrentIndex(-1);
        });
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);
    // Fills the list and clears the ticks, so it has to come after all the widgets have been
    // created.
    FormShow();
    visual::AplicarVisualCRM(this);
}

void TMenuCadCliTovaldineForm1::FormShow()
{
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6}) {
        // Qt does not let the ticked button of an exclusive group be unticked, so exclusivity is
        // lifted while the tick is cleared and then restored.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    DBLookupComboBox1->clear();
    if (shell::MD) {
        db::Query q(shell::MD->ZConnection1.get());
        q.SQL().SetText("SELECT PRODUTO FROM CadProdComodTovaldine Order By Produto");
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) DBLookupComboBox1->addItem(q.Fields(0).AsString().trimmed());
    }
    // A combo box selects its first item when it is filled; index -1 restores "no product", which
    // executar passes on as an empty name.
    DBLookupComboBox1->setCurrentIndex(-1);
    DBLookupComboBox1->setEnabled(false);
}

// Both accept and reject end here. The option runs before QDialog::done, so escolhida_ is already
// set when the caller gets control back, and the period is asked while the menu is still open.
void TMenuCadCliTovaldineForm1::done(int r)
{
    // Esc runs the ticked option too; with none ticked nothing runs.
    executar();
    QDialog::done(r);
}

void TMenuCadCliTovaldineForm1::executar()
{
    // Cleared first so that a menu used again does not report the screen of an earlier choice.
    escolhida_.clear();
    if (RadioButton1->isChecked()) escolhida_ = telas::kTCadClientesDetTovaldineForm1;
    else if (RadioButton2->isChecked()) escolhida_ = telas::kTCadClientesComodTovaldineForm1;
    else if (RadioButton3->isChecked()) escolhida_ = telas::kTMenuDetGeralTovaldineForm1;
    else if (RadioButton6->isChecked()) escolhida_ = telas::kTCadClientesProdutoForm1;
    if (!RadioButton4->isChecked() && !RadioButton5->isChecked()) return;
    std::optional<std::pair<QDate, QDate>> periodo;
    // When set, this function replaces the period dialog altogether, and its dates are used as
    // given.
    if (PedirPeriodo) {
        periodo = PedirPeriodo(this);
    } else {
        shell::TPeriodoForm1 p(this);
        if (shell::Executar(p) == QDialog::Accepted) {
            const QDate de = regional::parseDate(p.Texto1()), ate = regional::parseDate(p.Texto2());
            // Both texts must parse as dates; otherwise periodo stays empty and no report runs.
            if (de.isValid() && ate.isValid()) periodo = std::make_pair(de, ate);
        }
    }
    if (!periodo || !shell::MD) return;
    if (RadioButton4->isChecked())
        ImprimirRelatorioComodatos(*shell::MD->ZConnection1, ui::RDprint1(), periodo->first, periodo->second,
                                   DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->currentText() : QString());
    else
        ImprimirRelatorioComodatosDetalhado(*shell::MD->ZConnection1, ui::RDprint2(), periodo->first, periodo->second,
                                            ComboBox1->currentIndex() == 0);
}

void RegistrarTelasMenuTovaldine()
{
    telas::RegistrarGlobal(telas::kMenuCadCliTovaldineForm1, &MenuCadCliTovaldineForm1);
    telas::RegistrarGlobal(telas::kCadFormaPagtoForm1, &CadFormaPagtoForm1);
    telas::RegistrarFabrica(telas::kTMenuCadCliTovaldineForm1, [](QWidget* p) { return new TMenuCadCliTovaldineForm1(p); });
    telas::RegistrarGlobal(telas::kMenuDetGeralTovaldineForm1, &MenuDetGeralTovaldineForm1);
    // The factory body runs when the screen is opened, not here, so the connection and the current
    // customer are those of that moment. shell::MD must exist by then.
    telas::RegistrarFabrica(telas::kTMenuDetGeralTovaldineForm1, [](QWidget* p) {
        return new TMenuDetGeralTovaldineForm1(*shell::MD->ZConnection1, shell::CodClienteAtual, p);
    });
    telas::RegistrarFabrica(telas::kTCadFormaPagtoForm1,
                            [](QWidget* p) { return new TCadFormaPagtoForm1(*shell::MD->ZConnection1, p); });
}

} // namespace orlavo::clientes
