#include "IniProfile.h"

#include "IniEditor.h"
#include "IniFileCache.h"
#include "platform/AtomicFile.h"
#include "platform/WindowsPath.h"
#include "platform/WindowsSystem.h"

#include <QFileInfo>
#include <memory>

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
    const IniFileCache::Result loaded = IniFileCache::instance().loadForRead(known);
    if (loaded.status != IniFileCache::Status::Missing)
        return loaded;
    const QString fresh = platform::toNativePath(windowsPath);
    return fresh == known ? loaded : IniFileCache::instance().loadForRead(fresh);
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

IniEditor::Outcome edit(IniEditor& editor, const ProfileEdit& edit) {
    if (edit.key.isNull())
        return editor.removeSection(edit.section);
    if (edit.value.isNull())
        return editor.removeKey(edit.section, edit.key);
    return editor.setValue(edit.section, edit.key, edit.value);
}

bool isDeletion(const ProfileEdit& edit) {
    return edit.key.isNull() || edit.value.isNull();
}

// The content of a file as the edits made so far leave it, parsed again after each change
// so that the next edit sees the lines the previous one wrote.
class PendingFile {
public:
    explicit PendingFile(const IniFileCache::Result& loaded)
        : m_exists(loaded.status == IniFileCache::Status::Loaded)
        , m_document(loaded.document
                         ? loaded.document
                         : std::make_shared<const IniDocument>(IniDocument::parse(QByteArray()))) {}

    // Makes one edit; returns why it was refused, empty when it was made or had nothing to
    // do. A deletion in a file that does not exist has nothing to do: it creates no file.
    QString apply(const ProfileEdit& change) {
        if (change.section.isNull())
            return QStringLiteral("Manca il nome della sezione.");
        if (!m_exists && isDeletion(change))
            return {};
        IniEditor editor(*m_document);
        switch (edit(editor, change)) {
        case IniEditor::Outcome::Refused:
            return editor.refusal();
        case IniEditor::Outcome::Unchanged:
            return {};
        case IniEditor::Outcome::Changed:
            break;
        }
        m_document = std::make_shared<const IniDocument>(IniDocument::parse(editor.result()));
        m_exists = true;
        m_changed = true;
        return {};
    }

    bool changed() const { return m_changed; }
    const QByteArray& bytes() const { return m_document->bytes(); }

private:
    bool m_exists;
    bool m_changed = false;
    std::shared_ptr<const IniDocument> m_document;
};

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
    return writePrivateProfileStrings({{section, key, value}}, filePath, error);
}

bool writePrivateProfileStrings(const std::vector<ProfileEdit>& edits, const QString& filePath,
                                QString* error) {
    const QString nativePath = profilePath(filePath);
    if (nativePath.isEmpty())
        return fail(error, QStringLiteral("Manca il nome del file."));
    const IniFileCache::Result loaded = IniFileCache::instance().load(nativePath);
    if (loaded.status == IniFileCache::Status::Unreadable)
        return fail(error,
                    QStringLiteral("Impossibile leggere %1: %2. Il file non è stato modificato.")
                        .arg(nativePath, loaded.reason));

    PendingFile file(loaded);
    QString firstRefusal;
    bool refused = false;
    for (const ProfileEdit& edit : edits) {
        const QString refusal = file.apply(edit);
        if (!refusal.isEmpty() && !refused)
            firstRefusal = refusal;
        refused = refused || !refusal.isEmpty();
    }
    if (file.changed()) {
        if (!platform::replaceFileAtomically(nativePath, file.bytes(), error))
            return false;
        IniFileCache::instance().invalidate(nativePath);
    }
    return refused ? fail(error, firstRefusal) : true;
}

} // namespace kovaconf::config
