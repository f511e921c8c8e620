/*
 * Loads the slip component's settings and titles from INI text or a file, and writes them back as
 * INI text. LerArqIni gets the text from TextoIni, splits it into ordered sections with
 * TDARoIniTexto and lets one function per section fill the component through LeitorIni, which
 * turns values into numbers, dates and enumerations. The bank section is applied before the titles
 * because titles are refused without a defined bank. An error raised part way leaves the sections
 * read before it applied. GravarArqIni goes the other way over an existing file's content, and
 * GravarConfiguracao saves its result to disk.
 */
#include "slips/model/DARoBoletoIni.h"

#include "platform/Cp1252.h"
#include "platform/GravacaoArquivo.h"
#include "platform/SlipText.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoBoletoImpressao.h"
#include "slips/model/DARoExcecao.h"

#include <QFile>
#include <QFileInfo>

namespace orlavo {

using namespace Qt::StringLiterals;

// ---- Ordered INI content ------------------------------------------------------

void TDARoIniTexto::Carregar(const QString& texto)
{
    // A load replaces all former content; it does not merge with it.
    secoes_.clear();
    // Points at the section being filled. It is taken again right after each push_back, so growth
    // of the container can't leave it stale.
    Secao* atual = nullptr;
    for (const QString& bruta : SplitLines(texto)) {
        const QString linha = bruta.trimmed();
        // Comment lines are dropped here and so do not come back when Texto writes the content
        // out.
        if (linha.isEmpty() || linha.startsWith(u';') || linha.startsWith(u'#'))
            continue;
        if (linha.startsWith(u'[') && linha.endsWith(u']')) {
            const QString nome = linha.mid(1, linha.size() - 2).trimmed();
            // A repeated header goes on with the earlier section, whatever its letter case: keys
            // under [A] and a later [a] end up together under "A", the first spelling.
            atual = const_cast<Secao*>(Achar(nome));
            if (!atual) {
                secoes_.push_back({nome, {}});
                atual = &secoes_.back();
            }
            continue;
        }
        // The untrimmed line is cut at its first "=", so a value keeps its blanks and further
        // equal signs: "k=a=b" gives "a=b". Lines before the first header, or without "=", are
        // ignored.
        const qsizetype igual = bruta.indexOf(u'=');
        if (!atual || igual < 0)
            continue;
        const QString chave = bruta.left(igual).trimmed();
        QString valor = bruta.mid(igual + 1);
        // The first occurrence of a key wins, as the INI readers of the program do.
        bool existe = false;
        // The scan ignores case, so "uf" after "UF" counts as a repeat and its value is dropped.
        for (const Chave& c : atual->chaves)
            existe = existe || c.nome.compare(chave, Qt::CaseInsensitive) == 0;
        if (!existe)
            atual->chaves.push_back({chave, valor});
    }
}

QString TDARoIniTexto::Texto() const
{
    QString r;
    // Sections and keys come out in the order they were first seen, with a blank line after each
    // section. Values are written without escaping, so a value has to be a single line to be read
    // back whole.
    for (const Secao& s : secoes_) {
        r += u'[' + s.nome + u"]\r\n"_s;
        for (const Chave& c : s.chaves)
            r += c.nome + u'=' + c.valor + u"\r\n"_s;
        r += u"\r\n"_s;
    }
    return r;
}

const TDARoIniTexto::Secao* TDARoIniTexto::Achar(const QString& secao) const
{
    // A linear search that ignores case, which is why LerArqIni can ask for "Cedente" while the
    // readers and the writer use "CEDENTE". The pointer holds until secoes_ changes.
    for (const Secao& s : secoes_)
        if (s.nome.compare(secao, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

bool TDARoIniTexto::TemSecao(const QString& secao) const { return Achar(secao) != nullptr; }

// A key written with nothing after "=" counts as present, since Ler then returns an empty text and
// not nullopt.
bool TDARoIniTexto::TemChave(const QString& secao, const QString& chave) const { return Ler(secao, chave).has_value(); }

std::optional<QString> TDARoIniTexto::Ler(const QString& secao, const QString& chave) const
{
    // Absent and empty stay distinct: no section or no key gives nullopt, "UF=" gives an empty
    // text.
    if (const Secao* s = Achar(secao))
        for (const Chave& c : s->chaves)
            if (c.nome.compare(chave, Qt::CaseInsensitive) == 0)
                return c.valor;
    return std::nullopt;
}

QString TDARoIniTexto::Ler(const QString& secao, const QString& chave, const QString& padrao) const
{
    // The default covers absent keys alone. "Nome=" therefore hands an empty text to the setter
    // instead of keeping the current name.
    return Ler(secao, chave).value_or(padrao);
}

void TDARoIniTexto::Gravar(const QString& secao, const QString& chave, const QString& valor)
{
    // Achar is const, but this method is not, so removing const from its result is allowed.
    Secao* s = const_cast<Secao*>(Achar(secao));
    if (!s) {
        secoes_.push_back({secao, {}});
        s = &secoes_.back();
    }
    for (Chave& c : s->chaves)
        if (c.nome.compare(chave, Qt::CaseInsensitive) == 0) {
            // An existing key is changed in place and keeps its position and spelling. Here the
            // last write wins, while Carregar keeps the first occurrence.
            c.valor = valor;
            return;
        }
    s->chaves.push_back({chave, valor});
}

QStringList TDARoIniTexto::Secoes() const
{
    QStringList r;
    for (const Secao& s : secoes_)
        r << s.nome;
    return r;
}

// ---- Value forms ----------------------------------------------------------

std::optional<long long> IniParaInteiro(const QString& texto)
{
    QString t = texto.trimmed();
    bool negativo = false;
    // The sign is taken off before the base prefix is looked for, so "-$1F" is read as -31.
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negativo = t.startsWith(u'-');
        t = t.mid(1);
    }
    int base = 10;
    // "0x" and "$" both announce hexadecimal; a prefix with no digits after it leaves an empty
    // text and is refused below.
    if (t.startsWith(u"0x"_s, Qt::CaseInsensitive)) {
        base = 16;
        t = t.mid(2);
    } else if (t.startsWith(u'$')) {
        base = 16;
        t = t.mid(1);
    }
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t) {
        const bool ok = base == 16 ? (c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f'))
                                   : (c >= u'0' && c <= u'9');
        // QChar's isDigit also accepts digits of other scripts, so characters above 127 are
        // refused separately. A fraction such as "1.5" or a second sign fails here as well.
        if (!ok || c.unicode() > 127)
            return std::nullopt;
    }
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok, base);
    // The result is held to the 32-bit signed range, so callers can cast it to int: 2147483648 is
    // refused, yet -2147483648 passes because the negative side reaches one further. "$FFFFFFFF"
    // is 4294967295 and is refused too, not wrapped to -1.
    if (!ok || v > 2147483647LL + (negativo ? 1 : 0))
        return std::nullopt;
    return negativo ? -v : v;
}

std::optional<Currency> IniParaReal(const QString& texto)
{
    const QString t = texto.trimmed();
    // A blank text is no value rather than zero, so the reader falls back to its default.
    if (t.isEmpty())
        return std::nullopt;
    return Currency::parse(t.toStdString());
}

std::optional<DateDays> IniParaData(const QString& texto)
{
    const QStringList partes = texto.trimmed().split(u'/');
    if (partes.size() != 3)
        return std::nullopt;
    // A part must be one to four plain digits, which refuses "1/2/" and a date followed by a time.
    for (const QString& p : partes)
        if (p.isEmpty() || p.size() > 4 || OnlyNumber(p) != p)
            return std::nullopt;
    // Short days and months are padded, so "5/3/2024" is parsed as "05/03/2024"; a part that is
    // longer than two digits, as in "005", is refused by the size test.
    const QString dia = partes[0].rightJustified(2, u'0');
    const QString mes = partes[1].rightJustified(2, u'0');
    if (dia.size() != 2 || mes.size() != 2 || (partes[2].size() != 2 && partes[2].size() != 4))
        return std::nullopt;
    const QString ano = partes[2];
    // Day 0 is answered before the parse because a null result below means refusal. The caller
    // would then use its default, and a due date given as day 0 would turn into today.
    if (dia == u"30"_s && mes == u"12"_s && ano == u"1899"_s)
        return DateDays(); // day 0
    // The year's length picks the mask, so a two-digit year gets its century from ParseDateDays.
    const DateDays d = ParseDateDays(dia + u'/' + mes + u'/' + ano,
                                     ano.size() == 4 ? u"DD/MM/YYYY"_s : u"DD/MM/YY"_s);
    if (d.isNull())
        return std::nullopt;
    return d;
}

// Splitting an empty text would give one empty line, so it is tested first to give none. "a||b"
// gives three lines, the middle one empty.
QStringList IniParaLinhas(const QString& texto) { return texto.isEmpty() ? QStringList() : texto.split(u'|'); }

// Nothing is escaped, so a line that holds "|" itself comes back as two lines.
QString LinhasParaIni(const QStringList& linhas) { return linhas.join(u'|'); }

QString RealParaIni(Currency valor)
{
    // Four decimals are produced and then shortened: 12.5 goes from "12.5000" to "12.5" and ends
    // as "12,5".
    QString t = QString::fromStdString(valor.formatPlain(4));
    while (t.endsWith(u'0'))
        t.chop(1);
    // The zeros stop at the point, so 100 goes from "100.0000" to "100." and then "100", keeping
    // its own zeros.
    if (t.endsWith(u'.'))
        t.chop(1);
    t.replace(u'.', u',');
    // A minus sign left on a zero is dropped so that zero has one written form.
    return t == u"-0"_s ? u"0"_s : t;
}

QString DataParaIni(DateDays valor) { return FormatDateDays(valor, u"DD/MM/YYYY"_s); }

// LeitorIni::Flag reads these back as numbers, with non-zero meaning true.
QString FlagParaIni(bool valor) { return valor ? u"1"_s : u"0"_s; }

QString ExpandirBytesIni(const QString& texto)
{
    auto hex = [](QChar c) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') return int(u - u'0');
        if (u >= u'a' && u <= u'f') return int(u - u'a' + 10);
        if (u >= u'A' && u <= u'F') return int(u - u'A' + 10);
        return -1;
    };
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // The bound makes sure both digits exist before they are read. With "\xE7" the digits are
        // 14 and 7, giving byte 14 * 16 + 7 = 231, which is "ç" in Windows-1252.
        if (texto.at(i) == u'\\' && i + 3 < texto.size() && (texto.at(i + 1) == u'x' || texto.at(i + 1) == u'X')) {
            const int a = hex(texto.at(i + 2)), b = hex(texto.at(i + 3));
            if (a >= 0 && b >= 0) {
                r += FromCp1252(QByteArray(1, char(a * 16 + b)));
                // Three more characters are skipped and the loop adds the fourth. A sequence
                // without two hexadecimal digits is copied as ordinary text.
                i += 3;
                continue;
            }
        }
        r += texto.at(i);
    }
    return r;
}

