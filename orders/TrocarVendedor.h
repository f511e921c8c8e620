#pragma once
// "Trocar Vendedor" of the order entry: moves a stored order to another
// seller through the window TVendasTrocarVendedorForm1 ("Vendedor", "Data
// Saída", "OK"). The order's new seller, departure date and status are
// written in one transaction; a move to a seller of another company takes
// the billing rows along, and is refused once a slip or an invoice exists.
#include <QDate>
#include <QDialog>
#include <QString>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace orlavo::db { class Connection; }

namespace orlavo::pedidos {

class TLancamentoPedidos;

inline const QString TextoConfirmaTrocaVendedor = QStringLiteral("Confirma a troca do vendedor?");
inline const QString TextoVendedorTrocado = QStringLiteral("Vendedor trocado com sucesso!");
inline const QString TextoTrocaOutraEmpresa = QStringLiteral(
    "Não é possível trocar o pedido para um vendedor de outra empresa, pois, ele já possui boleto ou nota fiscal!");
inline const QString TextoDataSaidaInvalida = QStringLiteral("Data Saída inválida!");

// The status after a seller change: "PD" and the failed-issue statuses go
// back to "PD" ("PDDV" when the new seller is "PEDIDO DEVOLVIDO"); every
// other status stays.
QString SituacaoAposTroca(const QString& situacao, const QString& novoVendedor);

struct TrocaVendedor {
    int numeroVenda = 0;
    int codVendedor = 0;       // the chosen seller
    QString dataSaida;         // the window's "Data Saída" ("  /  /    " when blank)
};

// Writes the change; an empty text on success, else the refusal to show
// (nothing written). The status is read again inside the writing transaction
// with the row locked: a cancelled or returned order raises
// PedidoCanceladoOuDevolvido, nothing written.
QString GravarTrocaVendedor(db::Connection& c, const TrocaVendedor& t);

class TVendasTrocarVendedorForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TVendasTrocarVendedorForm1(db::Connection& c, QWidget* parent = nullptr);
    void FormShow();            // fills the seller list
    void SpeedButton2Click();   // clears the choice
    // The chosen seller's code, none when cleared.
    std::optional<int> Escolhido() const;
    bool Escolher(const QString& vendedor);   // by name; false when not listed

    QComboBox* DBLookupComboBox1;
    QPushButton* SpeedButton2;
    QLineEdit* MaskEdit1;
    QPushButton* SpeedButton1;

protected:
    void showEvent(QShowEvent* e) override;

private:
    db::Connection& c_;
    bool preenchido_ = false;
};

void TrocarVendedorPedido(TLancamentoPedidos& p);

} // namespace orlavo::pedidos
