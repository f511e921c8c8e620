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

const std::unordered_map<char16_t, char>& encodeTable()
{
    static const auto table = [] {
        std::unordered_map<char16_t, char> t;
        for (int b = 0x80; b <= 0xFF; ++b) {
            char16_t u = decodeByte(static_cast<unsigned char>(b));
            if (u != 0xFFFD)
                t.emplace(u, static_cast<char>(b));
        }
        return t;
    }();
    return table;
}

} // namespace

QString fromCp1254(const char* data, int size)
{
    QString out(size, Qt::Uninitialized);
    QChar* d = out.data();
    for (int i = 0; i < size; ++i)
        d[i] = QChar(decodeByte(static_cast<unsigned char>(data[i])));
    return out;
}

QString fromCp1254(const QByteArray& bytes)
{
    return fromCp1254(bytes.constData(), int(bytes.size()));
}

QByteArray toCp1254(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    const auto& table = encodeTable();
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out.append(static_cast<char>(u));
            continue;
        }
        auto it = table.find(u);
        out.append(it != table.end() ? it->second : '?');
    }
    return out;
}

} // namespace orlavo::db
