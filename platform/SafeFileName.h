#pragma once
// File names built from database or user text: one name, never a path. Path
// separators, drive colons, wildcard and reserved characters and control
// characters become "_"; ".." sequences and leading dots are dropped, so the
// result can only name a file inside the folder it is appended to.
#include <QString>

namespace orlavo::paths {

// The name made safe; empty when nothing usable is left.
QString safeFileName(const QString& name);

// `folder` + "/" + safeFileName(name); empty when the safe name is empty.
QString fileInFolder(const QString& folder, const QString& name);

} // namespace orlavo::paths
