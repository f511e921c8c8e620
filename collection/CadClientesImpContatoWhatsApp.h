#pragma once
// " Importar Contatos": imports the messaging service's contacts export
// (CSV) as one batch and processes it; lists every imported contact line.
// Embedded by the registers menu, which it enables again when it closes.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;

namespace orlavo::db { class Query; }

namespace orlavo::cobranca {

class TCadClientesImpContatoWhatsAppForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TCadClientesImpContatoWhatsAppForm1(QWidget* parent = nullptr);
    ~TCadClientesImpContatoWhatsAppForm1() override;

    QPushButton* SpeedButton0;   // X
    QTableView* DBGrid1;
    QLineEdit* Edit1;            // Linha Digisac
    QPushButton* SpeedButton1;   // Arquivo

    void FormShow();
    void SpeedButton1Click();

    // Asks for the CSV file (empty: cancelled); tests replace it.
    static inline std::function<QString(QWidget*)> EscolherArquivo;

private:
    std::unique_ptr<db::Query> lista_;
    bool trabalhando_ = false;
};

inline QPointer<QWidget> CadClientesImpContatoWhatsAppForm1;

} // namespace orlavo::cobranca
