/*
 * Restyles a finished screen by walking its widget tree and changing palettes, fonts, header
 * styles and button icons according to each widget's type. Existing colours are mapped to a small
 * set of theme colours, with some deliberately kept. Button icons are found by reducing the
 * caption to plain capitals, looking it up in a keyword table and drawing the resulting code as a
 * standard Qt icon. The walk covers the children present at the time of the call, so it belongs
 * after the screen is built.
 */
#include "shell/uVisualCRM.h"

#include "shell/CaixasTexto.h"

#include <QLineEdit>

#include "shell/Teclado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>

#include <array>
#include <initializer_list>

namespace orlavo::visual {
namespace {

// Keywords must be written as NormalizarLegenda returns captions: capitals without accents or '&'.
// Since matching is by substring, a longer or more specific keyword needs an earlier row.
// DESVINCULAR stands before VINCULAR, which it contains, and REGISTRAR MAIS TARDE before
// REGISTRAR; swapped, the general row would win. A code used here also needs a case in
// iconePadrao, or the button gets an empty icon.
struct LinhaIcone { std::initializer_list<const char*> chaves; char16_t icone; };

// Tried in order; the first row with a keyword inside the caption wins.
// "OK" alone must equal the whole caption.
const LinhaIcone kTabelaIcones[] = {
    {{"GRAVAR CONTATO EXTRA"}, 0xE74E},
    {{"EXCLUIR CONTATO EXTRA"}, 0xE75C},
    {{"EXCLUIR CONTA BANCARIA", "EXCLUIR VENDEDORES", "EXCLUIR END. COBRANCA", "EXCLUIR END. ENTREGA"}, 0xE75C},
    {{"DETALHES", "DETALHAMENTO"}, 0xE8C8},
    {{"DASHBOARD"}, 0xE9D9},
    {{"VISUALIZAR"}, 0xE890},
    {{"ENVIAR E-MAIL", "ENVIAR EMAIL"}, 0xE715},
    {{"ASSOC. PROD", "ASSOCIAR PRODUTO"}, 0xE71B},
    {{"OK"}, 0xE73E},
    {{"GERAR BOLETO"}, 0xE8C7},
    {{"REENVIAR DOC"}, 0xE724},
    {{"IMP. POSICAO", "IMPRESSAO"}, 0xE749},
    {{"IMPORTAR XML"}, 0xE8B5},
    {{"EXCLUIR GRUPO", "EXCLUIR PRODUTO"}, 0xE74D},
    {{"MANUT. PRODUTOS", "MANUTENCAO"}, 0xE90F},
    {{"RENOMEAR GRUPO"}, 0xE70F},
    {{"NOVO GRUPO"}, 0xE710},
    {{"ASSOCIAR USUARIO"}, 0xE716},
    {{"TIPO DE CONSULTA"}, 0xE8EF},
    {{"LISTA DE CLIENTES"}, 0xE8FD},
    {{"CONECTAR COM MARKETPLACE"}, 0xE774},
    {{"RESGATAR LANCAMENTOS"}, 0xE72C},
    {{"REGISTRAR MAIS TARDE"}, 0xE823},
    {{"FAZER BACKUP"}, 0xE74B},
    {{"DESVINCULAR"}, 0xE711},
    {{"VINCULAR"}, 0xE71B},
    {{"CORRIGIR"}, 0xE73E},
    {{"BAIXAR", "DOWNLOAD"}, 0xE896},
    {{"LANCAR"}, 0xE73E},
    {{"IMPORTAR DADOS"}, 0xE8B5},
    {{"SELECIONAR", "SELECIONE", "UTILIZAR"}, 0xE73E},
    {{"TRANSFERENCIA"}, 0xE8AB},
    {{"REAJUSTE"}, 0xE8EF},
    {{"LIMPAR"}, 0xE894},
    {{"LISTAR"}, 0xEA37},
    {{"ACUMULADO", "CALCULAR"}, 0xE8EF},
    {{"EXPORTAR"}, 0xEDE1},
    {{"RELATORIO"}, 0xE8A5},
    {{"GRAVAR", "SALVAR"}, 0xE74E},
    {{"NOVO", "INCLUIR", "ADICIONAR"}, 0xE710},
    {{"EXCLUIR", "APAGAR", "REMOVER"}, 0xE74D},
    {{"VOLTAR", "ANTERIOR"}, 0xE72B},
    {{"NOVIDADES"}, 0xE789},
    {{"AVANCAR", "PROXIMO"}, 0xE72A},
    {{"LOCALIZAR", "PESQUISAR", "CONSULTAR", "BUSCAR"}, 0xE721},
    {{"IMPRIMIR"}, 0xE749},
    {{"EDITAR", "ALTERAR"}, 0xE70F},
    {{"ATUALIZAR", "RECARREGAR"}, 0xE72C},
    {{"FECHAR", "CANCELAR"}, 0xE8BB},
    {{"CONFIRMAR", "CONCLUIR", "REGISTRAR", "TESTAR"}, 0xE73E},
    {{"RESGATAR"}, 0xE72C},
    {{"CREDENCIAIS"}, 0xE713},
};

// The icon font's glyphs drawn with the nearest standard icon of the desktop.
QStyle::StandardPixmap iconePadrao(char16_t codigo, bool& conhecido)
{
    // Assumed true and cleared only by the default case, whose returned pixmap is a filler that
    // DesenharIcone ignores.
    conhecido = true;
    switch (codigo) {
    case 0xE74E: return QStyle::SP_DialogSaveButton;      // save
    case 0xE75C: case 0xE74D: return QStyle::SP_TrashIcon; // delete
    case 0xE8C8: return QStyle::SP_FileDialogDetailedView; // details
    case 0xE9D9: return QStyle::SP_ComputerIcon;          // dashboard
    case 0xE890: return QStyle::SP_FileDialogContentsView; // view
    case 0xE715: return QStyle::SP_DriveNetIcon;          // mail
    case 0xE71B: return QStyle::SP_FileLinkIcon;          // link
    case 0xE73E: return QStyle::SP_DialogApplyButton;     // check mark
    case 0xE8C7: return QStyle::SP_FileIcon;              // slip
    case 0xE724: return QStyle::SP_ArrowForward;          // send
    case 0xE749: return QStyle::SP_DriveFDIcon;           // print
    case 0xE8B5: return QStyle::SP_DialogOpenButton;      // import
    case 0xE90F: return QStyle::SP_FileDialogInfoView;    // maintenance
    case 0xE70F: return QStyle::SP_FileDialogListView;    // edit
    case 0xE710: return QStyle::SP_FileDialogNewFolder;   // add
    case 0xE716: return QStyle::SP_DirHomeIcon;           // user
    case 0xE8EF: return QStyle::SP_FileDialogDetailedView; // calculator
    case 0xE8FD: return QStyle::SP_FileDialogListView;    // list
    case 0xE774: return QStyle::SP_DriveNetIcon;          // globe
    case 0xE72C: return QStyle::SP_BrowserReload;         // refresh
    case 0xE823: return QStyle::SP_MessageBoxInformation; // clock
    case 0xE74B: return QStyle::SP_DriveHDIcon;           // backup
    case 0xE711: return QStyle::SP_DialogCloseButton;     // unlink
    case 0xE896: return QStyle::SP_ArrowDown;             // download
    case 0xE8AB: return QStyle::SP_BrowserReload;         // switch
    case 0xE894: return QStyle::SP_DialogResetButton;     // clear
    case 0xEA37: return QStyle::SP_FileDialogListView;    // list
    case 0xEDE1: return QStyle::SP_ArrowUp;               // export
    case 0xE8A5: return QStyle::SP_FileIcon;              // report
    case 0xE72B: return QStyle::SP_ArrowBack;             // back
    case 0xE789: return QStyle::SP_MessageBoxInformation; // news
    case 0xE72A: return QStyle::SP_ArrowForward;          // forward
    case 0xE721: return QStyle::SP_FileDialogContentsView; // search
    case 0xE8BB: return QStyle::SP_DialogCancelButton;    // close
    case 0xE713: return QStyle::SP_DialogHelpButton;      // settings
    default: conhecido = false; return QStyle::SP_CustomBase;
    }
}

// The speed and bitmap buttons of the design are the program's push and tool
// buttons; check boxes and radio buttons are buttons to Qt but get neither
// icons nor the buttons' font.
bool botaoDeComando(const QAbstractButton* b)
{
    return qobject_cast<const QPushButton*>(b) || qobject_cast<const QToolButton*>(b);
}

// Plain average of the three channels, rounded down, used as the brightness: red (255, 0, 0) gives
// 85.
int media(const QColor& c) { return (c.red() + c.green() + c.blue()) / 3; }

void setBackground(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    // The button colour changes only together with the standard window background; with other
    // colours the widget keeps its own.
    p.setColor(QPalette::Button, c == CorFundoJanela ? CorSuperficie : p.color(QPalette::Button));
    w->setPalette(p);
    // Without this a child widget would not paint its Window colour. It also makes a plain QWidget
    // count as a panel for isPanel from then on.
    w->setAutoFillBackground(true);
}

void setTextColor(QWidget* w, const QColor& c)
{
    // Only the enabled groups: a disabled option keeps the greyed text.
    QPalette p = w->palette();
    // Set group by group, because setColor without a group would overwrite the disabled colours as
    // well.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::WindowText, c);
        p.setColor(g, QPalette::Text, c);
    }
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    w->setPalette(p);
}

// The meta-objects are compared for the exact class, since a cast alone would also accept QLabel,
// table views and other QFrame descendants.
bool isPanel(QWidget* w)
{
    // Plain frames and widgets that paint their own background stand for the
    // toolkit's panels.
    return (qobject_cast<QFrame*>(w) && w->metaObject() == &QFrame::staticMetaObject)
        || (w->metaObject() == &QWidget::staticMetaObject && w->autoFillBackground());
}

// Treats one widget, then its children, depth first. The type checks are independent, so a widget
// goes through each one that fits it. Parents come first, which lets children inherit the new
// palette before their own colours are read.
void passoControle(QWidget* w)
{
    if (isPanel(w)) {
        QColor atual = w->palette().color(QPalette::Window);
        QColor nova = MapearCorPaleta(atual);
        if (nova != atual) setBackground(w, nova);
        QColor fonte = w->palette().color(QPalette::WindowText);
        // Text turns white only on a dark panel whose text colour is still black or the
        // application default, so a colour chosen by the screen survives. The limit of 100 also
        // catches colours MapearCorPaleta keeps: maroon averages 42 and red 85, while yellow at
        // 170 keeps its dark text.
        if (media(nova) < 100 && (fonte == Qt::black || fonte == QApplication::palette().color(QPalette::WindowText)))
            setTextColor(w, Qt::white);
    }
    // Pages get the window colour here, before the recursion reaches them. A plain QWidget page
    // then passes isPanel and has its colour mapped like any other panel.
    if (auto* tab = qobject_cast<QTabWidget*>(w))
        for (int i = 0; i < tab->count(); ++i) setBackground(tab->widget(i), CorFundoJanela);
    // Text typed or pasted with combining accents is kept composed.
    if (auto* caixa = qobject_cast<QLineEdit*>(w)) shell::ComporAoDigitar(caixa);
    if (auto* tree = qobject_cast<QTreeView*>(w)) {
        QPalette p = tree->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, CorTexto);
        tree->setPalette(p);
    }
    if (auto* gb = qobject_cast<QGroupBox*>(w)) {
        setBackground(gb, CorFundoJanela);
        setTextColor(gb, CorTexto);
    }
    if (auto* grid = qobject_cast<QTableView*>(w)) {
        QPalette p = grid->palette();
        // Only a grid that still has the application's base colour is made white; one with a
        // colour of its own keeps it.
        if (p.color(QPalette::Base) == QApplication::palette().color(QPalette::Base))
            p.setColor(QPalette::Base, Qt::white);
        grid->setPalette(p);
        // The headers take their colour from a style sheet on their sections, not from the palette
        // set above.
        const QString header = QStringLiteral("QHeaderView::section { background-color: rgb(%1,%2,%3); }")
            .arg(CorCelulaFixa.red()).arg(CorCelulaFixa.green()).arg(CorCelulaFixa.blue());
        grid->horizontalHeader()->setStyleSheet(header);
        grid->verticalHeader()->setStyleSheet(header);
        grid->setShowGrid(true);
    }
    if (auto* bt = qobject_cast<QAbstractButton*>(w); bt && botaoDeComando(bt)) {
        AplicarIconeBotao(bt);
        QFont f("Tahoma");
        f.setPointSize(8);
        bt->setFont(f);
    }
    // children() lists direct children only, so the recursion is what reaches deeper levels;
    // objects that are not widgets are skipped.
    for (QObject* o : w->children())
        if (auto* child = qobject_cast<QWidget*>(o)) passoControle(child);
}

} // namespace

