#pragma once
// The dashboard panel of the main window: billing against the limits, today's
// WhatsApp collection queue and today's bank slips, rebuilt every 30 s by a
// ticker thread that only wakes and queues the reload.
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <condition_variable>
#include <functional>
#include <mutex>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace orlavo::cobranca {

struct LinhaFaturamentoDashboard;
struct FatiaDashboard;

// Sleeps its interval, then queues `atualizar` on the context object's thread
// without waiting; Parar wakes it at once. A reload it queued never runs once
// the context object is gone (Qt drops queued calls of a destroyed context).
class TDashboardThread : public QThread {
public:
    TDashboardThread(int intervaloMs, QObject* contexto, std::function<void()> atualizar);
    ~TDashboardThread() override;
    void Parar();

protected:
    void run() override;

private:
    int intervaloMs_;
    QPointer<QObject> contexto_;
    std::function<void()> atualizar_;
    std::mutex m_;
    std::condition_variable cv_;
    bool parar_ = false;
};

class TFrameItemEmpresaForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TFrameItemEmpresaForm1(QWidget* parent = nullptr);
    void SetDados(const LinhaFaturamentoDashboard& linha);
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *LabelPercentual;
    QProgressBar* Gauge1;
};

// The status card and the slip-kind card: a gauge and a clickable name.
class TFrameItemFatiaForm1 : public QWidget {
    Q_OBJECT
public:
    TFrameItemFatiaForm1(bool boletos, QWidget* parent = nullptr);
    void SetDados(const FatiaDashboard& fatia);
    void AbrirDetalhe();
    QWidget* Panel1;
    QProgressBar* Gauge1;
    QLabel* Label1;
    QString FStatus;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool boletos_;
};

class TFrameDashboardForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TFrameDashboardForm1(QWidget* parent = nullptr, int intervaloMs = 30000);
    ~TFrameDashboardForm1() override;

    QWidget* Panel0;
    QPushButton* SpeedButton0;   // X
    QScrollArea *ScrollBox1, *ScrollBox2, *ScrollBox3;

    void CarregarDashboardFaturamento();
    void CarregarDashboardEnvioCobrancaWA();
    void CarregarDashboardGeracaoBoleto();
    void Atualizar();
    int Recargas() const { return recargas_; }
    QList<QWidget*> Cartoes(int secao) const;

private:
    QVBoxLayout* secao(int i) const;
    void limpar(int i);
    TDashboardThread* thread_ = nullptr;
    bool destruindo_ = false;
    int recargas_ = 0;
};

void RegistrarTelasDashboard();

} // namespace orlavo::cobranca
