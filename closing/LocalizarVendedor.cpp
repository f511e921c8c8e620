/*
 * Builds a small modal window that loads the sellers once, ordered by name, into a combo box and
 * lets the caller read the chosen name afterwards.
 */
#include "closing/LocalizarVendedor.h"

#include "db/Query.h"
#include "shell/NomesTelas.h"
#include "shell/uVisualCRM.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orlavo::closing {

TLocalizarVendedorForm1::TLocalizarVendedorForm1(db::Connection& principal, QWidget* parent) : QDialog(parent)
{
    setObjectName(telas::kLocalizarVendedorForm1);
    setWindowTitle(QStringLiteral("Localizar Vendedor"));
    setModal(true);
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setMinimumWidth(260);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Vendedor"), this));
    layout->addWidget(DBLookupComboBox1);
    layout->addWidget(BitBtn1);
    db::Query q(&principal);
    q.SQL().SetText("SELECT CODVENDEDOR, VENDEDOR FROM CadVendedoresTovaldine ORDER BY VENDEDOR");
    q.Open();
    // Field 1, the name, is the shown text; field 0, the code, travels with it as item data, which
    // Vendedor() does not read.
    for (q.First(); !q.Eof(); q.Next()) DBLookupComboBox1->addItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsInteger());
    // Qt selects the first item added to an empty combo, so without this reset an untouched window
    // would return the first seller.
    DBLookupComboBox1->setCurrentIndex(-1);
    // QDialog closes on Esc by itself.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    visual::AplicarVisualCRM(this);
}

QString TLocalizarVendedorForm1::Vendedor() const
{
    return DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->currentText() : QString();
}

} // namespace orlavo::closing
