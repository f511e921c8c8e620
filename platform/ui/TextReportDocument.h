#pragma once
// What a text report gathers: its page profile and its pages of elements
// (texts, rules, boxes, pictures), and the character grid a page makes.
//
// Two views of the same page:
// - the character grid (TXT export, raw printing of rules, tests): every
//   character takes one cell, so a condensed text takes as many cells as it
//   has characters; right-aligned text ends in the cell before its column;
// - the physical page (preview, PDF, graphic printer) and the raw printer
//   stream: a character of the default pitch is drawn in the same grid cell
//   as in the TXT, while a condensed text takes less room, measured in
//   columns of the default pitch from where it starts (`x`), so it fits the
//   columns its layout gives it; a later text or a rule over a character
//   replaces it there too.
#include <QImage>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace orlavo::ui {

// Text styles; a set may combine bold, italic and underline with one width.
struct Estilo {
    enum : unsigned {
        negrito = 1u << 0,
        italico = 1u << 1,
        sublinhado = 1u << 2,
        expandido = 1u << 3,   // double width
        normal = 1u << 4,      // 10 characters per inch
        comp12 = 1u << 5,
        comp15 = 1u << 6,
        comp17 = 1u << 7,
        comp20 = 1u << 8,
    };
};
using Estilos = unsigned;

// Default pitch, in characters per inch.
enum class TamanhoFonte { S05cpp = 5, S10cpp = 10, S12cpp = 12, S15cpp = 15, S17cpp = 17, S20cpp = 20 };
// Accented letters: kept for the printer's code page, or printed without accents.
enum class TipoAcentuacao { Transliterate, SemAcento };
// Printer model: Grafico and HP print through the graphic driver; the others
// take raw text with Epson codes.
enum class ModeloImpressora { Epson, Grafico, Rima, HP, Personalizado, Bobina, Daruma };
enum class TipoOrientacao { Retrato, Paisagem };
enum class EstadoBotao { Ativo, Inativo, Invisivel };

struct OpcoesVisualizacao {
    bool Preview = false;         // show the preview instead of printing at once
    bool PaginaZebrada = false;   // striped page in the preview and PDF
    bool Remalina = false;        // continuous-form perforation margin in the preview
    EstadoBotao BotaoSetup = EstadoBotao::Invisivel;
    EstadoBotao BotaoImprimir = EstadoBotao::Ativo;
    EstadoBotao BotaoGravar = EstadoBotao::Ativo;
    EstadoBotao BotaoPDF = EstadoBotao::Ativo;
    EstadoBotao BotaoProcurar = EstadoBotao::Ativo;
};

struct PerfilRelatorio {
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    int LinhasPorPolegada = 6;
    TamanhoFonte FonteTamanhoPadrao = TamanhoFonte::S10cpp;
    TipoAcentuacao Acentuacao = TipoAcentuacao::SemAcento;
    bool UsaGerenciadorImpr = true;
    ModeloImpressora Impressora = ModeloImpressora::Epson;
    TipoOrientacao Orientacao = TipoOrientacao::Retrato;
    // Margins in millimetres.
    double MargemSuperior = 5, MargemInferior = 5, MargemEsquerda = 5, MargemDireita = 5;
    bool ReduzirParaCaber = true;   // scale the grid down when it does not fit the sheet
    bool MostrarProgresso = true;
    OpcoesVisualizacao OpcoesPreview;
    QString NomeImpressora;          // printer queue; empty: the system's default
    QString Titulo;                  // document title (preview caption, PDF title, print job)

    bool ImpressoraGrafica() const
    {
        return Impressora == ModeloImpressora::Grafico || Impressora == ModeloImpressora::HP;
    }
};

struct ElementoRelatorio {
    enum class Tipo { Texto, LinhaH, LinhaV, Caixa, Imagem };
    Tipo tipo = Tipo::Texto;
    int linha = 1, coluna = 1;         // 1-based top-left cell
    int linhaFim = 1, colunaFim = 1;   // rules and boxes: last cell
    QString texto;                     // as printed (accents already handled)
    Estilos estilos = 0;
    int celula = 1;                    // grid: first cell of the text
    double x = 0;                      // page: start in default-pitch columns from the left edge
    double largura = 0, altura = 0;    // pictures: columns and lines
    QImage imagem;
};

struct PaginaRelatorio {
    std::vector<ElementoRelatorio> elementos;
};

struct DocumentoRelatorio {
    PerfilRelatorio perfil;
    std::vector<PaginaRelatorio> paginas;

    int Paginas() const { return int(paginas.size()); }
    // A page's elements as an output prints them: a text that would run into
    // the next text on its line ends where that text starts, and none goes
    // past the page's last column. Measured on the character grid for the TXT
    // (one cell a character) and on the page for the preview, PDF and
    // printers (a condensed text takes only its pitch), so a text of the
    // default pitch is cut alike everywhere; a condensed text is cut by its
    // pitch on the page and keeps those same characters in the TXT, where its
    // cells only approximate it (a later text still writes over them). A separator text ("|", dashes) that a later text covers
    // whole is replaced by it, as the grid always did, and cuts nothing.
    enum class Medida { Grade, Pagina };
    std::vector<ElementoRelatorio> ElementosImpressos(int pagina, Medida medida = Medida::Grade) const;
    // The page's character grid: TamanhoQteLinhas lines, blanks on the right
    // trimmed; elements on lines past the page are left out.
    QStringList Grade(int pagina) const;
    // The whole document as text: the pages' lines up to their last non-blank
    // line, pages separated by a form feed.
    QString Texto() const;
    // Whether a page holds the text (its grid lines, ignoring case).
    bool PaginaContem(int pagina, const QString& texto) const;
};

// Characters per inch of a text printed with a style set in a report whose
// default pitch is `padrao`.
double CaracteresPorPolegada(Estilos estilos, TamanhoFonte padrao);
// The text without accents: "ção" -> "cao", "º" -> "o".
QString RemoverAcentosRelatorio(const QString& texto);

class TextReportError : public std::runtime_error {
public:
    explicit TextReportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

} // namespace orlavo::ui
