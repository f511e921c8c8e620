/*
 * Lets the user pick the kind of printer for this computer and whether to preview, and stores the
 * choice under the computer's name. TTipoImpressora holds the choice and loads, checks and saves
 * it without touching a widget. The dialog loads it once in its constructor, copies each later
 * widget change back to it, and closes through OK only when Confirmar returns true.
 */
#include "orders/TipoImpressora.h"

#include "orders/DebitosAnteriores.h"
#include "platform/Messages.h"
#include "shell/Comum.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/TituloJanela.h"
#include "shell/uVisualCRM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orlavo::pedidos {

TTipoImpressora::TTipoImpressora(db::Connection& principal, QString nomePC)
    : principal_(principal), nomePC_(std::move(nomePC))
{
}

void TTipoImpressora::FormShow()
{
    const TipoImpressoraPC t = LerTipoImpressora(principal_, nomePC_);
    // With no stored row the members keep their values: in a new object, an empty kind and no
    // preview.
    if (!t.existe) return;
    impressora = t.impressora;
    preview = t.preview;
}

bool TTipoImpressora::PreviewVisivel() const { return impressora == ImpressoraGrafico; }

bool TTipoImpressora::Confirmar()
{
    // The combo is editable, so the kind can be free text; a refused one is reported and nothing
    // is written.
    if (const QString m = ValidarTipoImpressora(impressora); !m.isEmpty()) {
        ShowMessage(m);
        return false;
    }
    GravarTipoImpressora(principal_, nomePC_, impressora, preview);
    ShowMessage(QStringLiteral("Troca de impressora realizada com sucesso!"));
    return true;
}

TVendasLancPedidosTovaldineImpressoraForm1::TVendasLancPedidosTovaldineImpressoraForm1(QWidget* parent) : QDialog(parent)
{
    setObjectName(telas::kTVendasLancPedidosTovaldineImpressoraForm1);
    setWindowTitle(QStringLiteral("Tipo de Impressora"));
    tipo_ = std::make_unique<TTipoImpressora>(*shell::MD->ZConnection1, shell::ObterNomeComputador());
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Tipo de Impressora"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    ComboBox1->addItems({ImpressoraMatricial, ImpressoraGrafico});
    lay->addWidget(ComboBox1);
    CheckBox1 = new QCheckBox(QStringLiteral("Com Preview"), this);
    lay->addWidget(CheckBox1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    lay->addWidget(ok);
    // The choice is loaded and shown before the signals are connected, so filling the widgets does
    // not run the handlers. That is why the check box's visibility is also set by hand here.
    tipo_->FormShow();
    ComboBox1->setCurrentText(tipo_->impressora);
    CheckBox1->setChecked(tipo_->preview);
    CheckBox1->setVisible(tipo_->PreviewVisivel());
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        tipo_->impressora = t;
        CheckBox1->setVisible(tipo_->PreviewVisivel());
    });
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool b) { tipo_->preview = b; });
    connect(ok, &QPushButton::clicked, this, &TVendasLancPedidosTovaldineImpressoraForm1::OkClick);
    visual::AplicarVisualCRM(this);
    // The controls are narrower than the caption: the layout takes the caption's width.
    shell::AcomodarTitulo(this);
    ComboBox1->setFocus();
}

TVendasLancPedidosTovaldineImpressoraForm1::~TVendasLancPedidosTovaldineImpressoraForm1() = default;

void TVendasLancPedidosTovaldineImpressoraForm1::OkClick()
{
    // Both values are taken from the widgets again, so what is stored is what the window shows.
    tipo_->impressora = ComboBox1->currentText();
    tipo_->preview = CheckBox1->isChecked();
    try {
        // A refusal or a failed write leaves the window open with the choice intact. The exception
        // is caught here because it must not escape through Qt's signal dispatch.
        if (tipo_->Confirmar()) accept();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

void TVendasLancPedidosTovaldineImpressoraForm1::keyPressEvent(QKeyEvent* e)
{
    // Esc does not close this window.
    if (e->key() == Qt::Key_Escape) return e->accept();
    QDialog::keyPressEvent(e);
}

} // namespace orlavo::pedidos
