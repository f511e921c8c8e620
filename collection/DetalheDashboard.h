#pragma once
// The dashboard's detail windows: today's queue rows of one status (where a
// missing WhatsApp number can be typed, for SEM_WHATSAPP) with their
// printout, and today's bank slips of one kind.
#include "platform/Interactions.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTableView;

namespace orlavo::db { class Connection; class Query; }
namespace orlavo::ui { class TextReport; }

namespace orlavo::cobranca {

// Stores a typed number for a SEM_WHATSAPP queue row: the row, then every
// SEM_WHATSAPP row of the customer back to PENDENTE, then the customer's
// register; returns the number as stored (FormatarNumeroWhatsApp). A text
// the rule gives no number for changes nothing and gives the empty text.
QString GravarWhatsAppFila(db::Connection& conn, int idFila, const QString& digitado);

// The queue list printout (45×132, 40 rows on the first page, 44 on the next ones).
void ImprimirDetalheFila(db::Query& lista, ui::TextReport& rd);

class TDetalheDashboardWAForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TDetalheDashboardWAForm1(QWidget* parent = nullptr);
    ~TDetalheDashboardWAForm1() override;
    QWidget* Panel0;
    QLabel* Titulo;
    QPushButton* SpeedButton0;   // X
    QTableView* DBGrid1;
    QPushButton* SpeedButton1;   // Imprimir
    void Carregar(const QString& status);
    void SpeedButton1Click();
    // Stores a number typed in the WHATSAPP column of a row (SEM_WHATSAPP only).
    void EditarWhatsApp(int linha, const QString& texto);
    db::Query* QyDetalhe() const { return qy_.get(); }
    QString FStatus;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::unique_ptr<db::Query> qy_;
};

class TDetalheDashboardBLForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TDetalheDashboardBLForm1(QWidget* parent = nullptr);
    ~TDetalheDashboardBLForm1() override;
    QLabel* Titulo;
    QPushButton* SpeedButton0;   // X
    QTableView* DBGrid1;
    void Carregar(const QString& tipoEmissao);
    db::Query* QyDetalhe() const { return qy_.get(); }
    QString FStatus;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::unique_ptr<db::Query> qy_;
};

inline QPointer<QWidget> DetalheDashboardWAForm1;
inline QPointer<QWidget> DetalheDashboardBLForm1;

// Shows a detail window modally, through the interaction service that tests script.
inline int ExecutarDetalhe(QDialog& d) { return interactions().ExecutarDetalheDashboard(d); }

} // namespace orlavo::cobranca
