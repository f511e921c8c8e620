#include "slips/model/DARoRegistro.h"

#include "platform/Cp1252.h"
#include "platform/SlipText.h"
#include "slips/model/DARoConferenciaRetorno.h"
#include "slips/model/DARoReservaTextos.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orlavo {

namespace {

QString posicoes(int de, int ate)
{
    return QStringLiteral("posições %1 a %2").arg(de).arg(ate);
}

QString nomeDoCampo(int de, int ate, const QString& nome)
{
    return nome.isEmpty() ? posicoes(de, ate) : QStringLiteral("%1 (%2)").arg(nome, posicoes(de, ate));
}

bool soDigitos(const QString& s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool soTextoSimples(QStringView s)
{
    for (QChar c : s)
        if (c.unicode() < 32 || c.unicode() >= 127)
            return false;
    return true;
}

int64_t potencia10(int casas)
{
    int64_t p = 1;
    for (int i = 0; i < casas; ++i)
        p *= 10;
    return p;
}

} // namespace

QStringView DataRegistro(DateDays data, bool anoQuatroDigitos, char16_t (&texto)[8])
{
    // Days from 1899-12-30; years 1 to 9999 by the civil calendar directly
    // (the proleptic Gregorian one QDate uses), the rest through QDate. The
    // texts of the last days converted are kept, a few by their last bits:
    // the titles of a remittance share their due, issue and mora dates.
    struct Convertido {
        int dias = std::numeric_limits<int>::min();
        // "ddmmyyyy"; "ddmmyy" is its first four and last two characters.
        char16_t texto[8] = {u'0', u'0', u'0', u'0', u'0', u'0', u'0', u'0'};
    };
    thread_local Convertido convertidos[8];
    const auto dois = [&](int pos, int v) {
        texto[pos] = char16_t(u'0' + (v / 10) % 10);
        texto[pos + 1] = char16_t(u'0' + v % 10);
    };
    const int dias = data.wholeDays();
    Convertido& ultimo = convertidos[unsigned(dias) % 8];
    if (dias != ultimo.dias && dias >= -693593 && dias <= 2958465) {
        const int64_t z = int64_t(dias) - 25569 + 719468; // from 0000-03-01
        const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
        const int64_t doe = z - era * 146097;
        const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const int64_t mp = (5 * doy + 2) / 153;
        const int dia = int(doy - (153 * mp + 2) / 5 + 1);
        const int mes = int(mp < 10 ? mp + 3 : mp - 9);
        const int ano = int(yoe + era * 400 + (mes <= 2 ? 1 : 0));
        dois(0, dia);
        dois(2, mes);
        dois(4, (ano / 100) % 100);
        dois(6, ano % 100);
        ultimo.dias = dias;
        std::copy_n(texto, 8, ultimo.texto);
    }
    if (dias == ultimo.dias) {
        std::copy_n(ultimo.texto, 4, texto);
        if (anoQuatroDigitos)
            std::copy_n(ultimo.texto + 4, 4, texto + 4);
        else
            std::copy_n(ultimo.texto + 6, 2, texto + 4);
        return QStringView(texto, anoQuatroDigitos ? 8 : 6);
    }
    int ano = 0, mes = 0, dia = 0;
    data.toDate().getDate(&ano, &mes, &dia);
    if (!anoQuatroDigitos)
        ano %= 100;
    dois(0, dia);
    dois(2, mes);
    if (anoQuatroDigitos) {
        dois(4, (ano / 100) % 100);
        dois(6, ano % 100);
    } else {
        dois(4, ano);
    }
    return QStringView(texto, anoQuatroDigitos ? 8 : 6);
}

Registro::Registro(int largura)
    : largura_(largura), texto_(std::max(largura, 0), Qt::Uninitialized),
      p_(reinterpret_cast<char16_t*>(texto_.data())), limite_(std::max(largura, 0))
{
}

Registro::Registro(const Registro& outro)
    : largura_(outro.largura_), texto_(outro.texto_), pos_(outro.pos_)
{
    if (outro.p_) {
        p_ = reinterpret_cast<char16_t*>(texto_.data()); // a buffer of its own
        limite_ = outro.limite_;
    }
}

Registro& Registro::operator=(const Registro& outro)
{
    if (this != &outro) {
        Registro copia(outro);
        *this = std::move(copia);
    }
    return *this;
}

void Registro::conferirDevagar(int de, int ate, const QString& nome) const
{
    const bool noLugar = de == pos_ + 1 && ate >= de && ate <= largura_;
    if (noLugar && !p_) {
        texto_ = QString(largura_, Qt::Uninitialized);
        p_ = reinterpret_cast<char16_t*>(texto_.data());
        limite_ = largura_;
        return;
    }
    throw EDARoBoleto(QStringLiteral("Campo %1 fora de lugar: o registro de %2 posições está preenchido até a posição %3")
                          .arg(nomeDoCampo(de, ate, nome))
                          .arg(largura_)
                          .arg(tamanho()));
}

// Every value is measured and written as the characters the Windows-1252 file
// will hold (see Cp1252FieldText), so a field keeps its width whatever the
// text: an emoji is one "?", a line break a blank.
Registro& Registro::anexar(int de, int ate, QStringView valor, const QString& nome)
{
    conferirPosicao(de, ate, nome);
    const qsizetype largura = ate - de + 1;
    if (valor.size() == largura && registro_detalhe::CopiarSimples(p_ + pos_, valor.utf16(), largura)) {
        pos_ += largura;
        return *this;
    }
    const QString limpo = soTextoSimples(valor) ? valor.toString() : Cp1252FieldText(valor);
    if (limpo.size() != largura)
        naoCabe(de, ate, limpo, nome);
    std::memcpy(p_ + pos_, limpo.utf16(), size_t(largura) * sizeof(char16_t));
    pos_ += largura;
    return *this;
}

Registro& Registro::preencherConvertido(qsizetype largura, QStringView texto, bool esquerda, QChar fill)
{
    char16_t* const p = p_ + pos_;
    const QString limpo = Cp1252FieldText(texto);
    const qsizetype n = std::min<qsizetype>(limpo.size(), largura);
    char16_t* const campo = esquerda ? p + (largura - n) : p;
    if (n > 0)
        std::memcpy(campo, limpo.utf16(), size_t(n) * sizeof(char16_t));
    char16_t* const resto = esquerda ? p : p + n;
    std::fill_n(resto, largura - n, fill.unicode());
    pos_ += largura;
    return *this;
}

Registro& Registro::digitos(int de, int ate, uint64_t numero, const QString& nome)
{
    using registro_detalhe::kPares;
    const int largura = ate - de + 1;
    if (!registro_detalhe::Cabe(numero, largura))
        naoCabe(de, ate, QString::number(numero), nome);
    conferirPosicao(de, ate);
    // Written from the right two digits at a time, zeros filling the rest.
    char16_t* const p = p_ + pos_;
    int i = largura;
    while (numero >= 100) {
        const unsigned par = unsigned(numero % 100) * 2;
        numero /= 100;
        p[--i] = char16_t(kPares[par + 1]);
        p[--i] = char16_t(kPares[par]);
    }
    if (numero >= 10) {
        const unsigned par = unsigned(numero) * 2;
        p[--i] = char16_t(kPares[par + 1]);
        p[--i] = char16_t(kPares[par]);
    } else {
        p[--i] = char16_t(u'0' + numero);
    }
    // The zeros on the left, four at a time.
    for (; i >= 4; i -= 4)
        std::memcpy(p + i - 4, u"0000", 4 * sizeof(char16_t));
    while (i > 0)
        p[--i] = u'0';
    pos_ += largura;
    return *this;
}

void Registro::naoCabe(int de, int ate, QStringView valor, const QString& nome) const
{
    const int largura = ate - de + 1;
    const QString motivo = valor.size() > largura ? QStringLiteral("não cabe no campo") : QStringLiteral("não serve para o campo");
    throw EDARoBoleto(QStringLiteral("Valor \"%1\" %2 %3 (%4 caracteres)")
                          .arg(valor.toString(), motivo, nomeDoCampo(de, ate, nome))
                          .arg(largura));
}

Registro& Registro::num(int de, int ate, int64_t numero, const QString& nome)
{
    if (numero < 0)
        naoCabe(de, ate, QString::number(numero), nome);
    return digitos(de, ate, uint64_t(numero), nome);
}

Registro& Registro::num(int de, int ate, const QString& digitos, const QString& nome)
{
    const int largura = ate - de + 1;
    if (digitos.size() > largura || !soDigitos(digitos))
        naoCabe(de, ate, digitos, nome);
    return preencher(de, ate, digitos, true, u'0');
}

Registro& Registro::decimal(int de, int ate, Currency v, int casas, const QString& nome)
{
    if (casas < 0 || casas > 4)
        throw EDARoBoleto(QStringLiteral("Campo %1: casas decimais inválidas (%2)").arg(nomeDoCampo(de, ate, nome)).arg(casas));
    if (v < Currency())
        naoCabe(de, ate, QString::fromStdString(v.format(casas, false)), nome);
    // The amount is not negative here: its raw value (4 decimals) divided
    // by the step, an exact half going to the even neighbour, as
    // AmountToScaled rounds.
    static constexpr int64_t kPassos[] = {10000, 1000, 100, 10, 1};
    const int64_t passo = kPassos[casas];
    int64_t escalado = v.raw() / passo;
    const int64_t resto = v.raw() % passo;
    if (resto * 2 > passo || (resto * 2 == passo && (escalado % 2) == 1))
        ++escalado;
    if (escalado < 0)
        naoCabe(de, ate, QString::number(escalado), nome);
    return digitos(de, ate, uint64_t(escalado), nome);
}

Registro& Registro::data(int de, int ate, DateDays d, const QString& formato, const QString& nome)
{
    return anexar(de, ate, FormatDateDays(d, formato), nome);
}

Registro& Registro::dataRegistro(int de, int ate, DateDays d, bool anoQuatroDigitos, const QString& nome)
{
    char16_t texto[8];
    return campo(de, ate, DataRegistro(d, anoQuatroDigitos, texto), nome);
}

Registro& Registro::dataRegistroOuZeros(int de, int ate, DateDays d, bool anoQuatroDigitos, const QString& nome)
{
    if (d.isNull())
        return anexar(de, ate, QString(ate - de + 1, u'0'), nome);
    return dataRegistro(de, ate, d, anoQuatroDigitos, nome);
}

Registro& Registro::dataOuZeros(int de, int ate, DateDays d, const QString& formato, const QString& nome)
{
    if (d.isNull())
        return anexar(de, ate, QString(ate - de + 1, u'0'), nome);
    return data(de, ate, d, formato, nome);
}


void Registro::conferirCompleto() const
{
    if (tamanho() != largura_) {
        throw EDARoBoleto(QStringLiteral("Registro incompleto: %1 de %2 posições preenchidas")
                              .arg(tamanho())
                              .arg(largura_));
    }
}

QString Registro::fechar() const
{
    conferirCompleto();
    return texto_;
}

QString Registro::fecharMaiusculasAZ()
{
    conferirCompleto();
    char16_t* p = reinterpret_cast<char16_t*>(texto_.data());
    const qsizetype n = pos_;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = p[i];
        p[i] = char16_t(u - (u >= u'a' && u <= u'z' ? u'a' - u'A' : 0));
    }
    pos_ = 0;
    p_ = nullptr;
    limite_ = 0;
    return std::exchange(texto_, QString());
}

