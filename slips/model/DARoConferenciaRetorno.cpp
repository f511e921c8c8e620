/*
 * Holds the lines of a bank return file against the first line's width, the record structure and
 * the field list, and collects the damaged places while a reader works through the file. The
 * constructor compares the widths, groups the fields by record type and makes itself the thread's
 * current recording; the destructor gives that place back. Calls made during the reading set the
 * current line, to which new titles are tied. Concluir has to follow the reader, or lines it never
 * took up stay unchecked. Damage is gathered by Registrar, and Danos returns it sorted.
 */
#include "slips/model/DARoConferenciaRetorno.h"

#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoTitulo.h"

#include <algorithm>
#include <climits>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orlavo {

namespace {

// The innermost recording of this thread. Each one keeps its predecessor in anterior_, so nested
// recordings must end in the reverse order of their creation.
thread_local TDARoConferenciaRetorno* tlsConferencia = nullptr;

// Empty (only blanks) or digits with blanks around them only.
bool NumeroOuVazio(QStringView trecho)
{
    // Blanks inside the text survive the trimming, so "12 3" fails, while a text of blanks alone
    // leaves no character to test and passes.
    const QStringView t = trecho.trimmed();
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Reads a count such as "000120" as 120. Blanks alone, a character that is no digit or more than
// 18 digits give padrao; any number of 18 digits fits in int64_t, so the conversion cannot
// overflow.
int64_t InteiroOu(QStringView trecho, int64_t padrao)
{
    const QStringView t = trecho.trimmed();
    if (t.isEmpty() || !NumeroOuVazio(t) || t.size() > 18)
        return padrao;
    return t.toLongLong();
}

bool TipoData(TDARoTipoCampoRetorno t)
{
    return t == TDARoTipoCampoRetorno::DataDDMMAA || t == TDARoTipoCampoRetorno::DataDDMMAAAA ||
           t == TDARoTipoCampoRetorno::DataAAAAMMDD;
}

// Whether every character of `p` (n of them) marked 0xFFFF in `digitos` is
// a digit and every one marked in `brancos` a blank.
bool FormaNasMarcas(const char16_t* p, const uint16_t* digitos, const uint16_t* brancos, std::size_t n)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    // Gathers the offending bits of all blocks and is tested once after the loop, which saves a
    // branch per block.
    __m128i fora = _mm_setzero_si128();
    const __m128i zero = _mm_set1_epi16('0');
    const __m128i nove = _mm_set1_epi16(9);
    const __m128i branco = _mm_set1_epi16(' ');
    for (; i + 8 <= n; i += 8) {
        // The subtraction of '0' wraps: '7' gives 7, which saturates to 0, but a blank gives 65520
        // and leaves 65511. The masks then let an offence count only at marked positions.
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // Above 9 after taking '0' away, read unsigned: not a digit.
        const __m128i acima = _mm_subs_epu16(_mm_sub_epi16(x, zero), nove);
        const __m128i naoBranco = _mm_xor_si128(x, branco);
        fora = _mm_or_si128(fora, _mm_and_si128(acima, _mm_loadu_si128(reinterpret_cast<const __m128i*>(digitos + i))));
        fora = _mm_or_si128(fora, _mm_and_si128(naoBranco, _mm_loadu_si128(reinterpret_cast<const __m128i*>(brancos + i))));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(fora, _mm_setzero_si128())) != 0xFFFF)
        return false;
#endif
    // The characters left after the blocks of 8, or all of them without SSE2, under the same rule.
    uint16_t resto = 0;
    for (; i < n; ++i) {
        resto |= uint16_t(uint16_t(p[i] - u'0') > 9 ? digitos[i] : 0);
        resto |= uint16_t(p[i] != u' ' ? brancos[i] : 0);
    }
    return resto == 0;
}

// One bit per character of a record's fields: a digit, a blank.
// Only the words of the characters marked are written (and read).
struct Marcas {
    static constexpr std::size_t kPalavras = 8;   // up to 512 characters
    uint64_t digitos[kPalavras];
    uint64_t brancos[kPalavras];
};

