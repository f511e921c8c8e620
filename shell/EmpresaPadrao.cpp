/*
 * Turns one row of CadEmpresas into a text record whose field order comes from a single column
 * list. MontarDadosEmpresa walks that list, asks a callback for each column's value, turns it into
 * text by its stored type and strips separators before joining, so the building itself needs no
 * database. The functions that take a connection run the queries and leave their results in the
 * shared globals DadosEmpresaPadrao, SenhaCertEmpresaPadrao and ParametrosBackup. Their versions
 * without arguments use the connection of MD, which must exist by then. A failed company read is
 * reported here, while a failed backup read passes to the caller.
 */
#include "shell/EmpresaPadrao.h"

#include "db/Query.h"
#include "platform/Messages.h"
#include "shell/MenuPrincipal.h"
#include "shell/ModuloDados.h"

#include <QDate>
#include <QDateTime>
#include "platform/Excecao.h"

#include <type_traits>
#include <variant>

#include <charconv>
#include <cmath>

namespace orlavo::shell {

// The order is a contract with the campo_empresa constants: colunas[3] is "CNPJ", so it becomes
// field 4, campo_empresa::CNPJ. Inserting or removing an entry shifts each later field for the
// readers, which is why unused positions stay in the list as "". SepararMensal stands last, so a
// record without it keeps the other 90 positions.
const QStringList& ColunasDadosEmpresa()
{
    // Index i holds the column of field i + 1; "" marks a field written empty.
    static const QStringList colunas = {
        "CodEmpresa", "RazaoSocial", "NomeFantasia", "CNPJ", "InscEstadual",            // 1-5
        "InscMunicipal", "CNAE", "UF", "CodUF", "Municipio",                            // 6-10
        "CodMunicipio", "Endereco", "Numero", "Complemento", "Bairro",                  // 11-15
        "Cep", "DDD", "Fone", "DDD1", "Fone1",                                          // 16-20
        "DirHostLoja", "", "", "", "CaminhoLogoDanfe",                                  // 21-25
        "CaminhoLogoOrcPed", "ProxyHost", "ProxyPort", "ProxyUser", "ProxyPass",        // 26-30
        "Padrao", "SerieNFe", "AmbienteNFe", "VersaoNFe", "AliquotaPIS",                // 31-35
        "AliquotaCofins", "AliquotaPISEnt", "AliquotaCofinsEnt", "AliquotaIRPJ", "AliquotaCSLL", // 36-40
        "RegimeTributario", "TipoEmpresa", "AliquotaCredSN", "ListaServicos", "CodTribISSQN",    // 41-45
        "TributarPISCofinsST", "ExibirCSTIPI", "ExibirCSTPISCOFINS", "CSTPISCOFINS", "TipoDanfe", // 46-50
        "ExpandirLogoMarca", "SelecionarCFOP", "QtdeCaracCodProduto", "QtdeCasasDecVLUNIT",
        "QtdeCasasDecQTDE",                                                             // 51-55
        "SerieRPS", "NumeroRPS", "AmbienteNFSe", "ISSRetidoTomador", "CodServico",      // 56-60
        "AliquotaCodServNFSe", "CalcularDeducao", "AliquotaPISNFSe", "AliquotaCofinsNFSe",
        "AliquotaIRNFSe",                                                               // 61-65
        "AliquotaCSLLNFSe", "AliquotaINSSNFSe", "Solucao", "RegimeEspecialTributacao",
        "CodTributacaoMun",                                                             // 66-70
        "", "SenhaWSPref", "UsuarioWSPref", "CaminhoLogoPref", "NomePref",              // 71-75
        "CaminhoSchemasPref", "", "", "", "",                                           // 76-80
        "AjusteTimeZone", "TributarDifalSimples", "AliquotaPISISSQN", "AliquotaCOFINSISSQN",
        "AliquotaISS",                                                                  // 81-85
        "SegurancaSSL", "CertificadoDigital", "SenhaCert", "NumSerieCert", "DataCert",  // 86-90
        "SepararMensal"};                                                               // 91
    return colunas;
}

namespace {

// Shortest decimal text that reads back as the same value, in fixed
// notation, with the regional decimal comma.
template <typename T>
QString numeroCurto(T v)
{
    // Room for any float in ordinary notation, but not for every double: 1e200 needs 201 digits.
    // to_chars then reports an error instead of writing past the end, and the fallback gives
    // "1e+200" with 15 significant digits at most.
    char buf[128];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (r.ec != std::errc()) return QString::number(double(v), 'g', 15).replace('.', ',');
    QString s = QString::fromLatin1(buf, int(r.ptr - buf));
    s.replace('.', ',');
    return s;
}

// A column value of 1.65 held as a float arrives as the double 1.6499999761581421. Cast to float
// and back it is unchanged, so the float overload runs and its shortest text is "1,65". A double
// that no float equals, such as 0.1 computed in double precision, is written from the double
// itself.
QString textoReal(double v)
{
    // Infinity and NaN have no decimal text, so they give an empty field, the same as NULL.
    if (!std::isfinite(v)) return {};
    // The company's rates are single-precision columns: a value that is
    // exactly a float is shown as the float it is ("1,65", not "1,6499999").
    const float f = static_cast<float>(v);
    // The isfinite test covers doubles beyond the float range, which must take the double path.
    if (std::isfinite(f) && static_cast<double>(f) == v) return numeroCurto(f);
    return numeroCurto(v);
}

} // namespace

QString CampoDoRegistro(const QString& texto)
{
    // The readers split the record on "|" and on line breaks alike: a value
    // must hold neither, or every later field would move.
    QString r;
    // Each character yields at most one character, so the result never outgrows this reservation.
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'\r') {
            r += u' ';
            // Skips the LF of a CR LF pair, so that the pair gives one blank and not two:
            // "A\r\nB|C" becomes "A B/C".
            if (i + 1 < texto.size() && texto[i + 1] == u'\n') ++i;
        } else if (c == u'\n') {
            r += u' ';
        } else if (c == u'|') {
            r += u'/';
        } else {
            r += c;
        }
    }
    return r;
}

