/*
 * Finds a program's registered location. Candidate HKEY_LOCAL_MACHINE keys are tried in order; the
 * first that opens is queried for "Path", then for its default value, into a 255-byte buffer, and
 * the key is closed. The bytes before the first zero are cut after their last ".EXE" and decoded
 * as Windows-1252.
 */
#include "ProgramLocation.h"

#include "platform/Registry.h"
#include "platform/Windows1252.h"

#include <algorithm>

namespace kovaconf::services {

namespace {

namespace reg = platform::registry;

constexpr qsizetype kValueBuffer = 255;

// The keys tried in order; only the first that opens is read.
QStringList candidateKeys(const QString& exeName) {
    QStringList keys = {
        QStringLiteral("software\\microsoft\\windows\\currentversion\\App Paths\\") + exeName};
    if (exeName.toUpper() == u"DIKE.EXE") {
        keys.append(QStringLiteral("software\\classes\\P7MFile\\shell\\open\\command"));
        keys.append(QStringLiteral("software\\classes\\M7MFile\\shell\\open\\command"));
    }
    return keys;
}

// "Path", else the default value, of an open key; nothing when neither fits the buffer.
std::optional<QByteArray> readLocationValue(reg::HKEY key) {
    for (const QString& name : {QStringLiteral("Path"), QString()}) {
        reg::RegistryValue value;
        if (reg::regQueryValueEx(key, name, &value, kValueBuffer) == reg::ERROR_SUCCESS)
            return value.data;
    }
    return std::nullopt;
}

} // namespace

QByteArray cutAfterLastExe(const QByteArray& text, qsizetype byteCount) {
    QByteArray reversed = text.toUpper();
    std::reverse(reversed.begin(), reversed.end());
    // The first "EXE." in the reversed, upper-cased copy is the last ".EXE" of the text, whatever
    // its case. The length kept is byteCount less the bytes from the end up to that point:
    // "C:\A.EXE /x" with byteCount 12 gives found 3, position 4, and left(8), which is "C:\A.EXE".
    // A text without ".EXE" is returned whole.
    const qsizetype found = reversed.indexOf("EXE.");
    if (found < 0)
        return text;
    const qsizetype position = found + 1;
    return text.left(std::max<qsizetype>(0, byteCount - position));
}

QString registeredProgramLocation(const QString& exeName) {
    for (const QString& path : candidateKeys(exeName)) {
        reg::HKEY key = 0;
        if (reg::regOpenKeyEx(reg::HKEY_LOCAL_MACHINE, path, reg::KEY_QUERY_VALUE, &key) !=
            reg::ERROR_SUCCESS)
            continue;
        const std::optional<QByteArray> data = readLocationValue(key);
        reg::regCloseKey(key);
        // A key that opens but has no fitting value ends the search empty; the later keys are not
        // tried.
        if (!data)
            return {};
        const qsizetype zero = data->indexOf('\0');
        const QByteArray text = zero < 0 ? *data : data->left(zero);
        return platform::fromWindows1252(cutAfterLastExe(text, data->size()));
    }
    return {};
}

} // namespace kovaconf::services
