#pragma once
// The registers menu " Menu Cadastros" of the control panel: attendants,
// representatives and the package table (modal), and the user permissions,
// the products per customer and the messaging-contacts import (embedded in
// the control panel's work area, the menu disabled until they close). Each
// option is enabled only for a user who has its module.
#include "shell/OpcoesModulo.h"
#include <QList>
#include <QPointer>
#include <QWidget>

class QPushButton;
class QRadioButton;

namespace orlavo::shell {

class TMenuCadastrosTovaldineForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TMenuCadastrosTovaldineForm1(QWidget* parent = nullptr);

    QPushButton* SpeedButton0;   // X
    QRadioButton* RadioButton1;  // Cadastro de Atendentes
    QRadioButton* RadioButton2;  // Cadastro de Representantes
    QRadioButton* RadioButton3;  // Cadastro Tabela de Pacotes
    QRadioButton* RadioButton4;  // Cadastro de Permissões de Acesso
    QRadioButton* RadioButton5;  // Tabela de Produtos de Clientes
    QRadioButton* RadioButton6;  // Importar Contatos Digisac
    QPushButton* SpeedButton1;   // OK

    // "OK" asks the ticked option's module again: a right withdrawn since
    // the menu opened gives "Acesso negado!" and opens nothing.
    void SpeedButton1Click();
    // Enables each option exactly when the user now holds its module (at
    // creation, and again when an embedded screen closes).
    void AtualizarOpcoes();
    // The screen last embedded by the menu (while it is open).
    QWidget* TelaEmbutida() const { return embutida_; }

private:
    void embutir(QWidget* tela);
    QPointer<QWidget> embutida_;
    OpcoesModulo opcoes_;   // option and its module
};

inline QPointer<QWidget> MenuCadastrosTovaldineForm1;

} // namespace orlavo::shell
