#pragma once
// "Tabela de Produtos de Clientes": lists a customer's own product list
// (TMD.QyCadProdutosLancTV, rows added by the customer register) and deletes
// a row, or the product from every customer's list. Embedded by the
// registers menu, which it enables again when it closes.
#include <QPointer>
#include <QWidget>
#include <functional>

namespace orlavo::regional { QString invalidIntegerText(const QString& text); }

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace orlavo::shell {

class TTabProdClientesForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TTabProdClientesForm1(QWidget* parent = nullptr);
    ~TTabProdClientesForm1() override;

    QPushButton* SpeedButton0;  // X
    QLineEdit* Edit1;           // Cód. Cliente
    QPushButton* SpeedButton1;  // Localizar
    QTableView* DBGrid1;
    QPushButton* SpeedButton2;  // Excluir
    QCheckBox* CheckBox1;       // Excluir item de todos os clientes

    void SpeedButton1Click();
    void SpeedButton2Click();
    void FormClose();

    // Called when the screen closes (the registers menu enables itself again).
    std::function<void()> AoFechar;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool fechado_ = false;
};

inline QString TextoErroInteiro(const QString& texto)
{
    return regional::invalidIntegerText(texto);
}

inline QPointer<QWidget> TabProdClientesForm1;

} // namespace orlavo::shell
