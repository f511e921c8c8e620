#include "db/Cp1254.h"
#include <array>
#include <unordered_map>

namespace orlavo::db {

namespace {

// 0x80..0x9F; 0 marks an unassigned byte.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178,
};

char16_t decodeByte(unsigned char b)
{
    if (b < 0x80)
        return b;
    if (b < 0xA0)
        return kHigh[b - 0x80] ? kHigh[b - 0x80] : char16_t(0xFFFD);
    switch (b) {
    case 0xD0: return 0x011E;   // Ğ
    case 0xDD: return 0x0130;   // İ
    case 0xDE: return 0x015E;   // Ş
    case 0xF0: return 0x011F;   // ğ
    case 0xFD: return 0x0131;   // ı
    case 0xFE: return 0x015F;   // ş
    default: return b;          // Latin-1 range
    }
}

// The byte of each character below U+0100 (0: not in the code page), and
// the few characters above it that the code page holds.
struct Tables {
    std::array<char16_t, 256> decode{};
    std::array<unsigned char, 256> encodeLow{};
    std::unordered_map<char16_t, char> encodeHigh;
};

const Tables& tables()
{
    static const Tables t = [] {
        Tables t;
        for (int b = 0; b <= 0xFF; ++b) {
            const char16_t u = decodeByte(static_cast<unsigned char>(b));
            t.decode[size_t(b)] = u;
            if (u == 0xFFFD)
                continue;
            if (u < 0x100)
                t.encodeLow[u] = static_cast<unsigned char>(b);
            else
                t.encodeHigh.emplace(u, static_cast<char>(b));
        }
        return t;
    }();
    return t;
}

// Whether a byte means something else in the code page than in Latin-1:
// 0x80..0x9F and the six Turkish letters. Written as plain comparisons so
// that a whole text is checked many bytes at a time.
inline bool differsFromLatin1(unsigned char b)
{
    return (b >= 0x80 && b < 0xA0) || b == 0xD0 || b == 0xDD || b == 0xDE || b == 0xF0 || b == 0xFD || b == 0xFE;
}

bool sameAsLatin1(const unsigned char* bytes, int size)
{
    bool differs = false;
    for (int i = 0; i < size; ++i)
        differs |= differsFromLatin1(bytes[i]);
    return !differs;
}

} // namespace

QString fromCp1254(const char* data, int size)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    // Portuguese text holds none of the bytes the code page changes.
    if (sameAsLatin1(bytes, size))
        return QString::fromLatin1(data, size);
    const auto& decode = tables().decode;
    QString out(size, Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    for (int i = 0; i < size; ++i)
        d[i] = decode[bytes[i]];
    return out;
}

QString fromCp1254(const QByteArray& bytes)
{
    return fromCp1254(bytes.constData(), int(bytes.size()));
}

int toCp1254(const QString& text, char* d)
{
    const Tables& t = tables();
    const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i];
        if (u < 0x80) {
            d[i] = static_cast<char>(u);
        } else if (u < 0x100) {
            const unsigned char b = t.encodeLow[u];
            d[i] = b ? static_cast<char>(b) : '?';
        } else {
            auto it = t.encodeHigh.find(u);
            d[i] = it != t.encodeHigh.end() ? it->second : '?';
        }
    }
    return int(n);
}

QByteArray toCp1254(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    toCp1254(text, out.data());
    return out;
}

} // namespace orlavo::db