QStringView Registro::fechado() const
{
    conferirCompleto();
    return QStringView(texto_).left(pos_);
}

void Registro::recomecar()
{
    pos_ = 0;
    if (p_ && !texto_.isDetached()) {
        p_ = nullptr; // allocated again by the next field
        limite_ = 0;
    }
}

LinhaRetorno::LinhaRetorno(QString linha) : linha_(std::move(linha))
{
    if (TDARoConferenciaRetorno* c = TDARoConferenciaRetorno::Atual())
        c->LinhaLida(linha_);
}

namespace {

// Short fields (codes, portfolios, branches) repeat from title to title: the
// last texts of up to four characters are kept per thread and shared, so
// each title holds a copy of one text instead of a text of its own.
QString Compartilhado(QStringView v)
{
    constexpr qsizetype kCurto = 4;
    if (v.isEmpty() || v.size() > kCurto)
        return TextoLido(v);
    uint64_t chave = uint64_t(v.size());
    for (QChar c : v)
        chave = (chave << 16) | c.unicode();
    struct Guardado {
        uint64_t chave = 0;
        QString texto;
    };
    thread_local std::array<Guardado, 256> guardados;
    Guardado& g = guardados[size_t((chave * 0x9E3779B97F4A7C15ull) >> 56)];
    if (g.chave != chave || g.texto.isNull()) {
        g.chave = chave;
        g.texto = v.toString();
    }
    return g.texto;
}

} // namespace

