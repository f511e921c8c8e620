/*
 * Prints the product lists and the group list on a text printer addressed by line and column, and
 * provides the dialog that chooses between them. OkClick turns the marked buttons and the
 * register's callbacks into a ParametrosImpressao, then hands it to MontarRelatorioProdutos, which
 * queries the database and places the text page by page. For each product the row becomes a
 * ProdutoImpressao of ready text, and LinhasProduto turns that into one or two lines. The layout
 * depends on a field set number from 1 to 8, which selects header, widths and columns alike. The
 * TXT file is taken from the printer's document after the report is closed.
 */
#include "products/CadProdutosImp.h"

#include "db/Query.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/ui/TextReport.h"
#include "products/ConfigProdutos.h"
#include "products/ManutencaoProduto.h"
#include "products/PrecosProduto.h"
#include "shell/CaixasTexto.h"
#include "shell/Comum.h"
#include "shell/DialogosComuns.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_Comum.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orlavo::produtos {

namespace {

// Last line used on a page. It sets the printer's page length and also decides the page breaks, so
// both change together.
constexpr int UltimaLinha = 83;
const QString Regua(116, QLatin1Char('-'));

// Each cell is padded to w and followed by a bar, so a text that fits takes w + 1 columns. L puts
// the text at the left for names and codes, R at the right for figures.
QString L(const QString& t, int w) { return shell::CompletarDireita(t, w) + "|"; }
QString R(const QString& t, int w) { return shell::CompletarEsquerda(t, w) + "|"; }

// The description width of each field set.
int larguraDescricao(int conjunto)
{
    // Indexed by set number minus one with no range check, so conjunto must be 1 to 8. The header
    // table follows the same order, and a new set needs an entry in both as well as a case in
    // LinhasProduto.
    static const int l[] = {71, 66, 60, 64, 73, 74, 75, 86};
    return l[conjunto - 1];
}

ui::TextReport& impressora()
{
    // Uses the common data module's printer when that module exists, otherwise the printer that
    // ui::RDprint1() supplies.
    return shell::MD_Comum ? shell::MD_Comum->RDprint1 : ui::RDprint1();
}

QString valor(db::Query& q, const char* c, int decimais)
{
    return TextoNumero(q.FieldByName(c).AsCurrency(), decimais);
}

// Converts the current row to text, so the layout code needs neither the query nor the price
// permission. The caller must have q positioned on a row.
ProdutoImpressao lerProduto(db::Query& q, bool precosVisiveis)
{
    ProdutoImpressao p;
    auto t = [&](const char* c) { return q.FieldByName(c).AsString().trimmed(); };
    p.CodProduto = t("CODPRODUTO");
    p.Descricao = t("DESCRICAO");
    p.Unidade = t("UNIDADE");
    p.CodSitTrib = t("CODSITTRIB");
    p.NCM = t("NCM");
    p.Localizacao = t("LOCALIZACAO");
    p.QtdeAtual = TextoLivre(q.FieldByName("QTDEATUAL").AsValue());
    // Gross and purchase prices print only for those who may see them.
    p.ValorBrutoUnit = precosVisiveis ? valor(q, "VALORBRUTOUNIT", 4) : QString();
    // A hidden price becomes an empty text, so its column stays in place and the later columns
    // keep their alignment.
    p.PrecoCompra = precosVisiveis ? valor(q, "PRECOCOMPRA", 2) : QString();
    // Wholesale and retail prices do not depend on precosVisiveis.
    p.PrecoAtacado = valor(q, "PRECOATACADO", 4);
    p.PrecoVarejo = valor(q, "PRECOVAREJO", 4);
    p.Desconto = TextoLivre(q.FieldByName("ALIQUOTADESCREAJ").AsValue());
    p.IPI = TextoLivre(q.FieldByName("ALIQUOTAIPIREAJ").AsValue());
    p.Outros = TextoLivre(q.FieldByName("ALIQUOTAOACRESREAJ").AsValue());
    return p;
}

// The left joins keep products that have no fiscal or complementary row; an inner join would drop
// them from the list. The text ends at the WHERE clause so that the caller can append an ORDER BY.
const char* SelecaoProdutos =
    "SELECT P.CODPRODUTO, P.DESCRICAO, P.UNIDADE, P.QTDEATUAL, P.VALORBRUTOUNIT, P.PRECOCOMPRA, P.PRECOATACADO,"
    " P.PRECOVAREJO, F.CODSITTRIB, F.NCM, C.ALIQUOTADESCREAJ, C.ALIQUOTAIPIREAJ, C.ALIQUOTAOACRESREAJ,"
    " C.LOCALIZACAO FROM CadProdutos P"
    " LEFT JOIN CadProdutosFiscal F ON F.CODGRUPO = P.CODGRUPO AND F.CODPRODUTO = P.CODPRODUTO"
    " LEFT JOIN CadProdutosComp C ON C.CODGRUPO = P.CODGRUPO AND C.CODPRODUTO = P.CODPRODUTO"
    " WHERE P.CODGRUPO = :Par0";

} // namespace

