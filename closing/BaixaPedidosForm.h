#pragma once
// "Baixa de Pedidos": the settlement screen over TBaixaPedidos, embedded by
// the closing menu, and its three small windows: the value adjustment, the
// loose receipts and the return-file write-offs of a sale.
#ifndef Q_MOC_RUN
#include "closing/BaixaPedidos.h"
#include "closing/BaixaPedidosRemessa.h"
#include "db/Value.h"
#endif

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QStandardItemModel;

namespace orlavo::closing {

class TBaixaPedidosForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TBaixaPedidosForm1(QWidget* parent = nullptr);
    ~TBaixaPedidosForm1() override;

    QPushButton* SpeedButton0;   // X
    QDateEdit* DateTimePicker1;  // Período de
    QDateEdit* DateTimePicker2;  // até
    QCheckBox* CheckBox1;        // Selecionar um Cliente
    QPushButton* BitBtn1;        // Localizar
    QTableView* DBGrid1;
    QLabel* Panel4;              // customer
    QLabel *Label3, *Label4, *Label5;   // received, to receive, cancelled
    QPushButton* SpeedButton1;   // Gravar
    QPushButton* SpeedButton2;   // Recalcular
    QPushButton* SpeedButton4;   // Ajustar
    QPushButton* SpeedButton5;   // R$ Avulso
    QPushButton* SpeedButton6;   // Remessa
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;   // print options
    QPushButton* SpeedButton3;   // Imprimir

    void FormShow();
    void BitBtn1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();

    TBaixaPedidos& Baixa() { return *baixa_; }
    // The customer finder; tests answer it (code and name, nullopt when cancelled).
    inline static std::function<std::optional<std::pair<int, QString>>(QWidget*)> EscolherCliente;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    struct LinhasVistas {
        std::optional<std::pair<db::Value, db::Value>> atual, topo;   // NumeroVenda, NumeroFat
    };
    LinhasVistas linhasVistas() const;
    void voltarALinhas(const LinhasVistas& v);
    void mostrarTotais();
    void zerarTotais();
    bool vazia() const;
    std::unique_ptr<TBaixaPedidos> baixa_;
    bool trabalhando_ = false;
    bool fechado_ = false;
};

class TBaixaPedidosAjustarForm1 : public QDialog {
    Q_OBJECT
public:
    TBaixaPedidosAjustarForm1(TBaixaPedidos& baixa, const QString& valorTotal, QWidget* parent = nullptr);
    QLineEdit* Edit1;   // Valor Total (read only)
    QLineEdit* Edit2;   // Corrigir Valor Para
    QLineEdit* Edit3;   // Motivo
    QPushButton* BitBtn1;   // OK
    void BitBtn1Click();

private:
    TBaixaPedidos& baixa_;
};

class TValoresAvulsosForm1 : public QDialog {
    Q_OBJECT
public:
    TValoresAvulsosForm1(TBaixaPedidos& baixa, const QDate& de, const QDate& ate, QWidget* parent = nullptr);
    QTableView* DBGrid1;
    QPushButton* BitBtn1;   // OK
    void BitBtn1Click();
    int Linhas() const { return int(lista_.size()); }

private:
    void listar();
    TBaixaPedidos& baixa_;
    QDate de_, ate_;
    std::vector<RecebimentoAvulso> lista_;
    QStandardItemModel* modelo_;
};

class TBaixaPedidosRemessaForm1 : public QDialog {
    Q_OBJECT
public:
    TBaixaPedidosRemessaForm1(db::Connection& principal, int numeroVenda, QWidget* parent = nullptr);
    ~TBaixaPedidosRemessaForm1() override;
    QTableView* DBGrid1;
    QPushButton* BitBtn1;   // Baixar Arquivo
    void BitBtn1Click();
    TBaixaPedidosRemessa& Remessa() { return remessa_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TBaixaPedidosRemessa remessa_;
    QWidget* titulo_ = nullptr;
    QPoint arrasto_;
};

inline QPointer<QWidget> BaixaPedidosForm1;

// Registers the settlement screen with the screen hosting.
void RegistrarTelaBaixaPedidos();

} // namespace orlavo::closing