QString TextoDeRetorno(QStringView v) { return Compartilhado(v); }

QString LinhaRetorno::texto(int de, int ate) const
{
    return Compartilhado(trecho(de, ate));
}

QString LinhaRetorno::aparado(int de, int ate) const
{
    return Compartilhado(trecho(de, ate).trimmed());
}

namespace {

#if defined(__SSE2__)
// Lane masks keeping the last k of eight characters (k = 0 to 8).
alignas(16) constexpr uint16_t kUltimos[9][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0xFFFF},
    {0, 0, 0, 0, 0, 0, 0xFFFF, 0xFFFF},
    {0, 0, 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF},
    {0, 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
    {0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
    {0, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
    {0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
    {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
};
constexpr int64_t kPotencias10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// The last `k` of the eight digit characters at p as their number, or -1
// when one of the eight is not a digit: pairs, then fours, are weighed at
// once instead of one digit at a time.
int64_t OitoDigitos(const char16_t* p, int k = 8)
{
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i d = _mm_sub_epi16(x, _mm_set1_epi16('0'));
    // A digit is 0 to 9 after the subtraction, read unsigned.
    const __m128i acima = _mm_subs_epu16(d, _mm_set1_epi16(9));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(acima, _mm_setzero_si128())) != 0xFFFF)
        return -1;
    const __m128i contados = _mm_and_si128(d, _mm_load_si128(reinterpret_cast<const __m128i*>(kUltimos[k])));
    const __m128i pares = _mm_madd_epi16(contados, _mm_setr_epi16(10, 1, 10, 1, 10, 1, 10, 1));
    const __m128i pares16 = _mm_packs_epi32(pares, pares);
    const __m128i quatros = _mm_madd_epi16(pares16, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
    const auto primeiros = uint32_t(_mm_cvtsi128_si32(quatros));
    const auto finais = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(quatros, 4)));
    return int64_t(primeiros) * 10000 + finais;
}
#endif

// A field of 1 to 18 digits and nothing else, the common case of a return
// line: its value, read in one pass, or -1. Anything else goes the general
// way. (A plain integer, not an optional: the optional's flag written as a
// byte and read back with the value costs more than the reading.)
int64_t SoDigitos(QStringView t)
{
    const qsizetype n = t.size();
    if (n == 0 || n > 18)
        return -1;
    const char16_t* const p = t.utf16();
    qsizetype i = 0;
    int64_t v = 0;
#if defined(__SSE2__)
    // 8 to 16 characters: the first eight, then the last eight counting
    // only those past the first eight.
    if (n >= 8 && n <= 16) {
        const int64_t inicio = OitoDigitos(p);
        if (inicio < 0 || n == 8)
            return inicio;
        const int resto = int(n - 8);
        const int64_t fim = OitoDigitos(p + n - 8, resto);
        if (fim < 0)
            return -1;
        return inicio * kPotencias10[resto] + fim;
    }
    // The digits before the last whole groups of eight, one at a time.
    for (; i < n % 8; ++i) {
        const char16_t u = p[i];
        if (u < u'0' || u > u'9')
            return -1;
        v = v * 10 + (u - u'0');
    }
    for (; i < n; i += 8) {
        const int64_t oito = OitoDigitos(p + i);
        if (oito < 0)
            return -1;
        v = v * 100000000 + oito;
    }
#else
    for (; i < n; ++i) {
        const char16_t u = p[i];
        if (u < u'0' || u > u'9')
            return -1;
        v = v * 10 + (u - u'0');
    }
#endif
    return v;
}

// A field of blanks alone (or no characters): read as no number without
// the general conversion, which would trim it to nothing.
bool SoBrancos(QStringView t)
{
    for (QChar c : t)
        if (c != u' ')
            return false;
    return true;
}

} // namespace

int64_t LinhaRetorno::inteiro(int de, int ate, int64_t padrao) const
{
    const QStringView t = trecho(de, ate);
    if (const int64_t n = SoDigitos(t); n >= 0)
        return n;
    if (SoBrancos(t))
        return padrao;
    // Neither digits alone nor blanks alone (a blank next to a digit
    // included): reported to the check, read as leniently as before.
    if (TDARoConferenciaRetorno* c = TDARoConferenciaRetorno::Atual())
        c->CampoNumerico(linha_, de, ate, t);
    return TryStrToInt64(t).value_or(padrao);
}

int64_t LinhaRetorno::codigoLivre(int de, int ate, int64_t padrao) const
{
    const QStringView t = trecho(de, ate);
    if (const int64_t n = SoDigitos(t); n >= 0)
        return n;
    return TryStrToInt64(t).value_or(padrao);
}

Currency LinhaRetorno::valor(int de, int ate, int casas) const
{
    const QStringView t = trecho(de, ate);
    // Digits alone need no check; anything else but blanks alone (a blank
    // next to a digit included) is reported to the check.
    int64_t n = SoDigitos(t);
    if (n < 0) {
        if (SoBrancos(t))
            return {};
        if (TDARoConferenciaRetorno* c = TDARoConferenciaRetorno::Atual())
            c->CampoNumerico(linha_, de, ate, t);
        const std::optional<int64_t> lido = TryStrToInt64(t);
        if (!lido)
            return {};
        n = *lido;
    }
    if (casas < 0 || casas > 4)
        return {};
    int64_t raw = 0;
    if (__builtin_mul_overflow(n, Currency::Scale / potencia10(casas), &raw))
        return {};
    return Currency::fromRaw(raw);
}

namespace {

// Whether `t` reads as a date of `formato` with no doubt: blanks alone, zeros
// alone, or digits of a day that exists (a pattern other than a date's, such
// as a time, asks digits only). Anything else the check looks at.
bool DataSemDuvida(QStringView t, const QString& formato)
{
    if (SoBrancos(t))
        return true;
    if (SoDigitos(t) < 0)
        return false;
    const char16_t* const p = t.utf16();
    const auto dois = [p](qsizetype i) { return (p[i] - u'0') * 10 + (p[i + 1] - u'0'); };
    int dia = 0, mes = 0, ano = 0;
    if (t.size() == 8 && formato.compare(QLatin1String("yyyymmdd"), Qt::CaseInsensitive) == 0) {
        ano = dois(0) * 100 + dois(2);
        mes = dois(4);
        dia = dois(6);
    } else if ((t.size() == 6 && formato.compare(QLatin1String("ddmmyy"), Qt::CaseInsensitive) == 0)
               || (t.size() == 8 && formato.compare(QLatin1String("ddmmyyyy"), Qt::CaseInsensitive) == 0)) {
        dia = dois(0);
        mes = dois(2);
        ano = t.size() == 8 ? dois(4) * 100 + dois(6) : 2000 + dois(4);
    } else {
        return true;
    }
    if (dia == 0 && mes == 0 && (ano == 0 || (t.size() == 6 && ano == 2000)))
        return true;
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12 || dia < 1)
        return false;
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return dia <= kDias[mes - 1] + (mes == 2 && bissexto ? 1 : 0);
}

} // namespace

