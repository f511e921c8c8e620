#pragma once
// The package table "Cadastro de Tab. Pacotes" on TMD.QyCadTabPacotesTovaldine:
// a number of packages and its value in reais. Deleting removes every row of
// the same quantity, without confirmation.
#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;
class QTableView;

namespace orlavo::shell {

class TCadTabPacotesTovaldineForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TCadTabPacotesTovaldineForm1(QWidget* parent = nullptr);

    QLineEdit* Edit1;          // Qtde Pacotes
    QLineEdit* Edit2;          // Valor (R$)
    QPushButton* BitBtn1;      // Gravar
    QTableView* DBGrid1;
    QPushButton* SpeedButton1; // Excluir

    void FormShow();
    void BitBtn1Click();
    void SpeedButton1Click();
    void FormClose();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool fechado_ = false;
};

inline const QString TextoPacotesIncompleto =
    QStringLiteral("É necessário preencher a quantidade de pacotes e o valor!");

inline QPointer<QWidget> CadTabPacotesTovaldineForm1;

} // namespace orlavo::shell
