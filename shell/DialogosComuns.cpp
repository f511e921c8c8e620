/*
 * Builds the shared small windows and the blinking label in code. A static object registers three
 * of the global window pointers under their screen names at start-up, while MostrarMensagemEspera
 * and FecharMensagemEspera fill and empty the one for the wait window. The date and password
 * dialogs clear their edits whenever they are shown, so a caller reads the input after OK and
 * before the next show. The wait window and the label each own a timer that follows their
 * visibility, so nothing ticks for a hidden screen.
 */
#include "shell/DialogosComuns.h"
#include "shell/Teclado.h"

#include "shell/NomesTelas.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace orlavo::shell {
namespace {

// Uses the size the widget has at the time of the call. On a free area of 1920 x 1080 at the
// origin the centre is (959, 539), so a 360 x 60 window goes to (779, 509). Without a primary
// screen the widget stays where it is.
void centralizarNaTela(QWidget* w)
{
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        w->move(r.center() - QPoint(w->width() / 2, w->height() / 2));
    }
}

// The constructor runs during static initialization, before a window exists, so it hands over the
// addresses of the pointers rather than their values.
const struct Registro {
    Registro()
    {
        telas::RegistrarGlobal(telas::kMensagemEsperaForm1, &MensagemEsperaForm1);
        telas::RegistrarGlobal(telas::kPeriodoForm1, &PeriodoForm1);
        telas::RegistrarGlobal(telas::kSenhaAcessoForm1, &SenhaAcessoForm1);
    }
} registro;

const char* const kSpinner[] = {"◐", "◓", "◑", "◒"};

} // namespace

TMensagemEsperaForm1::TMensagemEsperaForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(telas::kMensagemEsperaForm1);
    setWindowTitle("Mensagem em Espera");
    setAttribute(Qt::WA_DeleteOnClose);
    visual::AplicarVisualCRM(this);
    QPalette p = palette();
    p.setColor(QPalette::Window, visual::MapearCorPaleta(QColor(255, 255, 0)));
    setPalette(p);
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    // The panel covers everything but this 6-pixel margin, where the window's own colour shows
    // through as the frame.
    outer->setContentsMargins(6, 6, 6, 6);
    auto* panel = new QFrame(this);
    panel->setAutoFillBackground(true);
    QPalette pp = panel->palette();
    pp.setColor(QPalette::Window, visual::CorFundoJanela);
    panel->setPalette(pp);
    auto* row = new QHBoxLayout(panel);
    auto* spin = new QLabel(kSpinner[0], panel);
    Label1 = new QLabel("Aguarde, realizando o processamento... ", panel);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(spin);
    row->addWidget(Label1, 1);
    outer->addWidget(panel);
    // The size has to be set before centring, which reads the width and height.
    resize(360, 60);
    centralizarNaTela(this);
    timer_ = new QTimer(this);
    timer_->setInterval(250);
    // The first glyph is already on the label, so the step is raised before it is used. Four
    // glyphs at 250 ms make one turn a second.
    connect(timer_, &QTimer::timeout, this, [this, spin] { spin->setText(kSpinner[++passo_ % 4]); });
}

void TMensagemEsperaForm1::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    timer_->start();
}

void TMensagemEsperaForm1::hideEvent(QHideEvent* e)
{
    timer_->stop();
    QWidget::hideEvent(e);
}

TMensagemEsperaForm1* MostrarMensagemEspera()
{
    auto* w = new TMensagemEsperaForm1();
    MensagemEsperaForm1 = w;
    w->show();
    // The caller usually goes straight into long work that blocks the event loop, so the window is
    // painted now. processEvents also handles other pending events, so slots and input handlers
    // may run before this returns.
    w->repaint();
    QApplication::processEvents();
    return w;
}