QString CabecalhoConjunto(int conjunto)
{
    static const char* const h[] = {
        " CÓDIGO DO PRODUTO |                    DESCRIÇÃO DO PRODUTO                            |UNID|SIT. TRIB|CLAS. FISCAL",
        " CÓDIGO DO PRODUTO |                  DESCRIÇÃO DO PRODUTO                           |UNID|QTDE ATUAL|R$ BRUTO UNIT.",
        " CÓDIGO DO PRODUTO |               DESCRIÇÃO DO PRODUTO                        |QTDE ATUAL|R$ BRUTO UNIT.|R$  COMPRA",
        " CÓDIGO DO PRODUTO |                 DESCRIÇÃO DO PRODUTO                          |R$  COMPRA|R$ ATACADO|R$  VAREJO",
        " CÓDIGO DO PRODUTO |                      DESCRIÇÃO DO PRODUTO                              |% DESC|IPI|OUTROS ACRÉS",
        " CÓDIGO DO PRODUTO |                      DESCRIÇÃO DO PRODUTO                               |QTDE ATUAL|LOCALIZAÇÃO",
        " CÓDIGO DO PRODUTO |                           DESCRIÇÃO DO PRODUTO                           |R$ ATACADO|R$  VAREJO",
        " CÓDIGO DO PRODUTO |                                 DESCRIÇÃO DO PRODUTO                                |R$  VAREJO"};
    return QString::fromUtf8(h[conjunto - 1]);
}

// Picks the layout by description length: up to 74 characters gives one line, more gives two. With
// 80 characters in set 1, the first line has a 71-wide description cell and the second carries the
// 9 characters from position 71 on.
QStringList LinhasProduto(int conjunto, const ProdutoImpressao& p)
{
    const bool duas = p.Descricao.size() > 74;
    int largura = larguraDescricao(conjunto);
    // Set 4 has three price columns, so its two-line layout gives up one description column. The
    // first line is then 20 + 64 + 11 + 11 + 11 = 117 columns, the width set on the printer.
    if (duas && conjunto == 4) largura = 63;
    const int precoCurto = duas ? 10 : 11;   // the two-line layout narrows some prices
    QString l = L(p.CodProduto, duas ? 19 : 20) + L(p.Descricao, largura);
    switch (conjunto) {
    case 1: l += L(p.Unidade, 4) + R(p.CodSitTrib, 8) + R(p.NCM, 13); break;
    case 2: l += L(p.Unidade, 6) + R(p.QtdeAtual, 9) + R(p.ValorBrutoUnit, 15); break;
    case 3: l += R(p.QtdeAtual, 10) + R(p.ValorBrutoUnit, 15) + R(p.PrecoCompra, precoCurto); break;
    case 4: l += R(p.PrecoCompra, 10) + R(p.PrecoAtacado, precoCurto) + R(p.PrecoVarejo, precoCurto); break;
    case 5: l += R(p.Desconto, 6) + R(p.IPI, 4) + R(p.Outros, 13); break;
    case 6: l += R(p.QtdeAtual, 9) + L(p.Localizacao, 11); break;
    case 7: l += R(p.PrecoAtacado, 10) + R(p.PrecoVarejo, precoCurto); break;
    default: l += R(p.PrecoVarejo, 10); break;
    }
    if (!duas)
        return {l};
    const int larguraSegunda = conjunto == 4 ? 64 : larguraDescricao(conjunto);
    // Starts where the first line's cell ends and takes at most 120 characters. In set 8, 86 wide,
    // a description of 80 characters leaves nothing here, and the second line is blank apart from
    // its bars.
    const QString resto = p.Descricao.mid(largura, 120);
    // The 19 blanks and the bar stand in for the code cell, which is also 19 wide in the two-line
    // layout, so the rest of the description sits under its beginning.
    return {l, QString(19, QLatin1Char(' ')) + "|" + L(resto, larguraSegunda)};
}

