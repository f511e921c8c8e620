/*
 * Holds an INI file in memory as ordered sections of ordered key and value pairs. The constructor
 * decodes the file and setText parses it; reads and writes then work on the sections alone, and
 * changes reach the disk only when save turns them back into text. Names are compared without
 * regard to case and keep the spelling they were first seen with. A missing or unreadable file
 * simply gives no sections, so reads return their defaults.
 */
#include "platform/IniFile.h"

#include "platform/GravacaoArquivo.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace orlavo {

IniFile::IniFile(QString path) : path_(std::move(path))
{
    if (path_.isEmpty()) return;
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) return;
    QByteArray bytes = f.readAll();
    // A byte-order mark names the encoding (Windows Notepad's "Unicode" is
    // UTF-16 LE with its mark).
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool le = bytes.startsWith("\xFF\xFE");
        QStringDecoder utf16(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        setText(utf16.decode(QByteArrayView(bytes).sliced(2)));
        return;
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Bytes that are not valid UTF-8 are read again as Latin-1, where every byte is a character: a
    // lone E9 becomes "é". Since save writes UTF-8, such a file changes encoding when saved.
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    setText(text);
}

bool IniFile::exists() const { return !path_.isEmpty() && QFile::exists(path_); }

void IniFile::setText(const QString& text)
{
    sections_.clear();
    Section* current = nullptr;
    const QStringList lines = text.split(QRegularExpression("\r\n|\n|\r"));
    for (const QString& raw : lines) {
        QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            // A header seen before returns its existing section, so the entries of both blocks are
            // merged. The pointer is taken afresh here because adding a section may move the
            // others.
            current = &findOrAdd(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        // Entries ahead of the first header belong to no section and are dropped.
        if (!current) continue;
        int eq = line.indexOf('=');
        // Skips a line without "=" (-1) and one with nothing before it (0).
        if (eq <= 0) continue;
        QString key = line.left(eq).trimmed();
        // Only the first "=" splits: "a=b=c" gives key "a" and value "b=c". Blanks right after it
        // stay in the value; those at the line's end went with the trim.
        QString value = line.mid(eq + 1);
        bool replaced = false;
        // A repeated key takes the last value but keeps its first place in the order.
        for (auto& e : current->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) { e.value = value; replaced = true; }
        if (!replaced) current->entries.push_back({key, value});
    }
}

// Comments and blank lines are not kept by setText, so they are absent from this text.
QString IniFile::text() const
{
    QString out;
    for (const auto& s : sections_) {
        out += '[' + s.name + "]\r\n";
        for (const auto& e : s.entries) out += e.key + '=' + e.value + "\r\n";
        out += "\r\n";
    }
    return out;
}

// The result points into sections_, so it must not be held across a call that adds or erases
// sections.
const IniFile::Section* IniFile::find(const QString& section) const
{
    for (const auto& s : sections_)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

IniFile::Section& IniFile::findOrAdd(const QString& section)
{
    for (auto& s : sections_)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0) return s;
    sections_.push_back({section, {}});
    return sections_.back();
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    if (const Section* s = find(section))
        for (const auto& e : s->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A key that is present but empty returns the empty text; def is only for a missing section or
// key.
QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    if (const Section* s = find(section))
        for (const auto& e : s->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) return e.value;
    return def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    QString v = readString(section, key).trimmed();
    bool ok = false;
    // "0x1F" and "$1F" both give 31. Empty text, stray characters or a number beyond int leave ok
    // false, and def is returned.
    int n = v.startsWith("0x", Qt::CaseInsensitive) ? v.mid(2).toInt(&ok, 16)
          : v.startsWith('$') ? v.mid(1).toInt(&ok, 16) : v.toInt(&ok);
    return ok ? n : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    QString v = readString(section, key).trimmed();
    if (v.isEmpty()) return def;
    if (v == "1" || v.compare("true", Qt::CaseInsensitive) == 0) return true;
    if (v == "0" || v.compare("false", Qt::CaseInsensitive) == 0) return false;
    // Any other word, such as "yes" or "2", counts as unset.
    return def;
}

// Creates the section and the key when missing; an existing key keeps its place and spelling.
void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    Section& s = findOrAdd(section);
    for (auto& e : s.entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) { e.value = value; return; }
    s.entries.push_back({key, value});
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? "1" : "0");
}

void IniFile::eraseSection(const QString& section)
{
    std::erase_if(sections_, [&](const Section& s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const auto& s : sections_) out << s.name;
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    if (const Section* s = find(section))
        for (const auto& e : s->entries) out << e.key;
    return out;
}

bool IniFile::save(QString* erro) const
{
    if (path_.isEmpty()) {
        if (erro) *erro = QStringLiteral("Arquivo de configuração sem nome.");
        return false;
    }
    // A file its owner may not write is not replaced, whoever runs the
    // program (root could rename over it): decided by the mode bits, the
    // read-only attribute on Windows.
    const QFileInfo info(path_);
    // exists is asked first because a file not yet created has no owner-write bit either, and
    // would be refused as read-only.
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner)) {
        if (erro) *erro = QStringLiteral("Não foi possível gravar o arquivo %1 (somente leitura).").arg(path_);
        return false;
    }
    return gravarArquivoInteiro(path_, text().toUtf8(), erro);
}

} // namespace orlavo