QString TextoCampoEmpresa(const db::Value& valor)
{
    // The visitor is compiled once for each type the value can hold, and if constexpr keeps just
    // the branch for that type. A stored type without a branch of its own ends in the last else
    // and gives an empty text. A QDateTime loses its time of day here.
    return std::visit([](const auto& v) -> QString {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) return {};
        else if constexpr (std::is_same_v<T, int64_t>) return QString::number(v);
        else if constexpr (std::is_same_v<T, double>) return textoReal(v);
        else if constexpr (std::is_same_v<T, Currency>) {
            // Trailing zeros go first, then a comma left bare: "1,6500" becomes "1,65" and
            // "10,0000" becomes "10". The comma stops the loop, so the zeros of the whole part
            // stay.
            QString t = QString::fromStdString(v.format(4, false));
            while (t.endsWith('0')) t.chop(1);
            if (t.endsWith(',')) t.chop(1);
            return t;
        }
        else if constexpr (std::is_same_v<T, QString>) return v;
        else if constexpr (std::is_same_v<T, QByteArray>) return QString::fromUtf8(v);
        else if constexpr (std::is_same_v<T, QDate>) return v.toString(QStringLiteral("dd/MM/yyyy"));
        else if constexpr (std::is_same_v<T, QTime>) return v.toString(QStringLiteral("HH:mm:ss"));
        else if constexpr (std::is_same_v<T, QDateTime>) return v.date().toString(QStringLiteral("dd/MM/yyyy"));
        else if constexpr (std::is_same_v<T, bool>) return v ? QStringLiteral("True") : QStringLiteral("False");
        else return {};
    }, valor.storage());
}

// The callback is called once for each named column, in list order, and never for the empty
// positions. A null value it returns still takes up its field.
QString MontarDadosEmpresa(const std::function<db::Value(const QString&)>& valor, bool comSepararMensal)
{
    const QStringList& colunas = ColunasDadosEmpresa();
    // Must not exceed the length of the column list, which is indexed up to total - 1.
    const int total = comSepararMensal ? 91 : 90;
    QStringList campos;
    campos.reserve(total);
    for (int i = 0; i < total; ++i) {
        const QString& coluna = colunas[i];
        if (coluna.isEmpty()) {
            // The empty field has to be added all the same: without it "CaminhoLogoDanfe" would
            // slide from position 25 to 22.
            campos << QString();
            continue;
        }
        campos << CampoDoRegistro(TextoCampoEmpresa(valor(coluna)));
    }
    // Joining 90 fields gives 89 separators, and 91 fields give 90; there is none at the end.
    return campos.join('|');
}

