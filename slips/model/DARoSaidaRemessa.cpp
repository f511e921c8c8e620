#include "slips/model/DARoSaidaRemessa.h"

#include "platform/Cp1252.h"

#include <algorithm>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <utility>

namespace orlavo {

namespace {

// A block is handed over once it passes this size.
constexpr qsizetype kBloco = qsizetype(1) << 20;
// Room for the record that passes it.
constexpr qsizetype kFolga = 64 * 1024;

// Characters that taking accents away leaves as they are: plain text, and
// the CR LF between the records of one text.
bool SemAcentoAlgum(QStringView texto)
{
    const char16_t* u = texto.utf16();
    const qsizetype n = texto.size();
    bool simples = true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = u[i];
        simples &= (c >= 32 && c < 127) || c == u'\r' || c == u'\n';
    }
    return simples;
}

#if defined(__x86_64__) && defined(__GNUC__)
// Thirty-two characters at a time where the processor has AVX2: returns how
// many were narrowed (a multiple of 32) and sets `fora` when one of them is
// outside 32..126. The same tests as the sixteen-character loop below.
template <bool maiusculas>
__attribute__((target("avx2"))) qsizetype Estreitar32(char* destino, const char16_t* origem, qsizetype n, bool& fora)
{
    const __m256i k32 = _mm256_set1_epi16(32), k94 = _mm256_set1_epi16(94);
    const __m256i kA = _mm256_set1_epi16(u'a'), k25 = _mm256_set1_epi16(25), kDiferenca = _mm256_set1_epi16(u'a' - u'A');
    __m256i acumulado = _mm256_setzero_si256();
    qsizetype i = 0;
    for (; i + 32 <= n; i += 32) {
        __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(origem + i));
        __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(origem + i + 16));
        acumulado = _mm256_or_si256(acumulado, _mm256_subs_epu16(_mm256_sub_epi16(a, k32), k94));
        acumulado = _mm256_or_si256(acumulado, _mm256_subs_epu16(_mm256_sub_epi16(b, k32), k94));
        if constexpr (maiusculas) {
            const __m256i minA = _mm256_cmpeq_epi16(_mm256_subs_epu16(_mm256_sub_epi16(a, kA), k25), _mm256_setzero_si256());
            const __m256i minB = _mm256_cmpeq_epi16(_mm256_subs_epu16(_mm256_sub_epi16(b, kA), k25), _mm256_setzero_si256());
            a = _mm256_sub_epi16(a, _mm256_and_si256(minA, kDiferenca));
            b = _mm256_sub_epi16(b, _mm256_and_si256(minB, kDiferenca));
        }
        // The pack works per 128-bit half: the quarters are put back in order.
        const __m256i juntos = _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(destino + i), juntos);
    }
    fora = !_mm256_testz_si256(acumulado, acumulado);
    return i;
}

bool TemAvx2()
{
    static const bool tem = __builtin_cpu_supports("avx2");
    return tem;
}
#endif

// Narrows a record of plain text (32..126) to `destino`, upper-casing a to z
// when asked, and tells whether it was all plain text; a character c is plain
// when c - 32, taken as unsigned, is at most 94, and a small letter when
// c - 'a' is at most 25.
template <bool maiusculas> bool EstreitarSimples(char* destino, const char16_t* origem, qsizetype n)
{
    qsizetype i = 0;
    bool fora = false;
#if defined(__x86_64__) && defined(__GNUC__)
    if (TemAvx2())
        i = Estreitar32<maiusculas>(destino, origem, n, fora);
#endif
#ifdef __SSE2__
    // Sixteen characters at a time.
    const __m128i k32 = _mm_set1_epi16(32), k94 = _mm_set1_epi16(94);
    const __m128i kA = _mm_set1_epi16(u'a'), k25 = _mm_set1_epi16(25), kDiferenca = _mm_set1_epi16(u'a' - u'A');
    __m128i acumulado = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(origem + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(origem + i + 8));
        acumulado = _mm_or_si128(acumulado, _mm_subs_epu16(_mm_sub_epi16(a, k32), k94));
        acumulado = _mm_or_si128(acumulado, _mm_subs_epu16(_mm_sub_epi16(b, k32), k94));
        if constexpr (maiusculas) {
            const __m128i minA = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(a, kA), k25), _mm_setzero_si128());
            const __m128i minB = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(b, kA), k25), _mm_setzero_si128());
            a = _mm_sub_epi16(a, _mm_and_si128(minA, kDiferenca));
            b = _mm_sub_epi16(b, _mm_and_si128(minB, kDiferenca));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destino + i), _mm_packus_epi16(a, b));
    }
    fora = fora || _mm_movemask_epi8(_mm_cmpeq_epi16(acumulado, _mm_setzero_si128())) != 0xFFFF;
