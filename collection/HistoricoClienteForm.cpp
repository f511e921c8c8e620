/*
 * Window that lists a customer's sales and prints or sends the one in the current row.
 * THistoricoCliente fills MD->TableTemp, the grid shows that table, and the print and send buttons
 * take the sale number from its current record. The constructor defines the table before binding
 * the grid to it; on the way out the grid's model goes first and the table after it. Listing and
 * sending share the trabalhando_ flag, which keeps either from starting during the other and holds
 * the window open meanwhile.
 */
#include "collection/HistoricoClienteForm.h"

#include "collection/HistoricoClienteEnvio.h"
#include "customers/LocalizarClientes.h"
#include "db/DatasetModel.h"
#include "db/MemTable.h"
#include "platform/Messages.h"
#include "platform/Platform.h"
#include "shell/Comum.h"
#include "shell/DialogosComuns.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/PainelTitulo.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::cobranca {

using shell::MD;

namespace {

// The customer finder as the program shows it: TMD.Query1 holds the choice
// and is closed here whatever the answer.
std::optional<std::pair<int, QString>> localizarCliente(QWidget* pai)
{
    const std::optional<int> codigo = clientes::LocalizarCliente(pai);
    db::Query& q = *MD->Query1;
    std::optional<std::pair<int, QString>> escolha;
    // A code that comes back with the query closed or empty counts as a cancelled choice, since
    // there is no row to take the name from.
    if (codigo && q.Active() && !q.IsEmpty())
        escolha = std::make_pair(*codigo, q.FieldByName("NOME").AsString().trimmed());
    // Only after the name has been copied out, because closing the query gives up the chosen row.
    q.Close();
    return escolha;
}

} // namespace

THistoricoClienteForm1::THistoricoClienteForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(telas::kHistoricoClienteForm1);
    setWindowTitle(QStringLiteral("Histórico Cliente"));
    resize(1000, 600);
    // The title panel hands its X button back through SpeedButton0, which the listing later
    // disables.
    auto* titulo = shell::CriarPainelTitulo(this, QStringLiteral("   Histórico Cliente"), &SpeedButton0);

    auto* topo = new QWidget(this);
    auto* lt = new QHBoxLayout(topo);
    DateTimePicker1 = new QDateEdit(topo);
    DateTimePicker2 = new QDateEdit(topo);
    for (QDateEdit* d : {DateTimePicker1, DateTimePicker2}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    SpeedButton1 = new QPushButton(QStringLiteral("Listar"), topo);
    lt->addWidget(new QLabel(QStringLiteral("Período de"), topo));
    lt->addWidget(DateTimePicker1);
    lt->addWidget(new QLabel(QStringLiteral("até"), topo));
    lt->addWidget(DateTimePicker2);
    lt->addWidget(SpeedButton1);
    lt->addStretch(1);

    DBGrid1 = new QTableView(this);
    auto* banda = new QWidget(this);
    auto* lb = new QHBoxLayout(banda);
    Panel3 = new QLabel(banda);
    SpeedButton2 = new QPushButton(QStringLiteral("Imprimir Pedido"), banda);
    SpeedButton3 = new QPushButton(QStringLiteral("Enviar Pedido"), banda);
    SpeedButton4 = new QPushButton(QStringLiteral("Enviar Histórico"), banda);
    lb->addWidget(Panel3, 1);
    lb->addWidget(SpeedButton2);
    lb->addWidget(SpeedButton3);
    lb->addWidget(SpeedButton4);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(topo);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(banda);

    connect(SpeedButton1, &QPushButton::clicked, this, &THistoricoClienteForm1::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &THistoricoClienteForm1::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &THistoricoClienteForm1::SpeedButton3Click);
    // An accepted close also deletes the window, so the destructor runs after closeEvent and has
    // to cope with work already done there.
    setAttribute(Qt::WA_DeleteOnClose);

    // FormCreate: the list's fields and index.
    historico_ = std::make_unique<THistoricoCliente>(*MD->TableTemp, *MD->ZConnection1);
    // Must come before the grid is configured, since the grid columns refer to this table's fields
    // by name.
    historico_->DefinirTabela();
    using shell::ColunaGrade;
    const QStringList historicos = {QStringLiteral("PAGO À VISTA"),     QStringLiteral("PAGO ATRASADO"),
                                    QStringLiteral("PAGO EM CARTÓRIO"), QStringLiteral("NÃO PAGO"),
                                    QStringLiteral("PROTESTADO"),       QStringLiteral("AGUARDANDO")};
    shell::ConfigurarGrade(
        DBGrid1, *MD->TableTemp,
        {ColunaGrade("Emissao", QStringLiteral("Emissão"), true),
         ColunaGrade("NumeroFat", QStringLiteral("Número Fat.")),
         ColunaGrade("VencimentoFat", QStringLiteral("Vencto Fat.")),
         ColunaGrade("NumeroVenda", QStringLiteral("Número Venda"), true),
         ColunaGrade("ValorFat", QStringLiteral("Valor Total"), true),
         ColunaGrade("Pago", QStringLiteral("Pago"), false, {"S", "N", "C"}),
         ColunaGrade("DataPagto", QStringLiteral("Data Pagto")),
         ColunaGrade("ValorPagto", QStringLiteral("Valor Pagto")),
         ColunaGrade("Saldo", QStringLiteral("Saldo")),
         ColunaGrade("Historico", QStringLiteral("Histórico"), false, historicos),
         ColunaGrade("Vendedor", QStringLiteral("Vendedor"), true),
         ColunaGrade("Ajustado", QStringLiteral("Ajustado"), true),
         ColunaGrade("MotivoAjuste", QStringLiteral("Motivo"), true),
         ColunaGrade("DataAjuste", QStringLiteral("Data Ajuste"), true)},
        true);
    // The columns follow the fields; the sale number is shown after the due date.
    DBGrid1->horizontalHeader()->moveSection(0, 3);
    // Called directly, so the period is already filled in when construction ends.
    FormShow();
    visual::AplicarVisualCRM(this);
}

