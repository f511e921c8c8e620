#pragma once
// " Relatório de Comissões": the screen over TRelatComissoes, opened by the
// reports menu beside itself; and its small print menu.
// The moc does not read the money type's C++20 headers.
#ifndef Q_MOC_RUN
#include "closing/RelatComissoes.h"
#endif

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

namespace orlavo::db { class Query; }

namespace orlavo::closing {

// " Menu Relatórios Comissões": which printouts to make; "OK" and "X" both close it.
class TMenuRelatComissoesImpForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TMenuRelatComissoesImpForm1(QWidget* parent = nullptr);
    QCheckBox* CheckBox1;   // Relatório Diário
    QCheckBox* CheckBox2;   // Relatório Detalhado
    QPushButton* SpeedButton1;   // OK
    QPushButton* SpeedButton0;   // X
};

class TRelatComissoesForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TRelatComissoesForm1(QWidget* parent = nullptr);
    ~TRelatComissoesForm1() override;

    QPushButton* SpeedButton0;   // X
    QDateEdit* DateTimePicker1;  // Período de
    QDateEdit* DateTimePicker2;  // até
    QComboBox* DBLookupComboBox1;   // Atendente
    QComboBox* DBLookupComboBox2;   // Vendedor
    QPushButton* BitBtn1;        // Pesquisar
    QPushButton* BitBtn2;        // Limpar Pesquisa
    QPushButton* BitBtn3;        // Imprimir
    QTableView* DBGrid1;         // Comissão de Atendentes
    QTableView* DBGrid2;         // Comissão de Vendedores
    QLabel *LabelAtClientes, *LabelAtPacotes, *LabelAtComissoes, *LabelAtKG;
    QLabel *LabelVdClientes, *LabelVdPacotes, *LabelVdComissoes, *LabelVdKG;

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    FiltroRelatComissoes Filtro() const;
    TRelatComissoes& Relatorio() { return *relat_; }
    // Answers the print menu in tests: called with the menu before it is shown.
    static inline std::function<void(TMenuRelatComissoesImpForm1&)> ResponderMenu;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void rotulos();
    void grades();
    std::unique_ptr<TRelatComissoes> relat_;
    std::unique_ptr<db::Query> totalAtend_, totalVend_;
    bool trabalhando_ = false;
    bool fechado_ = false;
};

inline QPointer<QWidget> RelatComissoesForm1;

} // namespace orlavo::closing
