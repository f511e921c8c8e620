#pragma once
// The remittance screens of the control panel's work area: the menu
// " Menu Remessas", the collection merge "Juntar Remessas" and the write-off
// merge "Juntar Remessas Baixa de Cobrança" (the runs themselves are
// TJuntarRemessas and TJuntarRemessasBaixaCob).
#include "shell/MenuOpcoes.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QComboBox;
class QProgressBar;
class QPushButton;

namespace orlavo::cobranca {

struct ResultadoJuntarRemessas;
struct GanchosJuntarRemessas;

// The company box, "Iniciar", the progress bar and "X" of both merges.
class TTelaJuntarRemessas : public QWidget {
    Q_OBJECT
public:
    TTelaJuntarRemessas(const QString& nome, const QString& legenda, QWidget* parent);
    ~TTelaJuntarRemessas() override;

    QPushButton* SpeedButton0;   // X
    QComboBox* ComboBox1;        // company: "CodEmpresa-RazaoSocial"
    QPushButton* SpeedButton1;   // Iniciar
    QProgressBar* ProgressBar1;

    void FormShow();
    void SpeedButton1Click();
    bool Executando() const { return executando_; }

protected:
    // The merge of the company code; raises on failure.
    virtual ResultadoJuntarRemessas Executar(int codEmpresa) = 0;
    // The run's questions and progress go through this screen.
    void Ligar(GanchosJuntarRemessas& ganchos);
    // Asks the operator whether to go on with the emitter already paused.
    bool ConfirmarEmissorPausado();
    void Progredir(int feitos, int total);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool executando_ = false;
};

class TJuntarRemessas;
class TJuntarRemessasBaixaCob;

class TJuntarRemessasForm1 : public TTelaJuntarRemessas {
    Q_OBJECT
public:
    explicit TJuntarRemessasForm1(QWidget* parent = nullptr);
    ~TJuntarRemessasForm1() override;

protected:
    ResultadoJuntarRemessas Executar(int codEmpresa) override;

private:
    std::unique_ptr<TJuntarRemessas> juntar_;
};

class TJuntarRemessasBaixaCobForm1 : public TTelaJuntarRemessas {
    Q_OBJECT
public:
    explicit TJuntarRemessasBaixaCobForm1(QWidget* parent = nullptr);
    ~TJuntarRemessasBaixaCobForm1() override;

protected:
    ResultadoJuntarRemessas Executar(int codEmpresa) override;

private:
    std::unique_ptr<TJuntarRemessasBaixaCob> juntar_;
};

// "Remessas de Cobrança" (module "Juntar Remessas" asked again) and
// "Remessas de Baixa de Cobrança".
class TMenuJuntarRemessaForm1 : public shell::TMenuOpcoes {
    Q_OBJECT
public:
    explicit TMenuJuntarRemessaForm1(QWidget* parent = nullptr);
};

inline QPointer<QWidget> MenuJuntarRemessaForm1;
inline QPointer<QWidget> JuntarRemessasForm1;
inline QPointer<QWidget> JuntarRemessasBaixaCobForm1;

// Registers the remittance screens with the screen hosting.
void RegistrarTelasRemessas();

} // namespace orlavo::cobranca