// Turns a caption into the form the keyword table uses: "&Avançar" becomes "AVANCAR" and " Próximo
// " becomes "PROXIMO".
QString NormalizarLegenda(const QString& legenda)
{
    QString s = legenda.trimmed();
    s.remove('&');
    QString out;
    out.reserve(s.size());
    for (QChar ch : s) {
        // Canonical decomposition splits an accented letter into its base letter and its marks;
        // taking the first character drops the accent.
        const QString d = QString(ch).normalized(QString::NormalizationForm_D);
        QChar base = d.isEmpty() ? ch : d[0];
        if (ch == QChar(0x00C7) || ch == QChar(0x00E7)) base = 'C';
        out += base;
    }
    return out.toUpper();
}

// Expects text already passed through NormalizarLegenda and returns 0 when it is empty or no row
// matches. The order of rows decides between several matches: "IMPRIMIR RELATORIO" gives 0xE8A5,
// because the RELATORIO row comes before IMPRIMIR.
char16_t IconeDaLegenda(const QString& t)
{
    if (t.isEmpty()) return 0;
    for (const auto& linha : kTabelaIcones)
        for (const char* chave : linha.chaves) {
            const QString k = QString::fromLatin1(chave);
            // As a substring, OK would also match inside words such as TOKEN.
            if (k == "OK" ? t == k : t.contains(k)) return linha.icone;
        }
    return 0;
}

