/*
 * Shows a report one page at a time in a dialog and lets the user move, zoom, find, print and
 * save. The navigation buttons, the zoom list and the find button act through the public methods,
 * so clicks and outside callers take the same path. A change of pagina_ or zoom_ is followed by
 * atualizar(), which draws the page and sets the navigation buttons. The window works on its own
 * doc_, where configurar() stores the chosen printer for a later Imprimir().
 */
#include "platform/ui/TextReportPreview.h"
#include "platform/Confirmacoes.h"

#include "platform/Messages.h"
#include "platform/ui/TextReportOutput.h"
#include "platform/ui/TextReportRender.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace orlavo::ui {

namespace {
void aplicarEstado(QToolButton* b, EstadoBotao e)
{
    b->setVisible(e != EstadoBotao::Invisivel);
    b->setEnabled(e == EstadoBotao::Ativo);
}
} // namespace

TextReportPreview::TextReportPreview(DocumentoRelatorio doc, QWidget* parent)
    : QDialog(parent), doc_(std::move(doc))
{
    setWindowTitle(doc_.perfil.Titulo.isEmpty() ? QStringLiteral("Visualização do Relatório") : doc_.perfil.Titulo);
    resize(980, 760);

    auto botao = [this](const QString& texto) {
        auto* b = new QToolButton(this);
        b->setText(texto);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    btPrimeira = botao(QStringLiteral("<<"));
    btAnterior = botao(QStringLiteral("<"));
    btProxima = botao(QStringLiteral(">"));
    btUltima = botao(QStringLiteral(">>"));
    lbPagina = new QLabel(this);
    cbZoom = new QComboBox(this);
    // Each item carries its factor as data (125% holds 1.25), which the zoom handler reads and
    // DefinirZoom looks up. Index 2 is 100%, equal to the initial zoom_. The signal is connected
    // further down, so filling the list does not reach DefinirZoom while lbFolha is still unset.
    for (int z : {50, 75, 100, 125, 150, 200}) cbZoom->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    cbZoom->setCurrentIndex(2);
    edProcurar = new QLineEdit(this);
    edProcurar->setPlaceholderText(QStringLiteral("Localizar"));
    btProcurar = botao(QStringLiteral("Localizar"));
    btImprimir = botao(QStringLiteral("Imprimir"));
    btSetup = botao(QStringLiteral("Configurar"));
    btGravar = botao(QStringLiteral("Gravar"));
    btPDF = botao(QStringLiteral("PDF"));
    btFechar = botao(QStringLiteral("Fechar"));

    auto* barra = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btPrimeira, btAnterior, lbPagina, btProxima, btUltima, cbZoom,
                                                      edProcurar, btProcurar, btSetup, btImprimir, btGravar, btPDF})
        barra->addWidget(w);
    barra->addStretch();
    barra->addWidget(btFechar);

    lbFolha = new QLabel;
    lbFolha->setAlignment(Qt::AlignCenter);
    area_ = new QScrollArea(this);
    area_->setWidget(lbFolha);
    // The label keeps the size of its page picture and a larger page gets scroll bars, so
    // atualizar() must resize the label after each new picture.
    area_->setWidgetResizable(false);
    area_->setAlignment(Qt::AlignHCenter);
    area_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(area_, 1);

    aplicarEstado(btSetup, doc_.perfil.OpcoesPreview.BotaoSetup);
    aplicarEstado(btImprimir, doc_.perfil.OpcoesPreview.BotaoImprimir);
    aplicarEstado(btGravar, doc_.perfil.OpcoesPreview.BotaoGravar);
    aplicarEstado(btPDF, doc_.perfil.OpcoesPreview.BotaoPDF);
    aplicarEstado(btProcurar, doc_.perfil.OpcoesPreview.BotaoProcurar);
    edProcurar->setVisible(doc_.perfil.OpcoesPreview.BotaoProcurar != EstadoBotao::Invisivel);
    edProcurar->setEnabled(doc_.perfil.OpcoesPreview.BotaoProcurar == EstadoBotao::Ativo);

    connect(btPrimeira, &QToolButton::clicked, this, [this] { Primeira(); });
    connect(btAnterior, &QToolButton::clicked, this, [this] { Anterior(); });
    connect(btProxima, &QToolButton::clicked, this, [this] { Proxima(); });
    connect(btUltima, &QToolButton::clicked, this, [this] { Ultima(); });
    connect(cbZoom, &QComboBox::currentIndexChanged, this,
            [this](int i) { DefinirZoom(cbZoom->itemData(i).toDouble()); });
    connect(btProcurar, &QToolButton::clicked, this, [this] {
        if (!edProcurar->text().isEmpty() && !Procurar(edProcurar->text()))
            ShowMessage(QStringLiteral("Texto não encontrado."));
    });
    // Enter goes through the button's click, so it shares the empty-text check and the not-found
    // message.
    connect(edProcurar, &QLineEdit::returnPressed, btProcurar, &QToolButton::click);
    connect(btImprimir, &QToolButton::clicked, this, [this] { Imprimir(); });
    connect(btSetup, &QToolButton::clicked, this, [this] { configurar(); });
    connect(btGravar, &QToolButton::clicked, this, [this] { gravar(false); });
    connect(btPDF, &QToolButton::clicked, this, [this] { gravar(true); });
    connect(btFechar, &QToolButton::clicked, this, &QDialog::accept);

    atualizar();
}

