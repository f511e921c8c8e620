#pragma once
// Fixed-width records of the CNAB remittance files and the reader of return
// lines, written so that code reads like a layout table:
//
//   Registro r(400);
//   r.campo(1, 1, "1")                              // literal, exactly its width
//    .alfa(2, 26, cedente.Nome)                      // blanks on the right, cut to width
//    .codigo(27, 30, agencia)                       // zeros on the left, cut to width
//    .num(31, 37, numeroRemessa, "Número da remessa") // zeros on the left, refused when longer
//    .valor(38, 50, titulo.ValorDocumento, "Valor do título") // cents, halves to even
//    .data(51, 56, titulo.Vencimento, "ddmmyy")
//    .brancos(57, 394)
//    .num(395, 400, sequencia, "Sequência");
//   QString linha = r.fechar();                      // exactly 400 characters
//
// Positions are 1-based and inclusive, as the layout tables number them. Each
// field must start right after the previous one and the record must end with
// its full width: a layout slip raises EDARoBoleto at once instead of shifting
// the rest of the line. Amounts and counts never lose digits: a value that does
// not fit raises EDARoBoleto naming the field (or its positions).
#include "platform/Currency.h"
#include "platform/DateDays.h"
#include "slips/model/DARoExcecao.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace orlavo {

namespace registro_detalhe {

#if defined(__SSE2__)
// The characters of c outside plain text (32..126), read as signed 16-bit
// values: 0x8000 and above are negative.
[[gnu::always_inline]] inline __m128i ForaDoSimples(__m128i c)
{
    return _mm_or_si128(_mm_cmplt_epi16(c, _mm_set1_epi16(32)), _mm_cmpgt_epi16(c, _mm_set1_epi16(126)));
}
#endif

// The digit pairs "00" to "99", for numbers written two digits at a time.
inline constexpr char kPares[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                 "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                 "8081828384858687888990919293949596979899";

// Whether `numero` has at most `largura` digits. 10^19 is the largest power
// of ten of 64 bits: a field of 20 or more always holds the number.
[[gnu::always_inline]] inline bool Cabe(uint64_t numero, int largura)
{
    static constexpr uint64_t kPotencias[] = {
        1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
        1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull,
        100000000000000ull, 1000000000000000ull, 10000000000000000ull, 100000000000000000ull,
        1000000000000000000ull, 10000000000000000000ull};
    return largura >= 20 || (largura >= 1 && numero < kPotencias[largura]);
}

// Copies n characters and tells whether they were all plain text (32..126).
// Fields are short and many: eight characters at a time, the last group
// overlapping the one before; four at a time for 4 to 7 characters.
[[gnu::always_inline]] inline bool CopiarSimples(char16_t* destino, const char16_t* origem, qsizetype n)
{
#if defined(__SSE2__)
    if (n >= 4) {
        __m128i ruins;
        if (n >= 8) {
            ruins = _mm_setzero_si128();
            qsizetype i = 0;
            for (; i + 8 <= n; i += 8) {
                const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(origem + i));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(destino + i), c);
                ruins = _mm_or_si128(ruins, ForaDoSimples(c));
            }
            if (i < n) {
                const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(origem + n - 8));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(destino + n - 8), c);
                ruins = _mm_or_si128(ruins, ForaDoSimples(c));
            }
        } else {
            const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(origem));
            const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(origem + n - 4));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(destino), a);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(destino + n - 4), b);
            // The upper halves load as zeros, which are not plain: only the
            // low eight bytes of the mask count.
            ruins = _mm_or_si128(ForaDoSimples(a), ForaDoSimples(b));
            return (_mm_movemask_epi8(ruins) & 0xFF) == 0;
        }
        return _mm_movemask_epi8(ruins) == 0;
    }
#endif
    // 32..126 map to 0..94; anything else wraps to 95 or more.
    char16_t pior = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = origem[i];
        destino[i] = c;
        pior = std::max(pior, char16_t(c - 32));
    }
    return pior < 95;
}

} // namespace registro_detalhe

