#include "platform/Cp1252.h"

#include <algorithm>

#include "platform/SlipText.h"

#include <QIODevice>
#include <QStringDecoder>
#include <array>
#include <cstring>
#include <functional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orlavo {

namespace {

// Bytes 80..9F of Windows-1252; the undefined ones map to the control
// character of the same number, as the system's conversion does.
constexpr std::array<char16_t, 32> kAlto = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int byteDe(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (std::size_t i = 0; i < kAlto.size(); ++i)
        if (kAlto[i] == u)
            return int(0x80 + i);
    return -1;
}

bool comecaCom(const QByteArray& b, std::initializer_list<unsigned char> marca)
{
    if (b.size() < qsizetype(marca.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char m : marca)
        if (static_cast<unsigned char>(b[i++]) != m)
            return false;
    return true;
}

QString decodificar(QStringConverter::Encoding enc, QByteArrayView bytes)
{
    QStringDecoder dec(enc, QStringConverter::Flag::Stateless);
    return dec.decode(bytes);
}

} // namespace

namespace {

// Whether `text` holds a character from U+0300 on, the first that a
// composition can change (combining marks and what they compose with).
bool podeCompor(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x0300)
            return true;
    return false;
}

void anexarComposto(QByteArray& out, QStringView text, char replacement);

// Appends `text` in Windows-1252 to `out`, composed (NFC) first.
void anexarCp1252(QByteArray& out, QStringView text, char replacement)
{
    if (podeCompor(text)) {
        const QString composto = text.toString().normalized(QString::NormalizationForm_C);
        anexarComposto(out, composto, replacement);
        return;
    }
    anexarComposto(out, text, replacement);
}

// Appends `text` (already composed) in Windows-1252 to `out`.
void anexarComposto(QByteArray& out, QStringView text, char replacement)
{
    const qsizetype inicio = out.size();
    out.resize(inicio + text.size());
    char* p = out.data() + inicio;
    const char16_t* u = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // Blocks of plain ASCII, the common case of a record, are narrowed
        // in one pass the compiler can vectorise.
        constexpr qsizetype kBloco = 32;
        if (i + kBloco <= n) {
            char16_t alto = 0;
            for (qsizetype k = 0; k < kBloco; ++k)
                alto |= u[i + k];
            if (alto < 0x80) {
                for (qsizetype k = 0; k < kBloco; ++k)
                    p[k] = char(u[i + k]);
                p += kBloco;
                i += kBloco;
                continue;
            }
        }
        // Otherwise the block (or the rest) character by character.
        const qsizetype fim = std::min(n, i + kBloco);
        while (i < fim) {
            const char16_t c = u[i++];
            if (c < 0x80) {
                *p++ = char(c);
                continue;
            }
            const int b = byteDe(c);
            *p++ = b < 0 ? replacement : char(b);
            // A surrogate pair is one character: one replacement for both halves.
            if (b < 0 && QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(u[i]))
                ++i;
        }
    }
    out.resize(p - out.data());
}

} // namespace

QByteArray ToCp1252(const QString& text, char replacement)
{
    QByteArray out;
    anexarCp1252(out, text, replacement);
    return out;
}

namespace {

// One byte widened: 0x80..0x9F through the table, the rest as they are.
inline char16_t widenByte(unsigned char c)
{
    return c >= 0x80 && c < 0xA0 ? kAlto[c - 0x80] : char16_t(c);
}

// Windows-1252 bytes widened into `o` (as many characters as bytes). Plain
// ASCII, the whole of most lines, goes sixteen bytes at a time.
void widenCp1252(const unsigned char* b, qsizetype n, char16_t* o)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        if (_mm_movemask_epi8(v) != 0) [[unlikely]] {
            for (qsizetype k = i; k < i + 16; ++k)
                o[k] = widenByte(b[k]);
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i + 8), _mm_unpackhi_epi8(v, zero));
    }
#endif
    for (; i < n; ++i)
        o[i] = widenByte(b[i]);
}

} // namespace