// The group list is finished in its own branch and returns early; both product options share
// imprimirGrupo. Conjunto must be 1 to 8 for the product options and is not read for the group
// list.
void MontarRelatorioProdutos(ui::TextReport& rd, db::Connection& conn, const ParametrosImpressao& p)
{
    rd.TamanhoQteLinhas = UltimaLinha;
    rd.TamanhoQteColunas = 117;
    rd.FonteTamanhoPadrao = ui::TamanhoFonte::S12cpp;
    rd.Acentuacao = ui::TipoAcentuacao::SemAcento;
    rd.UsaGerenciadorImpr = true;
    rd.OpcoesPreview.PaginaZebrada = false;
    rd.OpcoesPreview.Preview = true;
    rd.Titulo = QStringLiteral("Relatório de Produtos");
    rd.Abrir();

    db::Query grupos(&conn);
    grupos.SQL().Add("SELECT CODGRUPO, GRUPO FROM CadGrupos ORDER BY IDPK");
    grupos.Open();

    if (p.Opcao == OpcaoImpressao::TodosGrupos) {
        const QString cabecalho = QStringLiteral("               Código do Grupo               |"
                                                 "                         Grupo                         ");
        rd.Imp(1, 1, QStringLiteral("Relatório dos Grupos"));
        rd.Imp(2, 1, Regua);
        rd.Imp(3, 1, cabecalho);
        rd.Imp(4, 1, Regua);
        int linha = 5;
        for (grupos.First(); !grupos.Eof(); grupos.Next()) {
            QApplication::processEvents();
            // Captures linha by reference, so the same lambda prints the current group on whatever
            // line linha holds at the time of the call.
            auto imprimir = [&] {
                rd.Imp(linha, 1, grupos.FieldByName("CODGRUPO").AsString().trimmed());
                rd.Imp(linha, 46, QStringLiteral(":"));
                rd.Imp(linha, 47, grupos.FieldByName("GRUPO").AsString().trimmed());
            };
            imprimir();
            if (linha == UltimaLinha) {
                rd.Novapagina();
                rd.Imp(1, 1, cabecalho);
                rd.Imp(2, 1, Regua);
                linha = 3;
                imprimir();
            }
            ++linha;
        }
        rd.Fechar();
        return;
    }

    // Read once before the groups, so the whole report shows or hides the prices alike.
    const bool visiveis = PrecosVisiveis();
    const QString cabecalho = CabecalhoConjunto(p.Conjunto);
    // Prints one group from the top of the current page. It does not start that page itself: the
    // caller must do so between groups. A group without products still gets its header.
    auto imprimirGrupo = [&](const QString& codigo, const QString& nome, const QString& ordem) {
        const QString cabecaGrupo = QStringLiteral("GRUPO: ") + codigo + " - " + nome;
        auto cabeca = [&] {
            rd.Imp(1, 1, cabecaGrupo);
            rd.Imp(3, 1, cabecalho);
            rd.Imp(4, 1, Regua);
        };
        cabeca();
        db::Query q(&conn);
        q.SQL().Add(QString::fromLatin1(SelecaoProdutos));
        // The texts must match the register's order box exactly. Any other value, including an
        // empty one, adds no ORDER BY and leaves the order to the database.
        if (ordem == u"CÓDIGO DO PRODUTO") q.SQL().Add(" ORDER BY P.CODPRODUTO");
        else if (ordem == u"DESCRIÇÃO DO PRODUTO") q.SQL().Add(" ORDER BY P.DESCRICAO");
        q.Params(0).AsString(codigo);
        q.Open();
        int linha = 5;
        QString ultima;
        for (q.First(); !q.Eof(); q.Next()) {
            QApplication::processEvents();
            for (const QString& l : LinhasProduto(p.Conjunto, lerProduto(q, visiveis))) {
                rd.Imp(linha++, 1, l);
                ultima = l;
            }
            if (linha >= UltimaLinha + 1) {
                rd.Novapagina();
                cabeca();
                rd.Imp(5, 1, ultima);
                linha = 6;
            }
        }
    };
    if (p.Opcao == OpcaoImpressao::ProdutosDoGrupo) {
        // A single group is listed by product code whatever p.Ordem says; the order box counts
        // only when all groups are printed.
        imprimirGrupo(p.Grupo.trimmed(), p.NomeGrupo.trimmed(), QStringLiteral("CÓDIGO DO PRODUTO"));
    } else {
        bool primeiro = true;
        for (grupos.First(); !grupos.Eof(); grupos.Next()) {
            QApplication::processEvents();
            // The page break goes before every group but the first, which avoids a blank page at
            // the start and at the end.
            if (!primeiro) rd.Novapagina();
            primeiro = false;
            imprimirGrupo(grupos.FieldByName("CODGRUPO").AsString().trimmed(),
                          grupos.FieldByName("GRUPO").AsString().trimmed(), p.Ordem);
        }
    }
    rd.Fechar();
}