#endif
    if (fora)
        return false;
    char16_t maior = 0;
    for (; i < n; ++i) {
        const char16_t c = origem[i];
        // 32..126 map to 0..94; anything else wraps to 95 or more.
        maior = std::max(maior, char16_t(c - 32));
        destino[i] = char(c - (maiusculas && char16_t(c - u'a') < 26 ? u'a' - u'A' : 0));
    }
    return maior < 95;
}

bool EstreitarSimples(char* destino, const char16_t* origem, qsizetype n, bool maiusculas)
{
    return maiusculas ? EstreitarSimples<true>(destino, origem, n) : EstreitarSimples<false>(destino, origem, n);
}

} // namespace

TDARoSaidaRemessa::TDARoSaidaRemessa(bool semAcentos, Gravar gravar)
    : fSemAcentos(semAcentos), fGravar(std::move(gravar))
{
    fBloco.reserve(kBloco + kFolga);
}

TDARoSaidaRemessa::TDARoSaidaRemessa(QStringList& lista) : fLista(&lista) {}

Registro& TDARoSaidaRemessa::NovoRegistro(int largura)
{
    if (fRegistro && fRegistro->largura() == largura)
        fRegistro->recomecar();
    else
        fRegistro.emplace(largura);
    return *fRegistro;
}

void TDARoSaidaRemessa::Anexar(QString texto)
{
    if (fLista) {
        fLista->append(std::move(texto));
        return;
    }
    AnexarTexto(texto);
}

void TDARoSaidaRemessa::Anexar(QStringList& textos)
{
    for (QString& texto : textos) {
        Anexar(std::move(texto));
        texto = QString();
    }
}

void TDARoSaidaRemessa::Anexar(Registro& registro, bool maiusculas)
{
    if (fLista) {
        fLista->append(maiusculas ? registro.fecharMaiusculasAZ() : registro.fechar());
        registro.recomecar();
        return;
    }
    const QStringView texto = registro.fechado();
    const qsizetype inicio = fBloco.size();
    const qsizetype n = texto.size();
    fBloco.resize(inicio + n + 2);
    char* p = fBloco.data() + inicio;
    if (EstreitarSimples(p, texto.utf16(), n, maiusculas)) {
        p[n] = '\r';
        p[n + 1] = '\n';
        ++fQuantidade;
        if (fBloco.size() >= kBloco)
            Descarregar();
    } else {
        // Accented letters and the like: the text form, as the list gives it.
        fBloco.resize(inicio);
        QString copia = texto.toString();
        if (maiusculas)
            for (QChar& c : copia)
                if (c >= u'a' && c <= u'z')
                    c = QChar(char16_t(c.unicode() - (u'a' - u'A')));
        AnexarTexto(copia);
    }
    registro.recomecar();
}

void TDARoSaidaRemessa::AnexarTexto(QStringView texto)
{
    if (fSemAcentos && !SemAcentoAlgum(texto))
        AppendCp1252Line(fBloco, PlainCp1252(texto.toString()));
    else
        AppendCp1252Line(fBloco, texto);
    ++fQuantidade;
    if (fBloco.size() >= kBloco)
        Descarregar();
}

void TDARoSaidaRemessa::Descarregar()
{
    if (!fFalhou && !(fGravar && fGravar(fBloco)))
        fFalhou = true;
    if (fBloco.isDetached()) {
        fBloco.resize(0);
    } else {
        // The writer kept the block: the next one gets a buffer of its own.
        fBloco = QByteArray();
        fBloco.reserve(kBloco + kFolga);
    }
}

bool TDARoSaidaRemessa::Terminar()
{
    if (!fLista && !fBloco.isEmpty())
        Descarregar();
    return !fFalhou;
}

} // namespace orlavo
