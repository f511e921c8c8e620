#pragma once
// " Localizar Vendedor": a modal window with one seller lookup over the
// sellers' register and "OK"; Esc closes it too. The caller reads the chosen
// seller's name (empty when none was chosen) after it closes.
#include <QDialog>

class QComboBox;
class QPushButton;

namespace orlavo::db { class Connection; }

namespace orlavo::closing {

class TLocalizarVendedorForm1 : public QDialog {
    Q_OBJECT
public:
    TLocalizarVendedorForm1(db::Connection& principal, QWidget* parent = nullptr);

    QComboBox* DBLookupComboBox1;   // Vendedor
    QPushButton* BitBtn1;           // OK

    // The shown text of the lookup: the chosen seller's name, or empty.
    QString Vendedor() const;
};

} // namespace orlavo::closing