class Registro {
public:
    explicit Registro(int largura);
    Registro(const Registro& outro);
    Registro& operator=(const Registro& outro);
    Registro(Registro&&) noexcept = default;
    Registro& operator=(Registro&&) noexcept = default;

    // A literal or an already formatted text: must have exactly the width.
    [[gnu::always_inline]] Registro& campo(int de, int ate, QStringView valor, const QString& nome = {})
    {
        // Plain text of the field's width where the record ends is copied
        // here; anything else is checked and written by anexar().
        const qsizetype largura = ate - de + 1;
        if (!foraDeLugar(de, ate) && valor.size() == largura &&
            registro_detalhe::CopiarSimples(p_ + pos_, valor.utf16(), largura)) {
            pos_ += largura;
            return *this;
        }
        return anexar(de, ate, valor, nome);
    }
    [[gnu::always_inline]] Registro& campo(int de, int ate, const QString& valor, const QString& nome = {})
    {
        return campo(de, ate, QStringView(valor), nome);
    }
    // Text padded right with blanks and cut to the width (first characters kept).
    [[gnu::always_inline]] Registro& alfa(int de, int ate, const QString& texto) { return preencher(de, ate, texto, false, u' '); }
    [[gnu::always_inline]] Registro& alfa(int de, int ate, QStringView texto) { return preencher(de, ate, texto, false, u' '); }
    // Text padded left with blanks and cut to the width (first characters kept).
    [[gnu::always_inline]] Registro& alfaEsq(int de, int ate, const QString& texto) { return preencher(de, ate, texto, true, u' '); }
    [[gnu::always_inline]] Registro& alfaEsq(int de, int ate, QStringView texto) { return preencher(de, ate, texto, true, u' '); }
    // A code padded left with zeros and cut to the width (first characters kept),
    // for agency, account, carteira and other identifiers the layouts cut.
    [[gnu::always_inline]] Registro& codigo(int de, int ate, const QString& texto) { return preencher(de, ate, texto, true, u'0'); }
    [[gnu::always_inline]] Registro& codigo(int de, int ate, QStringView texto) { return preencher(de, ate, texto, true, u'0'); }
    // A count or number zero-padded on the left. Refused (EDARoBoleto) when it
    // is negative or does not fit.
    Registro& num(int de, int ate, int64_t numero, const QString& nome = {});
    // Digits as text zero-padded on the left; refused when longer than the
    // field or when it holds anything but 0-9.
    Registro& num(int de, int ate, const QString& digitos, const QString& nome = {});
    // An amount in cents (value × 100, halves to even), zero-padded; refused
    // when negative or when it does not fit. Inline: records carry several
    // amounts per title.
    [[gnu::always_inline]] Registro& valor(int de, int ate, Currency v, const QString& nome = {})
    {
        const int64_t bruto = v.raw();
        if (bruto < 0) [[unlikely]]
            return decimal(de, ate, v, 2, nome);
        // Four decimals to cents, an exact half going to the even neighbour.
        int64_t centavos = bruto / 100;
        const int64_t resto = bruto % 100;
        if (resto > 50 || (resto == 50 && (centavos & 1)))
            ++centavos;
        return digitos(de, ate, uint64_t(centavos), nome);
    }
    // An amount with `casas` decimals (0..4: value × 10^casas, halves to even),
    // zero-padded; refused like valor().
    Registro& decimal(int de, int ate, Currency v, int casas, const QString& nome = {});
    // A date in the given pattern ("ddmmyy", "ddmmyyyy", "yyyymmdd", ...), as
    // FormatDateDays writes it; its text must fill the field exactly. A date of
    // 0 formats as 30/12/1899, as the system always wrote it.
    Registro& data(int de, int ate, DateDays d, const QString& formato, const QString& nome = {});
    // The same, but zeros when no date is set.
    Registro& dataOuZeros(int de, int ate, DateDays d, const QString& formato, const QString& nome = {});
    // A date as DataRegistro writes it ("ddmmyy", or "ddmmyyyy" with a
    // four-digit year), which must fill the field exactly, as campo() does;
    // the second form writes zeros when no date is set.
    Registro& dataRegistro(int de, int ate, DateDays d, bool anoQuatroDigitos, const QString& nome = {});
    Registro& dataRegistroOuZeros(int de, int ate, DateDays d, bool anoQuatroDigitos, const QString& nome = {});
    // Fill fields.
    [[gnu::always_inline]] Registro& brancos(int de, int ate) { return preencher(de, ate, {}, false, u' '); }
    [[gnu::always_inline]] Registro& zeros(int de, int ate) { return preencher(de, ate, {}, false, u'0'); }

