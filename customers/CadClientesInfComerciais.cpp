/*
 * Shows a customer's invoices for a period in a grid with two totals, and closes once the edits
 * are stored. FormShow() opens the rows through InformacoesComerciais, then builds the grid model
 * over its query; SpeedButton1Click() saves and accepts. Accepting leads through done() to
 * FormClose(), which drops the model before closing the data, so the model never outlasts the open
 * rows. The screen can also be created by a registered factory, which takes the customer and dates
 * from shared state.
 */
#include "customers/CadClientesInfComerciais.h"

#include "customers/GravacaoUnidade.h"
#include "customers/InformacoesComerciais.h"
#include "customers/TelaOcupada.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "platform/Regional.h"
#include "shell/DialogosComuns.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::clientes {

// The connection is held by reference and must outlive the dialog. The period is fixed here; each
// load uses the same two dates.
TCadClientesInfComerciaisForm1::TCadClientesInfComerciaisForm1(db::Connection& conn, int codCliente, const QDate& de,
                                                               const QDate& ate, QWidget* parent)
    : QDialog(parent), dados_(std::make_unique<InformacoesComerciais>(conn, codCliente)), de_(de), ate_(ate)
{
    setObjectName(telas::kCadClientesInfComerciaisForm1);
    setWindowTitle(QStringLiteral("Informações Comerciais"));
    resize(980, 520);
    DBGrid1 = new QTableView(this);
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    SpeedButton1 = new QPushButton(QStringLiteral("Gravar"), this);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(Label1);
    rodape->addSpacing(40);
    rodape->addWidget(Label2);
    rodape->addStretch();
    rodape->addWidget(SpeedButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(rodape);
    connect(SpeedButton1, &QPushButton::clicked, this, &TCadClientesInfComerciaisForm1::SpeedButton1Click);
    visual::AplicarVisualCRM(this);
}

TCadClientesInfComerciaisForm1::~TCadClientesInfComerciaisForm1()
{
    FormClose();
}

void TCadClientesInfComerciaisForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TCadClientesInfComerciaisForm1::FormShow()
{
    fechado_ = false;
    {
        TelaOcupada ocupada(this, ocupada_);
        // The grid gives up its old model before the query is reopened, so it does not read rows
        // that are being replaced.
        LiberarGrade(DBGrid1, modelo_);
        dados_->Abrir(de_, ate_);
    }
    db::Query& q = dados_->Faturas();
    for (const char* c : {"VALORFAT", "VALORPAGTO"}) q.FieldSetup(QLatin1String(c)).DisplayFormat = QStringLiteral("#,##0.00");
    modelo_ = shell::ConfigurarGrade(DBGrid1, q,
                                     {{"VENCIMENTOFAT", QStringLiteral("Vencto Fat"), true},
                                      {"EMISSAO", QStringLiteral("Emissão"), true},
                                      {"NUMEROFAT", QStringLiteral("Número Fat"), true},
                                      {"VALORFAT", QStringLiteral("Valor Fat"), true},
                                      {"PAGO", QStringLiteral("Pago"), false, {}, false, true},
                                      {"DATAPAGTO", QStringLiteral("Data Pagto"), false, {}, false, true},
                                      {"VALORPAGTO", QStringLiteral("Valor Pagto"), false, {}, false, true},
                                      {"HISTORICO", QStringLiteral("Histórico"), false, HistoricosInfComerciais, false,
                                       true}},
                                     true);
    // The column position is looked up once per load, not for each painted cell. The colour
    // function keeps a reference to the query, which is why the model has to go before the data.
    const int pago = q.FieldByName(QStringLiteral("PAGO")).Index();
    modelo_->CorCelula = [&q, pago](int linha, int papel) -> QVariant {
        // Only the text colour is decided here; an empty QVariant answers the other roles. A paid
        // row is dark green across all its cells, an unpaid one red.
        if (papel != Qt::ForegroundRole) return {};
        return LinhaPaga(q.ValueAt(linha, pago).toString()) ? QColor(Qt::darkGreen) : QColor(Qt::red);
    };
    Label1->setText(TextoTotalRecebido(dados_->Totais().recebido));
    Label2->setText(TextoTotalAReceber(dados_->Totais().aReceber));
}

void TCadClientesInfComerciaisForm1::SpeedButton1Click()
{
    if (ocupada_) return;
    // A cell still being edited goes into its row first.
    DBGrid1->setFocus();
    // The result is carried out of the block so that the busy guard has ended before accept()
    // starts closing. A false result leaves the dialog open with its rows.
    bool gravou = false;
    {
        TelaOcupada ocupada(this, ocupada_);
        gravou = dados_->Gravar();
    }
    if (gravou) accept();
}

void TCadClientesInfComerciaisForm1::done(int r)
{
    FormClose();
    QDialog::done(r);
}

// Both done() and the destructor come here; the flag lets only the first call after a load do the
// work.
void TCadClientesInfComerciaisForm1::FormClose()
{
    if (fechado_) return;
    fechado_ = true;
    LiberarGrade(DBGrid1, modelo_);
    dados_->Fechar();
}

// The customer and the dates are read when the factory runs, not at registration, so each opening
// uses the values current then. If the period dialog does not exist, both dates stay null.
void RegistrarTelaInfComerciais()
{
    telas::RegistrarGlobal(telas::kCadClientesInfComerciaisForm1, &CadClientesInfComerciaisForm1);
    telas::RegistrarFabrica(telas::kTCadClientesInfComerciaisForm1, [](QWidget* pai) -> QWidget* {
        // The register has checked both dates before opening the screen.
        QDate de, ate;
        if (auto* p = qobject_cast<shell::TPeriodoForm1*>(shell::PeriodoForm1.data())) {
            de = regional::parseDate(p->Texto1().trimmed());
            ate = regional::parseDate(p->Texto2().trimmed());
        }
        return new TCadClientesInfComerciaisForm1(*shell::MD->ZConnection1, shell::CodClienteAtual, de, ate, pai);
    });
}

} // namespace orlavo::clientes
