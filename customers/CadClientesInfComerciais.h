#pragma once
// "Informações Comerciais": the register's current customer's billing rows
// due in the period of the period dialog, with their totals; payments are
// marked in the grid and "Gravar" stores them and closes.
#include <QDate>
#include <QDialog>
#include <QPointer>
#include <memory>

class QLabel;
class QPushButton;
class QTableView;

namespace orlavo::db { class Connection; class DatasetModel; }

namespace orlavo::clientes {

class InformacoesComerciais;

class TCadClientesInfComerciaisForm1 : public QDialog {
    Q_OBJECT
public:
    TCadClientesInfComerciaisForm1(db::Connection& conn, int codCliente, const QDate& de, const QDate& ate,
                                   QWidget* parent = nullptr);
    ~TCadClientesInfComerciaisForm1() override;

    QTableView* DBGrid1;
    QLabel* Label1;              // Total Recebido
    QLabel* Label2;              // Total à Receber
    QPushButton* SpeedButton1;   // Gravar

    InformacoesComerciais& Dados() { return *dados_; }

    void FormShow();
    void SpeedButton1Click();
    void FormClose();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    std::unique_ptr<InformacoesComerciais> dados_;
    QDate de_, ate_;
    db::DatasetModel* modelo_ = nullptr;
    bool ocupada_ = false;
    bool fechado_ = false;
};

inline QPointer<QWidget> CadClientesInfComerciaisForm1;

// Registers the screen's factory: it opens for shell::CodClienteAtual and
// the period typed in the open period dialog.
void RegistrarTelaInfComerciais();

} // namespace orlavo::clientes
