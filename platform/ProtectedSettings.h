#pragma once
// The installation's protected settings: the database user and password,
// service tokens, keys and addresses. They come from the environment
// (ORLAVO_<KEY>, upper-cased) or from the [Secrets] section of
// "orlavo-secrets.ini" in the install root, a file that must be readable by
// its owner only: a file that group or others may read or write is not used,
// and the first look into it says so once (naming the file and the fix,
// "chmod 600"). Values are never logged.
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
    // Writes a value into the secrets file, creating it owner-only (an
    // existing one loses its group and other bits; one its owner may not
    // write is left as it is); the file is replaced whole or left as it was
    // (false, with `erro` saying why).
    static bool set(const QString& key, const QString& value, QString* erro = nullptr);
    // The warning about a secrets file others may read; empty when the file
    // is missing or owner-only.
    static QString avisoPermissoes(const QString& path);
    // Tests point the settings at another file (empty restores the default).
    static void setFilePath(const QString& path);
};

} // namespace orlavo
