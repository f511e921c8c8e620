#include "slips/model/DARoSaidaRemessa.h"

#include "platform/Cp1252.h"

#include <algorithm>

#ifdef __SSE2__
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

// Narrows a record of plain text (32..126) to `destino`, upper-casing a to z
// when asked, and tells whether it was all plain text; one pass the compiler
// can vectorise.
bool EstreitarSimples(char* destino, const char16_t* origem, qsizetype n, bool maiusculas)
{
    char16_t maior = 0;
    const char16_t menos = maiusculas ? char16_t(u'a' - u'A') : 0;
    qsizetype i = 0;
#ifdef __SSE2__
    // Sixteen characters at a time. Compared as signed: a character of 0x8000
    // or more is negative, so below 32 too.
    const __m128i espaco = _mm_set1_epi16(32), til = _mm_set1_epi16(127), todos = _mm_set1_epi16(-1);
    const __m128i antesA = _mm_set1_epi16(u'a' - 1), depoisZ = _mm_set1_epi16(u'z' + 1);
    const __m128i diferenca = _mm_set1_epi16(short(menos));
    __m128i fora = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(origem + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(origem + i + 8));
        // Outside 32..126: not below 127, or below 32.
        fora = _mm_or_si128(fora, _mm_or_si128(_mm_xor_si128(_mm_cmpgt_epi16(til, a), todos), _mm_cmpgt_epi16(espaco, a)));
        fora = _mm_or_si128(fora, _mm_or_si128(_mm_xor_si128(_mm_cmpgt_epi16(til, b), todos), _mm_cmpgt_epi16(espaco, b)));
        const __m128i minA = _mm_and_si128(_mm_cmpgt_epi16(a, antesA), _mm_cmpgt_epi16(depoisZ, a));
        const __m128i minB = _mm_and_si128(_mm_cmpgt_epi16(b, antesA), _mm_cmpgt_epi16(depoisZ, b));
        a = _mm_sub_epi16(a, _mm_and_si128(minA, diferenca));
        b = _mm_sub_epi16(b, _mm_and_si128(minB, diferenca));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destino + i), _mm_packus_epi16(a, b));
    }
    if (_mm_movemask_epi8(fora) != 0)
        return false;
#endif
    for (; i < n; ++i) {
        const char16_t c = origem[i];
        // 32..126 map to 0..94; anything else wraps to 95 or more.
        maior = std::max(maior, char16_t(c - 32));
        destino[i] = char(c - (char16_t(c - u'a') < 26 ? menos : 0));
    }
    return maior < 95;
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