void AjustarCamposCadEmpresas()
{
    // Without the data module there is no connection to read from, so this ends with the same
    // message as a failed read.
    if (!MD) {
        ShowMessage("Falha na procedure AjustarCamposCadEmpresas");
        return;
    }
    AjustarCamposCadEmpresas(*MD->ZConnection1);
}

// The whole read sits in one try block, so an error from the query, the metadata lookup or the
// formatting ends in the same message and does not reach the caller.
void AjustarCamposCadEmpresas(db::Connection& conexao)
{
    db::Query q(&conexao);
    q.Name = "AjustarCamposCadEmpresas";
    try {
        q.SQL().Add("SELECT * FROM CadEmpresas");
        q.SQL().Add("WHERE");
        q.SQL().Add("Padrao = :Par0");
        q.ParamByName("Par0").AsString("S");
        q.Open();
        if (!q.IsEmpty()) {
            // The newer layout has SepararMensal; its position as the very
            // first column counts as absent, as the metadata lookup always did.
            const QStringList colunas = conexao.ColumnNames("CadEmpresas");
            // Both -1 (not found) and 0 (first column) fail the test pos > 0 below, so either
            // gives the 90-field record.
            int pos = -1;
            for (int i = 0; i < colunas.size(); ++i)
                if (colunas[i].compare("SepararMensal", Qt::CaseInsensitive) == 0) { pos = i; break; }
            const bool comSepararMensal = pos > 0;
            q.First();
            // The callback holds q by reference and reads its current row, so the query must stay
            // open until the record is built.
            DadosEmpresaPadrao = MontarDadosEmpresa(
                [&q](const QString& coluna) {
                    db::Field* f = q.FindField(coluna);
                    // A column the table lacks gives a null value and so an empty field, which
                    // lets an older table layout still yield a full record.
                    return f ? f->AsValue() : db::Value();
                },
                comSepararMensal);
            // The certificate password as stored: the record's field has its
            // "|" and line breaks replaced, the certificate needs the original.
            db::Field* senha = q.FindField(QStringLiteral("SenhaCert"));
            SenhaCertEmpresaPadrao = senha ? TextoCampoEmpresa(senha->AsValue()) : QString();
        } else {
            SenhaCertEmpresaPadrao.clear();
        }
        q.Close();
    } catch (const std::exception&) {
        // The cause is not shown: the record holds the company's passwords.
        try { q.Close(); } catch (...) {}
        ShowMessage("Falha na procedure AjustarCamposCadEmpresas");
    }
}

void LerParametrosBackup()
{
    // Unlike the company read, this one throws, so the caller decides how the failure is told.
    if (!MD) throw orlavo::Exception("Banco de dados principal não disponível.");
    LerParametrosBackup(*MD->ZConnection1);
}

// The global is assigned last: an exception from the query leaves the earlier ParametrosBackup
// untouched.
void LerParametrosBackup(db::Connection& conexao)
{
    db::Query q(&conexao);
    q.Name = "QyCustomizacao";
    q.SQL().Add("select * from customizacao");
    q.Open();
    QStringList valores;
    // The order of these names fixes the positions in the joined text; HoraBackup, for example, is
    // the fourth value.
    for (const char* coluna : {"ExibirModulos", "MaquinaRespBackup", "FrequenciaBackup", "HoraBackup",
                               "MetodoBackup", "OcultarPrecos"}) {
        // IsEmpty is tested first, so no field is read without a row. A missing column also gives
        // an empty value and keeps the later ones in place.
        db::Field* f = q.IsEmpty() ? nullptr : q.FindField(QString::fromLatin1(coluna));
        valores << (f ? f->AsString() : QString());
    }
    q.Close();
    ParametrosBackup = valores.join('|');
}

} // namespace orlavo::shell
