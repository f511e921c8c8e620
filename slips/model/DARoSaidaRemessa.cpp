#include "slips/model/DARoSaidaRemessa.h"

#include "platform/Cp1252.h"

#include <algorithm>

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
// when asked, and tells whether it was all plain text: two passes without a
// branch, one over the characters and one over the bytes, which the compiler
// turns into vector code (AVX2 where the processor has it).
template <bool maiusculas>
[[gnu::always_inline]] inline bool Estreitar(char* __restrict destino, const char16_t* __restrict origem, qsizetype n)
{
    // 32..126 map to 0..94; anything else wraps to 95 or more.
    char16_t maior = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = origem[i];
        maior = std::max(maior, char16_t(c - 32));
        destino[i] = char(c);
    }
    if constexpr (maiusculas) {
        unsigned char* const b = reinterpret_cast<unsigned char*>(destino);
        for (qsizetype i = 0; i < n; ++i)
            b[i] = (unsigned char)(b[i] - (((unsigned char)(b[i] - 'a') < 26) ? 'a' - 'A' : 0));
    }
    return maior < 95;
}

// The clones' resolver runs while the program is being loaded, before a
// sanitizer's runtime is up: sanitized builds take the plain function.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define ORLAVO_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ORLAVO_CLONES
#endif

ORLAVO_CLONES bool EstreitarMaiusculas(char* destino, const char16_t* origem, qsizetype n)
{
    return Estreitar<true>(destino, origem, n);
}

ORLAVO_CLONES bool EstreitarComoEsta(char* destino, const char16_t* origem, qsizetype n)
{
    return Estreitar<false>(destino, origem, n);
}

bool EstreitarSimples(char* destino, const char16_t* origem, qsizetype n, bool maiusculas)
{
    return maiusculas ? EstreitarMaiusculas(destino, origem, n) : EstreitarComoEsta(destino, origem, n);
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

char* TDARoSaidaRemessa::ReservarDireto(int largura)
{
    fInicioDireto = fBloco.size();
    fBloco.resize(fInicioDireto + largura + 2 + registro_direto::kFolga);
    return fBloco.data() + fInicioDireto;
}

void TDARoSaidaRemessa::FecharDireto(int largura)
{
    char* const p = fBloco.data() + fInicioDireto;
    p[largura] = '\r';
    p[largura + 1] = '\n';
    fBloco.resize(fInicioDireto + largura + 2);
    ++fQuantidade;
    if (fBloco.size() >= kBloco)
        Descarregar();
}

void TDARoSaidaRemessa::DesfazerDireto() { fBloco.resize(fInicioDireto); }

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
