#pragma once
// "   Histórico Cliente": the window over THistoricoCliente, embedded by the
// control panel. "Listar" asks for the customer and builds the list;
// "Imprimir Pedido" opens the current sale's signed receipt in the browser;
// "Enviar Pedido" sends the sale's PDF over WhatsApp.
#ifndef Q_MOC_RUN
#include "collection/HistoricoCliente.h"
#endif

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

namespace orlavo::cobranca {

class THistoricoClienteForm1 : public QWidget {
    Q_OBJECT
public:
    explicit THistoricoClienteForm1(QWidget* parent = nullptr);
    ~THistoricoClienteForm1() override;

    QPushButton* SpeedButton0;      // X
    QDateEdit* DateTimePicker1;     // Período de
    QDateEdit* DateTimePicker2;     // até
    QPushButton* SpeedButton1;      // Listar
    QTableView* DBGrid1;
    QLabel* Panel3;                 // the chosen customer
    QPushButton* SpeedButton2;      // Imprimir Pedido
    QPushButton* SpeedButton3;      // Enviar Pedido
    QPushButton* SpeedButton4;      // Enviar Histórico (no action)

    void FormShow();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

    // The customer finder (code and name, nullopt when cancelled) and the
    // desktop opener; tests answer them.
    inline static std::function<std::optional<std::pair<int, QString>>(QWidget*)> EscolherCliente;
    inline static std::function<bool(const QString&)> AbrirArquivo;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    int vendaAtual() const;
    std::unique_ptr<THistoricoCliente> historico_;
    bool trabalhando_ = false;
    bool fechado_ = false;
};

inline QPointer<QWidget> HistoricoClienteForm1;

// Registers the screen's global and factory with the screen hosting.
void RegistrarTelasHistoricoCliente();

} // namespace orlavo::cobranca
