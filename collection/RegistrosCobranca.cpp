/*
 * Translates a row of the slip configuration into the settings of a TDARoBoleto: bank, file layout
 * and the assignor's data. The bank number and LAYOUT text are first resolved by lookups that
 * return nullopt for unknown values, and the Configurar functions turn that into an EDARoBoleto.
 * For a remittance the bank and assignor are configured first, then GerarRemessaNaPasta writes the
 * file.
 */
#include "collection/RegistrosCobranca.h"

#include "db/Dataset.h"
#include "shell/Comum.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoExcecao.h"

#include <QDir>

#include <array>
#include <utility>

namespace orlavo::cobranca {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// Digits of a text read as an integer; 0 without digits (or beyond an int).
int DigitosComoInteiro(const QString& texto)
{
    const QString d = shell::SomenteNumeros(texto);
    if (d.isEmpty())
        return 0;
    bool ok = false;
    const qlonglong n = d.toLongLong(&ok);
    // "9999999999" fits a qlonglong but not an int, so it gives 0, the same as text without
    // digits.
    return ok && n <= std::numeric_limits<int>::max() ? int(n) : 0;
}

constexpr std::array<std::pair<int, TDARoTipoCobranca>, 26> kBancos{{
    {1, cobBancoDoBrasil},    {3, cobBancoDaAmazonia},  {4, cobBancoDoNordeste}, {21, cobBanestes},
    {33, cobSantander},       {41, cobBanrisul},        {47, cobBanese},         {70, cobBRB},
    {84, cobUniprimeNortePR}, {85, cobBancoCECRED},     {91, cobUnicredRS},      {97, cobCrediSIS},
    {99, cobUniprime},        {104, cobCaixaEconomica}, {136, cobUnicredES},     {237, cobBradesco},
    {246, cobBancoABCBrasil}, {341, cobItau},           {389, cobBancoMercantil}, {399, cobHSBC},
    {422, cobBancoSafra},     {643, cobBancoPine},      {707, cobDaycoval},      {745, cobCitiBank},
    {748, cobSicred},         {756, cobBancoob},
}};

TDARoTipoCobranca TipoCobrancaOuErro(db::Dataset& configuracao)
{
    // The text is kept as typed so that the exception can quote it.
    const QString numBanco = Campo(configuracao, QStringLiteral("NUMBANCO"));
    const int numero = NumeroBancoConfig(numBanco);
    const std::optional<TDARoTipoCobranca> tipo = TipoCobrancaDoBanco(numero, Campo(configuracao, QStringLiteral("LAYOUT")));
    if (!tipo)
        throw EDARoBoleto(QStringLiteral("Banco não suportado na configuração de boletos: ") + numBanco);
    return *tipo;
}

} // namespace

bool EmissaoCnab(const QString& tipoEmissao)
{
    // A blank emission type counts as CNAB.
    const QString t = tipoEmissao.trimmed();
    return t.isEmpty() || t.compare(QStringLiteral("CNAB"), Qt::CaseInsensitive) == 0;
}

int NumeroBancoConfig(const QString& numBanco)
{
    // Only the part before the first hyphen is read, so "341-7" gives 341 and not 3417. If that
    // part yields 0, as in "Banco-341", the digits of the whole text are used.
    const int primeiro = DigitosComoInteiro(numBanco.section(u'-', 0, 0).trimmed());
    return primeiro != 0 ? primeiro : DigitosComoInteiro(numBanco);
}

std::optional<TDARoTipoCobranca> TipoCobrancaDoBanco(int numeroBanco, const QString& layout)
{
    for (const auto& [numero, tipo] : kBancos) {
        if (numero != numeroBanco)
            continue;
        // Bank 104 has two charge types: the table's default, and cobCaixaSicob when the layout
        // says SICOB.
        if (numero == 104 && layout.trimmed().toUpper() == u"SICOB")
            return cobCaixaSicob;
        return tipo;
    }
    return std::nullopt;
}

std::optional<TDARoLayoutRemessa> LayoutDaConfiguracao(const QString& layout)
{
    const QString l = layout.trimmed().toUpper();
    // Comparison ignores case and outer spaces. A blank layout or "." falls to 400 below, while an
    // unknown name gives nullopt rather than a default.
    if (l == u"240" || l == u"FEBRABAN240" || l == u"SIGCB")
        return c240;
    if (l.isEmpty() || l == u"." || l == u"400" || l == u"FEBRABAN400" || l == u"SICOB")
        return c400;
    return std::nullopt;
}