// The two group boxes are separate parents for their radio buttons. Qt makes radio buttons
// exclusive per parent, so one option and one field set can be marked at the same time.
TCadProdutosImpForm1::TCadProdutosImpForm1(QWidget* parent) : QDialog(parent)
{
    setObjectName(telas::kCadProdutosImpForm1);
    setWindowTitle(QStringLiteral("Menu Impressão"));
    auto* raiz = new QVBoxLayout(this);
    auto* opcoes = new QGroupBox(QStringLiteral("SELECIONE UMA OPÇÃO"), this);
    auto* lo = new QVBoxLayout(opcoes);
    RadioTodos = new QRadioButton(QStringLiteral("Todos os Produtos"), opcoes);
    RadioGrupo = new QRadioButton(QStringLiteral("Todos os Produtos do Grupo selecionado"), opcoes);
    RadioGrupos = new QRadioButton(QStringLiteral("Todos os Grupos"), opcoes);
    for (auto* r : {RadioTodos, RadioGrupo, RadioGrupos}) {
        lo->addWidget(r);
        // Qt does not emit clicked when code calls setChecked, so this handler answers clicks and
        // not programmatic changes of the mark.
        connect(r, &QRadioButton::clicked, this, [this] { OpcaoClick(); });
    }
    raiz->addWidget(opcoes);
    auto* campos = new QGroupBox(QStringLiteral("CAMPOS A SEREM IMPRESSOS"), this);
    auto* lc = new QVBoxLayout(campos);
    static const char* const rotulos[8] = {
        "Código do Produto, Descrição do Produto, Unidade, Sit. Tributária, Classificação Fiscal",
        "Código Produto, Descrição do Produto, Unidade, Qtde. Atual, Valor Bruto Unit.",
        "Código do Produto, Descrição do Produto, Qtde. Atual, Valor Bruto Unit., Preço Compra",
        "Código do Produto, Descrição do Produto, Preço Compra, Preço Atacado, Preço Varejo",
        "Código do Produto, Descrição do Produto, % Desconto, % IPI, % Outros Acréscimos",
        "Código do Produto, Descrição do Produto, Qtde. Atual, Localização",
        "Código do Produto, Descrição do Produto, Preço Atacado, Preço Varejo",
        "Código do Produto, Descrição do Produto, Preço Varejo"};
    for (int i = 0; i < 8; ++i) {
        // The position gives the field set number: button i stands for set i + 1, so the labels
        // must keep the order of the header and width tables.
        RadioCampos[i] = new QRadioButton(QString::fromUtf8(rotulos[i]), campos);
        lc->addWidget(RadioCampos[i]);
    }
    raiz->addWidget(campos);
    CheckTXT = new QCheckBox(QStringLiteral("Criar arquivo TXT do Relatório"), this);
    raiz->addWidget(CheckTXT);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    raiz->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
    visual::AplicarVisualCRM(this);
    telas::FecharComEsc(this);
}

void TCadProdutosImpForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TCadProdutosImpForm1::FormShow()
{
    // Qt ignores setChecked(false) on the marked button of an exclusive group, so the radio
    // buttons are cleared through a helper while the check box is set directly.
    for (auto* r : {RadioTodos, RadioGrupo, RadioGrupos}) shell::Desmarcar(r);
    for (auto* r : RadioCampos) shell::Desmarcar(r);
    CheckTXT->setChecked(false);
    RadioTodos->setFocus();
}

// Field sets apply only to the product lists. Choosing the group list clears and disables them, so
// no mark is left behind on a disabled button.
void TCadProdutosImpForm1::OpcaoClick()
{
    const bool produtos = RadioTodos->isChecked() || RadioGrupo->isChecked();
    for (auto* r : RadioCampos) {
        if (!produtos) shell::Desmarcar(r);
        r->setEnabled(produtos);
    }
}

// Checks the choices before touching the printer: with no option marked it returns silently, and a
// product list without a field set gives a message and leaves the dialog open.
void TCadProdutosImpForm1::OkClick()
{
    ParametrosImpressao p;
    if (RadioGrupos->isChecked()) {
        p.Opcao = OpcaoImpressao::TodosGrupos;
    } else if (RadioTodos->isChecked() || RadioGrupo->isChecked()) {
        p.Opcao = RadioTodos->isChecked() ? OpcaoImpressao::TodosProdutos : OpcaoImpressao::ProdutosDoGrupo;
        // The struct defaults to set 1, so 0 is stored first to tell "none marked" from a real
        // choice.
        p.Conjunto = 0;
        for (int i = 0; i < 8; ++i)
            if (RadioCampos[i]->isChecked()) p.Conjunto = i + 1;
        if (p.Conjunto == 0) {
            ShowMessage(QStringLiteral("É necessário selecionar os campos a serem impressos!"));
            return;
        }
    } else {
        return;
    }
    // The callbacks are optional, and calling an empty std::function would throw. One that is not
    // set gives an empty text.
    p.Grupo = GrupoAtivo ? GrupoAtivo() : QString();
    p.NomeGrupo = NomeGrupoAtivo ? NomeGrupoAtivo() : QString();
    p.Ordem = OrdemRegistro ? OrdemRegistro() : QString();
    ui::TextReport& rd = impressora();
    shell::MostrarMensagemEspera();
    // The TXT file is the finished document's text.
    const bool txt = CheckTXT->isChecked();
    UltimoTXT.clear();
    if (txt) {
        const QDateTime agora = QDateTime::currentDateTime();
        UltimoTXT = QDir(paths::under("TXT")).filePath(QStringLiteral("RelatProdutos")
                                                      + agora.toString(QStringLiteral("ddMMyyyy"))
                                                      + agora.toString(QStringLiteral("hhmmss")) + ".TXT");
        // Opening a QFile for writing does not create missing folders, so the folder is prepared
        // beforehand.
        paths::ensureFolder(paths::under("TXT"));
    }
    // The window takes no clicks while the report processes window messages.
    setEnabled(false);
    try {
        MontarRelatorioProdutos(rd, *shell::MD->ZConnection1, p);
    } catch (const std::exception& e) {
        // The dialog is enabled and the wait message closed before the error is shown; without
        // this a failed report would leave the window disabled.
        setEnabled(true);
        shell::FecharMensagemEspera();
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    setEnabled(true);
    shell::FecharMensagemEspera();
    if (txt) {
        QFile f(UltimoTXT);
        if (f.open(QIODevice::WriteOnly)) {
            // Reads the printer's document after MontarRelatorioProdutos has closed the report, so
            // the file holds the complete text, written as UTF-8.
            f.write(rd.Documento().Texto().toUtf8());
            f.close();
            ShowMessage(QStringLiteral("Arquivo TXT salvo em ") + QDir::toNativeSeparators(paths::under("TXT")));
        }
    }
}

} // namespace orlavo::produtos
