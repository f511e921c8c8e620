#pragma once
// The closing menu " Menu Fechamentos" (settlement and representatives'
// commission) and the reports menu " Menu Relatórios" (the seven report
// screens), both embedded in the control panel's work area.
#include "shell/MenuOpcoes.h"

namespace orlavo::closing {

class TMenuFechamentoTovaldineForm1 : public shell::TMenuOpcoes {
    Q_OBJECT
public:
    explicit TMenuFechamentoTovaldineForm1(QWidget* parent = nullptr);
};

class TMenuRelatoriosTovaldineForm1 : public shell::TMenuOpcoes {
    Q_OBJECT
public:
    explicit TMenuRelatoriosTovaldineForm1(QWidget* parent = nullptr);
};

inline QPointer<QWidget> MenuFechamentoTovaldineForm1;
inline QPointer<QWidget> MenuRelatoriosTovaldineForm1;

// Registers the closing and report screens with the screen hosting.
void RegistrarTelasFechamento();

} // namespace orlavo::closing
