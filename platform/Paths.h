#pragma once
// The program's Windows folder names ("C:\Orlavo\TMP", "C:\Vesk80\...") are
// mapped here, and only here, onto folders of this machine. The install root
// and Vesk's root are settings: ORLAVO_ROOT / ORLAVO_VESK_ROOT in the
// environment, else ~/Orlavo and ~/Vesk80.
#include <QString>

namespace orlavo::paths {

QString installRoot();                 // what "C:\Orlavo" stands for
QString veskRoot();                    // what "C:\Vesk80" stands for
void setInstallRoot(const QString& dir);
void setVeskRoot(const QString& dir);

// Maps a Windows path of the program to a local path: a known root is
// replaced (without regard to case), every backslash becomes '/', sub-folder
// names are kept. A path that is already local is returned with its
// backslashes turned into slashes; any other drive letter maps under the
// install root's "drives/<letter>" folder so that nothing escapes it.
QString map(const QString& windowsPath);

// "C:\Orlavo\" + relative, mapped (e.g. under("TMP") is the TMP folder).
QString under(const QString& relative);

// Creates the folder and its parents when missing; true when it exists afterwards.
bool ensureFolder(const QString& dir);

} // namespace orlavo::paths
