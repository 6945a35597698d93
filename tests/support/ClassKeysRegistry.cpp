/*
 * Builds the REGEDIT4 text of a registry file with classKeys numbered class identifiers under
 * Software\Classes\CLSID. Each identifier gets a default value and subkeysPerClass subkeys. The
 * companion control's InprocServer32 entry is then optionally appended under a fixed extra
 * identifier, under its own identifier, or both. write replaces the prefix's system.reg with that
 * text in a single write.
 */
#include "ClassKeysRegistry.h"

#include "config/CompanionControl.h"
#include "platform/Prefix.h"
#include "platform/Windows1252.h"

#include <QFile>

namespace kovaconf::testing {

namespace {

const QByteArray classesKey = "[HKEY_LOCAL_MACHINE\\Software\\Classes\\CLSID\\";

// Converts to Windows-1252 and doubles backslashes and escapes quotes as REGEDIT string values
// need, so "C:\A" is written as "C:\\A".
QByteArray escaped(const QString& text) {
    QByteArray bytes = platform::toWindows1252Lossy(text);
    bytes.replace("\\", "\\\\");
    bytes.replace("\"", "\\\"");
    return bytes;
}

// For example, number 26 gives "1a", padded and uppercased to
// "{0000001A-1A2B-4C3D-8E9F-00AA00BB00CC}". Distinct non-negative numbers give distinct
// identifiers.
QByteArray classId(int number) {
    return "{" + QByteArray::number(number, 16).rightJustified(8, '0').toUpper() +
           "-1A2B-4C3D-8E9F-00AA00BB00CC}";
}

void appendServer(QByteArray& text, const QByteArray& id, const QString& path) {
    text += classesKey + id + "\\InprocServer32]\r\n@=\"" + escaped(path) + "\"\r\n\r\n";
}

} // namespace

QByteArray ClassKeysRegistry::text() const {
    static const QByteArray subkeyNames[] = {"InprocServer32", "ProgID",  "ToolboxBitmap32",
                                             "TypeLib",        "Version", "MiscStatus"};
    QByteArray text = "REGEDIT4\r\n\r\n";
    for (int i = 0; i < classKeys; ++i) {
        const QByteArray id = classId(i);
        text += classesKey + id + "]\r\n@=\"Controllo " + QByteArray::number(i) + "\"\r\n\r\n";
        for (int s = 0; s < subkeysPerClass; ++s) {
            // Names repeat beyond six subkeys; s = 7 picks ProgID (7 % 6 = 1) again.
            const QByteArray& subkey = subkeyNames[s % std::size(subkeyNames)];
            // The path is written already escaped. For i = 3 and TypeLib, the stored value reads
            // C:\PROGRAMMI\C3\TypeLib.ocx.
            text += classesKey + id + "\\" + subkey + "]\r\n@=\"C:\\\\PROGRAMMI\\\\C" +
                    QByteArray::number(i) + "\\\\" + subkey + ".ocx\"\r\n\r\n";
        }
    }
    if (!companionPath.isEmpty())
        appendServer(text, "{FFFFFFFF-0000-4000-8000-000000000001}", companionPath);
    if (!directCompanionPath.isEmpty())
        appendServer(text, QByteArray(config::companionControl::classId.data()),
                     directCompanionPath);
    return text;
}

bool ClassKeysRegistry::write() const {
    QFile file(platform::Prefix::filePath(QStringLiteral("system.reg")));
    const QByteArray bytes = text();
    // False when the file cannot be opened or fewer bytes than the text were written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

} // namespace kovaconf::testing