// The picture comes from the current application style, so it can differ between desktops. An
// unknown code gives a null icon.
QIcon DesenharIcone(char16_t codigo)
{
    bool conhecido = false;
    QStyle::StandardPixmap sp = iconePadrao(codigo, conhecido);
    if (!conhecido) return {};
    return QApplication::style()->standardIcon(sp);
}

void DefinirGlifo(QAbstractButton* botao, char16_t codigo)
{
    if (!botao) return;
    // The text is cleared because the icon replaces it. A later styling pass then finds no caption
    // and can only go by the tooltip.
    botao->setText(QString());
    botao->setIcon(DesenharIcone(codigo));
    botao->setIconSize(QSize(20, 20));
    botao->setProperty("orlavoIcone", int(codigo));
    botao->update();
}

// Tries a single private-use character first, then the caption, then the tooltip. Returns the code
// it applied, or 0 when nothing matched, in which case the button is left as it was.
char16_t AplicarIconeBotao(QAbstractButton* botao)
{
    if (!botao || !botaoDeComando(botao))
        return 0;
    // A glyph of the design's icon font as the whole text: its icon instead.
    if (botao->text().size() == 1 && botao->text()[0].category() == QChar::Other_PrivateUse) {
        const char16_t glifo = botao->text()[0].unicode();
        DefinirGlifo(botao, glifo);
        return glifo;
    }
    const QString norm = NormalizarLegenda(botao->text());
    char16_t codigo = IconeDaLegenda(norm);
    if (!codigo && !botao->toolTip().trimmed().isEmpty())
        codigo = IconeDaLegenda(NormalizarLegenda(botao->toolTip()));
    if (!codigo) return 0;
    botao->setIcon(DesenharIcone(codigo));
    botao->setIconSize(QSize(20, 20));
    // Only the caption is tested, not the tooltip. A forward button such as "Avançar" is laid out
    // right to left so that its icon stands after the text; other matched buttons are set back to
    // left to right.
    const bool direita = norm.contains("AVANCAR") || norm.contains("PROXIMO");
    botao->setLayoutDirection(direita ? Qt::RightToLeft : Qt::LeftToRight);
    // Records the chosen code on the widget, since the QIcon itself does not carry it.
    botao->setProperty("orlavoIcone", int(codigo));
    botao->update();
    return codigo;
}