DateDays LinhaRetorno::data(int de, int ate, const QString& formato) const
{
    const QStringView t = trecho(de, ate);
    if (!DataSemDuvida(t, formato))
        if (TDARoConferenciaRetorno* c = TDARoConferenciaRetorno::Atual())
            c->CampoData(linha_, de, ate, t, formato);
    return ParseDateDays(t, formato);
}

namespace {

// A table code widened into `buf` without an allocation: an ASCII code of up
// to 32 characters (every table's), else nothing.
std::optional<QStringView> CodigoLargo(std::string_view codigo, std::array<char16_t, 32>& buf)
{
    if (codigo.size() > buf.size())
        return std::nullopt;
    for (std::size_t i = 0; i < codigo.size(); ++i) {
        const auto c = static_cast<unsigned char>(codigo[i]);
        if (c >= 0x80)
            return std::nullopt;
        buf[i] = char16_t(c);
    }
    return QStringView(buf.data(), qsizetype(codigo.size()));
}

QString Texto(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

} // namespace

namespace {

// A code table as the lookups use it, made once per thread: each code as a
// number (when it reads as one) and each text decoded on its first use.
struct TabelaPronta {
    std::vector<QString> codigos;
    std::vector<std::optional<int64_t>> numeros;
    std::vector<std::optional<QString>> textos;

