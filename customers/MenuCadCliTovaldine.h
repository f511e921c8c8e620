#pragma once
// "Menu Tovaldine": the firm menu of the customer register's "Detalhamento":
// the firm-specific detail screens of the shown customer and the two loan
// reports. The register opens the screen the ticked option names
// (TelaEscolhida) once the menu closes; the reports run from the menu.
#include <QDate>
#include <QDialog>
#include <QPointer>

class QComboBox;
class QRadioButton;
class QPushButton;

namespace orlavo::db { class Connection; }
namespace orlavo::ui { class TextReport; }

namespace orlavo::clientes {

// The loan report of a period (optionally of one product) on the first text
// printer; nothing is printed when no loan falls in the period. Returns
// false (after "Não foi possível executar a operação!") on a failure.
bool ImprimirRelatorioComodatos(db::Connection& conn, ui::TextReport& rd, const QDate& de, const QDate& ate,
                                const QString& produto);
// The detailed loan report by delivery date ("Data Entrega") or return date.
bool ImprimirRelatorioComodatosDetalhado(db::Connection& conn, ui::TextReport& rd, const QDate& de, const QDate& ate,
                                         bool porEntrega);

class TMenuCadCliTovaldineForm1 : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString TelaEscolhida READ TelaEscolhida)
public:
    explicit TMenuCadCliTovaldineForm1(QWidget* parent = nullptr);

    QRadioButton* RadioButton1;   // Detalhamento de Clientes
    QRadioButton* RadioButton2;   // Detalhamento de Comodato
    QRadioButton* RadioButton3;   // Relat. Det. Clientes
    QRadioButton* RadioButton4;   // Relat. de Comodatos
    QRadioButton* RadioButton5;   // Relat. Comodatos Detalhado
    QRadioButton* RadioButton6;   // Produtos do Cliente
    QComboBox* DBLookupComboBox1; // Produto
    QComboBox* ComboBox1;         // Pesquisar por
    QPushButton* SpeedButton1;    // OK

    void FormShow();
    // The screen class of the ticked option (empty for the reports and for none).
    QString TelaEscolhida() const { return escolhida_; }

    // Asks the report period (tests answer it); nullopt: cancelled or a date empty.
    static inline std::function<std::optional<std::pair<QDate, QDate>>(QWidget*)> PedirPeriodo;

protected:
    void done(int r) override;

private:
    void executar();
    QString escolhida_;
};

inline QPointer<QWidget> MenuCadCliTovaldineForm1;

void RegistrarTelasMenuTovaldine();

} // namespace orlavo::clientes
