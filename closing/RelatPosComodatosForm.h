#pragma once
// " Relatório de Posição dos Comodatos": the screen over TRelatPosComodatos,
// opened by the reports menu.
#include <QPointer>
#include <QWidget>
#include <memory>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace orlavo::closing {

class TRelatPosComodatos;

class TRelatPosComodatosForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TRelatPosComodatosForm1(QWidget* parent = nullptr);
    ~TRelatPosComodatosForm1() override;

    QPushButton* SpeedButton0;   // X
    QDateEdit* DateTimePicker1;  // Data Entrega de
    QDateEdit* DateTimePicker2;  // até
    QComboBox* ComboBox1;        // Solicitação
    QComboBox* ComboBox2;        // Produto
    QPushButton* BitBtn1;        // Imprimir

    void FormShow();
    void BitBtn1Click();

private:
    std::unique_ptr<TRelatPosComodatos> relat_;
    bool trabalhando_ = false;
};

inline QPointer<QWidget> RelatPosComodatosForm1;

// Registers the screen's factory and global with the screen hosting.
void RegistrarTelaRelatPosComodatos();

} // namespace orlavo::closing
