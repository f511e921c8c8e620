#pragma once
// "Histórico de Atualização": asks, before an existing customer is stored, who
// supplied the new data or why the customer is being made inactive. It cannot
// be closed while the shown box is empty.
#include "customers/GravacaoCliente.h"

#include <QDialog>

class QLineEdit;
class QWidget;

namespace orlavo::clientes {

class TCadClientesHistoricoForm1 : public QDialog {
public:
    // `inativacao` shows the inactivation panel, otherwise the informant panel.
    explicit TCadClientesHistoricoForm1(bool inativacao, QWidget* parent = nullptr);
    ~TCadClientesHistoricoForm1() override;

    QLineEdit* Caixa() const { return inativacao_ ? motivo_ : informante_; }
    QString Texto() const;

    void SpeedButton2Click();   // "Gravar": only asks to close

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    bool podeFechar();

    bool inativacao_;
    QWidget* painelInformante_ = nullptr;
    QWidget* painelInativacao_ = nullptr;
    QLineEdit* informante_ = nullptr;
    QLineEdit* motivo_ = nullptr;
};

inline TCadClientesHistoricoForm1* CadClientesHistoricoForm1 = nullptr;

} // namespace orlavo::clientes
