/*
 * Builds the loan contract as a list of text lines and prints such a list, with the table of lent
 * items and the signature blocks, in two copies. LerDadosFirmaContrato supplies the lender's data,
 * GerarContratoComodato merges it with the customer's, and ImprimirContratoComodato takes the
 * lines as input, so they can be stored or changed in between. Builder and printer share one
 * convention: a line starting with "<" is a centred, highlighted heading, printed without that
 * sign. LarguraContrato ties them together too, as wrapping width, as the report's column count
 * and as the extent of the table rules.
 */
#include "customers/ContratoComodato.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Regional.h"
#include "platform/ui/TextReport.h"
#include "shell/Comum.h"
#include "shell/EmpresaPadrao.h"
#include "shell/ModuloDados.h"

namespace orlavo::clientes {

// Wraps at the last blank within the width. With largura 10, "CONTRATO DE COMODATO" has its last
// usable blank at position 9 and gives "CONTRATO"; the rest "DE COMODATO" has 11 characters and
// gives "DE"; "COMODATO" fits and ends the loop. A word longer than the width is cut at the width.
// largura must be at least 1, or the text would not get shorter.
void QuebrarTextoMemo(QStringList& linhas, QString texto, int largura)
{
    while (texto.size() > largura) {
        int corte = largura;   // 1-based position of the last character of the line
        for (int p = largura; p >= 2; --p)
            if (texto.at(p - 1) == u' ') {
                corte = p;
                break;
            }
        linhas << texto.left(corte).trimmed();
        texto = texto.mid(corte).trimmed();
    }
    // An empty text adds no line at all; blank lines in the contract have to be added explicitly.
    if (!texto.isEmpty()) linhas << texto;
}

DadosFirmaContrato LerDadosFirmaContrato()
{
    using namespace shell;
    // DadosEmpresaPadrao is one text with its fields separated by "|"; each field is picked by its
    // number and trimmed.
    auto campo = [](int n) { return ExtrairCampo(n, QStringLiteral("|"), DadosEmpresaPadrao).trimmed(); };
    DadosFirmaContrato padrao;
    padrao.razaoSocialCompleta = campo(campo_empresa::RazaoSocial);
    padrao.razaoSocialAbreviada = campo(campo_empresa::NomeFantasia);
    padrao.cnpj = campo(campo_empresa::CNPJ);
    padrao.inscEstadual = campo(campo_empresa::InscEstadual);
    padrao.localidade = campo(campo_empresa::Municipio);
    padrao.arquivoLogo = campo(campo_empresa::CaminhoLogoOrcPed);
    // Uses the CNPJ and state registration already stored in padrao, so those assignments have to
    // come first. The paragraph is built from the defaults alone: a CNPJ set under [Comodato] does
    // not alter it, while the key Sede replaces it as a whole.
    padrao.paragrafoSede = QStringLiteral("Empresa com sede em: ") + campo(campo_empresa::Endereco) + u' '
        + campo(campo_empresa::Numero) + QStringLiteral(", CEP: ") + campo(campo_empresa::Cep)
        + QStringLiteral(", Bairro: ") + campo(campo_empresa::Bairro) + QStringLiteral(", Município: ")
        + campo(campo_empresa::Municipio) + QStringLiteral(", UF: ") + campo(campo_empresa::UF)
        + QStringLiteral(", inscrita sob o CNPJ: ") + padrao.cnpj + QStringLiteral(" e Inscrição Estadual: ")
        + padrao.inscEstadual
        + QStringLiteral(", neste ato representada por seu representante legal ao final identificado e assinado.");

    const IniFile ini(ArquivoConfiguracaoOrlavo());
    // Each key of the section [Comodato] overrides one default; a blank value counts as missing,
    // so a default cannot be blanked out from the file.
    auto ler = [&ini](const char* chave, const QString& def) {
        const QString v = ini.readString(QStringLiteral("Comodato"), QLatin1String(chave)).trimmed();
        return v.isEmpty() ? def : v;
    };
    DadosFirmaContrato d;
    d.razaoSocialCompleta = ler("RazaoSocial", padrao.razaoSocialCompleta);
    d.paragrafoSede = ler("Sede", padrao.paragrafoSede);
    d.razaoSocialAbreviada = ler("RazaoAbreviada", padrao.razaoSocialAbreviada);
    d.cnpj = ler("CNPJ", padrao.cnpj);
    d.inscEstadual = ler("InscEstadual", padrao.inscEstadual);
    d.localidade = ler("Localidade", padrao.localidade);
    d.arquivoLogo = ler("Logo", padrao.arquivoLogo);
    // Mapped only after the choice between setting and default, so both kinds of path are treated
    // alike. An empty path stays empty, which Imprimir reads as no logo.
    if (!d.arquivoLogo.isEmpty()) d.arquivoLogo = paths::map(d.arquivoLogo);
    return d;
}

namespace {

// The fixed clauses, in their order in the contract.
const QString Considerando = QStringLiteral(
    "Considerando que a COMODATÁRIA revende os produtos fabricados pela COMODANTE, os quais necessitam de "
    "equipamentos adequados para serem armazenados, preparados e conservados, as partes acima qualificadas têm "
    "entre si justo e contratado o presente COMODATO, que se regerá pelas cláusulas e condições seguintes:");
// Ends without punctuation because the builder continues it with ": ", the customer's name and "
// em:".
const QString ClausulaPrimeira = QStringLiteral(
    "CLÁUSULA PRIMEIRA: A COMODANTE cede à COMODATÁRIA, a título de comodato gratuito, os objetos descritos neste "
    "contrato, que a COMODATÁRIA declara receber em perfeito estado de conservação e funcionamento, não podendo "
    "alugá-los, cedê-los, modificá-los, transferi-los a terceiros ou retirá-los do endereço comercial da COMODATÁRIA");
// Each entry is wrapped separately and followed by two blank lines, so splitting or joining
// entries changes the printed spacing.
const QStringList ClausulaSegunda = {
    QStringLiteral("CLÁUSULA SEGUNDA: Em contrapartida, a COMODATÁRIA aceita de forma irrevogável as condições abaixo:"),
    QStringLiteral("a) Obriga-se a COMODATÁRIA a manter os objetos em perfeito estado de conservação e a devolvê-los no "
                   "prazo de 3 (três) dias, quando reclamados pela COMODANTE;"),
    QStringLiteral("b) Obriga-se a COMODATÁRIA a pagar o valor dos objetos declarado neste contrato em caso de extravio, "
                   "inutilização, furto, roubo, incêndio ou destruição, ainda que por motivo de força maior;"),
    QStringLiteral("c) Obriga-se a COMODATÁRIA a utilizar nos equipamentos exclusivamente produtos fabricados ou "
                   "comercializados pela COMODANTE;"),
    QStringLiteral("d) Obriga-se a COMODATÁRIA a cumprir rigorosamente as condições de pagamento dos produtos adquiridos "
                   "da COMODANTE;"),
    QStringLiteral("e) Obriga-se a COMODATÁRIA a providenciar a tomada de energia e a instalar os equipamentos conforme as "
                   "normas do Corpo de Bombeiros, com fiação adequada que suporte a carga, responsabilizando-se por "
                   "eventuais acidentes;"),
    QStringLiteral("f) Obriga-se a COMODATÁRIA a comprar no mínimo R$ 300,00 em produtos por semana;"),
    QStringLiteral("g) Obriga-se a COMODATÁRIA a permitir o livre acesso dos funcionários da COMODANTE para a vistoria "
                   "dos equipamentos;"),
    QStringLiteral("h) A manutenção dos fornos é feita pela COMODANTE por meio de troca, podendo ser cobrada após a "
                   "vistoria do seu técnico;"),
    QStringLiteral("I) Os fornos enviados para troca devem estar limpos; caso contrário será cobrada uma taxa de "
                   "limpeza:"),
};
// Added to the contract without wrapping, so each entry has to fit into LarguraContrato as it
// stands.
const QStringList Taxas = {QStringLiteral("Fornos Wictory, Prática, Titã e Ferri - taxa R$ 200,00"),
                           QStringLiteral("Fornos Nardelli, Safanelli e Layr - taxa R$ 100,00")};
const QStringList ClausulasFinais = {
    QStringLiteral("CLÁUSULA TERCEIRA: O representante legal da COMODATÁRIA é o fiel depositário dos equipamentos, nos "
                   "termos dos artigos 627 e seguintes do Código Civil Brasileiro, obrigando-se a devolvê-los ao término "
                   "deste contrato."),
    QStringLiteral("CLÁUSULA QUARTA: Este contrato vigora a partir da data de sua assinatura, por prazo indeterminado, "
                   "podendo ser rescindido por qualquer das partes mediante aviso prévio por escrito de no mínimo 3 "
                   "(três) dias úteis, quando a COMODANTE retirará os seus equipamentos."),
    QStringLiteral("CLÁUSULA QUINTA: Em caso de descumprimento deste contrato, de venda ou de transferência do "
                   "estabelecimento, os equipamentos deverão ser devolvidos mediante aviso à COMODATÁRIA com 3 (três) "
                   "dias úteis de antecedência; a recusa implicará multa equivalente ao valor total dos equipamentos "
                   "acrescido de 100% (cem por cento) e a rescisão deste contrato."),
};
// Also added as a single line; a longer wording would have to go through quebrar.
const QString ClausulaSexta = QStringLiteral("CLÁUSULA SEXTA: Este contrato atualiza e cancela qualquer outro de data anterior.");
const QString Encerramento = QStringLiteral(
    "E, por estarem assim justas e contratadas, as partes assinam o presente instrumento em 2 (duas) vias de igual "
    "teor e forma, na presença das testemunhas abaixo.");

} // namespace

QStringList GerarContratoComodato(const ClienteContrato& c, const DadosFirmaContrato& firma)
{
    QStringList l;
    auto vazias = [&l](int n) {
        for (int i = 0; i < n; ++i) l << QString();
    };
    // When a heading is wrapped, only its first line carries the "<"; its continuation is printed
    // as ordinary text at the left.
    auto quebrar = [&l](const QString& t) { QuebrarTextoMemo(l, t, LarguraContrato); };

    vazias(4);
    l << QStringLiteral("<CONTRATO DE COMODATO Cadastro ") + QString::number(c.codCliente);
    vazias(4);
    quebrar(QStringLiteral("<COMODANTE: ") + firma.razaoSocialCompleta);
    vazias(1);
    quebrar(firma.paragrafoSede);
    vazias(2);
    l << QStringLiteral("<COMODATÁRIA: ") + c.nome;
    vazias(1);
    quebrar(QStringLiteral("Empresa com sede e foro jurídico em: ") + c.enderecoNF + u' ' + c.numeroNF
            + QStringLiteral(", CEP: ") + c.cepNF + QStringLiteral(", Bairro: ") + c.bairroNF
            + QStringLiteral(", Município: ") + c.cidadeNF + QStringLiteral(", UF: ") + c.ufNF);
    vazias(1);
    quebrar((c.tipo == QLatin1String("F") ? QStringLiteral("Inscrita sob o CPF: ") : QStringLiteral("Inscrita sob o CNPJ: "))
            + c.cpfCnpj + QStringLiteral(" por seus representantes legais ao final identificado e assinado."));
    vazias(2);
    quebrar(Considerando);
    vazias(2);
    quebrar(ClausulaPrimeira + QStringLiteral(": ") + c.nome + QStringLiteral(" em:"));
    quebrar(QStringLiteral("RUA: ") + c.endereco + QStringLiteral(", Nº ") + c.numero + QStringLiteral(" CEP: ") + c.cep
            + QStringLiteral(" BAIRRO: ") + c.bairro + QStringLiteral(" Município: ") + c.cidade
            + QStringLiteral(" UF: ") + c.uf + QStringLiteral(" Fone: (") + c.ddd1 + QStringLiteral(") ") + c.fone1);
    vazias(2);
    for (const QString& item : ClausulaSegunda) {
        quebrar(item);
        vazias(2);
    }
    l << Taxas;
    vazias(2);
    for (const QString& clausula : ClausulasFinais) {
        quebrar(clausula);
        vazias(2);
    }
    l << ClausulaSexta;
    vazias(2);
    quebrar(Encerramento);
    vazias(2);
    l << QStringLiteral("E, por estarem firmados.");
    vazias(1);
    return l;
}

namespace {

constexpr int Centro = 42;
constexpr ui::Estilos Destaque = ui::Estilo::negrito | ui::Estilo::comp12;
// Lines the signature block takes from "COMODANTE" to its last line.
constexpr int AlturaAssinaturas = 26;

// The bars stand in columns 5, 60, 70 and 75, the same columns in which the item rows print
// theirs, so heading and rows have to change together.
const QString CabecalhoItens =
    QStringLiteral("QTDE|                        PRODUTO                       |  MARCA  |VOLT| VALOR");

void imprimirVia(ui::TextReport& rd, const ImpressaoContrato& d, const DadosFirmaContrato& firma, const QDate& data)
{
    int linha = 1;
    // Before every line: past the page's last line a new page begins.
    auto proxima = [&](int avanco) {
        linha += avanco;
        if (linha > LinhasContrato) {
            rd.Novapagina();
            linha = 1;
        }
    };
    // With contract text, that text is printed; with blank text but a package count, a short
    // reminder takes its place; with neither, the copy begins with the date line and the table.
    if (!d.texto.join(QString()).trimmed().isEmpty()) {
        if (!d.logo.isNull()) rd.ImpBitmap(1, 1, d.logo, 16, 4);
        bool primeira = true;
        for (const QString& t : d.texto) {
            // The first text line uses the line linha already points to; each later one moves on
            // first, which is also where a long text breaks to a new page.
            proxima(primeira ? 0 : 1);
            primeira = false;
            if (t.startsWith(u'<')) {
                // A lone "<" prints nothing but still takes up its line.
                if (t.size() > 1) rd.ImpC(linha, Centro, t.mid(1), Destaque);
            } else if (!t.trimmed().isEmpty()) {
                rd.Imp(linha, 1, t);
            }
        }
        proxima(1);
    } else if (!d.qtdePcts.trimmed().isEmpty()) {
        rd.Imp(linha, 1,
               QStringLiteral("Lembramos que para manter a consignação do(s) produto(s) descrito(s) acima, deve"));
        rd.Imp(linha + 1, 1,
               QStringLiteral("haver o consumo de no mínimo ") + d.qtdePcts.trimmed()
                   + QStringLiteral(" pcts ou baldes TOVALDINE por semana."));
        rd.Imp(linha + 3, 1, QStringLiteral("Caso isso não ocorra, o cliente deverá devolver o(s) produto(s) consignado(s)"));
        rd.Imp(linha + 4, 1, QStringLiteral("ou pagar o valor correspondente do(s) mesmo(s)."));
        linha += 5;
    }

    proxima(1);
    rd.Imp(linha, 1, firma.localidade + QStringLiteral(", ") + regional::formatDate(data));
    proxima(3);
    rd.LinhaH(linha, 1, LarguraContrato);
    proxima(1);
    rd.Imp(linha, 1, CabecalhoItens);
    proxima(1);
    rd.LinhaH(linha, 1, LarguraContrato);
    for (const ItemContrato& i : d.itens) {
        proxima(1);
        // Texts are cut to their column so that they do not run over the next bar: the product,
        // for example, has columns 6 to 59, which is 54 characters.
        rd.Imp(linha, 1, i.quantidade.left(4));
        rd.Imp(linha, 5, QStringLiteral("|"));
        rd.Imp(linha, 6, i.produto.left(54));
        rd.Imp(linha, 60, QStringLiteral("|"));
        rd.Imp(linha, 61, i.marca.left(9));
        rd.Imp(linha, 70, QStringLiteral("|"));
        rd.Imp(linha, 71, i.voltagem.left(4));
        rd.Imp(linha, 75, QStringLiteral("|"));
        rd.Imp(linha, 76, QString::fromStdString(i.valor.format(2, false)).left(9));
    }
    proxima(1);
    rd.LinhaH(linha, 1, LarguraContrato);

    // The signature block stays whole on one page.
    linha += 5;
    if (linha >= 65 || linha + AlturaAssinaturas - 1 > LinhasContrato) {
        rd.Novapagina();
        linha = 1;
    }
    rd.ImpC(linha, Centro, QStringLiteral("COMODANTE"), Destaque);
    linha += 5;
    rd.LinhaH(linha, 20, 65);
    rd.ImpC(linha + 1, Centro, firma.razaoSocialAbreviada, Destaque);
    rd.ImpC(linha + 2, Centro, QStringLiteral("CNPJ: ") + firma.cnpj, Destaque);
    rd.ImpC(linha + 3, Centro, QStringLiteral("I.E.: ") + firma.inscEstadual, Destaque);
    // The 3 passes the lines printed below the rule, the 5 is the step to the next heading.
    linha += 3 + 5;
    rd.ImpC(linha, Centro, QStringLiteral("COMODATÁRIA"), Destaque);
    linha += 5;
    rd.LinhaH(linha, 20, 65);
    rd.ImpC(linha + 1, Centro, d.nomeCliente, Destaque);
    rd.ImpC(linha + 2, Centro,
            (d.tipoCliente == QLatin1String("J") ? QStringLiteral("CNPJ: ") : QStringLiteral("CPF: ")) + d.cpfCnpj,
            Destaque);
    linha += 2 + 5;
    rd.ImpC(linha, Centro, QStringLiteral("Por gentileza, vendedor e cliente, assinar de forma legível e não rubricar."),
            Destaque);
}

} // namespace

void ImprimirContratoComodato(ui::TextReport& rd, const ImpressaoContrato& d, const DadosFirmaContrato& firma)
{
    // The page setup is complete before the report is opened. The line count has to equal the
    // limit used by proxima, since imprimirVia decides the page breaks itself.
    rd.TamanhoQteLinhas = LinhasContrato;
    rd.TamanhoQteColunas = LarguraContrato;
    rd.FonteTamanhoPadrao = ui::TamanhoFonte::S12cpp;
    rd.Acentuacao = ui::TipoAcentuacao::SemAcento;
    rd.OpcoesPreview.Preview = true;
    rd.OpcoesPreview.PaginaZebrada = false;
    rd.OpcoesPreview.Remalina = false;
    rd.Titulo = QStringLiteral("Contrato de Comodato");
    rd.Abrir();
    try {
        const QDate hoje = d.hoje.isValid() ? d.hoje : QDate::currentDate();
        // The first copy bears the delivery date of the selected loan, or today's when there is
        // none; the second copy below always bears today's.
        imprimirVia(rd, d, firma, d.dataPrimeiraVia.isValid() ? d.dataPrimeiraVia : hoje);
        rd.Novapagina();
        imprimirVia(rd, d, firma, hoje);
        // A report that is no longer open at this point has failed along the way. Throwing its
        // last error gives the caller a single path for all failures.
        if (!rd.EstaAberto()) throw ui::TextReportError(rd.UltimoErro());
        rd.Fechar();
    } catch (...) {
        // Aborted only while still open, then passed on: ComodatoCliente::Imprimir turns the
        // exception into its message and returns false.
        if (rd.EstaAberto()) rd.Abortar();
        throw;
    }
}

} // namespace orlavo::clientes
