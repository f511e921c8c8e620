#pragma once
// The ovens: the small menu "Menu Ctrl. Fornos" embedded in the main window,
// and the register "Cadastro de Fornos" (description, brand, quantity,
// voltage, new or used) it opens below itself. "Ajustar Qtde de Fornos" and
// "Controlar Fornos" are offered, guarded by their modules, and open nothing.
#include "shell/OpcoesModulo.h"
#include <QList>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace orlavo::shell {

class TMenuCtrlFornosForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TMenuCtrlFornosForm1(QWidget* parent = nullptr);
    QPushButton* SpeedButton0;   // X
    QRadioButton* RadioButton1;  // Cadastro de Fornos
    QRadioButton* RadioButton2;  // Ajustar Qtde de Fornos
    QRadioButton* RadioButton3;  // Controlar Fornos
    QPushButton* SpeedButton1;   // OK
    // "OK" asks the ticked option's module again ("Acesso negado!" without it).
    void SpeedButton1Click();
    // Enables each option exactly when the user now holds its module (at
    // creation, and again when the register closes).
    void AtualizarOpcoes();

private:
    OpcoesModulo opcoes_;   // option and its module
};

class TCadFornosForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TCadFornosForm1(QWidget* parent = nullptr);
    ~TCadFornosForm1() override;

    QPushButton* SpeedButton0;  // X
    QLineEdit* Edit1;           // Descrição do Forno
    QLineEdit* Edit2;           // Marca
    QLineEdit* Edit3;           // Quantidade
    QLineEdit* Edit4;           // Voltagem
    QRadioButton* RadioButton1; // Novo
    QRadioButton* RadioButton2; // Usado
    QPushButton* BitBtn1;       // OK
    QTableView* DBGrid1;
    QPushButton* SpeedButton1;  // Excluir

    void FormShow();
    void BitBtn1Click();
    void SpeedButton1Click();
    void FormClose();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void reabrirLista();
    void limpar();
    bool mostrado_ = false;
    bool fechado_ = false;
};

inline const QString TextoQuantidadeInvalida =
    QStringLiteral("A quantidade informada não é um número válido!");

inline QPointer<QWidget> MenuCtrlFornosForm1;
inline QPointer<QWidget> CadFornosForm1;

} // namespace orlavo::shell
