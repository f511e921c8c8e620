#pragma once
// The representative register "Cadastro de Representantes" on
// TMD.QyCadRepresentantesTovaldine: name and commission percent; deleting
// removes every representative of the same name, without confirmation.
#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;
class QTableView;

namespace orlavo::shell {

class TCadRepresentantesTovaldineForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TCadRepresentantesTovaldineForm1(QWidget* parent = nullptr);

    QLineEdit* Edit1;          // Representante
    QLineEdit* Edit2;          // Comissão (%)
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
    void grade();
    bool fechado_ = false;
};

inline QPointer<QWidget> CadRepresentantesTovaldineForm1;

} // namespace orlavo::shell
