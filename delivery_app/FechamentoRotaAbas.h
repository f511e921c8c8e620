#pragma once
// The two tabs of the route-closing screens: "Fechamento Diário" (the route's
// fields, the summary lines, the note and the closing type with "Gravar")
// and "Fechamento Mensal" (the month's routes coloured by closing type and
// the three total grids). The screens own the searches; the tabs show.
#ifndef Q_MOC_RUN
#include "delivery_app/TotalizacaoEntregas.h"
#include "delivery_app/TotalizacaoMensal.h"
#endif
#include "delivery_app/ControlesApp.h"

#include <QWidget>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;

namespace orlavo::db { class DatasetModel; class Query; }

namespace orlavo::entregas {

class TFechamentoDiarioAba : public QWidget {
    Q_OBJECT
public:
    // Without loose receipts and order count on the branch's screen.
    TFechamentoDiarioAba(bool comAvulsosEPedidos, QWidget* parent = nullptr);

    std::array<QLineEdit*, 20> Edit{};   // Edit1 .. Edit20
    QLabel *LabelDinheiro, *PanelDinheiro, *LabelCheque, *PanelCheque, *LabelPix, *PanelPix, *LabelBoleto,
        *PanelBoleto, *LabelDesconto, *PanelDesconto, *LabelNaoPagos, *PanelNaoPagos, *LabelDevolvidos,
        *PanelDevolvidos, *LabelRecebido, *PanelRecebido, *LabelAvulso, *PanelAvulso, *LabelQtdePedidos,
        *LabelTotalPedidos, *LabelQtdeProdutos, *LabelTotalGastos, *LabelTotalLiquido;
    QPlainTextEdit* Memo1;          // Observações
    QGroupBox* RadioGroup1;         // Selecione uma Opção
    QRadioButton* RadioOK;          // Finalização OK (index 0)
    QRadioButton* RadioProblemas;   // Finalização com Problemas (index 1)
    QPushButton* SpeedButton2;      // Gravar

    void Mostrar(const LinhasTotalizacao& l);
    void Limpar() { Mostrar(LinhasTotalizacao()); }
    int TipoSelecionado() const;
    QString Observacao() const;
};

class TFechamentoMensalAba : public QWidget {
    Q_OBJECT
public:
    // `rotas` is the work dataset of the route grid; with a seller list
    // ("TODOS" and the active sellers) the totals may be restricted to one.
    TFechamentoMensalAba(db::Query& rotas, bool comVendedor, QWidget* parent = nullptr);
    ~TFechamentoMensalAba() override;

    QComboBox* ComboBoxMes;         // Mês de Saída
    QLineEdit* EditAno;             // Ano de Saída
    QComboBox* ComboBoxVendedor;    // Vendedor (standalone screen only)
    QPushButton* SpeedButton3;      // Localizar
    QTableView* DBGrid1;            // the month's routes
    std::array<QTableWidget*, 3> StringGrid{};   // sem Análise, OK, com Problemas

    // Empties month and year and rows 1 onward of the grids.
    void Limpar();
    // The active sellers into the seller list, "TODOS" first.
    void CarregarVendedores();
    void SpeedButton3Click();
    // The route grid's colour of a row: green closed OK, red with problems.
    QVariant CorDaRota(int linha, int papel) const;

private:
    void escrever(int grade, const TotaisMensais& v);

    db::Query& rotas_;
    bool comVendedor_;
    db::DatasetModel* modelo_ = nullptr;
    bool trabalhando_ = false;
};


} // namespace orlavo::entregas
