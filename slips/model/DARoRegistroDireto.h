#pragma once
// A record written straight into the bytes of the remittance file, with the
// calls of Registro (campo, alfa, codigo, num, valor, dataRegistro...), for
// records whose every field is plain text (32..126): those bytes are the
// Windows-1252 file's own, so nothing is converted afterwards.
//
// Anything else (a letter with an accent, a number that does not fit, a
// negative amount, a field out of place) is not written here: the builder
// marks itself as given up and the record is written again through Registro,
// which converts, checks and raises exactly as it always did (see
// TDARoSaidaRemessa::Escrever).
//
// Fields may write up to 16 bytes past their end (whole vector stores): the
// next field writes over them, and the buffer has that room past the record.
#include "platform/Currency.h"
#include "platform/DateDays.h"
#include "slips/model/DARoRegistro.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orlavo {

namespace registro_direto {

// The room a record's buffer needs past its width.
constexpr qsizetype kFolga = 16;

#if defined(__SSE2__)
// Upper-cases a to z in the bytes of x.
[[gnu::always_inline]] inline __m128i MaiusculasDe(__m128i x)
{
    const __m128i d = _mm_sub_epi8(x, _mm_set1_epi8('a'));
    const __m128i letra = _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(25)), d);
    return _mm_sub_epi8(x, _mm_and_si128(letra, _mm_set1_epi8('a' - 'A')));
}

// The eight characters of c as bytes in the low half.
[[gnu::always_inline]] inline __m128i Bytes(__m128i c, bool maiusculas)
{
    const __m128i b = _mm_packus_epi16(c, c);
    return maiusculas ? MaiusculasDe(b) : b;
}
#endif

// One character narrowed; `pior` keeps the largest c - 32, which is 95 or
// more for anything but 32..126.
[[gnu::always_inline]] inline void Um(char* destino, const char16_t* origem, qsizetype i, bool maiusculas, char16_t& pior)
{
    const char16_t c = origem[i];
    const bool letra = maiusculas && char16_t(c - u'a') < 26;
    destino[i] = char(c - (letra ? u'a' - u'A' : 0));
    pior = std::max(pior, char16_t(c - 32));
}

// Narrows n characters of plain text to bytes, a to z upper-cased when
// `maiusculas`, and tells whether they were all plain: eight characters at a
// time, the last group overlapping the one before; four at a time for 4 to 7
// characters; the first, middle and last of one to three.
[[gnu::always_inline]] inline bool Estreitar(char* destino, const char16_t* origem, qsizetype n, bool maiusculas)
{
#if defined(__SSE2__)
    if (n >= 8) {
        __m128i ruins = _mm_setzero_si128();
        qsizetype i = 0;
        for (; i + 8 <= n; i += 8) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(origem + i));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(destino + i), Bytes(c, maiusculas));
            ruins = _mm_or_si128(ruins, registro_detalhe::ForaDoSimples(c));
        }
        if (i < n) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(origem + n - 8));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(destino + n - 8), Bytes(c, maiusculas));
            ruins = _mm_or_si128(ruins, registro_detalhe::ForaDoSimples(c));
        }
        return _mm_movemask_epi8(ruins) == 0;
    }
    if (n >= 4) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(origem));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(origem + n - 4));
        const int32_t pa = _mm_cvtsi128_si32(Bytes(a, maiusculas));
        const int32_t pb = _mm_cvtsi128_si32(Bytes(b, maiusculas));
        std::memcpy(destino, &pa, 4);
        std::memcpy(destino + n - 4, &pb, 4);
        // The upper halves load as zeros, which are not plain: only the low
        // eight bytes of the mask count.
        const __m128i ruins = _mm_or_si128(registro_detalhe::ForaDoSimples(a), registro_detalhe::ForaDoSimples(b));
        return (_mm_movemask_epi8(ruins) & 0xFF) == 0;
    }
    char16_t pior = 0;
    if (n > 0) {
        Um(destino, origem, 0, maiusculas, pior);
        Um(destino, origem, n / 2, maiusculas, pior);
        Um(destino, origem, n - 1, maiusculas, pior);
    }
    return pior < 95;
#else
    char16_t pior = 0;
    for (qsizetype i = 0; i < n; ++i)
        Um(destino, origem, i, maiusculas, pior);
    return pior < 95;
#endif
}

// Fills n bytes (and up to 15 past them) with c.
[[gnu::always_inline]] inline void Encher(char* destino, qsizetype n, char c)
{
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi8(c);
    for (qsizetype i = 0; i < n; i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destino + i), v);
#else
    std::memset(destino, c, size_t(n));
#endif
}

} // namespace registro_direto

class RegistroDireto {
public:
    // `p` has room for `largura` bytes and kFolga more; the letters a to z
    // of every text written are upper-cased when `maiusculas`.
    RegistroDireto(char* p, int largura, bool maiusculas) : p_(p), largura_(largura), maiusculas_(maiusculas) {}

    // Every field was written, plain and in its place, up to the full width.
    bool completo() const { return bom_ && pos_ == largura_; }
    void desistir() { bom_ = false; }