// The tests run from specific to general: fixed colours, then the application's own base and
// button colours, then pure black and white, and only then brightness. Moving the brightness test
// up would recolour the exceptions.
QColor MapearCorPaleta(const QColor& cor)
{
    // The mask drops the alpha byte, so the comparisons below look at red, green and blue alone.
    const QRgb rgb = cor.rgb() & 0xFFFFFF;
    // Kept as they are: maroon, red, green, olive, lime, yellow.
    for (QRgb keep : {0x800000u, 0xFF0000u, 0x008000u, 0x808000u, 0x00FF00u, 0xFFFF00u})
        if (rgb == keep) return cor;
    if (cor == QApplication::palette().color(QPalette::Base)) return Qt::white;
    if (cor == QApplication::palette().color(QPalette::Button)) return CorSuperficie;
    if (rgb == 0x000000 || rgb == 0xFFFFFF) return cor;
    // Among colours not caught above, (60, 70, 80) averages 70 and becomes the dark surface, (200,
    // 210, 220) averages 210 and becomes the normal surface, and (245, 245, 245) becomes the
    // window background.
    const int m = media(cor);
    if (m < 75) return CorSuperficieEscura;
    if (m >= 242) return CorFundoJanela;
    return CorSuperficie;
}

void AplicarVisualCRM(QWidget* form)
{
    if (!form) return;
    // A form whose window colour is pure black keeps it; its children are still styled.
    if (form->palette().color(QPalette::Window).rgb() != qRgb(0, 0, 0))
        setBackground(form, CorFundoJanela);
    for (QObject* o : form->children())
        if (auto* child = qobject_cast<QWidget*>(o)) passoControle(child);
    // The filter goes on the form itself, and calling this again for the same form does not add a
    // second one.
    teclado::InstalarHabitosTeclado(form);
}

} // namespace orlavo::visual
