#pragma once
// The installation's protected settings: the database user and password,
// service tokens, keys and addresses. They come from the environment
// (ORLAVO_<KEY>, upper-cased) or from the [Secrets] section of
// "orlavo-secrets.ini" in the install root, a file that must be readable by
// its owner only (a file others can read is ignored). Values are never logged.
// A value with leading or trailing blanks, line breaks or other control
// characters, or a leading quote, is kept in the file between double quotes
// with backslash escapes (\n, \r, \t, \\, \", \xHH); every value reads back
// exactly as it was set.
#include <QString>

namespace orlavo {

class ProtectedSettings {
public:
    // The value of `key`, or `def` when no source has it.
    static QString get(const QString& key, const QString& def = {});
    // Path of the secrets file in use.
    static QString filePath();
    // Writes a value into the secrets file, creating it owner-only.
    static bool set(const QString& key, const QString& value);
    // Tests point the settings at another file (empty restores the default).
    static void setFilePath(const QString& path);
};

} // namespace orlavo