// Marks the digits and blanks of p[0..n), a word of 64 characters at a time.
void Marcar(const char16_t* p, std::size_t n, Marcas& m)
{
    // Characters from the 513th on stay unmarked; Bits answers 0 for a field that reaches them,
    // which sends it to DanoDoCampo.
    n = std::min(n, Marcas::kPalavras * 64);
#if defined(__SSE2__)
    const __m128i zero = _mm_set1_epi16('0');
    const __m128i nove = _mm_set1_epi16(9);
    const __m128i branco = _mm_set1_epi16(' ');
    const __m128i nada = _mm_setzero_si128();
#endif
    std::size_t i = 0;
    for (std::size_t w = 0; w * 64 < n; ++w) {
        const std::size_t fim = std::min(n, (w + 1) * 64);
        uint64_t digitos = 0, brancos = 0;
#if defined(__SSE2__)
        for (; i + 16 <= fim; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 8));
            // A digit compares to 0xFFFF, which the packing narrows to the byte 0xFF, so the
            // movemask has one bit per character: a in bits 0 to 7, b in bits 8 to 15.
            const __m128i da = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(a, zero), nove), nada);
            const __m128i db = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(b, zero), nove), nada);
            const auto d = uint64_t(uint32_t(_mm_movemask_epi8(_mm_packs_epi16(da, db))));
            const auto e = uint64_t(uint32_t(
                _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(a, branco), _mm_cmpeq_epi16(b, branco)))));
            // The block at i = 80 belongs to word 1 and fills its bits 16 to 31.
            digitos |= d << (i % 64);
            brancos |= e << (i % 64);
        }
#endif
        for (; i < fim; ++i) {
            if (uint16_t(p[i] - u'0') <= 9)
                digitos |= uint64_t(1) << (i % 64);
            else if (p[i] == u' ')
                brancos |= uint64_t(1) << (i % 64);
        }
        m.digitos[w] = digitos;
        m.brancos[w] = brancos;
    }
}

// The `n` bits (1 to 64) of `palavras` from bit `de` on.
uint64_t Bits(const uint64_t* palavras, int de, int n)
{
    if (de < 0 || std::size_t(de + n) > Marcas::kPalavras * 64)
        return 0;
    const int k = de / 64, s = de % 64;
    // (Both words lie within the characters marked: the field does.)
    uint64_t v = palavras[k] >> s;
    // A field across two words takes its upper bits from the next one: de = 60 and n = 10 take 4
    // bits from word 0 and 6 from word 1.
    if (s != 0 && s + n > 64)
        v |= palavras[k + 1] << (64 - s);
    // Shifting a 64-bit value by 64 is undefined, so a full word is returned without a mask.
    return n == 64 ? v : v & ((uint64_t(1) << n) - 1);
}

} // namespace

