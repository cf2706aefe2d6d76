#pragma once
// Whole-file reads and atomic writes.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace axp {

std::optional<QByteArray> readFile(const QString& path);
// Writes through a temporary file and a rename: readers see the old or the new file.
// Missing parent folders are created. A new file gets the umask's permissions; a
// replaced file keeps its own. A symbolic link under the name is replaced by the new
// file: the file it names is never written.
bool writeFileAtomically(const QString& path, const QByteArray& data);
bool fileExists(const QString& path);
// Removes a file, or a folder with its contents; false when nothing was there.
bool removeFile(const QString& path);
bool makeDirs(const QString& path);
// File names (not paths) in `dir`, sorted.
QStringList listFileNames(const QString& dir);

} // namespace axp