void WidenCp1252(const char* bytes, qsizetype n, char16_t* out)
{
    widenCp1252(reinterpret_cast<const unsigned char*>(bytes), n, out);
}

namespace {

QString cp1252Texto(const char* dados, qsizetype n)
{
    static const QChar kVazio;
    if (n == 0)
        return QString(&kVazio, 0);   // empty, not null, as a line cut from a text
    QString out(n, Qt::Uninitialized);
    widenCp1252(reinterpret_cast<const unsigned char*>(dados), n, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

} // namespace

QString FromCp1252(const QByteArray& bytes)
{
    // Written straight into the result: a return file has millions of bytes.
    const qsizetype n = bytes.size();
    QString out(n, Qt::Uninitialized);
    widenCp1252(reinterpret_cast<const unsigned char*>(bytes.constData()), n, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

QString Cp1252FieldText(QStringView texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto[i].unicode() >= 32 && texto[i].unicode() < 127)
        ++i;
    if (i == texto.size())
        return texto.toString();   // plain ASCII: the common case
    // An accent typed as a combining mark is joined to its letter first, so
    // that "E" + U+0301 is written as the code page's "É".
    QString composto;
    QStringView text = texto;
    if (podeCompor(texto.mid(i))) {
        composto = texto.toString().normalized(QString::NormalizationForm_C);
        text = composto;
        i = 0;   // the letter before a mark changes too
    }
    const char16_t* u = text.utf16();
    const qsizetype n = text.size();
    QString out(text.left(i).toString());
    out.reserve(n);
    while (i < n) {
        const char16_t c = u[i++];
        if (c < 32 || c == 127) {
            out += u' ';
        } else if (c < 127) {
            out += QChar(c);
        } else if (byteDe(c) >= 0) {
            out += QChar(c);
        } else {
            out += u'?';
            if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(u[i]))
                ++i;
        }
    }
    return out;
}

QString ViaCp1252(const QString& text)
{
    return FromCp1252(ToCp1252(text));
}

QString PlainCp1252(const QString& text)
{
    return PlainText(ViaCp1252(text));
}

bool StartsWithByteOrderMark(const QByteArray& bytes)
{
    return comecaCom(bytes, {0xEF, 0xBB, 0xBF}) || comecaCom(bytes, {0xFF, 0xFE}) || comecaCom(bytes, {0xFE, 0xFF});
}

QString DecodeText(const QByteArray& bytes)
{
    if (comecaCom(bytes, {0xEF, 0xBB, 0xBF}))
        return decodificar(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3));
    if (comecaCom(bytes, {0xFF, 0xFE}))
        return decodificar(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2));
    if (comecaCom(bytes, {0xFE, 0xFF}))
        return decodificar(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2));
    return FromCp1252(bytes);
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    const QStringView v(text);
    const qsizetype n = text.size();
    // The next CR and the next LF, each found by a fast scan and looked for
    // again only once passed.
    qsizetype cr = v.indexOf(u'\r');
    qsizetype lf = v.indexOf(u'\n');
    qsizetype inicio = 0;
    for (;;) {
        if (cr >= 0 && cr < inicio)
            cr = v.indexOf(u'\r', inicio);
        if (lf >= 0 && lf < inicio)
            lf = v.indexOf(u'\n', inicio);
        const qsizetype fim = cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
        if (fim < 0)
            break;
        if (lines.isEmpty() && fim > 0)
            lines.reserve(n / (fim + 2) + 1);   // lines of a file tend to share one width
        lines.append(QString(text.constData() + inicio, fim - inicio));
        inicio = fim + 1;
        if (fim == cr && inicio < n && text[inicio] == u'\n')
            ++inicio;
    }
    if (inicio < n)
        lines.append(text.mid(inicio));
    return lines;
}

QStringList LoadTextLines(const QByteArray& bytes)
{
    return SplitLines(DecodeText(bytes));
}

