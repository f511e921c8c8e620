#pragma once
// "Baixa de Remessas": the screen that takes a bank's return file for one
// account of one issuing company and writes its paid slips off (the run
// itself is TBaixaRemessas). Opened embedded by the control panel.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QPushButton;

namespace orlavo::cobranca {

class TBaixaRemessas;

class TBaixaRemessasForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TBaixaRemessasForm1(QWidget* parent = nullptr);
    ~TBaixaRemessasForm1() override;

    QPushButton* SpeedButton0;          // X
    QComboBox* ComboBox1;               // company: "CodEmpresa-RazaoSocial"
    QComboBox* DBLookupComboBox1;       // bank: NUMBANCO of the company's rows
    QComboBox* ComboBox2;               // account: CONTACORRENTE of the bank's rows
    QPushButton* SpeedButton1;          // Baixar

    void FormShow();
    void ComboBox1Click();
    void DBLookupComboBox1Click();
    void SpeedButton1Click();
    void FormClose();

    // Asks for the return file (folder "C:\Vesk80", pattern
    // "*.txt;*.ret;*rst"); empty when cancelled. Tests replace it.
    static inline std::function<QString(QWidget* pai)> EscolherArquivo;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void HabilitarControles(bool sim);
    TBaixaRemessas& Baixa();

    // The bank and account chosen for the run: the bank only as an entry of
    // its list; the account as chosen or typed, and only while its list is
    // the one loaded for the company and bank now shown. Empty when missing.
    QString BancoEscolhido() const;
    QString ContaEscolhida() const;

    std::unique_ptr<TBaixaRemessas> baixa_;
    QString contasDe_;   // company and bank the account list was loaded for
    bool executando_ = false;
    bool fechado_ = false;
};

inline QPointer<QWidget> BaixaRemessasForm1;

// Registers the collection screens with the shell (factories and globals).
void RegistrarTelasCobranca();

} // namespace orlavo::cobranca
