// The INI profile layer: the Windows profile functions (GetPrivateProfileStringA,
// WritePrivateProfileStringA) on a file named by a path (Windows-shaped or native).
#pragma once

#include <QString>
#include <vector>

namespace kovaconf::config {

// A path without a drive or a leading separator ("QUARO.INI") names a file of the
// Windows directory of the user, as on Windows.

// Reads `key` of `section`. Fills `returned` with at most bufferSize - 1 characters of
// the value (or of `defaultValue` when the key, the section or the file is missing, or
// when section or key is null) and returns how many it delivered.
int getPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                            QString& returned, int bufferSize, const QString& filePath);

// Why the file cannot be read, in Italian, naming the native file and the system's reason
// (a missing file included); empty when it can be read.
QString profileReadFailure(const QString& filePath);

// Writes `value` under `key` of `section`; a null key removes the section, a null value
// removes the key. Returns false on failure, with the reason in Italian in `error` when
// given; a failed write leaves the file as it was.
bool writePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& filePath, QString* error = nullptr);

// One write of writePrivateProfileStrings, with the same meaning of null key and value.
struct ProfileEdit {
    QString section;
    QString key;
    QString value;
};

// Makes the edits in order, as that many writePrivateProfileString calls would, and writes
// the file once. An edit that is refused is skipped and the others still made; the result
// is false when any edit was refused or the file could not be written, with the first
// reason in `error`. A failed write of the file leaves it as it was, with none of the edits.
bool writePrivateProfileStrings(const std::vector<ProfileEdit>& edits, const QString& filePath,
                                QString* error = nullptr);

} // namespace kovaconf::config
