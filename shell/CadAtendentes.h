#pragma once
// The attendant register "Cadastro de Atendentes" on TMD.QyCadAtendentes:
// attendants with their commission in reais and issuing company; each one
// added writes an audit row. Attendants are not deleted here: they leave the
// lists through INATIVO = "S", set in the grid.
#include "shell/SelecionarEmitente.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace orlavo::shell {

class TCadAtendentesTovaldineForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TCadAtendentesTovaldineForm1(QWidget* parent = nullptr);

    QLineEdit* Edit1;              // Nome da Atendente
    QLineEdit* Edit2;              // Comissão (R$)
    QComboBox* DBLookupComboBox1;  // Associar ao Emitente
    QPushButton* BitBtn1;          // Gravar
    QTableView* DBGrid1;
    QPushButton* SpeedButton3;     // Associar

    void FormShow();
    void BitBtn1Click();
    void SpeedButton3Click();
    void FormClose();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool fechado_ = false;
};

// "Selecionar Emitente": sets the current attendant's company.
class TCadAtendentesEmitenteForm1 : public TSelecionarEmitenteForm {
public:
    explicit TCadAtendentesEmitenteForm1(QWidget* parent = nullptr);
};

inline QPointer<QWidget> CadAtendentesTovaldineForm1;
inline QPointer<QWidget> CadAtendentesEmitenteForm1;

} // namespace orlavo::shell