void TextReportPreview::IrParaPagina(int pagina)
{
    // Anterior() on the first page and Proxima() on the last stay where they are. The inner max
    // keeps the upper bound at 0 for a report without pages, where Ultima() asks for -1.
    pagina_ = std::clamp(pagina, 0, std::max(0, doc_.Paginas() - 1));
    atualizar();
}

bool TextReportPreview::Procurar(const QString& texto)
{
    const int n = doc_.Paginas();
    // From page 3 of 5 (0-based) the order is 4, 0, 1, 2, 3: the current page comes last, so a
    // text found only there returns true without moving. With no pages the loop does not run, and
    // neither does the modulo by zero.
    for (int i = 1; i <= n; ++i) {
        const int p = (pagina_ + i) % n;
        if (doc_.PaginaContem(p, texto)) {
            IrParaPagina(p);
            return true;
        }
    }
    return false;
}

void TextReportPreview::DefinirZoom(double fator)
{
    zoom_ = std::clamp(fator, 0.25, 4.0);
    const int i = cbZoom->findData(zoom_);
    if (i >= 0 && i != cbZoom->currentIndex()) {
        // Without the blocker the new index would call DefinirZoom again and draw the page twice.
        // A factor that is not in the list, such as 1.1, leaves the list as it was.
        const QSignalBlocker bloqueio(cbZoom);
        cbZoom->setCurrentIndex(i);
    }
    atualizar();
}

void TextReportPreview::atualizar()
{
    const int n = doc_.Paginas();
    lbPagina->setText(QStringLiteral("Página %1 de %2").arg(n ? pagina_ + 1 : 0).arg(n));
    btPrimeira->setEnabled(pagina_ > 0);
    btAnterior->setEnabled(pagina_ > 0);
    btProxima->setEnabled(pagina_ + 1 < n);
    btUltima->setEnabled(pagina_ + 1 < n);
    if (n == 0) {
        lbFolha->clear();
        return;
    }
    // The page is painted anew at the zoomed resolution instead of being stretched: a zoom of 1.5
    // gives 144 dpi.
    lbFolha->setPixmap(QPixmap::fromImage(ImagemPagina(doc_, pagina_, 96.0 * zoom_)));
    lbFolha->adjustSize();
}

bool TextReportPreview::GravarComo(const QString& arquivo)
{
    QString falha;
    const bool ok = arquivo.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? GravarPDF(doc_, arquivo, &falha)
                                                                                  : GravarTXT(doc_, arquivo, &falha);
    if (!ok) messages().error(falha);
    else AvisarArquivoGravado(arquivo);
    return ok;
}

void TextReportPreview::gravar(bool somentePdf)
{
    const QString filtro = somentePdf ? QStringLiteral("PDF (*.pdf)")
                                      : QStringLiteral("Texto (*.txt);;PDF (*.pdf)");
    QString escolhido;
    QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Gravar relatório"), QString(), filtro, &escolhido);
    if (arquivo.isEmpty()) return;
    // GravarComo picks the format by the name's ending, so a name typed without a dot gets its
    // suffix first, from the button used or the filter chosen.
    if (!arquivo.contains(QLatin1Char('.')))
        arquivo += (somentePdf || escolhido.startsWith(QStringLiteral("PDF"))) ? QStringLiteral(".pdf") : QStringLiteral(".txt");
    GravarComo(arquivo);
}

void TextReportPreview::configurar()
{
    // Only the printer's name is kept from the dialog; its other choices go with this local
    // QPrinter. Cancelling leaves the report's printer unchanged.
    QPrinter printer;
    if (!doc_.perfil.NomeImpressora.isEmpty()) printer.setPrinterName(doc_.perfil.NomeImpressora);
    QPrintDialog dialogo(&printer, this);
    if (dialogo.exec() == QDialog::Accepted) doc_.perfil.NomeImpressora = printer.printerName();
}

void TextReportPreview::Imprimir()
{
    try {
        ImprimirDocumento(doc_);
    } catch (const TextReportError& e) {
        messages().error(e.message());
    }
}

} // namespace orlavo::ui