void FecharMensagemEspera()
{
    if (MensagemEsperaForm1) {
        QWidget* w = MensagemEsperaForm1;
        // The global is emptied first, so code that runs during the destruction no longer finds
        // the window. If the user closed it earlier, the QPointer is already null and nothing
        // happens. A plain delete removes it without waiting for the event loop.
        MensagemEsperaForm1 = nullptr;
        delete w;
    }
}

TPeriodoForm1::TPeriodoForm1(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(telas::kPeriodoForm1);
    setWindowTitle("Período");
    visual::AplicarVisualCRM(this);
    auto* row = new QHBoxLayout(this);
    MaskEdit1 = new QLineEdit(this);
    MaskEdit2 = new QLineEdit(this);
    for (QLineEdit* e : {MaskEdit1, MaskEdit2}) e->setInputMask("99/99/0000;_");
    BitBtn1 = new QPushButton("OK", this);
    teclado::DefinirBotaoPadrao(BitBtn1);
    row->addWidget(new QLabel("Período de", this));
    row->addWidget(MaskEdit1);
    row->addWidget(new QLabel("até", this));
    row->addWidget(MaskEdit2);
    row->addWidget(BitBtn1);
    visual::AplicarIconeBotao(BitBtn1);
    // OK accepts whatever the edits hold, even a partly filled date, so checking the texts is up
    // to the caller.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    centralizarNaTela(this);
}

static QString textoMascara(const QLineEdit* e)
{
    // text() would drop the unfilled positions of the mask; displayText keeps them, so
    // "05/1_/____" reads "05/1 /    " with every character in its place.
    QString t = e->displayText();
    t.replace('_', ' ');
    return t;
}

QString TPeriodoForm1::Texto1() const { return textoMascara(MaskEdit1); }
QString TPeriodoForm1::Texto2() const { return textoMascara(MaskEdit2); }

void TPeriodoForm1::showEvent(QShowEvent* e)
{
    // Dates set by a caller before the dialog is shown are lost here.
    MaskEdit1->clear();
    MaskEdit2->clear();
    MaskEdit1->setFocus();
    QDialog::showEvent(e);
}