namespace {

// Reads the value forms of one INI content, naming the section and key in
// the message of a refused enumeration ordinal.
class LeitorIni {
public:
    explicit LeitorIni(const TDARoIniTexto& ini) : ini_(ini) {}

    bool Tem(const QString& s) const { return ini_.TemSecao(s); }
    bool TemChave(const QString& s, const QString& k) const { return ini_.TemChave(s, k); }

    QString Texto(const QString& s, const QString& k, const QString& padrao) const { return ini_.Ler(s, k, padrao); }
    // An absent key and an unreadable number both give the default, so "Numero=abc" raises no
    // error.
    long long Inteiro(const QString& s, const QString& k, long long padrao) const
    {
        const auto v = ini_.Ler(s, k);
        return v ? IniParaInteiro(*v).value_or(padrao) : padrao;
    }
    // Any non-zero number is true. Words are not understood: "true" is no number, so the default
    // is returned.
    bool Flag(const QString& s, const QString& k, bool padrao) const
    {
        const auto v = ini_.Ler(s, k);
        if (!v)
            return padrao;
        const auto n = IniParaInteiro(*v);
        return n ? *n != 0 : padrao;
    }
    Currency Real(const QString& s, const QString& k, Currency padrao) const
    {
        const auto v = ini_.Ler(s, k);
        return v ? IniParaReal(*v).value_or(padrao) : padrao;
    }
    // A date that can't be read is treated like an absent one and gives the default, without an
    // error.
    DateDays Data(const QString& s, const QString& k, DateDays padrao) const
    {
        const auto v = ini_.Ler(s, k);
        return v ? IniParaData(*v).value_or(padrao) : padrao;
    }
    // An absent key gives no lines at all, the same as an empty one.
    QStringList Linhas(const QString& s, const QString& k) const { return IniParaLinhas(ini_.Ler(s, k, QString())); }

