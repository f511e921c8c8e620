/*
 * Takes the purchase-order number, its item and the extra text for the row the local item dataset
 * stands on. NumeroPDCompra is the way in: it refuses an order that already has boletos or an item
 * marked as invoiced, then an empty item list, and then runs the modal window. The window stores
 * nothing itself; NumeroPDCompra fills the three edits before the run and reads them back
 * afterwards, which works because the form is a local object that outlives its own closing.
 */
#include "orders/InfAdProd.h"

#include "db/Query.h"
#include "orders/LancamentoPedidos.h"
#include "orders/VendasRegistros.h"
#include "platform/Messages.h"
#include "shell/ArrastoJanela.h"
#include "shell/CaixasTexto.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"
#include "shell/NomesTelas.h"
#include "shell/uVisualCRM.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orlavo::pedidos {

namespace {

// Upper case as typed, up to the stored column's width.
QLineEdit* caixa(QWidget* pai, const char* nome, int largura)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    // The limit also cuts text set by code, so it applies to the values loaded from the item as
    // well as to typing.
    e->setMaxLength(largura);
    shell::MaiusculasAoDigitar(e);
    return e;
}

} // namespace

TVendasInfAdProdForm1::TVendasInfAdProdForm1(QWidget* parent) : QDialog(parent)
{
    setObjectName(telas::kTVendasInfAdProdForm1);
    setWindowTitle(QStringLiteral("Informações Adicionais do Produto"));
    setWindowFlag(Qt::FramelessWindowHint);
    auto* lay = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    PanelBlue = new QLabel(QStringLiteral("   Informações Adicionais do Produto"), this);
    PanelBlue->setObjectName(QStringLiteral("PanelBlue"));
    PanelClose = new QPushButton(QStringLiteral("X"), this);
    PanelClose->setObjectName(QStringLiteral("PanelClose"));
    // WA_Hover makes Qt send HoverEnter and HoverLeave to the button, the two events the filter
    // installed next waits for.
    PanelClose->setAttribute(Qt::WA_Hover);
    PanelClose->installEventFilter(this);
    barra->addWidget(PanelBlue, 1);
    barra->addWidget(PanelClose);
    lay->addLayout(barra);
    auto* form = new QFormLayout;
    // The stored columns hold 16, 8 and 500 characters.
    Edit1 = caixa(this, "Edit1", vendas::larguras::InfAdXPed);
    Edit2 = caixa(this, "Edit2", vendas::larguras::InfAdNItemPed);
    Edit3 = caixa(this, "Edit3", vendas::larguras::InfAdProd);
    form->addRow(QStringLiteral("N° Pedido de Compra"), Edit1);
    form->addRow(QStringLiteral("Item do Pedido de Compra"), Edit2);
    form->addRow(QStringLiteral("Inf. Adicionais do Produto"), Edit3);
    lay->addLayout(form);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    lay->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TVendasInfAdProdForm1::BitBtn1Click);
    connect(PanelClose, &QPushButton::clicked, this, &TVendasInfAdProdForm1::PanelCloseClick);
    // Without a frame there is no title bar to move the window by, so the label takes that part.
    shell::ArrastarPor(PanelBlue, this);
    visual::AplicarVisualCRM(this);
}

bool TVendasInfAdProdForm1::eventFilter(QObject* o, QEvent* e)
{
    // The close panel turns red under the mouse and black again when it leaves.
    if (o == PanelClose && e->type() == QEvent::HoverEnter) PanelClose->setStyleSheet(QStringLiteral("background: red;"));
    if (o == PanelClose && e->type() == QEvent::HoverLeave) PanelClose->setStyleSheet(QStringLiteral("background: black;"));
    // The hover events are passed on, not swallowed, so the button still handles them itself.
    return QDialog::eventFilter(o, e);
}

// Works on the shared datasets of the two data modules; a module that is null counts as having no
// boletos or no items.
void NumeroPDCompra(TLancamentoPedidos&)
{
    db::Query* it = shell::MD_SQLite ? shell::MD_SQLite->QyListaItensPD.get() : nullptr;
    db::Query* boletos = shell::MD ? shell::MD->QyCtrlBoleto.get() : nullptr;
    // Boletos found here settle the question and spare the scan of the items.
    bool processado = boletos && boletos->Active() && !boletos->IsEmpty();
    if (!processado && it && it->Active()) {
        // The scan moves the cursor, and the values typed later go into the current row, so its
        // number is kept and restored; 0 or less means there is no row to return to.
        const int atual = it->RecNo();
        for (it->First(); !it->Eof() && !processado; it->Next())
            processado = it->FieldByName("EmitiuNFe").AsString().trimmed() == QStringLiteral("S");
        if (atual > 0) it->SetRecNo(atual);
    }
    if (processado) return ShowMessage(TextoPedidoProcessado);
    if (!it || !it->Active() || it->IsEmpty()) return ShowMessage(TextoLancarProduto);

    TVendasInfAdProdForm1 f;
    f.Edit1->setText(it->FieldByName("xPed").AsString().trimmed());
    f.Edit2->setText(it->FieldByName("nItemPed").AsString().trimmed());
    f.Edit3->setText(it->FieldByName("infAdProd").AsString().trimmed());
    shell::Executar(f);
    // However the window closed, the typed values go into the item.
    it->Edit();
    it->FieldByName("xPed").AsString(f.Edit1->text());
    it->FieldByName("nItemPed").AsString(f.Edit2->text());
    it->FieldByName("infAdProd").AsString(f.Edit3->text());
    it->Post();
}

} // namespace orlavo::pedidos
