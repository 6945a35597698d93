#include "IniProfile.h"

#include "IniEditor.h"
#include "IniFileCache.h"
#include "platform/AtomicFile.h"
#include "platform/WindowsPath.h"
#include "platform/WindowsSystem.h"

#include <QFileInfo>

namespace kovaconf::config {

namespace {

bool isRelative(const QString& path) {
    if (path.startsWith(QLatin1Char('\\')) || path.startsWith(QLatin1Char('/')))
        return false;
    return !(path.size() >= 2 && path.at(1) == QLatin1Char(':'));
}

// As Windows does, a name without a drive or a leading separator is a file of the
// Windows directory.
QString profileWindowsPath(const QString& filePath) {
    if (filePath.isEmpty())
        return {};
    if (isRelative(filePath))
        return platform::windowsDirectory() + QLatin1Char('\\') + filePath;
    return filePath;
}

QString profilePath(const QString& filePath) {
    return platform::toNativePath(profileWindowsPath(filePath));
}

// The parsed file of a read: the status call of the cache is the only one of a path resolved
// before; a file missing there is looked for again along a fresh resolution.
IniFileCache::Result loadForReading(const QString& filePath) {
    const QString windowsPath = profileWindowsPath(filePath);
    const QString known = platform::toNativePathOfFileLookedAt(windowsPath);
    if (known.isEmpty())
        return {};
    const IniFileCache::Result loaded = IniFileCache::instance().load(known);
    if (loaded.status != IniFileCache::Status::Missing)
        return loaded;
    const QString fresh = platform::toNativePath(windowsPath);
    return fresh == known ? loaded : IniFileCache::instance().load(fresh);
}

bool fail(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}

// The characters a buffer of `bufferSize` receives: at most bufferSize - 1, never half
// of a surrogate pair.
QString deliveredPart(const QString& text, int bufferSize) {
    if (text.size() < bufferSize)
        return text;
    qsizetype count = bufferSize - 1;
    if (count > 0 && text.at(count - 1).isHighSurrogate())
        --count;
    return text.left(count);
}

IniEditor::Outcome edit(IniEditor& editor, const QString& section, const QString& key,
                        const QString& value) {
    if (key.isNull())
        return editor.removeSection(section);
    if (value.isNull())
        return editor.removeKey(section, key);
    return editor.setValue(section, key, value);
}

} // namespace

int getPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                            QString& returned, int bufferSize, const QString& filePath) {
    if (bufferSize <= 0) {
        returned.clear();
        return 0;
    }
    std::optional<QString> value;
    const IniFileCache::Result loaded = loadForReading(filePath);
    if (loaded.document)
        value = loaded.document->value(section, key);
    returned = deliveredPart(value.value_or(defaultValue), bufferSize);
    return static_cast<int>(returned.size());
}

QString profileReadFailure(const QString& filePath) {
    const QString nativePath = profilePath(filePath);
    if (nativePath.isEmpty())
        return QStringLiteral("Manca il nome del file.");
    const IniFileCache::Result loaded = IniFileCache::instance().load(nativePath);
    if (loaded.status == IniFileCache::Status::Loaded)
        return {};
    return QStringLiteral("Impossibile leggere il file %1: %2.").arg(nativePath, loaded.reason);
}

bool writePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& filePath, QString* error) {
    const QString nativePath = profilePath(filePath);
    if (nativePath.isEmpty())
        return fail(error, QStringLiteral("Manca il nome del file."));
    if (section.isNull())
        return fail(error, QStringLiteral("Manca il nome della sezione."));

    const IniFileCache::Result loaded = IniFileCache::instance().load(nativePath);
    if (loaded.status == IniFileCache::Status::Unreadable)
        return fail(error,
                    QStringLiteral("Impossibile leggere %1: %2. Il file non è stato modificato.")
                        .arg(nativePath, loaded.reason));
    const bool deletion = key.isNull() || value.isNull();
    if (loaded.status == IniFileCache::Status::Missing && deletion)
        return true;

    const IniDocument empty = IniDocument::parse(QByteArray());
    IniEditor editor(loaded.document ? *loaded.document : empty);
    switch (edit(editor, section, key, value)) {
    case IniEditor::Outcome::Refused:
        return fail(error, editor.refusal());
    case IniEditor::Outcome::Unchanged:
        return true;
    case IniEditor::Outcome::Changed:
        break;
    }
    if (!platform::replaceFileAtomically(nativePath, editor.result(), error))
        return false;
    IniFileCache::instance().invalidate(nativePath);
    return true;
}

} // namespace kovaconf::config