    // An enumeration value by ordinal; the ordinal must lie in 0..quantidade-1.
    long long Ordinal(const QString& s, const QString& k, long long padrao, std::size_t quantidade,
                      const char* enumeracao) const
    {
        // Text that is no number falls back to the default, but a readable number outside the
        // enumeration is refused. The default passes through the same test, so it must be a valid
        // ordinal itself.
        const long long n = Inteiro(s, k, padrao);
        // Negative numbers are caught first, because the cast to unsigned would turn them into
        // huge ones. With three values, 3 is refused and the message names the range 0 to 2.
        if (n < 0 || static_cast<unsigned long long>(n) >= quantidade)
            throw EDARoBoleto(u"Valor %1 da chave %2 da seção [%3] está fora da enumeração %4 (0 a %5)"_s.arg(
                QString::number(n), k, s, QString::fromLatin1(enumeracao), QString::number(quantidade - 1)));
        return n;
    }
    template <class E> E Enum(const QString& s, const QString& k, E padrao) const;
    // For enumerations whose count and name are passed by the caller; Enum takes both from
    // QuantidadeValores and NomeTipoEnum.
    template <class E> E EnumN(const QString& s, const QString& k, E padrao, std::size_t n, const char* enumeracao) const
    {
        return static_cast<E>(Ordinal(s, k, static_cast<long long>(padrao), n, enumeracao));
    }

private:
    // A reference, not a copy: the content must outlive the reader, as it does in LerArqIni.
    const TDARoIniTexto& ini_;
};

// Type names of the enumerations the INI file stores, for refusal messages.
template <class E> constexpr const char* NomeTipoEnum();
// The macro turns the type's name into its text. An enumeration read through Enum needs a line
// below, since the general template is declared without a body and the build fails without a
// specialization.
#define DARO_NOME_TIPO(E) \
    template <> constexpr const char* NomeTipoEnum<E>() { return #E; }
DARO_NOME_TIPO(TDARoCaracTitulo)
DARO_NOME_TIPO(TDARoTipoCarteira)
DARO_NOME_TIPO(TDARoIdentDistribuicao)
DARO_NOME_TIPO(TDARoIntegradoraBoleto)
DARO_NOME_TIPO(TDARoPIXTipoChave)
DARO_NOME_TIPO(TDARoBolLayOut)
DARO_NOME_TIPO(TDARoResponEmissao)
DARO_NOME_TIPO(TNivelLog)
DARO_NOME_TIPO(TTipoAmbienteWS)
DARO_NOME_TIPO(TDARoAceiteTitulo)
DARO_NOME_TIPO(TDARoPessoa)
DARO_NOME_TIPO(TDARoTipoOcorrencia)
DARO_NOME_TIPO(TDARoTipoDiasIntrucao)
DARO_NOME_TIPO(TDARoTipoImpressao)
DARO_NOME_TIPO(TDARoTipoDesconto)
DARO_NOME_TIPO(TDARoCodigoDesconto)
DARO_NOME_TIPO(TDARoCarteiraEnvio)
DARO_NOME_TIPO(TDARoCodigoNegativacao)
DARO_NOME_TIPO(TDARoCodigoMulta)
DARO_NOME_TIPO(TDARoCodigoJuros)
DARO_NOME_TIPO(TTipo_Pagamento)
DARO_NOME_TIPO(TDARoIndicadorSituacaoBoleto)
DARO_NOME_TIPO(TDARoIndicadorBoletoVencido)
#undef DARO_NOME_TIPO

template <class E> E LeitorIni::Enum(const QString& s, const QString& k, E padrao) const
{
    return static_cast<E>(Ordinal(s, k, static_cast<long long>(padrao), QuantidadeValores<E>(), NomeTipoEnum<E>()));
}

const QString kBancoNaoDefinido = u"Banco não definido ou não implementado no DARoBoleto!"_s;

// The test compares the bank's displayed name, so it depends on the undefined bank being called
// exactly this.
bool BancoNaoDefinido(const TDARoBoleto& b) { return b.Banco().Nome().trimmed() == u"Não definido"_s; }

void LerCedente(const LeitorIni& ini, TDARoBoleto& boleto)
{
    const QString s = u"CEDENTE"_s;
    TDARoCedente& c = boleto.Cedente();
    // TipoPessoa serves as the default of TipoInscricao. With neither key the result is 1, a
    // company, whatever the component held before.
    const long long tipoPessoa = ini.Inteiro(s, u"TipoPessoa"_s, 1);
    const long long tipoInscricao = ini.Inteiro(s, u"TipoInscricao"_s, tipoPessoa);
    // 0 and 1 are the person kinds; any other value is a company.
    c.SetTipoInscricao(tipoInscricao == 0 ? pFisica : pJuridica);
    // From here on most keys default to the current value, so a section with a few keys changes
    // just those.
    c.SetNome(ini.Texto(s, u"Nome"_s, c.Nome()));
    c.SetFantasiaCedente(ini.Texto(s, u"FantasiaCedente"_s, c.FantasiaCedente()));
    c.SetCNPJCPF(ini.Texto(s, u"CNPJCPF"_s, c.CNPJCPF()));
    c.SetLogradouro(ini.Texto(s, u"Logradouro"_s, c.Logradouro()));
    c.SetNumeroRes(ini.Texto(s, u"Numero"_s, c.NumeroRes()));
    c.SetBairro(ini.Texto(s, u"Bairro"_s, c.Bairro()));
    c.SetCidade(ini.Texto(s, u"Cidade"_s, c.Cidade()));
    c.SetCEP(ini.Texto(s, u"CEP"_s, c.CEP()));
    c.SetComplemento(ini.Texto(s, u"Complemento"_s, c.Complemento()));
    c.SetUF(ini.Texto(s, u"UF"_s, c.UF()));
    c.SetTelefone(ini.Texto(s, u"Telefone"_s, c.Telefone()));
    c.SetCodigoCedente(ini.Texto(s, u"CodigoCedente"_s, c.CodigoCedente()));
    c.SetModalidade(ini.Texto(s, u"MODALIDADE"_s, c.Modalidade()));
    c.SetCodigoTransmissao(ini.Texto(s, u"CODTRANSMISSAO"_s, c.CodigoTransmissao()));
    c.SetConvenio(ini.Texto(s, u"CONVENIO"_s, c.Convenio()));
    c.SetCaracTitulo(ini.Enum(s, u"CaracTitulo"_s, c.CaracTitulo()));
    c.SetTipoCarteira(ini.Enum(s, u"TipoCarteira"_s, c.TipoCarteira()));
    const long long tipoDocumento = ini.Inteiro(s, u"TipoDocumento"_s, c.TipoDocumento());
    // Values other than 1 and 2 are ignored without an error and the current one stays.
    if (tipoDocumento == 1 || tipoDocumento == 2)
        c.SetTipoDocumento(int(tipoDocumento));
    c.SetDigitoVerificadorAgenciaConta(
        ini.Texto(s, u"DigitoVerificadorAgenciaConta"_s, c.DigitoVerificadorAgenciaConta()));
    c.SetIdentDistribuicao(ini.Enum(s, u"IdentDistribuicao"_s, c.IdentDistribuicao()));
    c.SetOperacao(ini.Texto(s, u"Operacao"_s, c.Operacao()));
    c.SetCodigoFlash(ini.Texto(s, u"CodigoFlash"_s, c.CodigoFlash()));
    c.SetIntegradoraBoleto(ini.Enum(s, u"IntegradoraBoleto"_s, c.IntegradoraBoleto()));
    // Unlike the keys above, these two are reset when absent: a CEDENTE section without them
    // empties the PIX key.
    c.PIX().SetChave(ini.Texto(s, u"PIX.Chave"_s, QString()));
    c.PIX().SetTipoChavePIX(ini.Enum(s, u"PIX.TipoChavePIX"_s, tchNenhuma));
    // The layout is a setting of the print engine, so the key has no effect, not even an error for
    // a bad ordinal, while no engine is linked.
    if (TDARoBoletoFCClass* fc = boleto.DARoBoletoFC())
        fc->SetLayOut(ini.Enum(s, u"LAYOUTBOL"_s, fc->LayOut()));
    c.SetResponEmissao(ini.Enum(s, u"RespEmis"_s, c.ResponEmissao()));
}

// The component's flags, read from BoletoConfig always and from Banco only
// where the key is present.
void LerOpcoesComponente(const LeitorIni& ini, TDARoBoleto& b, const QString& s, bool soPresentes)
{
    // With soPresentes an absent key skips its setter. Without it the setter runs for each option
    // and gets the current value back as its default.
    auto ler = [&](const QString& k) { return !soPresentes || ini.TemChave(s, k); };
    if (ler(u"PrefixArqRemessa"_s))
        b.SetPrefixArqRemessa(ini.Texto(s, u"PrefixArqRemessa"_s, b.PrefixArqRemessa()));
    if (ler(u"Homologacao"_s))
        b.SetHomologacao(ini.Flag(s, u"Homologacao"_s, b.Homologacao()));
    if (ler(u"ImprimirMensagemPadrao"_s))
        b.SetImprimirMensagemPadrao(ini.Flag(s, u"ImprimirMensagemPadrao"_s, b.ImprimirMensagemPadrao()));
    if (ler(u"LeCedenteRetorno"_s))
        b.SetLeCedenteRetorno(ini.Flag(s, u"LeCedenteRetorno"_s, b.LeCedenteRetorno()));
    if (ler(u"LerNossoNumeroCompleto"_s))
        b.SetLerNossoNumeroCompleto(ini.Flag(s, u"LerNossoNumeroCompleto"_s, b.LerNossoNumeroCompleto()));
    if (ler(u"RemoveAcentosArqRemessa"_s))
        b.SetRemoveAcentosArqRemessa(ini.Flag(s, u"RemoveAcentosArqRemessa"_s, b.RemoveAcentosArqRemessa()));
}

void LerBanco(const LeitorIni& ini, TDARoBoleto& b)
{
    // Works in two halves: the keys are read first, then the bank is selected and the settings
    // that belong to it are applied. Applying those before the selection would put them on the
    // bank being replaced.
    const QString s = u"BANCO"_s;
    TDARoBanco& banco = b.Banco();
    const long long numero = ini.Inteiro(s, u"Numero"_s, 0);
    const long long tipoCobranca = ini.Inteiro(s, u"TipoCobranca"_s, 0);
    // TipoCobranca is the fallback key, used when IndiceDARo is absent or not a number.
    const long long indice = ini.Inteiro(s, u"IndiceDARo"_s, tipoCobranca);
    // The default mirrors the current layout, so a missing CNAB key leaves it unchanged. 0 means
    // c240 and any other number c400.
    const long long cnab = ini.Inteiro(s, u"CNAB"_s, b.LayoutRemessa() == c240 ? 0 : 1);
    const long long correspondente = ini.Inteiro(s, u"NumeroCorrespondente"_s, 0);
    const long long versaoArquivo = ini.Inteiro(s, u"VersaoArquivo"_s, 0);
    const long long versaoLote = ini.Inteiro(s, u"VersaoLote"_s, 0);
    const QString keySoftwareHouse = ini.Texto(s, u"KeySoftwareHouse"_s, QString());
    const QString localPagamento = ini.Texto(s, u"LocalPagamento"_s, QString());
    if (!localPagamento.isEmpty())
        banco.SetLocalPagamento(localPagamento);
    // Orientation lines and interest decimals belong to the bank's strategy:
    // they are applied after the selection below, so that a bank chosen by
    // this same section keeps them.
    const QStringList orientacoes = ini.Linhas(s, u"OrientacoesBanco"_s);
    // The optional keeps "key absent" apart from a real 0, which is a valid number of decimals and
    // has to be applied.
    const std::optional<long long> casasDecimais =
        ini.TemChave(s, u"CasasDecimaisMoraJuros"_s)
            ? std::optional<long long>(ini.Inteiro(s, u"CasasDecimaisMoraJuros"_s, banco.CasasDecimaisMoraJuros()))
            : std::nullopt;
    // Applied only when present, so that a bank change keeps the new bank's own.
    const QString densidade = ini.Texto(s, u"DensidadeGravacao"_s, QString());
    banco.SetCIP(ini.Texto(s, u"CIP"_s, banco.CIP()));
    // Just the keys present in this section count, so options already read from BoletoConfig are
    // not disturbed by a BANCO section that leaves them out.
    LerOpcoesComponente(ini, b, s, true);

    b.SetLayoutRemessa(cnab == 0 ? c240 : c400);
    // An index from 1 upwards beats the bank number. With IndiceDARo=0 and Numero=1 the kind is
    // looked up from bank 1; with both at 0 the bank selected earlier stays.
    if (indice >= 1) {
        if (static_cast<unsigned long long>(indice) >= QuantidadeValores<TDARoTipoCobranca>())
            throw EDARoBoleto(u"Valor %1 da chave IndiceDARo da seção [BANCO] está fora da enumeração "
                              u"TDARoTipoCobranca (0 a %2)"_s.arg(indice).arg(QuantidadeValores<TDARoTipoCobranca>() - 1));
        banco.SetTipoCobranca(static_cast<TDARoTipoCobranca>(indice));
    } else if (numero > 0) {
        banco.SetTipoCobranca(b.GetTipoCobranca(int(numero)));
    }
    // Tested after the selection, so a section without a bank is accepted when the component
    // already has one.
    if (BancoNaoDefinido(b))
        throw EDARoBoleto(kBancoNaoDefinido);
    // From here on an empty text or a zero means "not given" and leaves the selected bank's own
    // value alone.
    if (!orientacoes.isEmpty())
        banco.SetOrientacoesBanco(orientacoes);
    if (casasDecimais)
        banco.SetCasasDecimaisMoraJuros(int(*casasDecimais));
    if (correspondente > 0)
        banco.SetNumeroCorrespondente(int(correspondente));
    // Any non-zero number is applied, negative ones included, whereas VersaoLote has to be
    // positive.
    if (versaoArquivo != 0)
        banco.SetLayoutVersaoArquivo(int(versaoArquivo));
    if (versaoLote > 0)
        banco.SetLayoutVersaoLote(int(versaoLote));
    if (!densidade.isEmpty())
        banco.SetDensidadeGravacao(densidade);
    if (!keySoftwareHouse.isEmpty())
        b.SetKeySoftwareHouse(keySoftwareHouse);
}

void LerConta(const LeitorIni& ini, TDARoCedente& c)
{
    const QString s = u"CONTA"_s;
    c.SetConta(ini.Texto(s, u"Conta"_s, c.Conta()));
    c.SetContaDigito(ini.Texto(s, u"DigitoConta"_s, c.ContaDigito()));
    c.SetAgencia(ini.Texto(s, u"Agencia"_s, c.Agencia()));
    c.SetAgenciaDigito(ini.Texto(s, u"DigitoAgencia"_s, c.AgenciaDigito()));
    // The same setting can stand in CEDENTE. CONTA is read later and wins when it has the key;
    // otherwise the value just read from CEDENTE is the default and stays.
    c.SetDigitoVerificadorAgenciaConta(
        ini.Texto(s, u"DigitoVerificadorAgenciaConta"_s, c.DigitoVerificadorAgenciaConta()));
}

void LerArquivos(const LeitorIni& ini, TDARoArquivos& a)
{
    const QString s = u"ARQUIVOS"_s;
    // A level outside the enumeration raises before the two paths below are changed.
    a.SetLogNivel(ini.Enum(s, u"LogNivel"_s, a.LogNivel()));
    a.SetPathGravarRegistro(ini.Texto(s, u"PathGravarRegistro"_s, a.PathGravarRegistro()));
    a.SetNomeArquivoLog(ini.Texto(s, u"NomeArquivoLog"_s, a.NomeArquivoLog()));
}

void LerWebService(const LeitorIni& ini, TDARoBoleto& b)
{
    const QString s = u"WEBSERVICE"_s;
    // One section fills two objects: the credentials of the assignor and the connection settings
    // of the component.
    TDARoCedenteWS& ws = b.Cedente().CedenteWS();
    TDARoWebService& cfg = b.Configuracoes().WebService();
    ws.SetClientID(ini.Texto(s, u"ClientID"_s, ws.ClientID()));
    ws.SetClientSecret(ini.Texto(s, u"ClientSecret"_s, ws.ClientSecret()));
    ws.SetKeyUser(ini.Texto(s, u"KeyUser"_s, ws.KeyUser()));
    ws.SetIndicadorPix(ini.Flag(s, u"IndicadorPix"_s, ws.IndicadorPix()));
    ws.SetScope(ini.Texto(s, u"Scope"_s, ws.Scope()));
    cfg.SetUseCertificateHTTP(ini.Flag(s, u"UseCertificateHTTP"_s, cfg.UseCertificateHTTP()));
    cfg.SetAmbiente(ini.Enum(s, u"Ambiente"_s, cfg.Ambiente()));
    // The counts are given by hand, so the three library choices accept 0 and 1 and SSLType
    // accepts 0 to 4. A value added to one of these enumerations needs its count raised here.
    cfg.SetSSLHttpLib(ini.EnumN(s, u"SSLHttpLib"_s, cfg.SSLHttpLib(), 2, "TSSLHttpLib"));
    cfg.SetSSLCryptLib(ini.EnumN(s, u"SSLCryptLib"_s, cfg.SSLCryptLib(), 2, "TSSLCryptLib"));
    cfg.SetSSLXmlSignLib(ini.EnumN(s, u"SSLXmlSignLib"_s, cfg.SSLXmlSignLib(), 2, "TSSLXmlSignLib"));
    cfg.SetSSLType(ini.EnumN(s, u"SSLType"_s, cfg.SSLType(), 5, "TSSLType"));
    cfg.SetVersaoDF(ini.Texto(s, u"VersaoDF"_s, cfg.VersaoDF()));
    cfg.SetSenha(ini.Texto(s, u"Senha"_s, cfg.Senha()));
    // The setters of the three certificate files run just when their key exists; a key with no
    // value passes an empty path.
    if (ini.TemChave(s, u"ArquivoCRT"_s))
        cfg.SetArquivoCRT(ini.Texto(s, u"ArquivoCRT"_s, QString()));
    if (ini.TemChave(s, u"ArquivoKEY"_s))
        cfg.SetArquivoKEY(ini.Texto(s, u"ArquivoKEY"_s, QString()));
    if (ini.TemChave(s, u"ArquivoPFX"_s))
        cfg.SetArquivoPFX(ini.Texto(s, u"ArquivoPFX"_s, QString()));
}

void LerTitulo(const LeitorIni& ini, const QString& s, TDARoTitulo& t)
{
    // Taken once, so the three dates that default to today get the same value.
    const DateDays agora = DateDays::now();
    const QStringList mensagem = ini.Linhas(s, u"Mensagem"_s);
    const QStringList detalhamento = ini.Linhas(s, u"Detalhamento"_s);
    const QStringList informativo = ini.Linhas(s, u"Informativo"_s);
    // The title has just been created, so many keys default to fixed values instead of current
    // ones. An ordinal outside its enumeration raises and ends the whole reading.
    t.SetAceite(ini.Enum(s, u"Aceite"_s, atNao));
    t.Sacado().SetPessoa(ini.Enum(s, u"Sacado.Pessoa"_s, pOutras));
    t.OcorrenciaOriginal().SetTipo(
        ini.Enum(s, u"OcorrenciaOriginal.TipoOcorrencia"_s, toRemessaRegistrar));
    t.SetTipoDiasProtesto(ini.Enum(s, u"TipoDiasProtesto"_s, diCorridos));
    t.SetTipoDiasNegativacao(ini.Enum(s, u"TipoDiasNegativacao"_s, diCorridos));
    t.SetOrgaoNegativador(ini.Texto(s, u"OrgaoNegativador"_s, QString()));
    t.SetTipoImpressao(ini.Enum(s, u"TipoImpressao"_s, static_cast<TDARoTipoImpressao>(1)));
    t.SetTipoDesconto(ini.Enum(s, u"TipoDesconto"_s, tdNaoConcederDesconto));
    t.SetTipoDesconto2(ini.Enum(s, u"TipoDesconto2"_s, tdNaoConcederDesconto));
    t.SetTipoDesconto3(ini.Enum(s, u"TipoDesconto3"_s, tdNaoConcederDesconto));
    t.SetCodigoDesconto(ini.Enum(s, u"CodigoDesconto"_s, static_cast<TDARoCodigoDesconto>(0)));
    t.SetCarteiraEnvio(ini.Enum(s, u"CarteiraEnvio"_s, static_cast<TDARoCarteiraEnvio>(0)));
    t.SetMultaValorFixo(ini.Flag(s, u"MultaValorFixo"_s, false));
    t.SetCodigoNegativacao(ini.Enum(s, u"CodigoNegativacao"_s, static_cast<TDARoCodigoNegativacao>(3)));
    const QString localPagamento = ini.Texto(s, u"LocalPagamento"_s, QString());
    t.SetVencimento(ini.Data(s, u"Vencimento"_s, agora));
    t.SetDataDocumento(ini.Data(s, u"DataDocumento"_s, agora));
    t.SetDataProcessamento(ini.Data(s, u"DataProcessamento"_s, agora));
    // Apart from the three dates above, a missing date is stored as day 0, the empty date, and not
    // as today.
    t.SetDataAbatimento(ini.Data(s, u"DataAbatimento"_s, DateDays()));
    t.SetDataDesconto(ini.Data(s, u"DataDesconto"_s, DateDays()));
    t.SetDataDesconto2(ini.Data(s, u"DataDesconto2"_s, DateDays()));
    t.SetDataDesconto3(ini.Data(s, u"DataDesconto3"_s, DateDays()));
    t.SetDataMoraJuros(ini.Data(s, u"DataMoraJuros"_s, DateDays()));
    t.SetDataMulta(ini.Data(s, u"DataMulta"_s, DateDays()));
    t.SetDiasDeProtesto(int(ini.Inteiro(s, u"DiasDeProtesto"_s, 0)));
    // The number of days has priority: with DiasDeProtesto=5 the DataProtesto key is not even
    // read. Negativation follows the same rule below.
    if (t.DiasDeProtesto() == 0)
        t.SetDataProtesto(ini.Data(s, u"DataProtesto"_s, DateDays()));
    t.SetDiasDeNegativacao(int(ini.Inteiro(s, u"DiasDeNegativacao"_s, 0)));
    if (t.DiasDeNegativacao() == 0)
        t.SetDataNegativacao(ini.Data(s, u"DataNegativacao"_s, DateDays()));
    t.SetDataBaixa(ini.Data(s, u"DataBaixa"_s, DateDays()));
    t.SetDataLimitePagto(ini.Data(s, u"DataLimitePagto"_s, DateDays()));
    // A blank value counts as not given, so the title keeps the payment place it was created with.
    if (!localPagamento.trimmed().isEmpty())
        t.SetLocalPagamento(localPagamento);
    t.SetNumeroDocumento(ini.Texto(s, u"NumeroDocumento"_s, t.NumeroDocumento()));
    t.SetEspecieDoc(ini.Texto(s, u"Especie"_s, t.EspecieDoc()));
    t.SetCarteira(ini.Texto(s, u"Carteira"_s, QString()).trimmed());
    t.SetNossoNumero(ini.Texto(s, u"NossoNumero"_s, QString()));
    t.SetNossoNumeroCorrespondente(ini.Texto(s, u"NossoNumeroCorrespondente"_s, QString()));
    t.SetValorDocumento(ini.Real(s, u"ValorDocumento"_s, t.ValorDocumento()));
    TDARoSacado& p = t.Sacado();
    p.SetNomeSacado(ini.Texto(s, u"Sacado.NomeSacado"_s, QString()));
    // Punctuation is removed but letters are kept, while the postal code below keeps digits alone.
    // The guarantor's two fields further down are stored as written.
    p.SetCNPJCPF(OnlyAlphaNum(ini.Texto(s, u"Sacado.CNPJCPF"_s, QString())));
    p.SetLogradouro(ini.Texto(s, u"Sacado.Logradouro"_s, QString()));
    p.SetNumero(ini.Texto(s, u"Sacado.Numero"_s, QString()));
    p.SetBairro(ini.Texto(s, u"Sacado.Bairro"_s, QString()));
    p.SetComplemento(ini.Texto(s, u"Sacado.Complemento"_s, QString()));
    p.SetCidade(ini.Texto(s, u"Sacado.Cidade"_s, QString()));
    p.SetUF(ini.Texto(s, u"Sacado.UF"_s, QString()));
    p.SetCEP(OnlyNumber(ini.Texto(s, u"Sacado.CEP"_s, QString())));
    p.SetEmail(ini.Texto(s, u"Sacado.Email"_s, p.Email()));
    t.SetEspecieMod(ini.Texto(s, u"EspecieMod"_s, t.EspecieMod()));
    t.SetMensagem(mensagem);
    t.SetInformativo(informativo);
    t.SetDetalhamento(detalhamento);
    t.SetInstrucao1(ini.Texto(s, u"Instrucao1"_s, t.Instrucao1()));
    t.SetInstrucao2(ini.Texto(s, u"Instrucao2"_s, t.Instrucao2()));
    t.SetInstrucao3(ini.Texto(s, u"Instrucao3"_s, t.Instrucao3()));
    t.SetInstrucao4(ini.Texto(s, u"Instrucao4"_s, t.Instrucao4()));
    t.SetInstrucao5(ini.Texto(s, u"Instrucao5"_s, t.Instrucao5()));
    t.SetTotalParcelas(int(ini.Inteiro(s, u"TotalParcelas"_s, t.TotalParcelas())));
    t.SetParcela(int(ini.Inteiro(s, u"Parcela"_s, t.Parcela())));
    t.SetValorAbatimento(ini.Real(s, u"ValorAbatimento"_s, t.ValorAbatimento()));
    t.SetValorDesconto(ini.Real(s, u"ValorDesconto"_s, t.ValorDesconto()));
    t.SetValorDesconto2(ini.Real(s, u"ValorDesconto2"_s, t.ValorDesconto2()));
    t.SetValorDesconto3(ini.Real(s, u"ValorDesconto3"_s, t.ValorDesconto3()));
    t.SetValorMoraJuros(ini.Real(s, u"ValorMoraJuros"_s, t.ValorMoraJuros()));
    t.SetValorIOF(ini.Real(s, u"ValorIOF"_s, t.ValorIOF()));
    t.SetValorOutrasDespesas(ini.Real(s, u"ValorOutrasDespesas"_s, t.ValorOutrasDespesas()));
    t.SetSeuNumero(ini.Texto(s, u"SeuNumero"_s, t.SeuNumero()));
    t.SetPercentualMulta(ini.Real(s, u"PercentualMulta"_s, t.PercentualMulta()));
    t.SetCodigoMora(ini.Texto(s, u"CodigoMora"_s, u"1"_s));
    // A title with interest must not carry the code "0", so a ValorMoraJuros above zero changes it
    // to "1". This needs the amount, which is why it comes after that key has been read.
    if (t.ValorMoraJuros() > Currency() && t.CodigoMora() == u"0"_s)
        t.SetCodigoMora(u"1"_s);
    t.SetCodigoMulta(ini.Enum(s, u"CodigoMulta"_s, static_cast<TDARoCodigoMulta>(0)));
    t.SetCodigoMoraJuros(ini.Enum(s, u"CodigoMoraJuros"_s, static_cast<TDARoCodigoJuros>(2)));
    t.SetCodigoGeracao(ini.Texto(s, u"CodigoGeracao"_s, u"2"_s));
    t.SetCompetencia(ini.Texto(s, u"Competencia"_s, t.Competencia()));
    t.SetArquivoLogoEmp(ini.Texto(s, u"ArquivoLogoEmp"_s, t.ArquivoLogoEmp()));
    t.SetVerso(ini.Flag(s, u"Verso"_s, false));
    TDARoSacadoAvalista& a = p.SacadoAvalista();
    // The guarantor's keys stand in the title's own section under this longer prefix, so the
    // payer's and the guarantor's "Nome" or "CEP" can't collide.
    const QString av = u"Sacado.SacadoAvalista."_s;
    a.SetPessoa(ini.Enum(s, av + u"Pessoa"_s, pOutras));
    a.SetNomeAvalista(ini.Texto(s, av + u"NomeAvalista"_s, QString()));
    a.SetCNPJCPF(ini.Texto(s, av + u"CNPJCPF"_s, QString()));
    a.SetLogradouro(ini.Texto(s, av + u"Logradouro"_s, QString()));
    a.SetNumero(ini.Texto(s, av + u"Numero"_s, QString()));
    a.SetComplemento(ini.Texto(s, av + u"Complemento"_s, QString()));
    a.SetBairro(ini.Texto(s, av + u"Bairro"_s, QString()));
    a.SetCidade(ini.Texto(s, av + u"Cidade"_s, QString()));
    a.SetUF(ini.Texto(s, av + u"UF"_s, QString()));
    a.SetCEP(ini.Texto(s, av + u"CEP"_s, QString()));
    a.SetEmail(ini.Texto(s, av + u"Email"_s, QString()));
    a.SetFone(ini.Texto(s, av + u"Fone"_s, QString()));
    a.SetInscricaoNr(ini.Texto(s, av + u"InscricaoNr"_s, QString()));
    TDARoBoletoPIXQRCode& qr = t.QrCode();
    qr.Setemv(ini.Texto(s, u"QrCode.emv"_s, QString()));
    qr.Seturl(ini.Texto(s, u"QrCode.url"_s, QString()));
    qr.SettxId(ini.Texto(s, u"QrCode.txId"_s, QString()));
    t.SetTipoPagamento(ini.Enum(s, u"TipoPagamento"_s, static_cast<TTipo_Pagamento>(2)));
    t.SetQtdePagamentoParcial(int(ini.Inteiro(s, u"QtdePagamentoParcial"_s, 0)));
    t.SetQtdeParcelas(int(ini.Inteiro(s, u"QtdeParcelas"_s, 0)));
    t.SetValorMinPagamento(ini.Real(s, u"ValorMinPagamento"_s, t.ValorMinPagamento()));
    t.SetValorMaxPagamento(ini.Real(s, u"ValorMaxPagamento"_s, t.ValorMaxPagamento()));
    t.SetPercentualMinPagamento(ini.Real(s, u"PercentualMinPagamento"_s, t.PercentualMinPagamento()));
    t.SetPercentualMaxPagamento(ini.Real(s, u"PercentualMaxPagamento"_s, t.PercentualMaxPagamento()));
}

void LerNFe(const LeitorIni& ini, int n, TDARoTitulo& t)
{
    // Title 3 takes its references from NFe3, NFe3-1, NFe3-2 and so on; the title read from a
    // plain [Titulo] section counts as number 1.
    const QString base = u"NFe"_s + QString::number(n);
    if (!ini.Tem(base) && !ini.Tem(base + u"-1"_s))
        return;
    auto adicionar = [&](const QString& s) {
        const QString chave = ini.Texto(s, u"ChaveNFe"_s, QString());
        // The key is tested before anything is created, so a missing section adds no empty
        // reference. The false returned here is also what ends the numbered loop.
        if (chave.isEmpty())
            return false;
        TDARoDadosNFe& nfe = t.CriarNFeNaLista();
        nfe.SetNumNFe(ini.Texto(s, u"NumNFe"_s, QString()));
        nfe.SetValorNFe(ini.Real(s, u"ValorNFe"_s, Currency()));
        nfe.SetEmissaoNFe(ini.Data(s, u"EmissaoNFe"_s, DateDays()));
        nfe.SetChaveNFe(chave);
        return true;
    };
    // The section without a number is the first reference; the numbered
    // sections follow until one without a key.
    if (ini.Tem(base))
        adicionar(base);
    // The call in the condition does the work, so the body is empty. Numbering must have no gap:
    // with NFe1-1 and NFe1-3 the loop stops at the missing 2. A first section without a key does
    // not stop it.
    for (int m = 1; adicionar(base + u'-' + QString::number(m)); ++m) {
    }
}

void LerConsultaAPI(const LeitorIni& ini, TDARoBoleto& b)
{
    const QString s = u"ConsultaAPI"_s;
    TDARoBoletoWSFiltroConsulta& f = b.Configuracoes().WebService().Filtro();
    // The filter belongs to the component and outlives one query, so it is emptied before the new
    // values go in.
    f.Clear();
    f.SetindicadorSituacao(static_cast<TDARoIndicadorSituacaoBoleto>(
        ini.Ordinal(s, u"IndicadorSituacaoBoleto"_s, 0, QuantidadeValores<TDARoIndicadorSituacaoBoleto>(),
                    "TDARoIndicadorSituacaoBoleto")));
    b.NaoPermiteFiltroWSNenhum();
    f.SetboletoVencido(static_cast<TDARoIndicadorBoletoVencido>(ini.Ordinal(
        s, u"boletoVencido"_s, 0, QuantidadeValores<TDARoIndicadorBoletoVencido>(), "TDARoIndicadorBoletoVencido")));
    // "0" stands for "no date", and an absent key reads the same. At least one of the three
    // starting dates has to differ from it.
    const QString inicioMov = ini.Texto(s, u"DataInicioMovimento"_s, u"0"_s).trimmed();
    const QString inicioVenc = ini.Texto(s, u"DataInicioVencimento"_s, u"0"_s).trimmed();
    const QString inicioReg = ini.Texto(s, u"DataInicioRegistro"_s, u"0"_s).trimmed();
    if (inicioMov == u"0"_s && inicioVenc == u"0"_s && inicioReg == u"0"_s)
        throw EDARoBoleto(u"Nenhuma Data Definida para Consulta!"_s);
    auto periodo = [&](TDARoDataPeriodo& p, const QString& inicio, const QString& chaveFinal) {
        // "0" is not a date for IniParaData, so a period that was not asked for gets day 0 at both
        // ends.
        p.SetDataInicio(IniParaData(inicio).value_or(DateDays()));
        // An absent final date takes the starting text, which makes a one-day period: a start of
        // 01/02/2024 alone covers just that day.
        p.SetDataFinal(IniParaData(ini.Texto(s, chaveFinal, inicio).trimmed()).value_or(DateDays()));
    };
    periodo(f.dataMovimento(), inicioMov, u"DataFinalMovimento"_s);
    periodo(f.dataVencimento(), inicioVenc, u"DataFinalVencimento"_s);
    periodo(f.dataRegistro(), inicioReg, u"DataFinalRegistro"_s);
    f.SetcnpjCpfPagador(ini.Texto(s, u"cnpjCpfPagador"_s, QString()));
    f.SetcontaCaucao(int(ini.Inteiro(s, u"ContaCaucao"_s, 0)));
    f.SetcodigoEstadoTituloCobranca(int(ini.Inteiro(s, u"CodigoEstadoTituloCobranca"_s, 0)));
    f.SetmodalidadeCobranca(int(ini.Inteiro(s, u"ModalidadeCobranca"_s, 0)));
    f.Setcarteira(int(ini.Inteiro(s, u"Carteira"_s, 0)));
    f.SetcarteiraVariacao(int(ini.Inteiro(s, u"CarteiraVariacao"_s, 0)));
    // Read as a whole number and then widened, so a value with a fraction is unreadable here and
    // gives 0.
    f.SetindiceContinuidade(double(ini.Inteiro(s, u"IndiceContinuidade"_s, 0)));
    f.SetNumeroProtocolo(int(ini.Inteiro(s, u"NumeroProtocolo"_s, 0)));
    f.SetIdentificador(ini.Texto(s, u"Identificador"_s, QString()));
}

bool PareceXmlOuJson(const QString& valor)
{
    // Asked just after the text has failed as INI content. It keeps a document of another kind
    // from being looked up as a file name.
    if (valor.contains(u'<') && valor.contains(u'>'))
        return true;
    const QString t = valor.trimmed();
    return (t.startsWith(u'{') && t.endsWith(u'}')) || (t.startsWith(u'[') && t.endsWith(u']'));
}

// The INI content of LerArqIni's argument: the text itself, or the file.
QString TextoIni(const QString& AIniBoletos)
{
    // A text with "[", "]" and "=" is taken as the content itself, so a path holding all three
    // would be too. Byte escapes are expanded in this form alone, not in files.
    if (AIniBoletos.contains(u'[') && AIniBoletos.contains(u']') && AIniBoletos.contains(u'='))
        return ExpandirBytesIni(AIniBoletos);
    // What remains must be a path of at most 254 characters; an empty text, an XML or JSON
    // document or anything longer is refused before the disk is touched.
    if (AIniBoletos.isEmpty() || PareceXmlOuJson(AIniBoletos) || AIniBoletos.size() >= 255)
        throw Exception(u"String INI informada não é válida."_s);
    QFile arquivo(AIniBoletos);
    // isFile is false for a folder as well, so a folder's path gives the same "not found" message.
    if (!QFileInfo(arquivo).isFile())
        throw Exception(u"Arquivo: %1 não encontrado."_s.arg(AIniBoletos));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(u"Não foi possível ler o arquivo: %1"_s.arg(AIniBoletos));
    return DecodeText(arquivo.readAll());
}

} // namespace

bool TDARoBoleto::LerArqIni(const QString& AIniBoletos)
{
    TDARoIniTexto conteudo;
    conteudo.Carregar(TextoIni(AIniBoletos));
    const LeitorIni ini(conteudo);
    // Stays false when the content held nothing but BoletoConfig or ARQUIVOS: those two are
    // applied without being counted as read.
    bool lido = false;

    if (ini.Tem(u"Cedente"_s)) {
        LerCedente(ini, *this);
        lido = true;
    }
    // Read before Banco, so an option given in both sections ends with the value from Banco.
    if (ini.Tem(u"BoletoConfig"_s))
        LerOpcoesComponente(ini, *this, u"BoletoConfig"_s, false);
    if (ini.Tem(u"Banco"_s)) {
        LerBanco(ini, *this);
        lido = true;
    }
    if (ini.Tem(u"Conta"_s)) {
        // Comes after Cedente because both write the assignor and share the
        // DigitoVerificadorAgenciaConta key.
        LerConta(ini, Cedente());
        lido = true;
    }
    if (ini.Tem(u"ARQUIVOS"_s))
        LerArquivos(ini, Configuracoes().Arquivos());
    if (ini.Tem(u"WEBSERVICE"_s)) {
        LerWebService(ini, *this);
        lido = true;
    }
    if (ini.Tem(u"Titulo"_s) || ini.Tem(u"Titulo1"_s)) {
        // A bank chosen by an earlier call is enough; the content itself need not have a Banco
        // section.
        if (BancoNaoDefinido(*this))
            throw EDARoBoleto(kBancoNaoDefinido);
        for (int n = 1;; ++n) {
            QString s = u"Titulo"_s + QString::number(n);
            // The plain [Titulo] section stands in for the first title when Titulo1 has no
            // NumeroDocumento. If both have one, Titulo1 is used and the plain section is ignored.
            if (!ini.TemChave(s, u"NumeroDocumento"_s) && n == 1)
                s = u"Titulo"_s;
            // The presence of NumeroDocumento, even empty, marks a title. The first number without
            // it ends the loop, so after Titulo1 and Titulo2 a Titulo4 is not reached.
            if (!ini.TemChave(s, u"NumeroDocumento"_s))
                break;
            // The title is in the list before its keys are read, so after an error it remains
            // there, filled up to the failing key.
            TDARoTitulo& t = CriarTituloNaLista();
            lido = true;
            LerTitulo(ini, s, t);
            LerNFe(ini, n, t);
        }
    }
    if (ini.Tem(u"ConsultaAPI"_s)) {
        LerConsultaAPI(ini, *this);
        lido = true;
    }
    return lido;
}

QString TDARoBoleto::GravarArqIni(const QString& DirIniRetorno, const QString& NomeArquivo, bool SomenteConfig,
                                  bool GravarSegredos)
{
    // The result is returned as text and no file is written here. Folder and name just locate an
    // existing file whose content serves as the base.
    QString pasta = DirIniRetorno.trimmed();
    if (!pasta.isEmpty() && !pasta.endsWith(u'/') && !pasta.endsWith(u'\\'))
        pasta += u'/';
    // With both arguments empty this is "Retorno.ini" in the current folder.
    const QString caminho = pasta + (NomeArquivo.isEmpty() ? u"Retorno.ini"_s : NomeArquivo);
    TDARoIniTexto ini;
    // Sections and keys of an existing file that are not written below survive in the result. A
    // missing or unreadable file simply means starting from nothing.
    if (QFile base(caminho); QFileInfo(base).isFile() && base.open(QIODevice::ReadOnly))
        ini.Carregar(DecodeText(base.readAll()));

    auto texto = [&](const QString& s, const QString& k, const QString& v) { ini.Gravar(s, k, v); };
    auto inteiro = [&](const QString& s, const QString& k, long long v) { ini.Gravar(s, k, QString::number(v)); };
    auto flag = [&](const QString& s, const QString& k, bool v) { ini.Gravar(s, k, FlagParaIni(v)); };
    // A withheld secret is still written, as an empty key, so a value that came from the base file
    // does not stay in the result.
    auto segredo = [&](const QString& s, const QString& k, const QString& v) {
        ini.Gravar(s, k, GravarSegredos ? v : QString());
    };

    const TDARoCedente& c = Cedente();
    const QString ced = u"CEDENTE"_s;
    texto(ced, u"CNPJCPF"_s, c.CNPJCPF());
    texto(ced, u"Nome"_s, c.Nome());
    texto(ced, u"FantasiaCedente"_s, c.FantasiaCedente());
    texto(ced, u"Logradouro"_s, c.Logradouro());
    texto(ced, u"Numero"_s, c.NumeroRes());
    texto(ced, u"Complemento"_s, c.Complemento());
    texto(ced, u"Bairro"_s, c.Bairro());
    texto(ced, u"Cidade"_s, c.Cidade());
    texto(ced, u"UF"_s, c.UF());
    texto(ced, u"CEP"_s, c.CEP());
    texto(ced, u"Telefone"_s, c.Telefone());
    texto(ced, u"CodigoCedente"_s, c.CodigoCedente());
    texto(ced, u"MODALIDADE"_s, c.Modalidade());
    texto(ced, u"CODTRANSMISSAO"_s, c.CodigoTransmissao());
    texto(ced, u"CONVENIO"_s, c.Convenio());

    const QString conta = u"CONTA"_s;
    texto(conta, u"Conta"_s, c.Conta());
    texto(conta, u"DigitoConta"_s, c.ContaDigito());
    texto(conta, u"Agencia"_s, c.Agencia());
    texto(conta, u"DigitoAgencia"_s, c.AgenciaDigito());
    texto(conta, u"DigitoVerificadorAgenciaConta"_s, c.DigitoVerificadorAgenciaConta());

    // Enumerations are stored by ordinal, the form LeitorIni::Enum reads. Reordering one would
    // change the meaning of files already saved.
    inteiro(ced, u"CaracTitulo"_s, c.CaracTitulo());
    inteiro(ced, u"TipoDocumento"_s, c.TipoDocumento());
    inteiro(ced, u"TipoCarteira"_s, c.TipoCarteira());
    inteiro(ced, u"TipoInscricao"_s, c.TipoInscricao());
    inteiro(ced, u"IdentDistribuicao"_s, c.IdentDistribuicao());
    inteiro(ced, u"ResponEmissao"_s, c.ResponEmissao());
    texto(ced, u"Operacao"_s, c.Operacao());
    texto(ced, u"CodigoFlash"_s, c.CodigoFlash());
    inteiro(ced, u"IntegradoraBoleto"_s, c.IntegradoraBoleto());
    texto(ced, u"PIX.Chave"_s, c.PIX().Chave());
    inteiro(ced, u"PIX.TipoChavePIX"_s, c.PIX().TipoChavePIX());

    TDARoBanco& banco = Banco();
    const QString bco = u"BANCO"_s;
    inteiro(bco, u"Numero"_s, banco.Numero());
    // Stored beside the bank number; when the text is read back, an index of 1 or more decides and
    // the number is not consulted.
    inteiro(bco, u"IndiceDARo"_s, banco.TipoCobranca());
    inteiro(bco, u"NumeroCorrespondente"_s, banco.NumeroCorrespondente());
    inteiro(bco, u"VersaoArquivo"_s, banco.LayoutVersaoArquivo());
    inteiro(bco, u"VersaoLote"_s, banco.LayoutVersaoLote());
    // The lines are joined with "|" into one value, because a line break would end the key.
    texto(bco, u"OrientacoesBanco"_s, LinhasParaIni(banco.OrientacoesBanco()));
    inteiro(bco, u"NumeroArquivo"_s, NumeroArquivo());
    texto(bco, u"NomeArqRetorno"_s, NomeArqRetorno());
    texto(bco, u"LocalPagamento"_s, banco.LocalPagamento());
    inteiro(bco, u"CasasDecimaisMoraJuros"_s, banco.CasasDecimaisMoraJuros());
    texto(bco, u"DensidadeGravacao"_s, banco.DensidadeGravacao());
    texto(bco, u"CIP"_s, banco.CIP());
    texto(bco, u"PrefixArqRemessa"_s, PrefixArqRemessa());
    // The same 0 and 1 that LerBanco turns back into c240 and c400.
    inteiro(bco, u"CNAB"_s, LayoutRemessa() == c240 ? 0 : 1);
    flag(bco, u"Homologacao"_s, Homologacao());
    flag(bco, u"ImprimirMensagemPadrao"_s, ImprimirMensagemPadrao());
    flag(bco, u"LeCedenteRetorno"_s, LeCedenteRetorno());
    flag(bco, u"LerNossoNumeroCompleto"_s, LerNossoNumeroCompleto());
    flag(bco, u"RemoveAcentosArqRemessa"_s, RemoveAcentosArqRemessa());

    const TDARoArquivos& arq = Configuracoes().Arquivos();
    const QString arqs = u"ARQUIVOS"_s;
    inteiro(arqs, u"LogNivel"_s, arq.LogNivel());
    texto(arqs, u"PathGravarRegistro"_s, arq.PathGravarRegistro());
    texto(arqs, u"NomeArquivoLog"_s, arq.NomeArquivoLog());

    const TDARoCedenteWS& ws = c.CedenteWS();
    const TDARoWebService& cfg = Configuracoes().WebService();
    const QString wss = u"WEBSERVICE"_s;
    texto(wss, u"ClientID"_s, ws.ClientID());
    // The client secret, the user key and the password further down pass through segredo; the
    // client identifier and the certificate paths are written in full.
    segredo(wss, u"ClientSecret"_s, ws.ClientSecret());
    segredo(wss, u"KeyUser"_s, ws.KeyUser());
    flag(wss, u"IndicadorPix"_s, ws.IndicadorPix());
    texto(wss, u"Scope"_s, ws.Scope());
    inteiro(wss, u"Ambiente"_s, cfg.Ambiente());
    inteiro(wss, u"SSLHttpLib"_s, cfg.SSLHttpLib());
    inteiro(wss, u"SSLCryptLib"_s, cfg.SSLCryptLib());
    inteiro(wss, u"SSLXmlSignLib"_s, cfg.SSLXmlSignLib());
    inteiro(wss, u"SSLType"_s, cfg.SSLType());
    texto(wss, u"ArquivoCRT"_s, cfg.ArquivoCRT());
    texto(wss, u"ArquivoKEY"_s, cfg.ArquivoKEY());
    texto(wss, u"ArquivoPFX"_s, cfg.ArquivoPFX());
    segredo(wss, u"Senha"_s, cfg.Senha());

    if (!SomenteConfig) {
        for (int i = 0; i < ListadeBoletos().Count(); ++i) {
            TDARoTitulo& t = ListadeBoletos()[i];
            // Sections count from 1 while the list counts from 0, so the first title goes to
            // Titulo1, where LerArqIni starts looking.
            const QString s = u"Titulo"_s + QString::number(i + 1);
            // These two write into the section of the current title, so they are made anew on each
            // turn of the loop.
            auto data = [&](const QString& k, DateDays d) { ini.Gravar(s, k, DataParaIni(d)); };
            auto real = [&](const QString& k, Currency v) { ini.Gravar(s, k, RealParaIni(v)); };
            texto(s, u"Sacado.Nome"_s, t.Sacado().NomeSacado());
            texto(s, u"Sacado.CNPJCPF"_s, t.Sacado().CNPJCPF());
            data(u"Vencimento"_s, t.Vencimento());
            data(u"DataRegistro"_s, t.DataRegistro());
            data(u"DataDocumento"_s, t.DataDocumento());
            // Written even when empty, and its presence is what LerArqIni looks for when it goes
            // from one title to the next.
            texto(s, u"NumeroDocumento"_s, t.NumeroDocumento());
            data(u"DataProcessamento"_s, t.DataProcessamento());
            texto(s, u"NossoNumero"_s, t.NossoNumero());
            texto(s, u"NossoNumeroCorrespondente"_s, t.NossoNumeroCorrespondente());
            texto(s, u"Carteira"_s, t.Carteira());
            real(u"ValorDocumento"_s, t.ValorDocumento());
            data(u"DataOcorrencia"_s, t.DataOcorrencia());
            data(u"DataCredito"_s, t.DataCredito());
            data(u"DataBaixa"_s, t.DataBaixa());
            data(u"DataMoraJuros"_s, t.DataMoraJuros());
            real(u"ValorDespesaCobranca"_s, t.ValorDespesaCobranca());
            real(u"ValorAbatimento"_s, t.ValorAbatimento());
            real(u"ValorDesconto"_s, t.ValorDesconto());
            real(u"ValorMoraJuros"_s, t.ValorMoraJuros());
            real(u"ValorIOF"_s, t.ValorIOF());
            real(u"ValorOutrasDespesas"_s, t.ValorOutrasDespesas());
            real(u"ValorOutrosCreditos"_s, t.ValorOutrosCreditos());
            real(u"ValorRecebido"_s, t.ValorRecebido());
            texto(s, u"SeuNumero"_s, t.SeuNumero());
            texto(s, u"EMV"_s, t.QrCode().emv());
            // Stored as the value's name, not its ordinal, under a key LerTitulo does not read, so
            // the occurrence is not restored from here.
            texto(s, u"CodTipoOcorrencia"_s, NomeValor(t.OcorrenciaOriginal().Tipo()));
            texto(s, u"DescricaoTipoOcorrencia"_s, t.OcorrenciaOriginal().Descricao());
            const QStringList& motivos = t.DescricaoMotivoRejeicaoComando();
            // The reasons are numbered from 1, as MotivoRejeicao1, MotivoRejeicao2 and so on; a
            // title without reasons gets no such key.
            for (int m = 0; m < motivos.size(); ++m)
                texto(s, u"MotivoRejeicao"_s + QString::number(m + 1), motivos.at(m));
        }
    }
    return ini.Texto();
}

bool TDARoBoleto::GravarConfiguracao(const QString& DirIniRetorno, const QString& NomeArquivo, bool GravarSegredos)
{
    // The third argument leaves the titles out, so just the settings are saved.
    const QString texto = GravarArqIni(QString(), QString(), true, GravarSegredos);
    // Joined exactly as given, without the separator that GravarArqIni would add, so DirIniRetorno
    // has to end in one.
    const QString caminho = DirIniRetorno + NomeArquivo;
    // Whole or not at all, owner-only from the first byte (it may hold secrets).
    if (!gravarArquivoInteiro(caminho, ToCp1252(texto)))
        throw Exception(u"Não foi possível gravar o arquivo: %1"_s.arg(caminho));
    // The result is never false: a failed write raises instead.
    return true;
}

} // namespace orlavo
