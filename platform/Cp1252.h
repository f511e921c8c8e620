#pragma once
// Windows-1252 text as the bank files use it: the codec (Qt 6 has none), the
// text loader of return files and the writer of remittance files.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

namespace orlavo {

// ---- Codec ----------------------------------------------------------------
// Characters the code page lacks become `replacement`.
QByteArray ToCp1252(const QString& text, char replacement = '?');
// Every byte decodes; the five bytes the code page leaves undefined (81, 8D,
// 8F, 90, 9D) give the control characters of the same number.
QString FromCp1252(const QByteArray& bytes);
// The text taken to the code page and back: characters it lacks replaced.
QString ViaCp1252(const QString& text);
// Remittance text without accents: ViaCp1252, then PlainText (accented letters
// by their plain letters, every other character outside 32..126 but 8, 10
// and 13 by a blank).
QString PlainCp1252(const QString& text);

// The text of a fixed-width record field as the file will hold it, one
// character per byte written: a character the code page lacks becomes one "?"
// (a surrogate pair too, being one character), and a control character (below
// 32, and 127) becomes a blank, so that a CR or LF never splits a record.
QString Cp1252FieldText(QStringView text);

// `n` Windows-1252 bytes widened into `out` (room for n characters).
void WidenCp1252(const char* bytes, qsizetype n, char16_t* out);

// Whether `bytes` start with a UTF-8, UTF-16 LE or UTF-16 BE byte-order mark.
bool StartsWithByteOrderMark(const QByteArray& bytes);

// ---- Text loader ----------------------------------------------------------
// Decodes by byte-order mark (UTF-8, UTF-16 LE, UTF-16 BE; the mark itself is
// dropped); without one, as Windows-1252.
QString DecodeText(const QByteArray& bytes);
// Splits at CR LF, LF or CR; a final line end does not start another line,
// so an empty text has no line at all.
QStringList SplitLines(const QString& text);
// DecodeText followed by SplitLines.
QStringList LoadTextLines(const QByteArray& bytes);

// The re-read of a return file whose first line is neither 240 nor 400
// characters: the lines are taken back to Windows-1252 bytes, those bytes are
// decoded as UTF-8 (when they are not valid UTF-8 as a whole the lines are
// kept as they were) and the result is taken through the code page once more.
QStringList ReReadAsUtf8(const QStringList& lines);
// The return-file reading: LoadTextLines and, when there is a first line that
// is neither 240 nor 400 characters long, ReReadAsUtf8.
QStringList LoadReturnLines(const QByteArray& bytes);
// The same lines read from `device` (from its position to its end) through a
// bounded block, without holding the whole file.
QStringList LoadReturnLines(QIODevice& device);
// The lines of `device` from its position to its end, cut at CR LF, LF or CR
// as SplitLines cuts them, read `block` bytes at a time: `line` gets each
// line's offset from that position, its bytes (valid during the call) and
// their count.
void SplitDeviceLines(QIODevice& device, qint64 block, const std::function<void(qint64, const char*, qsizetype)>& line);

// ---- Writer ---------------------------------------------------------------
// Every line as Windows-1252 followed by CR LF (the last one too), no
// byte-order mark. A line holding CR LF itself is written as separate lines.
QByteArray WriteCp1252Lines(const QStringList& lines);
// One line of WriteCp1252Lines appended to `out`: Windows-1252 and CR LF.
void AppendCp1252Line(QByteArray& out, QStringView line);

} // namespace orlavo
