// Text, calendar and permission routines of the common unit.
#include "ImpressaoQString.h"
#include "shell/Comum.h"
#include "shell/EmpresaPadrao.h"

#include <gtest/gtest.h>

using namespace orlavo::shell;

namespace {

// Checks the common unit's text routines (field extraction, punctuation, phone numbers, fixed
// widths), its calendar helpers, the module permission check and the printed company header. Most
// tests feed literal inputs or a table of cases to one function and compare the text that comes
// back. The permission and default-record tests work through global variables instead, which they
// set before the call and clear or restore afterwards. The header tests build their input with
// registro, a bar-separated record in which a field's place gives its meaning.
struct CasoCampo { int n; QString sep; QString texto; QString esperado; };

TEST(ExtrairCampo, TabelaDeCasos)
{
    // Fields count from 1, and a number outside the text, 0 included, gives an empty string. Line
    // breaks end a field just as the separator does, and CR LF counts as one break:
    // "a|li\r\nnha|c" splits into a, li, nha, c, so field 4 is "c". Were CR and LF two breaks,
    // field 4 would be "nha".
    const CasoCampo casos[] = {
        {1, "|", "a|b||d", "a"},
        {2, "|", "a|b||d", "b"},
        {3, "|", "a|b||d", ""},          // empty third field
        {4, "|", "a|b||d", "d"},
        {5, "|", "a|b||d", ""},          // beyond the fields
        {1, "|", "", ""},                // empty text
        {3, "|", "a|b|", ""},            // trailing separator gives no third field
        {2, "|", "a|b|", "b"},
        {1, "-", "12-EMPRESA X", "12"},
        {2, "|", "a|li\nnha|c", "li"},    // a line break in a field shifts the rest
        {3, "|", "a|li\nnha|c", "nha"},
        {4, "|", "a|li\r\nnha|c", "c"},
        {2, "x", "aXbxc", "b"},          // separator matched without regard to case
        {0, "|", "a|b", ""},
        {1, "|", "|b", ""},
        {2, ";", "a;;", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ExtrairCampo(c.n, c.sep, c.texto), c.esperado) << c.n << " of " << c.texto.toStdString();
}

TEST(TextoHelpers, RemoverPontuacaoESomenteNumeros)
{
    EXPECT_EQ(RemoverPontuacao("12.345.678/0001-90"), "12345678000190");
    // Slashes, colons and the blank all go, leaving the 8 digits of the date followed by the 6 of
    // the time.
    EXPECT_EQ(RemoverPontuacao("21/12/2026 10:15:30"), "21122026101530");
    // One mark stands between each pair of letters, so a mark that stays or a letter that gets
    // lost shows up in the a to n sequence.
    EXPECT_EQ(RemoverPontuacao("a,b;c^d~e\u00B4f`g_h\\i.j-k/l:m n"), "abcdefghijklmn");
    EXPECT_EQ(RemoverPontuacao("(11) 9"), "(11)9");   // brackets are kept
    // Digits are taken from the whole text, so the 2 of "ramal 2" ends up behind the phone number.
    EXPECT_EQ(SomenteNumeros("(11) 98765-4321 ramal 2"), "119876543212");
    EXPECT_EQ(SomenteNumeros("sem dígitos"), "");
    EXPECT_EQ(SomenteNumeros("١٢٣"), "");          // only ASCII digits count
}

// The order of the steps matters. "5501133334444" has 13 digits and begins with 55, so it would
// stay as it is if the length were judged before the "550" rule took out its 0. The length also
// tells area code 55 from the country code: "55 99123-4567" has 11 digits and gets another 55 in
// front, while "+55 55 3222-1234" has 12 and stays.
TEST(TextoHelpers, FormatarNumeroWhatsApp)
{
    // The firm's one rule: digits only, leading zeros dropped, a "550" loses
    // its 0, area code and number (10 or 11 digits) get 55 in front, 12 or 13
    // digits beginning with 55 stay, anything else is no number.
    const std::pair<QString, QString> casos[] = {
        {"(11) 98765-4321", "5511987654321"},        // area code 11, 9 digits
        {"(011) 98765-4321", "5511987654321"},       // trunk 0
        {"(11) 3333-4444", "551133334444"},          // 8 digits
        {"011 3333-4444", "551133334444"},
        {"(55) 99123-4567", "5555991234567"},        // area code 55, 9 digits
        {"(055) 99123-4567", "5555991234567"},
        {"55 3222-1234", "555532221234"},            // area code 55, 8 digits
        {"(055) 3222-1234", "555532221234"},
        {"+55 (11) 98765-4321", "5511987654321"},    // with the country code
        {"+55 11 3333-4444", "551133334444"},
        {"+55 55 3222-1234", "555532221234"},
        {"0055 11 98765-4321", "5511987654321"},     // international prefix
        {"55011987654321", "5511987654321"},         // stored from a trunk-0 entry
        {"5501133334444", "551133334444"},
        {"98765-4321", ""},                          // no area code: 9 digits
        {"3333-4444", ""},                           // 8 digits
        {"5", ""},
        {"+55 11 98765-43210", ""},                  // 14 digits
        {"", ""},
        {"   ", ""},
        {"sem número", ""},
    };
    for (const auto& [entrada, esperado] : casos)
        EXPECT_EQ(FormatarNumeroWhatsApp(entrada), esperado) << entrada.toStdString();
}

TEST(TextoHelpers, CompletarEFormatarLargura)
{
    // Text that is too long loses its end, in the left-padding routine as well as in the
    // right-padding one.
    EXPECT_EQ(CompletarEsquerda("abcde", 3), "abc");
    EXPECT_EQ(CompletarEsquerda("ab", 4), "  ab");
    EXPECT_EQ(CompletarDireita("ab", 4), "ab  ");
    EXPECT_EQ(CompletarDireita("abcde", 3), "abc");
    EXPECT_EQ(CompletarDireita("ab", 0), "");
    // Five characters in a width of 8 get three blanks in front, which lines amounts up on the
    // right.
    EXPECT_EQ(FormatarLargura("12,50", 8), "   12,50");
    EXPECT_EQ(FormatarLargura("abcdefgh", 5), "abcde");
    EXPECT_EQ(FormatarLargura("", 3), "   ");
}

TEST(TextoHelpers, NaoContemLetras)
{
    // An empty text has no letters and so passes.
    EXPECT_TRUE(NaoContemLetras(""));
    EXPECT_TRUE(NaoContemLetras("123-45 / 6"));
    EXPECT_FALSE(NaoContemLetras("12a"));
    // Accented letters count as letters, so a test for a to z alone would not do.
    EXPECT_FALSE(NaoContemLetras("12ç"));
    EXPECT_FALSE(NaoContemLetras("É"));
}

TEST(Calendario, DiasNoMesEAnoBissexto)
{
    EXPECT_EQ(DiasNoMes(2024, 2), 29);
    // 1900 divides by 100 but not by 400, so it is no leap year; 2000 divides by 400 and is one.
    EXPECT_EQ(DiasNoMes(1900, 2), 28);
    EXPECT_EQ(DiasNoMes(2000, 2), 29);
    EXPECT_EQ(DiasNoMes(2026, 2), 28);
    EXPECT_EQ(DiasNoMes(2026, 1), 31);
    EXPECT_EQ(DiasNoMes(2026, 4), 30);
    EXPECT_EQ(DiasNoMes(2026, 12), 31);
    // A month outside the calendar gives 0 days instead of an error.
    EXPECT_EQ(DiasNoMes(2026, 13), 0);
    EXPECT_TRUE(AnoBissexto(2400));
    EXPECT_FALSE(AnoBissexto(2100));
}

TEST(Calendario, NomeDiaSemana)
{
    // 20/12/2026 is a Sunday.
    const QString nomes[] = {"DOMINGO", "SEGUNDA", "TERÇA", "QUARTA", "QUINTA", "SEXTA", "SÁBADO"};
    // Starting from the Sunday, day i of the week must give name i, which covers the seven names
    // in one pass.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(NomeDiaSemana(QDate(2026, 12, 20).addDays(i)), nomes[i]);
    // An invalid date gives an empty name.
    EXPECT_EQ(NomeDiaSemana(QDate()), "");
}

TEST(ComumPermissao, VerificarPermissaoModulo)
{
    // The check reads the list in ModulosUsuario and leaves its answer in ModuloPermitido, so the
    // flag holds the result of the latest call only and must be read before the next one.
    ModulosUsuario.clear();
    VerificarPermissaoModulo("Cadastro de Clientes");
    EXPECT_FALSE(ModuloPermitido);   // before any login every caption is denied

    ModulosUsuario = {"DashBoard", "Cadastro de Clientes"};
    // Captions are compared without regard to case.
    VerificarPermissaoModulo("cadastro de clientes");
    EXPECT_TRUE(ModuloPermitido);
    // The whole caption has to match: one that merely begins with a permitted caption is denied.
    VerificarPermissaoModulo("Cadastro de Clientes Acordo Financeiro");
    EXPECT_FALSE(ModuloPermitido);
    VerificarPermissaoModulo("DASHBOARD");
    EXPECT_TRUE(ModuloPermitido);
    // The list is global; left filled, it would grant these modules to later tests.
    ModulosUsuario.clear();
}

// Builds a record of total fields joined by bars, leaving those not given empty; 90 fields give 89
// bars. Field numbers start at 1 and the list at 0, hence n - 1, so n must lie between 1 and
// total.
QString registro(std::initializer_list<std::pair<int, QString>> campos, int total = 90)
{
    QStringList f(total);
    for (const auto& [n, v] : campos) f[n - 1] = v;
    return f.join('|');
}

TEST(CabecalhoEmpresa, ComComplementoEDoisFones)
{
    const QString d = registro({{2, "TOVALDINE ALIMENTOS LTDA"}, {4, "12.345.678/0001-90"}, {5, "123.456.789.110"},
                                {8, "SP"}, {10, "CAMPINAS"}, {12, "RUA DAS FLORES"}, {13, "100"},
                                {14, "GALPAO 2"}, {15, "CENTRO"}, {16, "13010000"}, {17, "19"},
                                {18, "32221111"}, {19, "19"}, {20, "32222222"}});
    const QString c = CabecalhoEmpresa(d);
    // The CR inside each part also ends a field for ExtrairCampo.
    EXPECT_EQ(ExtrairCampo(2, "|", c), "CNPJ: 12.345.678/0001-90 - Insc. Estadual: 123.456.789.110");
    // section cuts at the bar alone, so it returns a whole part with its CR line breaks, where
    // ExtrairCampo would stop at the first CR.
    EXPECT_EQ(c.section('|', 0, 0),
              "TOVALDINE ALIMENTOS LTDA\rCNPJ: 12.345.678/0001-90 - Insc. Estadual: 123.456.789.110");
    EXPECT_EQ(c.section('|', 1),
              "End.: RUA DAS FLORES, 100\rGALPAO 2\rCENTRO - CAMPINAS - SP - CEP: 13010000"
              "\rFONE: (19) 32221111 / (19) 32222222");
}

TEST(CabecalhoEmpresa, SemComplementoNemFones)
{
    const QString d = registro({{2, "EMPRESA"}, {4, "1"}, {5, "2"}, {8, "MG"}, {10, "BH"},
                                {12, "AV A"}, {13, "5"}, {15, "BAIRRO"}, {16, "30000000"}});
    // Without a complement and phones their lines are left out altogether, with no empty line and
    // no bare "FONE:" label.
    EXPECT_EQ(CabecalhoEmpresa(d),
              "EMPRESA\rCNPJ: 1 - Insc. Estadual: 2|End.: AV A, 5\rBAIRRO - BH - MG - CEP: 30000000");
}

TEST(CabecalhoEmpresa, UsaORegistroPadrao)
{
    // The default record is global, so its value is kept and put back for the other tests.
    const QString antes = DadosEmpresaPadrao;
    DadosEmpresaPadrao = registro({{2, "X"}});
    // Called without an argument, the header takes the default record. The CNPJ label is printed
    // even though field 4 is empty.
    EXPECT_TRUE(CabecalhoEmpresa().startsWith("X\rCNPJ: "));
    DadosEmpresaPadrao = antes;
}

} // namespace
