/*
 * Prints the outcome of a bank return on a text printer addressed by line and column, with linha_
 * holding the next free line. Abrir comes first; paid lines, their notes, Total and Aviso then
 * follow one another down the page. The remaining lists each start a new page through Secao,
 * repeat their heading when they overflow and print nothing when empty. Concluir or Descartar ends
 * the report.
 */
#include "collection/RelatorioRetornoBoletos.h"

#include "platform/Regional.h"
#include "platform/ui/TextReport.h"

namespace orlavo::cobranca {

namespace {

constexpr int kUltimaLinha = 70;
const ui::Estilos kNormal = ui::Estilo::normal;
const ui::Estilos kComp = ui::Estilo::comp17;
// The titles left as they stand: the amount between the rules of the paid
// lines' "R$ Pago" column (65 and 75), not under a reason column.
constexpr std::initializer_list<int> kColunasPendentes{31, 43, 65, 75};

QString Valor(Currency v) { return regional::formatNumber(v, 2); }

// A condensed text from `coluna`, cut where it would pass the page's last
// column (83 columns of 10 cpi hold 17 condensed characters in every 10).
QString NaPagina(int coluna, const QString& texto)
{
    // Multiplied before dividing, so the integer division loses less: from column 32 the limit is
    // 52 * 17 / 10 = 88 characters, from column 1 it is 141.
    return texto.left((83 - coluna + 1) * 17 / 10);
}

} // namespace

// Keeps only a reference: the printer belongs to the caller and has to outlive this object.
RelatorioRetornoBoletos::RelatorioRetornoBoletos(ui::TextReport& impressora) : rel_(impressora) {}

bool RelatorioRetornoBoletos::Aberto() const { return rel_.EstaAberto(); }

void RelatorioRetornoBoletos::Abrir(const QString& empresa)
{
    // The page is set up before the printer is opened. Its 70 lines and 83 columns are the limits
    // that the page breaks and NaPagina count on.
    rel_.TamanhoQteLinhas = kUltimaLinha;
    rel_.TamanhoQteColunas = 83;
    rel_.FonteTamanhoPadrao = ui::TamanhoFonte::S10cpp;
    rel_.OpcoesPreview.Preview = true;
    rel_.OpcoesPreview.PaginaZebrada = false;
    rel_.Titulo = QStringLiteral("Relatório de Retorno de Boletos");
    rel_.Abrir();
    rel_.ImpF(1, 1, QStringLiteral("Empresa: ") + empresa, kNormal);
    rel_.ImpF(2, 1, QStringLiteral("Relatório de Retorno de Boletos"), kNormal);
    rel_.LinhaH(3, 1, 83);
    TitulosPagos(4);
    rel_.LinhaH(5, 1, 83);
    linha_ = 6;
}

void RelatorioRetornoBoletos::Separadores(int linha, std::initializer_list<int> colunas)
{
    for (int c : colunas)
        rel_.ImpF(linha, c, QStringLiteral("|"), kNormal);
}

// The rule columns are repeated in LinhaPaga; moving a column means changing both.
void RelatorioRetornoBoletos::TitulosPagos(int linha)
{
    rel_.ImpF(linha, 16, QStringLiteral("Cliente"), kComp);
    rel_.ImpF(linha, 32, QStringLiteral("Nº Venda/NF"), kComp);
    rel_.ImpF(linha, 44, QStringLiteral("Vencimento"), kComp);
    rel_.ImpF(linha, 55, QStringLiteral("Dt Credito"), kComp);
    rel_.ImpF(linha, 67, QStringLiteral("R$ Pago"), kComp);
    rel_.ImpF(linha, 76, QStringLiteral("Situação"), kComp);
    Separadores(linha, {31, 43, 54, 65, 75});
}

void RelatorioRetornoBoletos::QuebraPaga()
{
    if (linha_ > kUltimaLinha) {
        rel_.Novapagina();
        TitulosPagos(1);
        rel_.LinhaH(2, 1, 83);
        linha_ = 3;
    }
}

void RelatorioRetornoBoletos::LinhaPaga(const QString& nome, const QString& documento, const QDate& vencimento,
                                        const QDate& credito, Currency valor)
{
    QuebraPaga();
    // 40 condensed characters take about 24 columns of 10 cpi, so the name ends before the rule at
    // 31.
    rel_.ImpF(linha_, 1, nome.left(40), kComp);
    rel_.ImpF(linha_, 32, documento, kComp);
    rel_.ImpF(linha_, 44, regional::formatDate(vencimento), kComp);
    rel_.ImpF(linha_, 55, regional::formatDate(credito), kComp);
    rel_.ImpD(linha_, 75, Valor(valor), kComp);
    rel_.ImpF(linha_, 76, QStringLiteral("  PAGO"), kComp);
    Separadores(linha_, {31, 43, 54, 65, 75});
    ++linha_;
}

// Counts as a line of its own, so a note can land at the top of the page after its title.
void RelatorioRetornoBoletos::Observacao(const QString& texto)
{
    QuebraPaga();
    rel_.ImpF(linha_, 32, NaPagina(32, texto), kComp);
    ++linha_;
}

void RelatorioRetornoBoletos::Total(Currency total)
{
    // The rule and the total take two lines: on a full page they go to the next.
    if (linha_ + 1 > kUltimaLinha) {
        rel_.Novapagina();
        linha_ = 1;
    }
    rel_.LinhaH(linha_, 65, 83);
    rel_.ImpD(linha_ + 1, 75, Valor(total), kComp);
    linha_ += 2;
}

void RelatorioRetornoBoletos::Aviso(const QString& texto)
{
    if (linha_ + 1 > kUltimaLinha) {
        rel_.Novapagina();
        linha_ = 1;
    } else {
        // Leaves a blank line between the total and the note; at the top of a new page none is
        // needed.
        ++linha_;
    }
    rel_.ImpF(linha_, 1, NaPagina(1, texto), kComp);
    ++linha_;
}

void RelatorioRetornoBoletos::Secao(const QString& titulo, const std::vector<std::pair<int, QString>>& colunas,
                                    std::initializer_list<int> separadores)
{
    // Unconditional, so a section starts on a page of its own, and the same call serves as the
    // page break when its list overflows.
    rel_.Novapagina();
    rel_.ImpF(1, 1, NaPagina(1, titulo), kComp);
    for (const auto& [coluna, texto] : colunas)
        rel_.ImpF(3, coluna, texto, kComp);
    Separadores(3, separadores);
    rel_.LinhaH(4, 1, 83);
    linha_ = 5;
}

void RelatorioRetornoBoletos::OutrasOcorrencias(const std::vector<OcorrenciaRetorno>& lista)
{
    // Returning before the heading avoids a page with titles and no entries.
    if (lista.empty())
        return;
    const auto cabecalho = [&] {
        Secao(QStringLiteral("OUTRAS OCORRENCIAS DO ARQUIVO DE RETORNO"),
              {{1, QStringLiteral("Cliente")}, {32, QStringLiteral("Documento")}, {44, QStringLiteral("Nosso Numero")},
               {57, QStringLiteral("Cod")}, {62, QStringLiteral("Ocorrencia")}},
              {31, 43, 56, 61});
    };
    cabecalho();
    for (const OcorrenciaRetorno& o : lista) {
        if (linha_ >= kUltimaLinha)
            cabecalho();
        rel_.ImpF(linha_, 1, o.nome.left(30), kComp);
        rel_.ImpF(linha_, 32, o.documento.left(11), kComp);
        rel_.ImpF(linha_, 44, o.nossoNumero.left(12), kComp);
        rel_.ImpF(linha_, 57, o.codigo.left(3), kComp);
        rel_.ImpF(linha_, 62, o.descricao.left(23), kComp);
        Separadores(linha_, {31, 43, 56, 61});
        ++linha_;
        if (!o.motivos.isEmpty() || !o.descricoesMotivos.isEmpty()) {
            // The label takes 8 characters, the dash with its blanks 3 and the description up to
            // 65, which leaves 12 for the codes before NaPagina cuts at 88.
            rel_.ImpF(linha_, 32,
                      NaPagina(32, QStringLiteral("Motivo: ") + o.motivos + QStringLiteral(" - ")
                                       + o.descricoesMotivos.left(65)),
                      kComp);
            ++linha_;
        }
    }
}

void RelatorioRetornoBoletos::Rejeitados(const std::vector<OcorrenciaRetorno>& lista)
{
    if (lista.empty())
        return;
    const auto cabecalho = [&] {
        Secao(QStringLiteral("BOLETOS REJEITADOS PELO BANCO"),
              {{1, QStringLiteral("Cliente")}, {32, QStringLiteral("Documento")}, {44, QStringLiteral("Nosso Numero")},
               {58, QStringLiteral("Motivo")}},
              {31, 43, 57});
    };
    cabecalho();
    for (const OcorrenciaRetorno& o : lista) {
        if (linha_ >= kUltimaLinha - 1)
            cabecalho();
        rel_.ImpF(linha_, 1, o.nome.left(30), kComp);
        rel_.ImpF(linha_, 32, o.documento.left(11), kComp);
        rel_.ImpF(linha_, 44, o.nossoNumero.left(13), kComp);
        rel_.ImpF(linha_, 58, o.motivos.left(25), kComp);
        Separadores(linha_, {31, 43, 57});
        ++linha_;
        if (!o.descricoesMotivos.isEmpty()) {
            // The 80 characters include the label and are stricter than the 88 that NaPagina
            // allows from column 32.
            rel_.ImpF(linha_, 32, NaPagina(32, (QStringLiteral("Descricao: ") + o.descricoesMotivos).left(80)), kComp);
            ++linha_;
        }
        ++linha_;
    }
}

// Shared by the three public lists below, which differ only in the section title.
void RelatorioRetornoBoletos::Pendentes(const QString& titulo, const std::vector<TituloPendente>& lista)
{
    if (lista.empty())
        return;
    const auto cabecalho = [&] {
        Secao(titulo,
              {{1, QStringLiteral("Cliente")}, {32, QStringLiteral("Documento")}, {44, QStringLiteral("Nosso Numero")},
               {67, QStringLiteral("R$ Pago")}},
              kColunasPendentes);
    };
    cabecalho();
    for (const TituloPendente& p : lista) {
        // Entries take one line each, from 5 to 69, so a page holds 65 and the 66th opens the
        // next.
        if (linha_ >= kUltimaLinha)
            cabecalho();
        rel_.ImpF(linha_, 1, p.nome.left(30), kComp);
        rel_.ImpF(linha_, 32, p.documento.left(11), kComp);
        rel_.ImpF(linha_, 44, p.nossoNumero.left(13), kComp);
        rel_.ImpD(linha_, 75, Valor(p.valor), kComp);
        Separadores(linha_, kColunasPendentes);
        ++linha_;
    }
}

void RelatorioRetornoBoletos::PagosSemBoleto(const std::vector<TituloPendente>& lista)
{
    Pendentes(QStringLiteral("BOLETOS PAGOS SEM BOLETO CORRESPONDENTE (NADA FOI BAIXADO)"), lista);
}

void RelatorioRetornoBoletos::FaturamentoAmbiguo(const std::vector<TituloPendente>& lista)
{
    Pendentes(QStringLiteral("BOLETOS COM MAIS DE UM FATURAMENTO POSSIVEL NO VESK (BAIXADO O PRIMEIRO DESTA EMPRESA)"),
              lista);
}

void RelatorioRetornoBoletos::SemFaturamentoDaEmpresa(const std::vector<TituloPendente>& lista)
{
    Pendentes(QStringLiteral("BOLETOS SEM FATURAMENTO DESTA EMPRESA NO VESK (NADA FOI BAIXADO NO VESK)"), lista);
}

void RelatorioRetornoBoletos::Concluir() { rel_.Fechar(); }

void RelatorioRetornoBoletos::Descartar() { rel_.Abortar(); }

} // namespace orlavo::cobranca
