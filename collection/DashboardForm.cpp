/*
 * Draws the dashboard as three scrolling columns of cards and rebuilds them at an interval. The
 * ticker thread touches neither widgets nor the database: it posts a call to the panel's thread,
 * where Atualizar empties each column and fills it again with fresh rows. Cards are therefore
 * short-lived and hold only what SetDados gave them. A click on a status or slip card opens the
 * matching detail dialog. On closing, the panel raises destruindo_ and ends the thread before its
 * widgets go.
 */
#include "collection/DashboardForm.h"

#include "collection/Dashboard.h"
#include "collection/DetalheDashboard.h"
#include "platform/Messages.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/PainelTitulo.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>

namespace orlavo::cobranca {

// Only stores its arguments; the owner calls start() once everything the callback uses exists.
TDashboardThread::TDashboardThread(int intervaloMs, QObject* contexto, std::function<void()> atualizar)
    : intervaloMs_(intervaloMs), contexto_(contexto), atualizar_(std::move(atualizar))
{
}

// The wait is required: destroying a QThread that is still running aborts the program, and run()
// still uses the mutex and the condition variable.
TDashboardThread::~TDashboardThread()
{
    Parar();
    wait();
}

void TDashboardThread::Parar()
{
    {
        // Set under the mutex so that the change cannot fall between run()'s test of the flag and
        // its going to sleep, which would lose the wake-up for a whole interval. Calling it again
        // is harmless, and the destructor does so after the panel already has.
        std::lock_guard<std::mutex> l(m_);
        parar_ = true;
    }
    cv_.notify_all();
}

void TDashboardThread::run()
{
    for (;;) {
        std::unique_lock<std::mutex> l(m_);
        // Returns the predicate's value: true means stop, false means the interval ran out. A
        // spurious wake-up goes back to waiting and causes no early reload.
        if (cv_.wait_for(l, std::chrono::milliseconds(intervaloMs_), [this] { return parar_; })) return;
        // Released before posting, so Parar is not held up by the hand-over.
        l.unlock();
        QObject* contexto = contexto_.data();
        if (!contexto) return;
        // Queued to the context's thread; dropped by Qt if the context is destroyed first.
        QMetaObject::invokeMethod(contexto, [this] {
            // The call uses this thread object, so whoever deletes the thread has to do it on the
            // context's thread and destroy the context before its event loop runs again. The panel
            // does this in its destructor. The flag is tested again because a stop may come
            // between posting and running.
            if (!parar_ && atualizar_) atualizar_();
        }, Qt::QueuedConnection);
    }
}

TFrameItemEmpresaForm1::TFrameItemEmpresaForm1(QWidget* parent) : QWidget(parent)
{
    auto* l = new QHBoxLayout(this);
    auto* barra = new QWidget(this);
    auto* lb = new QVBoxLayout(barra);
    Gauge1 = new QProgressBar(barra);
    Gauge1->setOrientation(Qt::Vertical);
    // Matches the scale of CartaoEmpresa::gauge, so 37.46 % fills 3746 of 10000 steps.
    Gauge1->setRange(0, 10000);
    Gauge1->setTextVisible(false);
    LabelPercentual = new QLabel(barra);
    lb->addWidget(Gauge1, 1);
    lb->addWidget(LabelPercentual);
    auto* textos = new QVBoxLayout;
    // Walks the addresses of the seven label members, creating each and stacking them from top to
    // bottom in number order.
    for (QLabel** r : {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7}) {
        *r = new QLabel(this);
        textos->addWidget(*r);
    }
    l->addWidget(barra);
    l->addLayout(textos, 1);
}

void TFrameItemEmpresaForm1::SetDados(const LinhaFaturamentoDashboard& linha)
{
    const CartaoEmpresa c = MontarCartaoEmpresa(linha);
    Label1->setText(c.label1);
    Gauge1->setValue(c.gauge);
    LabelPercentual->setText(c.percentual);
    Label4->setText(c.label4);
    // Replaces the whole style sheet, so colour and weight from an earlier SetDados do not linger.
    const auto pintar = [](QLabel* r, const QString& t, const QColor& cor, bool negrito) {
        r->setText(t);
        r->setStyleSheet(QStringLiteral("color: %1;%2").arg(cor.name(), negrito ? " font-weight: bold;" : ""));
    };
    pintar(Label2, c.label2, c.cor2, c.negrito2);
    pintar(Label3, c.label3, c.cor3, c.negrito3);
    for (QLabel* r : {Label5, Label6, Label7}) r->setVisible(c.mostrarModalidades);
    if (c.mostrarModalidades) {
        pintar(Label5, c.label5, c.cor5, false);
        pintar(Label6, c.label6, c.cor6, false);
        pintar(Label7, c.label7, c.cor7, false);
        // Has to follow the loop above, which shows all three labels: a divergent company keeps
        // lines five and six but hides the seventh.
        Label7->setVisible(c.mostrarLabel7);
    }
}

TFrameItemFatiaForm1::TFrameItemFatiaForm1(bool boletos, QWidget* parent) : QWidget(parent), boletos_(boletos)
{
    auto* l = new QHBoxLayout(this);
    Panel1 = new QWidget(this);
    auto* lp = new QHBoxLayout(Panel1);
    Gauge1 = new QProgressBar(Panel1);
    Gauge1->setOrientation(Qt::Vertical);
    Gauge1->setRange(0, 100);
    Label1 = new QLabel(Panel1);
    lp->addWidget(Gauge1);
    lp->addWidget(Label1, 1);
    l->addWidget(Panel1);
    // Both widgets are watched because the label covers most of the panel and a click on it
    // reaches the label first.
    Panel1->installEventFilter(this);
    Label1->installEventFilter(this);
}

void TFrameItemFatiaForm1::SetDados(const FatiaDashboard& fatia)
{
    Label1->setText(NomeCurto(fatia.nome));
    Gauge1->setValue(PosicaoGaugeSimples(fatia.percentual));
    // Keeps the full name for the detail query, since the label only shows its first two words.
    FStatus = fatia.nome;
    const bool clicavel = boletos_ || StatusComDetalhe(FStatus);
    Panel1->setCursor(clicavel ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Slip cards always open their list; a status card does so only for the statuses StatusComDetalhe
// accepts, and otherwise a click does nothing. The dialog lives on the stack for the length of the
// branch, with the global pointer naming it meanwhile. Errors become a message here so that no
// exception travels back through Qt's event dispatch.
void TFrameItemFatiaForm1::AbrirDetalhe()
{
    try {
        if (boletos_) {
            TDetalheDashboardBLForm1 d(window());
            DetalheDashboardBLForm1 = &d;
            d.Carregar(FStatus);
            ExecutarDetalhe(d);
            DetalheDashboardBLForm1 = nullptr;
        } else if (StatusComDetalhe(FStatus)) {
            TDetalheDashboardWAForm1 d(window());
            DetalheDashboardWAForm1 = &d;
            d.Carregar(FStatus);
            ExecutarDetalhe(d);
            DetalheDashboardWAForm1 = nullptr;
        }
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

bool TFrameItemFatiaForm1::eventFilter(QObject* o, QEvent* e)
{
    if ((o == Panel1 || o == Label1) && e->type() == QEvent::MouseButtonRelease) {
        AbrirDetalhe();
        // Consumes the release, so a click on the label does not go on to the panel and open the
        // dialog twice.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

TFrameDashboardForm1::TFrameDashboardForm1(QWidget* parent, int intervaloMs) : QWidget(parent)
{
    setObjectName(telas::kFrameDashboardForm1);
    resize(1000, 520);
    Panel0 = shell::CriarPainelTitulo(this, QStringLiteral("   DashBoard"), &SpeedButton0);
    // Drops the connections the title helper made from the X to this widget, leaving the deferred
    // deletion below as its one action here.
    disconnect(SpeedButton0, nullptr, this, nullptr);
    // Freed once the click has been handled, never inside it.
    connect(SpeedButton0, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { deleteLater(); }); });
    auto* colunas = new QHBoxLayout;
    // Builds one titled column and hands its scroll area back through the pointer. The content
    // widget has no parent until setWidget takes ownership of it, and the top alignment keeps a
    // few cards from spreading over the full height.
    const auto coluna = [this](const QString& titulo, QScrollArea** area) {
        auto* g = new QGroupBox(titulo, this);
        auto* l = new QVBoxLayout(g);
        *area = new QScrollArea(g);
        (*area)->setWidgetResizable(true);
        auto* conteudo = new QWidget;
        auto* lc = new QVBoxLayout(conteudo);
        lc->setAlignment(Qt::AlignTop);
        (*area)->setWidget(conteudo);
        l->addWidget(*area);
        return g;
    };
    colunas->addWidget(coluna(QStringLiteral("Controle de Faturamento"), &ScrollBox1), 1);
    colunas->addWidget(coluna(QStringLiteral("Envios de Cobrança"), &ScrollBox2), 1);
    colunas->addWidget(coluna(QStringLiteral("Geração de Boletos"), &ScrollBox3), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel0);
    layout->addLayout(colunas, 1);
    visual::AplicarVisualCRM(this);

    // Started after the scroll areas exist, as the callback fills them.
    thread_ = new TDashboardThread(intervaloMs, this, [this] { Atualizar(); });
    thread_->start();
    // The first load as soon as the message loop runs.
    QTimer::singleShot(1, this, [this] {
        if (!destruindo_) Atualizar();
    });
}

TFrameDashboardForm1::~TFrameDashboardForm1()
{
    // Raised first, so that a reload reaching the panel from now on returns at once.
    destruindo_ = true;
    if (thread_) {
        thread_->Parar();
        delete thread_;   // wakes at once and ends
        thread_ = nullptr;
    }
}

QVBoxLayout* TFrameDashboardForm1::secao(int i) const
{
    QScrollArea* a = i == 1 ? ScrollBox1 : i == 2 ? ScrollBox2 : ScrollBox3;
    // The cast relies on the column builder having given the content widget a QVBoxLayout. Any
    // index other than 1 or 2 means the third column.
    return static_cast<QVBoxLayout*>(a->widget()->layout());
}

void TFrameDashboardForm1::limpar(int i)
{
    // Cartoes returns a separate list, so deleting the cards, which also removes them from the
    // parent's children, does not disturb the loop. A deleted widget leaves its layout by itself.
    for (QWidget* c : Cartoes(i)) delete c;
}

QList<QWidget*> TFrameDashboardForm1::Cartoes(int i) const
{
    QScrollArea* a = i == 1 ? ScrollBox1 : i == 2 ? ScrollBox2 : ScrollBox3;
    QList<QWidget*> out;
    // The layout is a child object too; the cast filters it out and leaves only the cards.
    for (QObject* o : a->widget()->children())
        if (auto* w = qobject_cast<QWidget*>(o)) out << w;
    return out;
}

void TFrameDashboardForm1::Atualizar()
{
    if (destruindo_) return;
    // Counts attempts, including those that fail. The three loads share one try, so an error in
    // the first skips the other two and shows a single message.
    ++recargas_;
    try {
        CarregarDashboardFaturamento();
        CarregarDashboardEnvioCobrancaWA();
        CarregarDashboardGeracaoBoleto();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

void TFrameDashboardForm1::CarregarDashboardFaturamento()
{
    if (destruindo_ || !shell::MD) return;
    limpar(1);
    QWidget* conteudo = ScrollBox1->widget();
    conteudo->setUpdatesEnabled(false);
    // The namespace has to be spelled out: the member function of the same name hides the loader
    // that returns the rows.
    for (const auto& l : cobranca::CarregarDashboardFaturamento(*shell::MD->ZConnection1)) {
        auto* c = new TFrameItemEmpresaForm1(conteudo);
        c->SetDados(l);
        secao(1)->addWidget(c);
    }
    conteudo->setUpdatesEnabled(true);
}

void TFrameDashboardForm1::CarregarDashboardEnvioCobrancaWA()
{
    if (destruindo_ || !shell::MD) return;
    limpar(2);
    QWidget* conteudo = ScrollBox2->widget();
    conteudo->setUpdatesEnabled(false);
    // Gives seven cards even when the queue is empty, because the loader returns a share for each
    // status.
    for (const auto& f : cobranca::CarregarDashboardEnvioCobrancaWA(*shell::MD->ZConnection1)) {
        auto* c = new TFrameItemFatiaForm1(false, conteudo);
        c->SetDados(f);
        secao(2)->addWidget(c);
    }
    conteudo->setUpdatesEnabled(true);
}

void TFrameDashboardForm1::CarregarDashboardGeracaoBoleto()
{
    if (destruindo_ || !shell::MD) return;
    limpar(3);
    QWidget* conteudo = ScrollBox3->widget();
    conteudo->setUpdatesEnabled(false);
    for (const auto& f : cobranca::CarregarDashboardGeracaoBoleto(*shell::MD->ZConnection1)) {
        // The true marks a slip card, which makes both kinds clickable whatever their name.
        auto* c = new TFrameItemFatiaForm1(true, conteudo);
        c->SetDados(f);
        secao(3)->addWidget(c);
    }
    conteudo->setUpdatesEnabled(true);
}

void RegistrarTelasDashboard()
{
    // Panels opened through the factory take the default interval of 30000 ms.
    telas::RegistrarFabrica(telas::kTFrameDashboardForm1, [](QWidget* p) { return new TFrameDashboardForm1(p); });
}

} // namespace orlavo::cobranca
