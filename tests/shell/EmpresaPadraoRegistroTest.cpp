// Building the default-company record from a row's values.
#include "ImpressaoQString.h"
#include "shell/Comum.h"
#include "shell/EmpresaPadrao.h"

#include <QDate>
#include <QHash>

#include <gtest/gtest.h>

using namespace orlavo::shell;

namespace {

// A row keyed by upper-case column name.
struct Linha {
    // Keys must be in upper case, since the lookup converts only the name it is asked for.
    QHash<QString, orlavo::db::Value> v;
    // A column that is not in the map gives a default Value, which is NULL, so a missing column
    // reads like an empty one.
    orlavo::db::Value operator()(const QString& c) const { return v.value(c.toUpper()); }
};

// Gives each named column the text "v" plus its field number, so the column at index 0 holds "v1"
// and a value in the wrong place names the field it came from. Empty names mark positions without
// a column and are skipped.
Linha linhaCompleta()
{
    Linha l;
    const QStringList& cols = ColunasDadosEmpresa();
    for (int i = 0; i < cols.size(); ++i)
        if (!cols[i].isEmpty()) l.v[cols[i].toUpper()] = QString("v%1").arg(i + 1);
    return l;
}

TEST(DadosEmpresaPadrao, PosicoesDeTodosOsCampos)
{
    const Linha l = linhaCompleta();
    const QString r90 = MontarDadosEmpresa(l, false);
    // The flag adds field 91, SepararMensal; without it the record ends at field 90.
    const QString r91 = MontarDadosEmpresa(l, true);
    EXPECT_EQ(r90.count('|'), 89);
    EXPECT_EQ(r91.count('|'), 90);

    // Positions that belong to no column. They still take up a place in the record, or the fields
    // behind them would move.
    const QList<int> vazios = {22, 23, 24, 71, 77, 78, 79, 80};
    for (int n = 1; n <= 91; ++n) {
        const QString esperado = vazios.contains(n) ? QString() : QString("v%1").arg(n);
        EXPECT_EQ(ExtrairCampo(n, "|", r91), esperado) << "field " << n;
        // section counts from 0, hence n - 1; the shorter record must agree with the longer one in
        // its first 90 fields.
        if (n <= 90) { EXPECT_EQ(r90.section('|', n - 1, n - 1), esperado) << "field " << n; }
    }
    EXPECT_EQ(ExtrairCampo(91, "|", r90), "");
}

TEST(DadosEmpresaPadrao, ColunasNasPosicoesDaTabela)
{
    using namespace campo_empresa;
    const QStringList& c = ColunasDadosEmpresa();
    const std::pair<int, QString> amostras[] = {
        {CodEmpresa, "CodEmpresa"}, {Fone1, "Fone1"}, {DirHostLoja, "DirHostLoja"},
        {CaminhoLogoDanfe, "CaminhoLogoDanfe"}, {ProxyPass, "ProxyPass"}, {Padrao, "Padrao"},
        {AliquotaCSLL, "AliquotaCSLL"}, {QtdeCasasDecQTDE, "QtdeCasasDecQTDE"},
        {CodTributacaoMun, "CodTributacaoMun"}, {SenhaWSPref, "SenhaWSPref"},
        {CaminhoSchemasPref, "CaminhoSchemasPref"}, {AjusteTimeZone, "AjusteTimeZone"},
        {SegurancaSSL, "SegurancaSSL"}, {CertificadoDigital, "CertificadoDigital"},
        {SenhaCert, "SenhaCert"}, {NumSerieCert, "NumSerieCert"}, {DataCert, "DataCert"},
        {SepararMensal, "SepararMensal"}};
    // The campo_empresa numbers start at 1 and the column list at 0.
    for (const auto& [n, nome] : amostras) EXPECT_EQ(c[n - 1], nome) << n;
    EXPECT_EQ(c.size(), 91);
}

TEST(DadosEmpresaPadrao, FormasDeTexto)
{
    using orlavo::db::Value;
    // Numbers use a decimal comma, no thousands separator and no trailing zeros. 1.65f widened to
    // double is slightly below 1.65, and the text must still be "1,65" rather than a long row of
    // digits.
    const std::pair<Value, QString> casos[] = {
        {Value(12), "12"},
        {Value(-7LL), "-7"},
        {Value(double(1.65f)), "1,65"},     // a single-precision rate read back as double
        {Value(0.0), "0"},
        {Value(double(18.0f)), "18"},
        {Value(0.1), "0,1"},
        {Value(1234567.5), "1234567,5"},
        {Value(orlavo::Currency::fromCents(12345)), "123,45"},
        {Value(orlavo::Currency(7)), "7"},
        {Value(QDate(2027, 3, 9)), "09/03/2027"},
        {Value(true), "True"},
        {Value(false), "False"},
        {Value(QString()), ""},
        {Value(), ""},                     // NULL
        {Value(QString("RUA A")), "RUA A"},
    };
    for (const auto& [v, esperado] : casos)
        EXPECT_EQ(TextoCampoEmpresa(v), esperado) << esperado.toStdString();
}

TEST(DadosEmpresaPadrao, ComplementoVazioDeixaOCampo14Vazio)
{
    Linha l = linhaCompleta();
    // Replaces "v14" by NULL, as in a company without an address complement.
    l.v["COMPLEMENTO"] = orlavo::db::Value();
    const QString r = MontarDadosEmpresa(l, false);
    EXPECT_EQ(ExtrairCampo(14, "|", r), "");
    EXPECT_EQ(ExtrairCampo(15, "|", r), "v15");
    // Two CRs in a row would be an empty line in the printed header.
    EXPECT_FALSE(CabecalhoEmpresa(r).contains("\r\r"));
}

TEST(DadosEmpresaPadrao, CorrigidoBarraEQuebraDeLinhaNaoDeslocamOsCamposSeguintes)
{
    // CR LF has to be taken as a pair: replaced one by one, "SALA 2\r\nFUNDOS" would get two
    // blanks instead of one.
    const std::pair<QString, QString> casos[] = {
        {"A|B", "A/B"},
        {"SALA 2\r\nFUNDOS", "SALA 2 FUNDOS"},
        {"SALA 2\rFUNDOS", "SALA 2 FUNDOS"},
        {"SALA 2\nFUNDOS", "SALA 2 FUNDOS"},
        {"\n\r\r\n|", "   /"},        // LF, CR, CR LF: three blanks
        {"||", "//"},
        {"RUA A", "RUA A"},
    };
    for (const auto& [valor, esperado] : casos) {
        // Adds the input value to each failure message in this round of the loop.
        SCOPED_TRACE(valor.toStdString());
        Linha l = linhaCompleta();
        // The same value goes into three columns spread over the record, so a shift caused by one
        // of them would show in the fields behind it.
        l.v["NOMEFANTASIA"] = valor;
        l.v["COMPLEMENTO"] = valor;
        l.v["SENHACERT"] = valor;
        const QString r = MontarDadosEmpresa(l, true);
        EXPECT_EQ(r.count('|'), 90);
        EXPECT_EQ(ExtrairCampo(campo_empresa::NomeFantasia, "|", r), esperado);
        EXPECT_EQ(ExtrairCampo(campo_empresa::Complemento, "|", r), esperado);
        EXPECT_EQ(ExtrairCampo(campo_empresa::SenhaCert, "|", r), esperado);
        // Fields behind the altered ones, up to the last; they must still hold the text of their
        // own position.
        for (int n : {4, 15, 16, 89, 90, 91}) {
            EXPECT_EQ(ExtrairCampo(n, "|", r), QString("v%1").arg(n)) << "field " << n;
        }
    }
}

} // namespace