// Covers a window destroyed without having been closed, for example along with its parent. After a
// normal close the model is already null, so deleting it does nothing, and fechado_ prevents a
// second release of the table.
THistoricoClienteForm1::~THistoricoClienteForm1()
{
    delete DBGrid1->model();
    DBGrid1->setModel(nullptr);
    if (!fechado_ && MD) historico_->LiberarTabela();
}

// Sets the period to the whole current month: opened on 10 April, it runs from 1 to 30 April. The
// date is read once, so both ends belong to the same month even around midnight.
void THistoricoClienteForm1::FormShow()
{
    const QDate hoje = QDate::currentDate();
    DateTimePicker1->setDate(QDate(hoje.year(), hoje.month(), 1));
    DateTimePicker2->setDate(QDate(hoje.year(), hoje.month(), shell::DiasNoMes(hoje.year(), hoje.month())));
}

// Returns 0 when the table is closed or empty. The callers take 0 as "no sale" and leave without a
// message.
int THistoricoClienteForm1::vendaAtual() const
{
    db::MemTable& t = *MD->TableTemp;
    if (!t.Active() || t.IsEmpty()) return 0;
    return t.FieldByName("NumeroVenda").AsInteger();
}

void THistoricoClienteForm1::SpeedButton1Click()
{
    // The run lets window messages through between sales: no second run meanwhile.
    if (trabalhando_) return;
    trabalhando_ = true;
    SpeedButton1->setEnabled(false);
    SpeedButton0->setEnabled(false);
    Panel3->clear();
    // Emptied before the customer is asked for, so a cancelled choice leaves a blank list and
    // label rather than the previous customer's rows.
    historico_->Esvaziar();
    const auto escolhido = EscolherCliente ? EscolherCliente(this) : localizarCliente(this);
    if (escolhido) {
        // Held weakly because the messages processed during the run may destroy the wait window;
        // the pointer then turns null and the later uses skip it.
        QPointer<shell::TMensagemEsperaForm1> espera(shell::MostrarMensagemEspera());
        Panel3->setText(QStringLiteral("   %1 - %2").arg(escolhido->first).arg(escolhido->second));
        try {
            historico_->Listar(DateTimePicker1->date(), DateTimePicker2->date(), escolhido->first, [&](int feitas) {
                if (espera)
                    espera->Label1->setText(QStringLiteral("Aguarde, realizando o processamento... %1").arg(feitas));
                // Keeps the window painting and the counter moving, but also delivers clicks and
                // close requests, which trabalhando_ has to turn away.
                QCoreApplication::processEvents();
            });
        } catch (const std::exception& e) {
            // Closed before the error is shown, so the wait window does not stay up behind the
            // message.
            if (espera) espera->close();
            messages().error(QString::fromUtf8(e.what()));
        }
        if (espera) espera->close();
    }
    // Reached after a cancelled choice, a finished run or a reported error alike, so the window
    // becomes usable again.
    SpeedButton1->setEnabled(true);
    SpeedButton0->setEnabled(true);
    trabalhando_ = false;
}

