/*
 * Offers the open orders that the caller has already put in the shared table TableTemp1 and hands
 * the received amount to BaixarPagamento when OK is pressed. The constructor picks the visible
 * columns and binds the grid to that table; SpeedButton1Click turns the outcome into signals for
 * the deliveries screen and decides whether the window closes. The table belongs to MD and
 * outlives the window, so the destructor only takes down the grid's model.
 */
#include "delivery_app/ListaProdEntrBaixaPagtoAppForm.h"

#include "db/DatasetModel.h"
#include "shell/GradeDados.h"
#include "delivery_app/BaixaPagtoApp.h"
#include "platform/Messages.h"
#include "shell/ArrastoJanela.h"
#include "shell/DialogosComuns.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/PainelTitulo.h"
#include "shell/uVisualCRM.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::entregas {

using shell::MD;

TListaProdEntrBaixaPagtoAppForm1::TListaProdEntrBaixaPagtoAppForm1(const Currency& recebido, int numeroVendaEntrega,
                                                                   QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint), recebido_(recebido), numeroVendaEntrega_(numeroVendaEntrega)
{
    setObjectName(telas::kListaProdEntrBaixaPagtoAppForm1);
    setWindowTitle(QStringLiteral("Baixar Pagamentos"));
    resize(520, 320);
    Panel0 = shell::CriarPainelTitulo(this, QStringLiteral(" Baixar Pagamentos"), &SpeedButton0);
    shell::ArrastarPor(Panel0, this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    SpeedButton1 = new QPushButton(QStringLiteral("OK"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel0);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(SpeedButton1);

    db::MemTable& t = *MD->TableTemp1;
    // Every field is hidden first because the table may carry fields that this window does not
    // list; the loop below then turns on the four that it does.
    for (const QString& nome : t.FieldNames()) t.FieldByName(nome).Visible = false;
    const std::pair<const char*, const char*> colunas[] = {
        {"NumeroVenda", "NumeroVenda"}, {"Emissao", "Emissão"}, {"ValorFat", "Valor Fat"}, {"ValorPagto", "Valor Pagto"}};
    for (const auto& [campo, titulo] : colunas) {
        db::Field& f = t.FieldByName(QString::fromLatin1(campo));
        f.Visible = true;
        f.DisplayLabel = QString::fromUtf8(titulo);
        // The test is on the field's type, so only decimal columns get two places and thousands
        // separators.
        if (f.DataType() == db::FieldType::Decimal) f.DisplayFormat = QStringLiteral("#,##0.00");
    }
    auto* modelo = new db::DatasetModel(&t, this);
    shell::LigarGrade(DBGrid1, modelo);
    connect(SpeedButton1, &QPushButton::clicked, this, &TListaProdEntrBaixaPagtoAppForm1::SpeedButton1Click);
    connect(SpeedButton0, &QPushButton::clicked, this, &QDialog::reject);
    // Esc closes the dialog (QDialog's own handling) and the key goes no further.
    visual::AplicarVisualCRM(this);
}

TListaProdEntrBaixaPagtoAppForm1::~TListaProdEntrBaixaPagtoAppForm1()
{
    // The grid lets go of its model before the model is deleted, and both happen while the child
    // widgets still exist.
    DBGrid1->setModel(nullptr);
    for (QObject* m : findChildren<db::DatasetModel*>()) delete m;
}

void TListaProdEntrBaixaPagtoAppForm1::SpeedButton1Click()
{
    // Once the amount is stored the window only closes: it is never written twice.
    if (!SpeedButton1->isEnabled() || valorBaixado_) return;
    // Disabled during the write, so a second click or a direct call returns at the check above.
    SpeedButton1->setEnabled(false);
    shell::MostrarMensagemEspera();
    ResultadoBaixa r = ResultadoBaixa::Recusada;
    try {
        // Only the amount and the delivery's order number are passed; the order picked in the grid
        // is not an argument. An exception leaves the window open with OK enabled again, so the
        // user can retry.
        r = BaixarPagamento(recebido_, numeroVendaEntrega_);
    } catch (const std::exception& e) {
        shell::FecharMensagemEspera();
        SpeedButton1->setEnabled(true);
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    shell::FecharMensagemEspera();
    SpeedButton1->setEnabled(true);
    if (r == ResultadoBaixa::Paga) emit Baixado();
    // Stored now, or before (here or on another workstation): the amount is done with.
    if (r == ResultadoBaixa::Paga || r == ResultadoBaixa::NaoPaga || r == ResultadoBaixa::EntregaJaBaixada) {
        // Set before the signals' last step and accept(), so a later call returns at once. Paga
        // emits both signals, Baixado first; NaoPaga and EntregaJaBaixada emit only ValorBaixado.
        valorBaixado_ = true;
        emit ValorBaixado();
        accept();
        return;
    }
    // Reached when nothing was stored: the window stays open for another choice, unless the list
    // has no order left to choose.
    if (MD->TableTemp1->IsEmpty()) accept();
}

} // namespace orlavo::entregas
