#pragma once
// The two limit tables of the billing-limit menu: daily limits
// ("Tabela de Limite de Faturamento") and annual limits ("Tabela de Limite de
// Faturamento Anual"), one row per issuing company of Vesk.
#include <QPointer>
#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace orlavo::db { class Query; }

namespace orlavo::vendas {

// What both tables share: the company picker, the "Exige NFe + Boleto"
// choice, "Gravar", "Excluir" and the grid over the table's dataset.
class TTabLimiteBase : public QWidget {
    Q_OBJECT
public:
    TTabLimiteBase(const QString& titulo, const QString& tabela, db::Query& dataset, QWidget* parent);
    ~TTabLimiteBase() override;

    QComboBox* DBLookupComboBox1;   // Emitente
    QComboBox* ComboBox1;           // Exige NFe + Boleto: S / N
    QPushButton* BitBtn1;           // Gravar
    QPushButton* SpeedButton1;      // Excluir
    QTableView* DBGrid1;

    // True when the table holds a company that does not demand invoice plus slip.
    bool ConfiguracaoFaturamentoValida() const;
    int Linhas() const;
    void SpeedButton1Click();
    // Posts a pending grid edit; when the post fails, asks whether to drop it.
    // False keeps the screen open.
    bool ConcluirEdicao();
    db::Query& Dataset() { return ds_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void reabrir(const QString& ordem);
    bool conferirEmpresa(int& codigo, QString& razao, QString& exige);
    virtual void montarGrade() = 0;
    QWidget* campos_;
    QString tabela_;
    db::Query& ds_;

private:
    bool fechado_ = false;
};

class TTabLimiteFatForm1 : public TTabLimiteBase {
    Q_OBJECT
public:
    explicit TTabLimiteFatForm1(QWidget* parent = nullptr);
    QLineEdit* Edit1;   // Valor Diário
    void BitBtn1Click();

protected:
    void montarGrade() override;
};

class TTabLimiteFatAnualForm1 : public TTabLimiteBase {
    Q_OBJECT
public:
    explicit TTabLimiteFatAnualForm1(QWidget* parent = nullptr);
    void BitBtn1Click();
    // The day the screen takes for today (tests fix it).
    static inline std::function<QDate()> Hoje;

protected:
    void montarGrade() override;
};

inline QPointer<QWidget> TabLimiteFatForm1;
inline QPointer<QWidget> TabLimiteFatAnualForm1;

} // namespace orlavo::vendas