void THistoricoClienteForm1::SpeedButton2Click()
{
    const int venda = vendaAtual();
    if (venda == 0) return;
    QString arquivo;
    {
        QPointer<shell::TMensagemEsperaForm1> espera(shell::MostrarMensagemEspera());
        try {
            arquivo = GravarPreviewComprovante(*MD->ZConnection1, venda, QDir::tempPath());
        } catch (const std::exception& e) {
            if (espera) espera->close();
            messages().error(QString::fromUtf8(e.what()));
            return;
        }
        if (espera) espera->close();
    }
    // No file and no exception means there is nothing to open, and the click ends silently.
    if (arquivo.isEmpty()) return;
    if (AbrirArquivo) AbrirArquivo(arquivo);
    else platform::openWrittenFile(arquivo);
}

// The sale number is taken before the sending starts, so a later move to another row does not
// change which sale goes out. The flag set here also blocks Listar and closing until the sending
// returns.
void THistoricoClienteForm1::SpeedButton3Click()
{
    const int venda = vendaAtual();
    if (venda == 0 || trabalhando_) return;
    trabalhando_ = true;
    SpeedButton3->setEnabled(false);
    try {
        // The sender lives for this one call, and the messaging settings are requested anew at
        // each click.
        TEnvioPedidoWhatsApp(*MD->ZConnection1, shell::ConfiguracoesDigisac()).Enviar(venda);
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    SpeedButton3->setEnabled(true);
    trabalhando_ = false;
}

// The model is deleted before the table it reads is released. fechado_ is set because the table is
// shared through MD and the window's deletion comes later: a second release from the destructor
// could hit a table another screen has taken by then.
void THistoricoClienteForm1::closeEvent(QCloseEvent* e)
{
    // Not while a run is still going through its sales.
    if (trabalhando_) {
        e->ignore();
        return;
    }
    if (!fechado_ && MD) {
        fechado_ = true;
        delete DBGrid1->model();
        DBGrid1->setModel(nullptr);
        historico_->LiberarTabela();
    }
    QWidget::closeEvent(e);
}

void RegistrarTelasHistoricoCliente()
{
    // The address of the weak global pointer is registered, not a window, so it can be done before
    // one exists; the pointer becomes null by itself when its window is deleted.
    telas::RegistrarGlobal(telas::kHistoricoClienteForm1, &HistoricoClienteForm1);
    telas::RegistrarFabrica(telas::kTHistoricoClienteForm1, [](QWidget* p) { return new THistoricoClienteForm1(p); });
}

} // namespace orlavo::cobranca