QStringList SemFinalVazio(QStringList linhas)
{
    // The Ctrl-Z goes first: a last line holding nothing else becomes empty and is then dropped by
    // the loop. A line of blanks is not empty and stays.
    if (!linhas.isEmpty() && linhas.last().endsWith(QChar(0x1A)))
        linhas.last().chop(1);
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

TDARoConferenciaRetorno::TDARoConferenciaRetorno(const TDARoLinhasRetorno& linhas, TDARoLayoutRemessa layout,
                                                 std::span<const TDARoCampoRetorno> campos)
    : linhas_(linhas), layout_(layout), campos_(campos), conferida_(size_t(linhas.size()), false),
      anterior_(tlsConferencia)
{
    if (!conferida_.empty())
        conferida_[0] = true;   // the header: its reader checks it
    linhaDoTitulo_.reserve(size_t(linhas.size()));
    // One group per record character: a field whose registros is "12" enters two. The groups point
    // into campos_, so the field list must outlive the recording.
    for (const TDARoCampoRetorno& campo : campos_)
        for (const char* r = campo.registros; *r; ++r) {
            auto it = std::find_if(registros_.begin(), registros_.end(), [&](const Registro& g) { return g.tipo == *r; });
            if (it == registros_.end()) {
                registros_.push_back({});
                it = std::prev(registros_.end());
                it->tipo = *r;
                it->inicio = INT_MAX;
            }
            it->largura = std::max<int>(it->largura, campo.ate);
            // Rounded down to a multiple of 8: a field from position 14 gives 13 / 8 * 8 = 8.
            it->inicio = std::min<int>(it->inicio, (campo.de - 1) / 8 * 8);
            // The shape assumed for the first line is digits everywhere, so at the start each date
            // field counts as a date of digits.
            if (TipoData(campo.tipo))
                it->datas.push_back(&campo);
            it->campos.push_back(&campo);
        }
    // The masks are sized only now, when largura and inicio have taken in every field. With inicio
    // 16, a field at positions 20 to 25 fills entries 3 to 8.
    for (Registro& g : registros_) {
        g.digitos.assign(size_t(g.largura - g.inicio), 0);
        g.brancos.assign(g.digitos.size(), 0);
        for (const TDARoCampoRetorno& campo : campos_)
            if (std::strchr(campo.registros, g.tipo))
                std::fill(g.digitos.begin() + (campo.de - 1 - g.inicio), g.digitos.begin() + (campo.ate - g.inicio),
                          uint16_t(0xFFFF));
    }
    const qsizetype largura = linhas.tamanho(0);
    // Widths are compared before any reading, so the later checks can pass over what a short line
    // lacks.
    for (int i = 1; i < linhas.size(); ++i)
        if (linhas.tamanho(i) != largura)
            Registrar(i, QStringLiteral("tamanho"),
                      QStringLiteral("%1 caracteres em vez de %2").arg(linhas.tamanho(i)).arg(largura));
    // Set last: if the constructor threw after this, no destructor would run and the thread would
    // keep a pointer to a dead object.
    tlsConferencia = this;
}

TDARoConferenciaRetorno::~TDARoConferenciaRetorno() { tlsConferencia = anterior_; }

TDARoConferenciaRetorno* TDARoConferenciaRetorno::Atual() { return tlsConferencia; }

int TDARoConferenciaRetorno::IndiceDe(const QString& linha)
{
    // Readers take the lines up in order: the next line (or the current one
    // again) is found by its text buffer without a search. A line with
    // characters has its own buffer, so its buffer names it alone; a copy
    // that was changed, or an empty line, is found by its text.
    if (!linha.isEmpty()) {
        const qsizetype i = linhas_.IndiceDoBuffer(linha.constData(), atual_);
        if (i >= 0)
            return int(i);
    }
    return int(linhas_.IndiceDoTexto(linha, atual_));
}

// The header (index 0) and a line not found (negative) are no detail. For c240 position 8 must be
// '3'; in the other layouts whatever does not start with '9' counts, an empty line included.
bool TDARoConferenciaRetorno::LinhaDetalhe(int indice) const
{
    if (indice <= 0 || indice >= linhas_.size())
        return false;
    const QString linha = linhas_.at(indice);
    if (layout_ == c240)
        return linha.size() >= 8 && linha.at(7) == u'3';
    return !linha.startsWith(u'9');
}

void TDARoConferenciaRetorno::LinhaLida(const QString& linha)
{
    const int i = IndiceDe(linha);
    if (i < 0)
        return;
    // Set even for a line already checked, because TituloCriado ties new titles to it.
    atual_ = i;
    if (!conferida_[size_t(i)])
        ConferirLinha(i, linha);
}

// Leaves atual_ alone and passes over checked lines, so a second call adds nothing.
void TDARoConferenciaRetorno::Concluir()
{
    for (qsizetype i = 0; i < qsizetype(conferida_.size()); ++i)
        if (!conferida_[size_t(i)])
            ConferirLinha(int(i), linhas_.at(i));
}

void TDARoConferenciaRetorno::ConferirLinha(int indice, QStringView linha)
{
    // Marked before the early returns, so a line is checked once whatever is found on it.
    conferida_[size_t(indice)] = true;
    const auto digito = [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; };
    QChar registro;
    if (layout_ == c240) {
        if (linha.size() < 8)
            return;
        if (!digito(linha[7])) {
            Registrar(indice, QStringLiteral("posição 8"),
                      QStringLiteral("Tipo de registro: \"%1\" não é um dígito").arg(linha[7]));
            return;
        }
        // Other record types end here. In a detail record the segment letter, not the '3', picks
        // the group of fields.
        if (linha[7] != u'3' || linha.size() < 14)
            return;
        registro = linha[13];
        if (registro.unicode() < u'A' || registro.unicode() > u'Z') {
            Registrar(indice, QStringLiteral("posição 14"),
                      QStringLiteral("Segmento: \"%1\" não é uma letra de A a Z").arg(registro));
            return;
        }
    } else {
        if (linha.isEmpty())
            return;
        registro = linha[0];
        if (!digito(registro)) {
            Registrar(indice, QStringLiteral("posição 1"),
                      QStringLiteral("Tipo de registro: \"%1\" não é um dígito").arg(registro));
            return;
        }
    }
    // By now registro is a digit or a letter A to Z, so narrowing it to char loses nothing.
    ConferirCampos(indice, linha, char(registro.unicode()));
}

// Tries the shape kept from the last line of this record first; failing that, examines each field
// and builds the shape anew. DanoDoCampo words the damage on both paths, and an empty answer
// records nothing.
void TDARoConferenciaRetorno::ConferirCampos(int indice, QStringView linha, char r)
{
    const auto g = std::find_if(registros_.begin(), registros_.end(), [&](Registro& x) { return x.tipo == r; });
    if (g == registros_.end())
        return;   // no field of this record is listed
    const auto registrar = [&](const TDARoCampoRetorno& campo, const QString& dano) {
        if (!dano.isEmpty())
            Registrar(indice, QStringLiteral("posições %1 a %2").arg(campo.de).arg(campo.ate), dano);
    };
    const auto trecho = [&](const TDARoCampoRetorno& campo) { return linha.mid(campo.de - 1, campo.ate - campo.de + 1); };
    // The common line: every field there and of the last line's shape
    // (digits alone, or blanks alone where blanks are empty). Amounts and
    // codes of digits read; the dates of digits must still exist.
    if (g->mesmaForma && linha.size() >= g->largura) {
        if (FormaNasMarcas(linha.utf16() + g->inicio, g->digitos.data(), g->brancos.data(), g->digitos.size())) {
            // The masks prove digits, not a date: "31022025" fits the shape of a ddmmyyyy field,
            // yet there is no 31 February.
            for (const TDARoCampoRetorno* campo : g->datas)
                if (!DataDeDigitosLe(*campo, trecho(*campo)))
                    registrar(*campo, DanoDoCampo(*campo, trecho(*campo)));
            return;
        }
    }
    // Otherwise each field there is digits alone, blanks alone (empty), or
    // looked at as a whole; the line's shape is kept for the next ones.
    Marcas marcas;
    // Marcas starts uninitialised and Marcar writes only the words it covers. Skipping fields that
    // end past the line, below, keeps Bits within those words.
    if (linha.size() > g->inicio)
        Marcar(linha.utf16() + g->inicio, std::min<qsizetype>(linha.size(), g->largura) - g->inicio, marcas);
    // A short line leaves fields out, so its shape is incomplete and must not serve the next line.
    bool forma = linha.size() >= g->largura;
    std::fill(g->digitos.begin(), g->digitos.end(), uint16_t(0));
    std::fill(g->brancos.begin(), g->brancos.end(), uint16_t(0));
    g->datas.clear();
    const auto marcar = [](std::vector<uint16_t>& v, int de, int n) {
        std::fill(v.begin() + de, v.begin() + de + n, uint16_t(0xFFFF));
    };
    for (const TDARoCampoRetorno* campo : g->campos) {
        if (campo->ate > linha.size())
            continue;
        const int de = campo->de - 1 - g->inicio;
        const int n = campo->ate - campo->de + 1;
        if (n <= 64) {
            // As many ones as the field has characters: 6 give 0x3F.
            const uint64_t todos = n == 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1;
            if (Bits(marcas.digitos, de, n) == todos) {
                marcar(g->digitos, de, n);
                if (!TipoData(campo->tipo))
                    continue;
                // Kept even if this date turns out not to exist: the shape is still digits, and
                // the next line of that shape needs its own date check.
                g->datas.push_back(campo);
                if (DataDeDigitosLe(*campo, trecho(*campo)))
                    continue;
            } else {
                // A blank Codigo is not taken as empty here; DanoDoCampo decides on it and the
                // shape is given up.
                if (Bits(marcas.brancos, de, n) == todos && campo->tipo != TDARoTipoCampoRetorno::Codigo) {
                    marcar(g->brancos, de, n);
                    continue;
                }
                forma = false;
            }
        } else {
            // A field over 64 characters does not fit one word of bits, so it is judged as a whole
            // and leaves no shape behind.
            forma = false;
        }
        registrar(*campo, DanoDoCampo(*campo, trecho(*campo)));
    }
    // When false, the partly filled masks are not used: the next line of this record comes through
    // here again and refills them.
    g->mesmaForma = forma;
}

// The label is built as in ConferirCampos, so a field reported from both places stays one entry in
// Registrar.
void TDARoConferenciaRetorno::CampoNumerico(const QString& linha, int de, int ate, QStringView trecho)
{
    const int i = IndiceDe(linha);
    if (!LinhaDetalhe(i))
        return;
    Registrar(i, QStringLiteral("posições %1 a %2").arg(de).arg(ate),
              QStringLiteral("\"%1\" não é numérico").arg(trecho.toString()));
}

void TDARoConferenciaRetorno::CampoData(const QString& linha, int de, int ate, QStringView trecho,
                                        const QString& formato)
{
    const int i = IndiceDe(linha);
    if (!LinhaDetalhe(i))
        return;
    // The layout's own field at these positions, when listed, says what is
    // empty there; otherwise a date of the pattern's kind.
    const QString l = linhas_.at(i);
    const QChar registro = layout_ == c240 ? (l.size() >= 14 ? l.at(13) : QChar()) : (l.isEmpty() ? QChar() : l.at(0));
    const TDARoCampoRetorno* listado = nullptr;
    // Zero is excluded because strchr would match the terminator, and characters from 128 on
    // because the cast could turn them into a listed one (U+0133 would become '3'). With several
    // matches the last one counts.
    for (const TDARoCampoRetorno& c : campos_)
        if (c.de == de && c.ate == ate && registro.unicode() < 128 && registro.unicode() != 0
            && std::strchr(c.registros, char(registro.unicode())))
            listado = &c;
    // Used when no field is listed here. A formato other than the three below leaves the type at
    // Valor.
    TDARoCampoRetorno campo{"", int16_t(de), int16_t(ate), TDARoTipoCampoRetorno::Valor, "Data"};
    if (formato.compare(QLatin1String("ddmmyy"), Qt::CaseInsensitive) == 0)
        campo.tipo = TDARoTipoCampoRetorno::DataDDMMAA;
    else if (formato.compare(QLatin1String("ddmmyyyy"), Qt::CaseInsensitive) == 0)
        campo.tipo = TDARoTipoCampoRetorno::DataDDMMAAAA;
    else if (formato.compare(QLatin1String("yyyymmdd"), Qt::CaseInsensitive) == 0)
        campo.tipo = TDARoTipoCampoRetorno::DataAAAAMMDD;
    const QString dano = DanoDoCampo(listado ? *listado : campo, trecho);
    if (!dano.isEmpty())
        Registrar(i, QStringLiteral("posições %1 a %2").arg(de).arg(ate), dano);
}

void TDARoConferenciaRetorno::TituloCriado(int indice)
{
    if (indice < 0)
        return;
    // A list emptied by the reader is filled again from index 0.
    linhaDoTitulo_.resize(size_t(indice));
    // Lands at position indice, after the resize has cut off later entries. The value is -1 if no
    // line has been taken up yet.
    linhaDoTitulo_.push_back(atual_);
}

void TDARoConferenciaRetorno::NossoNumeroLido(const TDARoTitulo& titulo, const QString& valor)
{
    if (NumeroOuVazio(valor))
        return;
    // The title's place in the list, looked for from the end (it is most
    // often the one just created).
    int linha = -1;
    const TListadeBoletos& lista = titulo.DARoBoleto().ListadeBoletos();
    for (int i = std::min<int>(lista.Count(), int(linhaDoTitulo_.size())) - 1; i >= 0; --i)
        if (&lista[i] == &titulo) {
            linha = linhaDoTitulo_[size_t(i)];
            break;
        }
    Registrar(linha, QStringLiteral("NossoNumero"),
              QStringLiteral("\"%1\" não é numérico").arg(valor.trimmed()));
}

// Turns the 0-based index into a 1-based line. The first reason for a line and field is kept;
// later reports of the same pair are dropped.
void TDARoConferenciaRetorno::Registrar(int indice, const QString& campo, const QString& motivo)
{
    const int linha = indice + 1;
    for (const TDARoDanoRetorno& d : danos_)
        if (d.Linha == linha && d.Campo == campo)
            return;
    danos_.push_back({linha, campo, motivo});
}

std::vector<TDARoDanoRetorno> TDARoConferenciaRetorno::Danos() const
{
    std::vector<TDARoDanoRetorno> d = danos_;
    // danos_ is in order of discovery, with the widths first. The stable sort keeps that order
    // among the damages of one line.
    std::stable_sort(d.begin(), d.end(),
                     [](const TDARoDanoRetorno& a, const TDARoDanoRetorno& b) {
                         // A title number whose line is unknown comes last.
                         const auto chave = [](int l) { return l <= 0 ? INT_MAX : l; };
                         return chave(a.Linha) < chave(b.Linha);
                     });
    return d;
}

TDARoTrailerRetorno TDARoConferenciaRetorno::Trailer() const
{
    TDARoTrailerRetorno t;
    t.RegistrosArquivo = int(linhas_.size());
    // The first line is the header, so a single line cannot also be the trailer.
    if (linhas_.size() < 2)
        return t;
    const QString ultima = linhas_.last();
    if (layout_ == c240) {
        t.Presente = ultima.size() >= 8 && ultima.at(7) == u'9';
        // Positions 24 to 29 hold the count. A line ending before them gives an empty text and so
        // -1.
        if (t.Presente)
            t.RegistrosInformados = int(InteiroOu(QStringView(ultima).mid(23, 6), -1));
    } else {
        t.Presente = ultima.startsWith(u'9');
        // Here the count is at positions 395 to 400, read by the same rule.
        if (t.Presente)
            t.RegistrosInformados = int(InteiroOu(QStringView(ultima).mid(394, 6), -1));
    }
    return t;
}

} // namespace orlavo