    int largura() const { return largura_; }
    // Characters written so far.
    int tamanho() const { return int(pos_); }
    QString texto() const { return texto_.left(pos_); }

    // The finished record; raises EDARoBoleto unless it has exactly its width.
    QString fechar() const;
    // The finished record with the letters a to z upper-cased, as the layouts
    // write them, taken out of the builder (which is left empty).
    QString fecharMaiusculasAZ();
    // The finished record without a copy, valid until the builder changes;
    // raises as fechar() does.
    QStringView fechado() const;
    // Starts the next record of the same width, in the same buffer when no
    // text taken from the builder still shares it.
    void recomecar();

private:
    // Raises EDARoBoleto unless the record has exactly its width.
    void conferirCompleto() const;
    Registro& anexar(int de, int ate, QStringView valor, const QString& nome);
    // Checks that the field starts where the record ends and fits the width.
    [[gnu::always_inline]] bool foraDeLugar(int de, int ate) const
    {
        return de != pos_ + 1 || ate < de || ate > limite_;
    }
    [[gnu::always_inline]] void conferirPosicao(int de, int ate, const QString& nome) const
    {
        if (foraDeLugar(de, ate)) [[unlikely]]
            conferirDevagar(de, ate, nome);
    }
    // The same for a field named by its positions alone: no name is built
    // unless the field is misplaced.
    [[gnu::always_inline]] void conferirPosicao(int de, int ate) const
    {
        if (foraDeLugar(de, ate)) [[unlikely]]
            conferirDevagar(de, ate, QString());
    }
    // Raises the misplaced field, or allocates again a record taken out.
    void conferirDevagar(int de, int ate, const QString& nome) const;
    // Appends `texto` padded to the field's width with `fill` (on the left
    // when `esquerda`), keeping its first characters when longer. Inline: a
    // record has dozens of fields and plain text is written in one pass.
    [[gnu::always_inline]] Registro& preencher(int de, int ate, QStringView texto, bool esquerda, QChar fill)
    {
        conferirPosicao(de, ate);
        const qsizetype largura = ate - de + 1;
        char16_t* const p = p_ + pos_;
        const qsizetype n = std::min<qsizetype>(texto.size(), largura);
        // The whole field is filled first and the text written over it: the
        // width is known where the field is written, so the fill is a few
        // stores instead of a loop over what the text leaves.
        for (qsizetype i = 0; i < largura; ++i)
            p[i] = fill.unicode();
        char16_t* const campo = esquerda ? p + (largura - n) : p;
        if (!registro_detalhe::CopiarSimples(campo, texto.utf16(), n)) [[unlikely]]
            return preencherConvertido(largura, texto, esquerda, fill);
        pos_ += largura;
        return *this;
    }
    // The same for a text that is not all plain: its field text (see
    // Cp1252FieldText) is what is measured and written.
    Registro& preencherConvertido(qsizetype largura, QStringView texto, bool esquerda, QChar fill);
    // Appends a non-negative number zero-padded; refused when it does not fit.
    Registro& digitos(int de, int ate, uint64_t numero, const QString& nome);
    [[noreturn]] void naoCabe(int de, int ate, QStringView valor, const QString& nome) const;

    int largura_;
    // The record's full width allocated once; the first pos_ characters are
    // written.
    mutable QString texto_;
    mutable char16_t* p_ = nullptr;
    // The last position a field may reach: the width while the buffer is
    // there, 0 once the text was taken out (so the position check alone
    // sends the next field to allocate it again).
    mutable int limite_ = 0;
    qsizetype pos_ = 0;
};

