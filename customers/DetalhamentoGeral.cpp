/*
 * Reads one customer or all of them with address, details, loans and visit days, then produces a
 * printed sheet per customer and an Excel workbook from the same records. ExportarDetalhesClientes
 * drives the sequence: LerClientesDetalhados builds the records, ImprimirDetalhesClientes fills
 * the report and leaves it open, and GravarPlanilhaDetClientes writes the workbook before the
 * report is closed. The text methods of ClienteDetalhado feed both outputs, so they show the same
 * wording. The order of the nine product types is shared by the printed boxes, the marks and the
 * spreadsheet columns.
 */
#include "customers/DetalhamentoGeral.h"

#include "db/Query.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/ui/TextReport.h"
#include "shell/Comum.h"
#include "shell/EmpresaPadrao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <xlsxwriter.h>

namespace orlavo::clientes {

// The position matters as much as the text: Marcas compares entry k with field k + 1 of the loan
// text, and the sheet and the workbook place their marks by the same index.
const std::array<QString, 9> TiposProdutoDetalhe = {
    QStringLiteral("Balde 1 KG"),    QStringLiteral("Balde 3,900 KG"), QStringLiteral("Balde 90 Grs"),
    QStringLiteral("Pacote 10 Grs"), QStringLiteral("Pacote 25 Grs"),  QStringLiteral("Pacote 50 Grs"),
    QStringLiteral("Pacote 80 Grs"), QStringLiteral("Salgados"),       QStringLiteral("Sorvete")};

// Must stay below TiposProdutoDetalhe, because constants of one source file are initialized in the
// order they are defined and this one copies from it. The order must also match LinhaPlanilha
// index by index.
const std::array<QString, 27> TitulosPlanilhaDetalhe = {
    QStringLiteral("Nome"),          QStringLiteral("Fantasia"),
    QStringLiteral("CPF/CNPJ"),      QStringLiteral("IE"),
    QStringLiteral("Endereço"),      QStringLiteral("Bairro"),
    QStringLiteral("Municipio"),     QStringLiteral("Cep"),
    QStringLiteral("DDD1"),          QStringLiteral("Fone1"),
    QStringLiteral("DDD2"),          QStringLiteral("Fone2"),
    QStringLiteral("Ponto de Referência"), QStringLiteral("Produto em Consignação"),
    QStringLiteral("Vendedor"),      QStringLiteral("Contato"),
    QStringLiteral("Forma Pagto"),   TiposProdutoDetalhe[0],
    TiposProdutoDetalhe[1],          TiposProdutoDetalhe[2],
    TiposProdutoDetalhe[3],          TiposProdutoDetalhe[4],
    TiposProdutoDetalhe[5],          TiposProdutoDetalhe[6],
    TiposProdutoDetalhe[7],          TiposProdutoDetalhe[8],
    QStringLiteral("Dia da Visita")};

namespace {

// Page width in characters, used both for the report setup and as the end of the horizontal rules.
constexpr int Colunas = 84;
const QString MensagemFalha = QStringLiteral("Não foi possível gerar o relatório!");

// A NULL column gives an empty string, so the callers can test and join texts without a NULL case
// of their own.
QString campo(db::Query& q, const char* nome)
{
    const db::Field& f = q.FieldByName(QLatin1String(nome));
    return f.IsNull() ? QString() : f.AsString().trimmed();
}

void processar() { QCoreApplication::processEvents(); }

// The page header of the first page, from the default company.
void cabecalho(ui::TextReport& rd)
{
    const auto dado = [](int n) { return shell::ExtrairCampo(n, QStringLiteral("|"), shell::DadosEmpresaPadrao).trimmed(); };
    const QString logo = dado(shell::campo_empresa::CaminhoLogoOrcPed);
    if (!logo.isEmpty()) {
        const QString arquivo = paths::map(logo);
        const QString expandir = dado(shell::campo_empresa::ExpandirLogoMarca);
        // An empty setting counts like "Não": the logo goes to column 2 with the company lines
        // beside it from column 30. Any other value prints the logo alone at column 42.
        const bool comEmpresa = expandir.isEmpty() || expandir == QStringLiteral("Não");
        // Only the picture depends on the file being there; the company lines are printed even
        // when it is missing.
        if (QFileInfo::exists(arquivo)) rd.ImpBitmap(2, comEmpresa ? 2 : 42, QImage(arquivo), 30, 15);
        if (comEmpresa) {
            const QString empresa = shell::CabecalhoEmpresa();
            rd.Imp(2, 30, shell::ExtrairCampo(1, QStringLiteral("|"), empresa));
            rd.Imp(3, 30, shell::ExtrairCampo(2, QStringLiteral("|"), empresa));
        }
    }
    rd.LinhaH(6, 1, Colunas);
}

// Rows are fixed positions below the header's rule at row 6, so a line added in the middle means
// shifting everything after it, including the vertical rule that joins the horizontal ones at rows
// 17 and 26.
void folha(ui::TextReport& rd, const ClienteDetalhado& c)
{
    rd.Imp(7, 1, QString::number(c.codigo) + QStringLiteral(" - Nome: ") + c.nome + QStringLiteral(" - ") + c.fantasia);
    rd.Imp(8, 1, QStringLiteral("CNPJ: ") + c.cpfCnpj + QStringLiteral(" - IE: ") + c.inscEstadual);
    rd.Imp(9, 1, QStringLiteral("End.: ") + c.TextoEndereco());
    rd.Imp(10, 1, QStringLiteral("Bairro: ") + c.bairro + QStringLiteral(" - Municipio: ") + c.cidade);
    QString fones = QStringLiteral("Cep: ") + c.cep + QStringLiteral(" - Fone: (") + c.ddd1 + QStringLiteral(") ") + c.fone1;
    if (!c.fone2.isEmpty()) fones += QStringLiteral(" / (") + c.ddd2 + QStringLiteral(") ") + c.fone2;
    rd.Imp(11, 1, fones);
    rd.LinhaH(12, 1, Colunas);
    rd.Imp(13, 1, QStringLiteral("Ponto de Referencia"));
    rd.Imp(14, 1, c.pontoRef);
    rd.Imp(15, 1, QStringLiteral("Produto em Consignação"));
    rd.Imp(16, 1, c.TextoComodatos());
    rd.LinhaH(17, 1, Colunas);
    rd.LinhaV(61, 17, 26);
    const std::array<bool, 9> marcas = c.Marcas();
    for (int k = 0; k < 9; ++k) {
        // Three boxes to a row, 21 columns apart. For k = 5, "Pacote 50 Grs", this gives row 19
        // and column 43: the label runs from column 47 to 59, just left of the vertical rule at
        // 61, and the X falls on column 44, between the brackets.
        const int linha = 18 + k / 3, coluna = 1 + 21 * (k % 3);
        rd.Imp(linha, coluna, QStringLiteral("[ ]"));
        rd.Imp(linha, coluna + 4, TiposProdutoDetalhe[size_t(k)]);
        if (marcas[size_t(k)]) rd.Imp(linha, coluna + 1, QStringLiteral("X"));
    }
    rd.Imp(18, 62, QStringLiteral("Vendedor"));
    rd.Imp(19, 62, c.vendedor);
    rd.Imp(21, 62, QStringLiteral("Contato"));
    rd.Imp(22, 62, c.contato);
    rd.Imp(24, 62, QStringLiteral("Forma Pagto"));
    rd.Imp(25, 62, c.formaPagto);
    rd.LinhaH(26, 1, Colunas);
    rd.Imp(27, 1, QStringLiteral("Dia da Visita"));
    int linha = 28;
    for (const QString& dia : c.diasVisita) rd.Imp(linha++, 1, dia);
}

} // namespace

QString ClienteDetalhado::TextoEndereco() const
{
    QString t = endereco + QStringLiteral(", ") + numero;
    if (!complemento.isEmpty()) t += QStringLiteral(" - ") + complemento;
    return t;
}

// Each product is preceded by a bar, the first one too: "Balde 1 KG" and "Salgados" give "|Balde 1
// KG|Salgados". No loans give an empty text.
QString ClienteDetalhado::TextoComodatos() const
{
    QString t;
    for (const QString& p : comodatos) t += QStringLiteral("|") + p;
    return t;
}

// Each day is followed by a hyphen, the last one too, so a single Saturday reads "SÁBADO-".
QString ClienteDetalhado::TextoDias() const
{
    QString t;
    for (const QString& d : diasVisita) t += d + QStringLiteral("-");
    return t;
}

// Only the last loan counts, which is the one with the highest NumLancamento in the reading order.
// Its product text is split at the bars and a type is marked only when found in its own position:
// "Salgados" must be field 8 to set m[7]. Without loans nothing is marked.
std::array<bool, 9> ClienteDetalhado::Marcas() const
{
    std::array<bool, 9> m{};
    if (comodatos.isEmpty()) return m;
    for (int k = 0; k < 9; ++k)
        m[size_t(k)] = shell::ExtrairCampo(k + 1, QStringLiteral("|"), comodatos.last()) == TiposProdutoDetalhe[size_t(k)];
    return m;
}

std::array<QString, 27> ClienteDetalhado::LinhaPlanilha() const
{
    std::array<QString, 27> l;
    l[0] = QString::number(codigo) + QStringLiteral(" - ") + nome;
    l[1] = fantasia;
    l[2] = cpfCnpj;
    l[3] = inscEstadual;
    l[4] = TextoEndereco();
    l[5] = bairro;
    l[6] = cidade;
    l[7] = cep;
    l[8] = ddd1;
    l[9] = fone1;
    l[10] = ddd2;
    l[11] = fone2;
    l[12] = pontoRef;
    l[13] = TextoComodatos();
    l[14] = vendedor;
    l[15] = contato;
    l[16] = formaPagto;
    const std::array<bool, 9> m = Marcas();
    // The nine marks fill columns 17 to 25, counted from 0, which leaves 26 for the visit days. An
    // unmarked type gives an empty cell.
    for (int k = 0; k < 9; ++k) l[size_t(17 + k)] = m[size_t(k)] ? QStringLiteral("X") : QString();
    l[26] = TextoDias();
    return l;
}

// With no code given, every customer is read. The customer query stays open during the loop, while
// four more queries are run again for each row, so their texts are set only once before it.
std::vector<ClienteDetalhado> LerClientesDetalhados(db::Connection& conn, std::optional<int> codigo,
                                                    const std::function<void(int)>& progresso)
{
    db::Query q(&conn);
    q.SQL().Add(QStringLiteral("SELECT * FROM CadClientes"));
    if (codigo) {
        q.SQL().Add(QStringLiteral("WHERE CodCliente = :Par0"));
        q.Params(0).AsInteger(*codigo);
    }
    q.SQL().Add(QStringLiteral("ORDER BY CodCliente"));
    q.Open();

    db::Query ent(&conn), det(&conn), com(&conn), dias(&conn);
    ent.SQL().Add(QStringLiteral("SELECT FIRST 1 Endereco, Numero, Complemento, Bairro, Cidade, Cep, DDD1, Fone1, DDD2, "
                                 "Fone2 FROM CadClientesEnt WHERE CodCliente = :Par0 ORDER BY IDPK+0"));
    det.SQL().Add(QStringLiteral("SELECT FIRST 1 PontoRef, Vendedor, Contato, FormaPagto FROM CadClientesDetTovaldine "
                                 "WHERE CodCliente = :Par0 ORDER BY IDPK+0"));
    com.SQL().Add(QStringLiteral("SELECT Produto FROM CadClientesComodTovaldine WHERE CodCliente = :Par0 "
                                 "ORDER BY NumLancamento"));
    dias.SQL().Add(QStringLiteral("SELECT DiaVisita FROM CadClientesDetDiaVisitaTV WHERE CodCliente = :Par0 ORDER BY IDPK+0"));
    // Closing first makes Open run the query with the new customer's code instead of staying on
    // the previous customer's rows.
    const auto abrir = [](db::Query& d, int cod) {
        d.Close();
        d.Params(0).AsInteger(cod);
        d.Open();
    };

    std::vector<ClienteDetalhado> r;
    for (q.First(); !q.Eof(); q.Next()) {
        ClienteDetalhado c;
        c.codigo = q.FieldByName(QStringLiteral("CODCLIENTE")).AsInteger();
        c.nome = campo(q, "NOME");
        c.fantasia = campo(q, "FANTASIA");
        c.cpfCnpj = campo(q, "CPF_CNPJ");
        c.inscEstadual = campo(q, "INSCESTADUAL");
        abrir(ent, c.codigo);
        const bool entrega = !ent.IsEmpty();
        // Address and phones come from one source as a whole: the first delivery row if there is
        // one, otherwise the customer's own columns, whose names end in _NF (ENDERECO becomes
        // ENDERECO_NF). A blank field in the delivery row is not filled in from the other source.
        db::Query& o = entrega ? ent : q;
        const auto endereco = [&](const char* nome) {
            return campo(o, (QByteArray(nome) + (entrega ? "" : "_NF")).constData());
        };
        c.endereco = endereco("ENDERECO");
        c.numero = endereco("NUMERO");
        c.complemento = endereco("COMPLEMENTO");
        c.bairro = endereco("BAIRRO");
        c.cidade = endereco("CIDADE");
        c.cep = endereco("CEP");
        c.ddd1 = endereco("DDD1");
        c.fone1 = endereco("FONE1");
        c.ddd2 = endereco("DDD2");
        c.fone2 = endereco("FONE2");
        abrir(det, c.codigo);
        // A customer without a detail row stays in the result with these four texts empty.
        if (!det.IsEmpty()) {
            c.pontoRef = campo(det, "PONTOREF");
            c.vendedor = campo(det, "VENDEDOR");
            c.contato = campo(det, "CONTATO");
            c.formaPagto = campo(det, "FORMAPAGTO");
        }
        abrir(com, c.codigo);
        for (com.First(); !com.Eof(); com.Next()) {
            processar();
            c.comodatos << campo(com, "PRODUTO");
        }
        abrir(dias, c.codigo);
        for (dias.First(); !dias.Eof(); dias.Next()) {
            processar();
            c.diasVisita << campo(dias, "DIAVISITA");
        }
        r.push_back(std::move(c));
        // Reports how many customers are done so far, starting at 1. The callback is optional.
        if (progresso) progresso(int(r.size()));
        processar();
    }
    return r;
}

// Only builds the path; the folder is created when the workbook is written.
QString ArquivoPlanilhaDetClientes()
{
    return QDir(paths::under(QStringLiteral("XLS"))).filePath(QStringLiteral("RelatDetClientes.xlsx"));
}

bool GravarPlanilhaDetClientes(const std::vector<ClienteDetalhado>& clientes, const QString& arquivo)
{
    if (!paths::ensureFolder(QFileInfo(arquivo).absolutePath())) return false;
    const QByteArray nome = QFile::encodeName(arquivo);
    lxw_workbook* livro = workbook_new(nome.constData());
    if (!livro) return false;
    lxw_worksheet* folha = workbook_add_worksheet(livro, nullptr);
    // Longest text per column, in characters. The titles go through the same lambda, so a column
    // is never narrower than its heading: "Fantasia" has 8 characters and gives a width of at
    // least 10.
    std::array<qsizetype, 27> larguras{};
    const auto escrever = [&](int linha, int coluna, const QString& t) {
        larguras[size_t(coluna)] = std::max(larguras[size_t(coluna)], t.size());
        // Empty cells are left out of the workbook, after the width has been taken into account.
        if (t.isEmpty()) return;
        worksheet_write_string(folha, lxw_row_t(linha), lxw_col_t(coluna), t.toUtf8().constData(), nullptr);
    };
    for (int i = 0; i < 27; ++i) escrever(0, i, TitulosPlanilhaDetalhe[size_t(i)]);
    int linha = 1;
    for (const ClienteDetalhado& c : clientes) {
        const std::array<QString, 27> l = c.LinhaPlanilha();
        for (int i = 0; i < 27; ++i) escrever(linha, i, l[size_t(i)]);
        ++linha;
    }
    // Each column as wide as its longest text, with a little room on both sides.
    for (int i = 0; i < 27; ++i)
        worksheet_set_column(folha, lxw_col_t(i), lxw_col_t(i), double(larguras[size_t(i)] + 2), nullptr);
    // libxlsxwriter assembles and writes the file only on closing, so a target that cannot be
    // written shows up here. The call also frees the workbook.
    return workbook_close(livro) == LXW_NO_ERROR;
}

// Page size, font and preview are set before the report is opened. The company header goes on the
// first page only, and the report is left open for the caller to check and close.
void ImprimirDetalhesClientes(ui::TextReport& rd, const std::vector<ClienteDetalhado>& clientes)
{
    rd.TamanhoQteLinhas = 70;
    rd.TamanhoQteColunas = Colunas;
    rd.FonteTamanhoPadrao = ui::TamanhoFonte::S10cpp;
    rd.OpcoesPreview.Preview = true;
    rd.Titulo = QStringLiteral("Detalhamento de Clientes");
    rd.Abrir();
    cabecalho(rd);
    for (size_t i = 0; i < clientes.size(); ++i) {
        processar();
        // The next customer's sheet starts on a page of its own; no empty page after the last.
        if (i > 0) rd.Novapagina();
        folha(rd, clientes[i]);
    }
}

bool ExportarDetalhesClientes(db::Connection& conn, ui::TextReport& rd, std::optional<int> codigo,
                              const QString& arquivo, const std::function<void(int)>& progresso,
                              const std::function<void()>& terminou)
{
    try {
        const std::vector<ClienteDetalhado> clientes = LerClientesDetalhados(conn, codigo, progresso);
        // An empty result takes the failure path, so neither a blank report nor a workbook with
        // titles alone is produced.
        if (clientes.empty()) throw std::runtime_error("nenhum cliente");
        ImprimirDetalhesClientes(rd, clientes);
        // A report that is no longer open after printing counts as failed, and the workbook is
        // then not written.
        if (!rd.EstaAberto()) throw std::runtime_error(rd.UltimoErro().toStdString());
        if (!GravarPlanilhaDetClientes(clientes, arquivo)) throw std::runtime_error("planilha");
        // The caller is told before the report is closed, so it can put away its progress display
        // first.
        if (terminou) terminou();
        rd.Fechar();
        return true;
    } catch (const std::exception&) {
        // Aborts the report before the message is shown. The user sees one general text for all
        // these failures; the exception's own text is not displayed.
        rd.Abortar();
        if (terminou) terminou();
        ShowMessage(MensagemFalha);
        return false;
    }
}

} // namespace orlavo::clientes
