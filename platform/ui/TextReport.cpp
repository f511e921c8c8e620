/*
 * Collects a report in memory as elements placed on a grid of lines and columns, then hands the
 * document to the preview or the printer. Abrir starts a document, and Fechar or Abortar ends it;
 * drawing calls made while none is open do nothing. Each drawing call checks its position with
 * validar, builds an element and passes it to adicionar, which finds the page. An invalid position
 * goes to erro, which discards the whole report.
 */
#include "platform/ui/TextReport.h"

#include "platform/Messages.h"
#include "platform/ui/TextReportOutput.h"
#include "platform/ui/TextReportRender.h"

#include <algorithm>

namespace orlavo::ui {

Q_LOGGING_CATEGORY(lcRelatorioTexto, "orlavo.textreport")

namespace {
// The values index the nomes array in texto, so both must keep the same order.
enum Alinhamento { Esquerda, Direita, Centro };

QString limparControles(QString t)
{
    for (QChar& c : t)
        if (c.unicode() < 0x20) c = QLatin1Char(' ');
    return t;
}
} // namespace

TextReport::TextReport(TipoOrientacao orientacao)
{
    Orientacao = orientacao;
}

// One report shared by all callers, built on first use. Opening it again while it is open discards
// what was drawn.
TextReport& RDprint1()
{
    static TextReport r(TipoOrientacao::Retrato);
    return r;
}

TextReport& RDprint2()
{
    static TextReport r(TipoOrientacao::Paisagem);
    return r;
}

void TextReport::Abrir()
{
    if (aberto_) Abortar();
    doc_ = DocumentoRelatorio{};
    // Copies just the settings part of this object. Drawing and closing read the copy, so a
    // setting changed after Abrir has no effect until the next one.
    doc_.perfil = static_cast<const PerfilRelatorio&>(*this);
    doc_.paginas.emplace_back();
    paginaAtual_ = 0;
    ultimoErro_.clear();
    aberto_ = true;
}

void TextReport::erro(const QString& motivo)
{
    // The component's error event: discard what is open, say nothing.
    if (!aberto_) return;
    // The report is closed and the error recorded before OnErro runs, so the handler sees the
    // final state.
    Abortar();
    ultimoErro_ = motivo;
    qCDebug(lcRelatorioTexto).noquote() << "relatório descartado:" << motivo;
    if (OnErro) OnErro(motivo);
}

// Lines are accepted up to 999 even when the page is shorter, because paginaDaLinha carries the
// excess on to later pages. Columns have no such continuation and must fit the width.
bool TextReport::validar(int linha, int coluna, const char* operacao)
{
    if (!aberto_) return false;
    if (coluna < 1 || coluna > doc_.perfil.TamanhoQteColunas || linha < 1 || linha > 999) {
        erro(QStringLiteral("%1: posição inválida (linha %2, coluna %3)")
                 .arg(QLatin1String(operacao)).arg(linha).arg(coluna));
        return false;
    }
    return true;
}

PaginaRelatorio& TextReport::paginaDaLinha(int& linha)
{
    const int linhas = std::max(1, doc_.perfil.TamanhoQteLinhas);
    const size_t pagina = paginaAtual_ + size_t((linha - 1) / linhas);
    if (linha > linhas) {
        const int naPagina = (linha - 1) % linhas + 1;
        qCDebug(lcRelatorioTexto).noquote()
            << QStringLiteral("%1: linha %2 abaixo da última linha da página (%3); continua na página %4, linha %5")
                   .arg(doc_.perfil.Titulo.isEmpty() ? QStringLiteral("relatório sem título") : doc_.perfil.Titulo)
                   .arg(linha).arg(linhas).arg(pagina + 1).arg(naPagina);
        linha = naPagina;
    }
    while (doc_.paginas.size() <= pagina) doc_.paginas.emplace_back();
    return doc_.paginas[pagina];
}

void TextReport::adicionar(ElementoRelatorio e)
{
    const int linhas = std::max(1, doc_.perfil.TamanhoQteLinhas);
    const bool vertical = e.tipo == ElementoRelatorio::Tipo::LinhaV || e.tipo == ElementoRelatorio::Tipo::Caixa;
    if (vertical && (e.linha - 1) / linhas != (e.linhaFim - 1) / linhas) {
        // A rule or box that runs past the page's end goes on over the next
        // pages, one piece per page: a box keeps its top edge on the first
        // piece and its bottom edge on the last.
        const int fim = e.linhaFim;
        for (int inicio = e.linha; inicio <= fim;) {
            const int ultimaDaPagina = ((inicio - 1) / linhas + 1) * linhas;
            const int ate = std::min(fim, ultimaDaPagina);
            if (e.tipo == ElementoRelatorio::Tipo::LinhaV) {
                ElementoRelatorio parte = e;
                parte.linha = inicio;
                parte.linhaFim = ate;
                adicionar(std::move(parte));
            } else {
                // A box piece is drawn as separate lines: its two sides on every page, and a
                // horizontal edge only where the original top or bottom falls within the piece.
                for (int coluna : {e.coluna, e.colunaFim}) {
                    ElementoRelatorio lado = e;
                    lado.tipo = ElementoRelatorio::Tipo::LinhaV;
                    lado.coluna = lado.colunaFim = coluna;
                    lado.linha = inicio;
                    lado.linhaFim = ate;
                    adicionar(std::move(lado));
                }
                for (int l : {e.linha, fim}) {
                    if (l < inicio || l > ate) continue;
                    ElementoRelatorio borda = e;
                    borda.tipo = ElementoRelatorio::Tipo::LinhaH;
                    borda.linha = borda.linhaFim = l;
                    adicionar(std::move(borda));
                }
            }
            inicio = ate + 1;
        }
        return;
    }
    // The height is taken before paginaDaLinha changes e.linha. On 60-line pages, a rule from 62
    // to 65 keeps its height of 3 and becomes 2 to 5.
    const int altura = e.linhaFim - e.linha;
    PaginaRelatorio& pagina = paginaDaLinha(e.linha);
    e.linhaFim = e.linha + std::max(0, altura);
    pagina.elementos.push_back(std::move(e));
}

void TextReport::texto(int linha, int coluna, const QString& t, Estilos estilos, int alinhamento)
{
    static const char* nomes[] = {"Imp", "ImpD", "ImpC"};
    if (!validar(linha, coluna, nomes[alinhamento])) return;
    ElementoRelatorio e;
    e.tipo = ElementoRelatorio::Tipo::Texto;
    e.linha = linha;
    e.coluna = coluna;
    e.estilos = estilos;
    e.texto = limparControles(doc_.perfil.Acentuacao == TipoAcentuacao::SemAcento ? RemoverAcentosRelatorio(t) : t);
    // Counted after accents are removed, since that is the text drawn. If the default pitch is 10
    // and the style's is 20, ten characters take up 5 default columns.
    const int n = int(e.texto.size());
    // Width on the page in default-pitch columns.
    const double largura = n * double(int(doc_.perfil.FonteTamanhoPadrao))
        / CaracteresPorPolegada(estilos, doc_.perfil.FonteTamanhoPadrao);
    // celula is the one-based column where the text starts when each character fills one cell; x
    // is the zero-based start that allows for the style's pitch. Both are held at the left margin
    // when the text is too long.
    switch (alinhamento) {
    case Direita:
        // The text ends just before coluna: five characters at column 20 fill cells 15 to 19.
        e.celula = std::max(1, coluna - n);
        e.x = std::max(0.0, (coluna - 1) - largura);
        break;
    case Centro:
        // Five characters centred on column 20 start at cell 18 and end at 22. The 0.5 in x aims
        // at the middle of the column.
        e.celula = std::max(1, coluna - n / 2);
        e.x = std::max(0.0, (coluna - 0.5) - largura / 2);
        break;
    default:
        e.celula = coluna;
        e.x = coluna - 1;
    }
    adicionar(std::move(e));
}

void TextReport::Imp(int linha, int coluna, const QString& t) { texto(linha, coluna, t, 0, Esquerda); }
void TextReport::ImpF(int linha, int coluna, const QString& t, Estilos estilos) { texto(linha, coluna, t, estilos, Esquerda); }
void TextReport::ImpD(int linha, int coluna, const QString& t, Estilos estilos) { texto(linha, coluna, t, estilos, Direita); }
void TextReport::ImpC(int linha, int coluna, const QString& t, Estilos estilos) { texto(linha, coluna, t, estilos, Centro); }

void TextReport::LinhaH(int linha, int colunaInicial, int colunaFinal)
{
    if (!validar(linha, colunaInicial, "LinhaH") || !validar(linha, colunaFinal, "LinhaH")) return;
    ElementoRelatorio e;
    e.tipo = ElementoRelatorio::Tipo::LinhaH;
    e.linha = e.linhaFim = linha;
    e.coluna = std::min(colunaInicial, colunaFinal);
    e.colunaFim = std::max(colunaInicial, colunaFinal);
    adicionar(std::move(e));
}

void TextReport::LinhaV(int coluna, int linhaInicial, int linhaFinal)
{
    if (!validar(linhaInicial, coluna, "LinhaV") || !validar(linhaFinal, coluna, "LinhaV")) return;
    ElementoRelatorio e;
    e.tipo = ElementoRelatorio::Tipo::LinhaV;
    e.coluna = e.colunaFim = coluna;
    e.linha = std::min(linhaInicial, linhaFinal);
    e.linhaFim = std::max(linhaInicial, linhaFinal);
    adicionar(std::move(e));
}

void TextReport::Box(int linhaSuperior, int colunaEsquerda, int linhaInferior, int colunaDireita)
{
    if (!validar(linhaSuperior, colunaEsquerda, "Box") || !validar(linhaInferior, colunaDireita, "Box")) return;
    ElementoRelatorio e;
    e.tipo = ElementoRelatorio::Tipo::Caixa;
    e.linha = std::min(linhaSuperior, linhaInferior);
    e.linhaFim = std::max(linhaSuperior, linhaInferior);
    e.coluna = std::min(colunaEsquerda, colunaDireita);
    e.colunaFim = std::max(colunaEsquerda, colunaDireita);
    adicionar(std::move(e));
}

void TextReport::ImpBitmap(int linha, int coluna, const QImage& imagem, double larguraColunas, double alturaLinhas)
{
    // The position is checked before the image, so a bad position discards the report even when
    // the image is null. A null image at a valid position is skipped.
    if (!validar(linha, coluna, "ImpBitmap")) return;
    if (imagem.isNull()) return;
    ElementoRelatorio e;
    e.tipo = ElementoRelatorio::Tipo::Imagem;
    e.linha = linha;
    e.coluna = coluna;
    e.x = coluna - 1;
    e.imagem = imagem;
    e.largura = larguraColunas;
    e.altura = alturaLinhas;
    adicionar(std::move(e));
}

void TextReport::Novapagina()
{
    if (!aberto_) return;
    // Added after the last page, not after the current one, so it follows any pages that
    // overflowing lines have already created.
    doc_.paginas.emplace_back();
    paginaAtual_ = doc_.paginas.size() - 1;
}

// Writes what has been drawn so far and leaves the report open, so it can still be extended, saved
// as PDF or closed. A failure is shown to the user as well as returned.
bool TextReport::gerarTXT(const QString& arquivo)
{
    if (!aberto_) return false;
    QString falha;
    if (GravarTXT(doc_, arquivo, &falha)) return true;
    messages().error(falha);
    return false;
}

bool TextReport::gerarPDF(const QString& arquivo)
{
    if (!aberto_) return false;
    QString falha;
    if (GravarPDF(doc_, arquivo, &falha)) return true;
    messages().error(falha);
    return false;
}

void TextReport::Fechar()
{
    if (!aberto_) return;
    // Marked closed before the output starts, so a drawing call or second Fechar made meanwhile
    // does nothing. The pages stay in doc_ until the next Abrir or Abortar.
    aberto_ = false;
    if (doc_.perfil.OpcoesPreview.Preview)
        destinoRelatorios().Visualizar(doc_);
    else
        destinoRelatorios().Imprimir(doc_);
}

// Drops the pages without any output and leaves ultimoErro_ alone.
void TextReport::Abortar()
{
    aberto_ = false;
    doc_.paginas.clear();
}

} // namespace orlavo::ui