    const QString& TextoDe(std::span<const CodigoDescricao> tabela, std::size_t i)
    {
        if (!textos[i])
            textos[i] = Texto(tabela[i].descricao);
        return *textos[i];
    }
};

TabelaPronta& Pronta(std::span<const CodigoDescricao> tabela)
{
    thread_local std::map<std::pair<const CodigoDescricao*, std::size_t>, TabelaPronta> prontas;
    auto [it, nova] = prontas.try_emplace({tabela.data(), tabela.size()});
    if (nova) {
        std::array<char16_t, 32> buf;
        it->second.textos.resize(tabela.size());
        it->second.numeros.reserve(tabela.size());
        it->second.codigos.reserve(tabela.size());
        for (const auto& item : tabela) {
            const std::optional<QStringView> largo = CodigoLargo(item.codigo, buf);
            it->second.codigos.push_back(largo ? largo->toString() : Texto(item.codigo));
            it->second.numeros.push_back(TryStrToInt64(it->second.codigos.back()));
        }
    }
    return it->second;
}

} // namespace

QString DescricaoDoCodigo(std::span<const CodigoDescricao> tabela, QStringView codigo, const QString& padrao)
{
    TabelaPronta& t = Pronta(tabela);
    for (std::size_t i = 0; i < t.codigos.size(); ++i)
        if (t.codigos[i] == codigo)
            return t.TextoDe(tabela, i);
    return padrao;
}

QString DescricaoDoCodigo(std::span<const CodigoDescricao> tabela, int codigo, const QString& padrao)
{
    TabelaPronta& t = Pronta(tabela);
    for (std::size_t i = 0; i < t.numeros.size(); ++i)
        if (t.numeros[i] && *t.numeros[i] == codigo)
            return t.TextoDe(tabela, i);
    return padrao;
}

int64_t StrToInt64OuErro(const QString& texto)
{
    const auto n = TryStrToInt64(texto);
    if (!n)
        throw EDARoBoleto(QStringLiteral("'%1' não é um número inteiro válido").arg(texto));
    return *n;
}

} // namespace orlavo