// A record date as "ddmmyy" (or "ddmmyyyy" with a four-digit year) written
// into `texto`: the same text FormatDateDays gives for those patterns (no
// date is 30/12/1899), built straight from the day count, as records carry
// one or more dates per title.
QStringView DataRegistro(DateDays data, bool anoQuatroDigitos, char16_t (&texto)[8]);

// A text cut from a return line as the titles keep it: texts of up to four
// characters are shared between titles, longer ones are packed in the
// reading's text blocks (see TDARoReservaTextos).
QString TextoDeRetorno(QStringView v);

// Whether `a` holds exactly the characters of `b`, compared inline (return
// readers compare fields with short constants on every line).
inline bool Igual(QStringView a, std::u16string_view b)
{
    if (a.size() != qsizetype(b.size()))
        return false;
    const char16_t* const p = a.utf16();
    for (std::size_t i = 0; i < b.size(); ++i)
        if (p[i] != b[i])
            return false;
    return true;
}

// One line of a return file, read by positions numbered from 1 (inclusive).
// Positions beyond the end read as missing characters, never as an error.
// While a return check is active on the thread (TDARoConferenciaRetorno) the
// line reports itself and, on a detail line, every value `valor` or
// `inteiro` reads that is neither digits alone nor blanks alone, and every
// value `data` reads that is no existing date nor empty: the readers take
// amounts, dates and codes through these, so none is read unchecked.
class LinhaRetorno {
public:
    explicit LinhaRetorno(QString linha);

    const QString& linha() const { return linha_; }
    int tamanho() const { return int(linha_.size()); }

    // The characters as they are.
    QString texto(int de, int ate) const;
    // The characters with blanks around them removed.
    QString aparado(int de, int ate) const;
    // The characters as an integer (blanks around ignored); `padrao` when not a number.
    int64_t inteiro(int de, int ate, int64_t padrao = 0) const;
    // The same for a field the layout lets hold letters (a reason, a
    // species): never reported to the check.
    int64_t codigoLivre(int de, int ate, int64_t padrao = 0) const;
    // Digits divided by 10^casas (2: cents); a field that is not a number gives 0.
    Currency valor(int de, int ate, int casas = 2) const;
    // A date in the pattern ("DDMMYY", "DDMMYYYY", "YYYYMMDD"...); an empty,
    // zero or invalid date gives 0.
    DateDays data(int de, int ate, const QString& formato) const;
    // The characters as they are, without a copy (valid while the line lives).
    QStringView trecho(int de, int ate) const
    {
        if (de < 1)
            de = 1;
        if (ate < de || de > linha_.size())
            return {};
        return QStringView(linha_).mid(de - 1, ate - de + 1);
    }

private:
    QString linha_;
};

// ---- Code tables held as data -----------------------------------------------
// A bank's code table written as a constant array next to its layout, e.g.
//   constexpr CodigoDescricao kOcorrencias[] = {
//       {"02", "Entrada Confirmada"},
//       {"03", "Entrada Rejeitada"},
//   };
// Texts are UTF-8. A table is a constant array of static storage (at
// namespace scope or `static` in a function): the lookups keep its decoded
// codes and texts per thread by its address.
struct CodigoDescricao {
    std::string_view codigo;
    std::string_view descricao;
};

// The text of `codigo` (compared exactly), or `padrao` when the table lacks it.
QString DescricaoDoCodigo(std::span<const CodigoDescricao> tabela, QStringView codigo,
                          const QString& padrao = {});
// The text of the entry whose code reads as the integer `codigo` ("02" and "2"
// both match 2), or `padrao`.
QString DescricaoDoCodigo(std::span<const CodigoDescricao> tabela, int codigo,
                          const QString& padrao = {});

// A strict integer conversion for the slip layouts: EDARoBoleto naming the
// text when it is not an integer.
int64_t StrToInt64OuErro(const QString& texto);

} // namespace orlavo