    [[gnu::always_inline]] RegistroDireto& campo(int de, int ate, QStringView valor, const QString& = {})
    {
        if (lugar(de, ate) && valor.size() == ate - de + 1)
            bom_ &= registro_direto::Estreitar(p_ + pos_, valor.utf16(), valor.size(), maiusculas_);
        else
            bom_ = false;
        pos_ = ate;
        return *this;
    }
    [[gnu::always_inline]] RegistroDireto& campo(int de, int ate, const QString& valor, const QString& nome = {})
    {
        return campo(de, ate, QStringView(valor), nome);
    }
    [[gnu::always_inline]] RegistroDireto& alfa(int de, int ate, QStringView texto) { return preencher(de, ate, texto, false, ' '); }
    [[gnu::always_inline]] RegistroDireto& alfa(int de, int ate, const QString& texto) { return alfa(de, ate, QStringView(texto)); }
    [[gnu::always_inline]] RegistroDireto& alfaEsq(int de, int ate, QStringView texto) { return preencher(de, ate, texto, true, ' '); }
    [[gnu::always_inline]] RegistroDireto& alfaEsq(int de, int ate, const QString& texto) { return alfaEsq(de, ate, QStringView(texto)); }
    [[gnu::always_inline]] RegistroDireto& codigo(int de, int ate, QStringView texto) { return preencher(de, ate, texto, true, '0'); }
    [[gnu::always_inline]] RegistroDireto& codigo(int de, int ate, const QString& texto) { return codigo(de, ate, QStringView(texto)); }
    [[gnu::always_inline]] RegistroDireto& brancos(int de, int ate) { return preencher(de, ate, {}, false, ' '); }
    [[gnu::always_inline]] RegistroDireto& zeros(int de, int ate) { return preencher(de, ate, {}, false, '0'); }

    RegistroDireto& num(int de, int ate, int64_t numero, const QString& = {})
    {
        if (numero < 0)
            bom_ = false;
        return digitos(de, ate, uint64_t(numero));
    }
    RegistroDireto& num(int de, int ate, const QString& texto, const QString& = {})
    {
        for (QChar c : texto)
            bom_ &= c >= u'0' && c <= u'9';
        bom_ &= texto.size() <= ate - de + 1;
        return preencher(de, ate, texto, true, '0');
    }
    // Cents, halves to even, as Registro::valor.
    [[gnu::always_inline]] RegistroDireto& valor(int de, int ate, Currency v, const QString& = {})
    {
        const int64_t bruto = v.raw();
        if (bruto < 0)
            bom_ = false;
        int64_t centavos = bruto / 100;
        const int64_t resto = bruto % 100;
        if (resto > 50 || (resto == 50 && (centavos & 1)))
            ++centavos;
        return digitos(de, ate, uint64_t(centavos));
    }
    RegistroDireto& dataRegistro(int de, int ate, DateDays d, bool anoQuatroDigitos, const QString& = {})
    {
        char16_t texto[8];
        return campo(de, ate, DataRegistro(d, anoQuatroDigitos, texto));
    }
    RegistroDireto& dataRegistroOuZeros(int de, int ate, DateDays d, bool anoQuatroDigitos, const QString& nome = {})
    {
        if (d.isNull())
            return zeros(de, ate);
        return dataRegistro(de, ate, d, anoQuatroDigitos, nome);
    }

private:
    // The field starts where the record ends and fits it: only then is it
    // written.
    [[gnu::always_inline]] bool lugar(int de, int ate)
    {
        const bool certo = (de == pos_ + 1) & (ate >= de) & (ate <= largura_);
        bom_ &= certo;
        return bom_;
    }

    [[gnu::always_inline]] RegistroDireto& preencher(int de, int ate, QStringView texto, bool esquerda, char fill)
    {
        if (lugar(de, ate)) {
            const qsizetype largura = ate - de + 1;
            char* const p = p_ + pos_;
            const qsizetype n = std::min<qsizetype>(texto.size(), largura);
            registro_direto::Encher(p, largura, fill);
            bom_ &= registro_direto::Estreitar(esquerda ? p + (largura - n) : p, texto.utf16(), n, maiusculas_);
        }
        pos_ = ate;
        return *this;
    }

    // A number zero-padded on the left; given up when it does not fit.
    RegistroDireto& digitos(int de, int ate, uint64_t numero)
    {
        using registro_detalhe::kPares;
        const int largura = ate - de + 1;
        if (lugar(de, ate) && registro_detalhe::Cabe(numero, largura)) {
            char* const p = p_ + pos_;
            registro_direto::Encher(p, largura, '0');
            char* o = p + largura;
            while (numero >= 100) {
                o -= 2;
                std::memcpy(o, kPares + unsigned(numero % 100) * 2, 2);
                numero /= 100;
            }
            if (numero >= 10) {
                o -= 2;
                std::memcpy(o, kPares + unsigned(numero) * 2, 2);
            } else {
                *--o = char('0' + numero);
            }
        } else {
            bom_ = false;
        }
        pos_ = ate;
        return *this;
    }

    char* p_;
    int largura_;
    int pos_ = 0;
    bool maiusculas_;
    bool bom_ = true;
};

} // namespace orlavo