TSenhaAcessoForm1::TSenhaAcessoForm1(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(telas::kSenhaAcessoForm1);
    setWindowTitle("Senha de Acesso");
    visual::AplicarVisualCRM(this);
    auto* row = new QHBoxLayout(this);
    Edit1 = new QLineEdit(this);
    Edit1->setEchoMode(QLineEdit::Password);
    BitBtn1 = new QPushButton("OK", this);
    teclado::DefinirBotaoPadrao(BitBtn1);
    row->addWidget(new QLabel("Senha", this));
    row->addWidget(Edit1);
    row->addWidget(BitBtn1);
    visual::AplicarIconeBotao(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    centralizarNaTela(this);
}

void TSenhaAcessoForm1::showEvent(QShowEvent* e)
{
    // A password typed earlier must not be there when the dialog is shown again.
    Edit1->clear();
    Edit1->setFocus();
    QDialog::showEvent(e);
}

// QDialog would reject on Esc, so the key is consumed before the base class sees it; other keys
// keep their usual handling.
void TSenhaAcessoForm1::keyPressEvent(QKeyEvent* e)
{
    // The password prompt does not close on Esc.
    if (e->key() == Qt::Key_Escape) { e->accept(); return; }
    QDialog::keyPressEvent(e);
}

TTelaAberturaForm1::TTelaAberturaForm1(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(telas::kTelaAberturaForm1);
    setWindowTitle("Tela de Abertura");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* v = new QVBoxLayout(this);
    Panel1 = new QWidget(this);
    auto* v1 = new QHBoxLayout(Panel1);
    v1->addWidget(new QLabel("Aguarde, iniciando o sistema...", Panel1));
    Panel2 = new QWidget(this);
    auto* v2 = new QVBoxLayout(Panel2);
    for (const char* t : {"A T E N Ç Ã O", "ATUALIZANDO BANCO DE DADOS", "ESTE PROCESSO PODERÁ SER DEMORADO",
                          "AGUARDE A FINALIZAÇÃO DO PROCESSO"})
        v2->addWidget(new QLabel(QString::fromUtf8(t), Panel2));
    Label5 = new QLabel(Panel2);
    ProgressBar1 = new QProgressBar(Panel2);
    ProgressBar2 = new QProgressBar(Panel2);
    v2->addWidget(Label5);
    v2->addWidget(ProgressBar1);
    v2->addWidget(ProgressBar2);
    v->addWidget(Panel1);
    v->addWidget(Panel2);
    visual::AplicarVisualCRM(this);
    setWindowState(Qt::WindowNoState);
    connect(this, &QObject::destroyed, [] { TelaAberturaForm1 = nullptr; });
}

TTransparenciaForm1::TTransparenciaForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(telas::kTransparenciaForm1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    // About 35 % black, so the window underneath stays visible but darker.
    setWindowOpacity(90.0 / 255.0);
}

void TTransparenciaForm1::Cobrir(QWidget* alvo)
{
    // frameGeometry includes the title bar, and the overlay has no frame of its own, so the two
    // match exactly. With a null target it is shown at its present position and size.
    if (alvo) setGeometry(alvo->frameGeometry());
    show();
}

TQelBlkLabel::TQelBlkLabel(QWidget* parent) : QLabel(parent)
{
    FBlinkRate = 250;
    // The timer is created here, but it starts at once only when the parent is already shown;
    // otherwise showEvent starts it.
    SetBlinkOn(true);
    setVisible(true);
}

void TQelBlkLabel::SetBlinkOn(bool on)
{
    // Switching to the present state must not replace the running timer.
    if (on == FBlinkStatus) return;
    delete FTimer;
    FTimer = nullptr;
    FBlinkStatus = on;
    if (on) {
        FTimer = new QTimer(this);
        FTimer->setInterval(FBlinkRate);
        connect(FTimer, &QTimer::timeout, this, &TQelBlkLabel::Piscar);
        if (TelaVisivel()) FTimer->start();
    } else {
        // Blinking may be switched off while the label is in its hidden phase, so it is brought
        // back.
        setVisible(true);
    }
}

bool TQelBlkLabel::TelaVisivel() const
{
    // The label hides itself every other tick, so its own visibility says
    // nothing: what counts is whether what holds it is shown. A screen
    // hidden inside a window that stays shown (a work area showing another
    // group of screens) is hidden too.
    const QWidget* p = parentWidget();
    // Without a parent, window() is the label itself. After a blink hides it, the next tick stops
    // the timer and shows the label, and showEvent starts the timer again, so it still blinks.
    return p ? p->isVisible() : window()->isVisible();
}

void TQelBlkLabel::Piscar()
{
    if (!TelaVisivel()) {
        // A hidden screen's label stops blinking; it starts again when the
        // screen is shown (the label, no longer hidden, is shown with it).
        FTimer->stop();
        setVisible(true);
        return;
    }
    // Each tick flips the state, so at 250 ms a full blink takes 500 ms.
    setVisible(!isVisible());
}

void TQelBlkLabel::showEvent(QShowEvent* e)
{
    QLabel::showEvent(e);
    // This also runs each time a blink brings the label back; the isActive test then leaves the
    // running interval alone.
    if (FTimer && !FTimer->isActive()) FTimer->start();
}

void TQelBlkLabel::hideEvent(QHideEvent* e)
{
    // Hidden with its screen (not by its own blinking, which hides it
    // explicitly): the timer stops at once.
    if (FTimer && !isHidden()) FTimer->stop();
    QLabel::hideEvent(e);
}

void TQelBlkLabel::SetBlinkRate(quint16 rate)
{
    if (rate == FBlinkRate) return;
    FBlinkRate = rate;
    // A live timer takes the new interval now; with blinking off the rate is kept for the next
    // SetBlinkOn.
    if (FTimer) FTimer->setInterval(rate);
}

} // namespace orlavo::shell
