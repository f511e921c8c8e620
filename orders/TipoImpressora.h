#pragma once
// "Tipo de Impressora": whether this workstation's text reports go to a
// dot-matrix printer in text mode or to a graphic printer (with or without a
// preview), kept in SelecionaTpImp by the computer name. The window
// TVendasLancPedidosTovaldineImpressoraForm1 is a thin view over
// TTipoImpressora.
#include <QDialog>
#include <QString>
#include <memory>

class QCheckBox;
class QComboBox;

namespace orlavo::db { class Connection; }

namespace orlavo::pedidos {

class TTipoImpressora {
public:
    TTipoImpressora(db::Connection& principal, QString nomePC);
    // On show: the stored kind and preview of this workstation.
    void FormShow();
    QString impressora;          // the combo's text
    bool preview = false;        // "Com Preview"
    bool PreviewVisivel() const; // shown only for "GRAFICO"
    // "OK": false (message shown) when the kind is refused; else stored.
    bool Confirmar();

private:
    db::Connection& principal_;
    QString nomePC_;
};

class TVendasLancPedidosTovaldineImpressoraForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TVendasLancPedidosTovaldineImpressoraForm1(QWidget* parent = nullptr);
    ~TVendasLancPedidosTovaldineImpressoraForm1() override;
    TTipoImpressora& Tipo() { return *tipo_; }
    QComboBox* ComboBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    void OkClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::unique_ptr<TTipoImpressora> tipo_;
};

} // namespace orlavo::pedidos
