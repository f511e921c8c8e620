#pragma once
// INI files as the program's configuration files are written: [Section] and
// Key=Value lines, section and key names compared without regard to case,
// ';' and '#' comment lines. The file is read once on construction; writes
// stay in memory until save(). A file that starts with a byte-order mark is
// read in its encoding (UTF-8, UTF-16 LE or BE); without one the text is
// UTF-8 when it decodes as such, otherwise single-byte Windows text. save()
// always writes UTF-8 without a mark.
#include <QString>
#include <QStringList>
#include <vector>

namespace orlavo {

class IniFile {
public:
    explicit IniFile(QString path = {});

    const QString& path() const { return path_; }
    bool exists() const;

    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    int readInteger(const QString& section, const QString& key, int def = 0) const;
    bool readBool(const QString& section, const QString& key, bool def = false) const;
    bool hasKey(const QString& section, const QString& key) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeBool(const QString& section, const QString& key, bool value);
    void eraseSection(const QString& section);

    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // Parses INI text (replacing what is held) and renders it back.
    void setText(const QString& text);
    QString text() const;

    // Writes the file (CR LF line ends) whole or not at all
    // (gravarArquivoInteiro): on any failure, a full disk among them, the old
    // file stays as it was, the result is false and `erro`, when given, says why.
    // An existing file without its owner's write bit is left as it is:
    // "Não foi possível gravar o arquivo <caminho> (somente leitura).".
    bool save(QString* erro = nullptr) const;

private:
    struct Entry { QString key, value; };
    struct Section { QString name; std::vector<Entry> entries; };

    const Section* find(const QString& section) const;
    Section& findOrAdd(const QString& section);

    QString path_;
    std::vector<Section> sections_;
};

} // namespace orlavo