QStringList ReReadAsUtf8(const QStringList& lines)
{
    if (lines.isEmpty())
        return lines;
    const QByteArray bytes = ToCp1252(lines.join(QStringLiteral("\r\n")));
    QStringDecoder dec(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString utf8 = dec.decode(bytes);
    if (dec.hasError())
        return lines;
    // Line ends are plain ASCII, so splitting again gives the same lines.
    return ViaCp1252(utf8).split(QStringLiteral("\r\n"));
}

QStringList LoadReturnLines(const QByteArray& bytes)
{
    QStringList lines = LoadTextLines(bytes);
    if (!lines.isEmpty() && lines.front().size() != 240 && lines.front().size() != 400)
        lines = ReReadAsUtf8(lines);
    return lines;
}

void SplitDeviceLines(QIODevice& device, qint64 block, const std::function<void(qint64, const char*, qsizetype)>& line)
{
    QByteArray bloco = device.read(block);
    QByteArray resto;          // the start of a line cut by the end of a block
    qint64 deslocamento = 0;   // where the block starts
    qint64 inicioLinha = 0;
    bool crPendente = false;   // the block ended on a CR: an LF that follows belongs to it
    while (!bloco.isEmpty()) {
        const char* const b = bloco.constData();
        const char* p = b;
        const char* const fim = b + bloco.size();
        if (crPendente && *p == '\n') {
            ++p;
            ++inicioLinha;
        }
        crPendente = false;
        const char* cr = nullptr;   // not looked for yet in this block
        while (p < fim) {
            // The first CR or LF: the next CR (looked for again only once
            // passed), then an LF before it.
            if (cr != fim && (!cr || cr < p)) {
                cr = static_cast<const char*>(std::memchr(p, '\r', size_t(fim - p)));
                if (!cr)
                    cr = fim;
            }
            const auto* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(cr - p)));
            const char* q = lf ? lf : cr;
            if (q == fim) {
                resto.append(p, fim - p);
                break;
            }
            if (resto.isEmpty()) {
                line(inicioLinha, p, q - p);
            } else {
                resto.append(p, q - p);
                line(inicioLinha, resto.constData(), resto.size());
                resto.clear();
            }
            p = q + 1;
            if (*q == '\r') {
                if (p < fim && *p == '\n')
                    ++p;
                else if (p == fim)
                    crPendente = true;
            }
            inicioLinha = deslocamento + (p - b);
        }
        deslocamento += bloco.size();
        bloco = device.read(block);
    }
    if (!resto.isEmpty())
        line(inicioLinha, resto.constData(), resto.size());
}

QStringList LoadReturnLines(QIODevice& device)
{
    constexpr qint64 kBloco = 1 << 20;
    // A byte-order mark decodes the file as a whole.
    if (StartsWithByteOrderMark(device.peek(3)))
        return LoadReturnLines(device.readAll());

    // Windows-1252 maps byte to character and CR and LF to themselves, so the
    // lines are cut from the bytes and each one widened alone, as splitting
    // the decoded text would give them; only a bounded block is held.
    QStringList lines;
    SplitDeviceLines(device, kBloco, [&](qint64, const char* bytes, qsizetype n) {
        if (lines.isEmpty() && n > 0)
            lines.reserve(device.size() / (n + 2) + 1);   // lines of a file tend to share one width
        lines.append(cp1252Texto(bytes, n));
    });
    if (!lines.isEmpty() && lines.front().size() != 240 && lines.front().size() != 400)
        lines = ReReadAsUtf8(lines);
    return lines;
}

QByteArray WriteCp1252Lines(const QStringList& lines)
{
    qsizetype total = 0;
    for (const QString& item : lines) total += item.size() + 2;
    QByteArray out;
    out.reserve(total);
    // An item holding several records separated by CR LF converts to those
    // records each followed by CR LF: the separator is plain ASCII and no
    // character pair spans it, so the item is converted as a whole.
    for (const QString& item : lines) {
        anexarCp1252(out, item, '?');
        out.append("\r\n", 2);
    }
    return out;
}

void AppendCp1252Line(QByteArray& out, QStringView line)
{
    anexarCp1252(out, line, '?');
    out.append("\r\n", 2);
}

} // namespace orlavo