QString Campo(db::Dataset& ds, const QString& coluna)
{
    // A missing column reads as empty text, so callers treat it like a blank one.
    const db::Field* f = ds.FindField(coluna);
    return f ? f->AsString().trimmed() : QString();
}

void ConfigurarBancoRetorno(TDARoBoleto& boleto, db::Dataset& configuracao)
{
    // Reading a return file sets only the bank here; LAYOUT still matters for telling the two
    // types of bank 104 apart.
    boleto.Banco().SetTipoCobranca(TipoCobrancaOuErro(configuracao));
}

void ConfigurarBancoRemessa(TDARoBoleto& boleto, db::Dataset& configuracao)
{
    const TDARoTipoCobranca tipo = TipoCobrancaOuErro(configuracao);
    const QString layout = Campo(configuracao, QStringLiteral("LAYOUT"));
    const std::optional<TDARoLayoutRemessa> l = LayoutDaConfiguracao(layout);
    // Both checks come before the first setter, so a rejected configuration leaves boleto
    // unchanged.
    if (!l)
        throw EDARoBoleto(QStringLiteral("Layout de remessa não suportado na configuração de boletos: ") + layout);
    boleto.Banco().SetTipoCobranca(tipo);
    boleto.SetLayoutRemessa(*l);
}

void ConfigurarCedenteRemessa(TDARoBoleto& boleto, db::Dataset& configuracao, db::Dataset* empresa)
{
    // empresa may be null; each of its fields then reads as empty.
    const auto emp = [&](const char* coluna) { return empresa ? Campo(*empresa, QString::fromLatin1(coluna)) : QString(); };
    const auto cfg = [&](const char* coluna) { return Campo(configuracao, QString::fromLatin1(coluna)); };

    TDARoCedente& c = boleto.Cedente();
    c.SetTipoInscricao(pJuridica);
    c.SetAgencia(cfg("AGENCIA"));
    c.SetAgenciaDigito(cfg("DIGITOAG"));
    c.SetConta(cfg("CONTACORRENTE"));
    c.SetContaDigito(cfg("DIGITOCC"));
    c.SetCodigoCedente(cfg("CODIGOCEDENTE"));
    c.SetConvenio(cfg("CONVENIO"));
    c.SetModalidade(cfg("MODALIDADE"));
    c.SetCodigoTransmissao(cfg("CODIGOTRANSMISSAO"));
    const QString nome = cfg("CEDENTE");
    // The configuration's name and document take precedence, and the company's fill in when they
    // are blank. The address comes from the company alone.
    c.SetNome(nome.isEmpty() ? emp("RAZAOSOCIAL") : nome);
    const QString documento = shell::SomenteNumeros(cfg("CPF_CNPJ"));
    c.SetCNPJCPF(documento.isEmpty() ? shell::SomenteNumeros(emp("CNPJ")) : documento);
    c.SetLogradouro(emp("ENDERECO"));
    c.SetNumeroRes(emp("NUMERO"));
    c.SetComplemento(emp("COMPLEMENTO"));
    c.SetBairro(emp("BAIRRO"));
    c.SetCidade(emp("MUNICIPIO"));
    c.SetUF(emp("UF"));
    c.SetCEP(shell::SomenteNumeros(emp("CEP")));
    QString ddd = emp("DDD1");
    QString fone = emp("FONE1");
    // Area code and number are replaced as a pair, so DDD1 is never joined to FONE. With DDD "11"
    // and FONE "55551234" the result is "(11) 55551234".
    if (fone.isEmpty()) {
        ddd = emp("DDD");
        fone = emp("FONE");
    }
    // Without a number the setter is not called, and the assignor keeps the phone it had.
    if (!fone.isEmpty())
        c.SetTelefone(ddd.isEmpty() ? fone : QStringLiteral("(") + ddd + QStringLiteral(") ") + fone);
}

QString GerarRemessaNaPasta(TDARoBoleto& boleto, const QString& pasta, const QString& nome)
{
    boleto.SetDirArqRemessa(pasta);
    boleto.SetNomeArqRemessa(nome);
    boleto.GerarRemessa(1);
    // The path is composed from the arguments, not reported back by the component.
    return QDir(pasta).filePath(nome);
}

} // namespace orlavo::cobranca
