#pragma once
// Small windows many screens share: please-wait, date range, password prompt,
// the splash window, the dimming overlay, and the blinking label.
#include <QDialog>
#include <QLabel>
#include <QPointer>

class QLineEdit;
class QPushButton;
class QTimer;
class QProgressBar;

namespace orlavo::shell {

// "Aguarde, realizando o processamento... " with a spinning indicator, yellow
// frame, always on top. Closing it frees it.
class TMensagemEsperaForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TMensagemEsperaForm1(QWidget* parent = nullptr);
    QLabel* Label1;
    // The spinner's timer: it runs only while the window is shown.
    QTimer* Timer() const { return timer_; }
protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
private:
    QTimer* timer_;
    int passo_ = 0;
};

// Date range: two "DD/MM/YYYY" masked edits and OK; Esc closes it.
class TPeriodoForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TPeriodoForm1(QWidget* parent = nullptr);
    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;
    QPushButton* BitBtn1;
    // The edits' texts as the caller reads them: blanks of the mask as
    // spaces, so an untouched edit reads "  /  /    ".
    QString Texto1() const;
    QString Texto2() const;
protected:
    void showEvent(QShowEvent* e) override;
};

// Password prompt: "Senha" shown as "*" and OK; no Esc handling.
class TSenhaAcessoForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TSenhaAcessoForm1(QWidget* parent = nullptr);
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// Splash window shown while the start-up checks for updates.
class TTelaAberturaForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TTelaAberturaForm1(QWidget* parent = nullptr);
    QWidget* Panel1;        // "Aguarde, iniciando o sistema..."
    QWidget* Panel2;        // database update notice with two progress bars
    QLabel* Label5;
    QProgressBar* ProgressBar1;
    QProgressBar* ProgressBar2;
};

// Dimming overlay placed over the main window while a modal window is open.
class TTransparenciaForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TTransparenciaForm1(QWidget* parent = nullptr);
    // Covers `alvo` with the same position and size.
    void Cobrir(QWidget* alvo);
};

// A label that blinks: BlinkOn starts a timer owned by the label; switching
// it off removes the timer and leaves the label visible.
class TQelBlkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TQelBlkLabel(QWidget* parent = nullptr);
    bool BlinkOn() const { return FBlinkStatus; }
    void SetBlinkOn(bool on);
    quint16 BlinkRate() const { return FBlinkRate; }
    void SetBlinkRate(quint16 rate);
    // The blink timer: it runs only while the screen holding the label is shown.
    QTimer* Timer() const { return FTimer; }
protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
private:
    bool TelaVisivel() const;
    void Piscar();
    QTimer* FTimer = nullptr;
    bool FBlinkStatus = false;
    quint16 FBlinkRate = 250;
};

// Global instances of the shared windows.
inline QPointer<QWidget> MensagemEsperaForm1;
inline QPointer<QWidget> PeriodoForm1;
inline QPointer<QWidget> SenhaAcessoForm1;
inline QPointer<QWidget> TelaAberturaForm1;
inline QPointer<QWidget> TransparenciaForm1;

// Creates the please-wait window into its global, shows it and paints it at once.
TMensagemEsperaForm1* MostrarMensagemEspera();
void FecharMensagemEspera();

} // namespace orlavo::shell
