#include "Registry.h"

#include "AtomicFile.h"
#include "FactsScope.h"
#include "FileStamp.h"
#include "Prefix.h"
#include "RegFileFormat.h"
#include "RegistryTree.h"
#include "Windows1252.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <unordered_map>
#include <utility>

namespace kovaconf::platform::registry {

namespace {

QStringList splitPath(const QString& subKey) {
    return subKey.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// The registry of the current prefix and the open handles. Every entry point holds the
// lock for its whole call.
class Store {
public:
    QMutex mutex;

    // The tree as the file has it now (read again when the file changed). While a batch is
    // open the tree read at its start is kept, with the batch's changes.
    // Within one operation the file is checked once, at its first use.
    RegistryKey& root() {
        if (m_batchDepth > 0 && m_root)
            return *m_root;
        const QString path = Prefix::filePath(QStringLiteral("system.reg"));
        const quint64 operation = FactsScope::current();
        if (m_root && path == m_path && operation != 0 && m_checkedIn == operation)
            return *m_root;
        const FileStamp stamp = FileStamp::of(path);
        if (!m_root || path != m_path || !(stamp == m_stamp) || stamp.isRecent())
            load(path, stamp);
        m_checkedIn = operation;
        return *m_root;
    }

    // Why the file cannot be read whole; empty when it can. Call root() first.
    const QString& fileError() const { return m_error; }

    // Replaces the file with the tree; on failure the tree is dropped so that the next
    // call sees the file as it is. Inside a batch the write waits for its commit.
    long save() {
        if (!m_error.isEmpty())
            return ERROR_BADDB;
        if (m_batchDepth > 0) {
            m_batchChanged = true;
            return ERROR_SUCCESS;
        }
        return write();
    }

    void beginBatch() {
        if (m_batchDepth == 0) {
            root();
            m_batchChanged = false;
        }
        ++m_batchDepth;
    }

    // The last end of a batch writes its changes once, or (dropped) forgets them.
    long endBatch(bool commit) {
        if (--m_batchDepth > 0)
            return ERROR_SUCCESS;
        const bool changed = std::exchange(m_batchChanged, false);
        if (!commit) {
            if (changed)
                forget();
            return ERROR_SUCCESS;
        }
        if (!m_error.isEmpty())
            return ERROR_BADDB;
        return changed ? write() : ERROR_SUCCESS;
    }

    // An open key: its path below HKEY_LOCAL_MACHINE and the key it was last found at.
    struct Handle {
        QStringList path;
        RegistryKey* key = nullptr;
        quint64 generation = 0;
    };

    Handle* handle(HKEY key) {
        const auto found = m_handles.find(key);
        return found == m_handles.end() ? nullptr : &found->second;
    }

    HKEY addHandle(QStringList path, RegistryKey* key) {
        HKEY handle = m_nextHandle;
        m_nextHandle += 4;
        if (handle == HKEY_LOCAL_MACHINE)
            return addHandle(std::move(path), key);
        m_handles.emplace(handle, Handle{std::move(path), key, m_generation});
        return handle;
    }

    bool removeHandle(HKEY key) { return m_handles.erase(key) != 0; }

    // Keys found before a reload or a deletion are looked up again by their path.
    quint64 generation() const { return m_generation; }
    void keysRemoved() { ++m_generation; }

private:
    // A prefix that does not exist is not created here: only the demo command creates one.
    long write() {
        if (replaceFileAtomically(m_path, formatRegFile(*m_root, m_kind), nullptr)) {
            m_stamp = FileStamp::of(m_path);
            return ERROR_SUCCESS;
        }
        forget();
        return ERROR_CANTWRITE;
    }

    // The next call reads the file again; keys found before are looked up again.
    void forget() {
        m_root.reset();
        ++m_generation;
    }

    void load(const QString& path, const FileStamp& stamp) {
        m_path = path;
        m_stamp = stamp;
        ++m_generation;
        m_error.clear();
        m_kind = RegFileKind::Regedit4;
        QFile file(path);
        if (stamp.exists && !file.open(QIODevice::ReadOnly)) {
            m_root = std::make_unique<RegistryKey>();
            m_error = QStringLiteral("Il registro %1 non può essere letto: %2.")
                          .arg(QDir::toNativeSeparators(path), file.errorString());
            return;
        }
        RegFileContents contents = parseRegFile(file.isOpen() ? file.readAll() : QByteArray());
        m_kind = contents.kind;
        if (contents.readWhole()) {
            m_root = std::move(contents.root);
            return;
        }
        // Nothing of a file that is not read whole is used or written back.
        m_root = std::make_unique<RegistryKey>();
        m_error = QStringLiteral("Il registro %1 non può essere letto alla riga %2: %3. Il file "
                                 "non è stato modificato.")
                      .arg(QDir::toNativeSeparators(path))
                      .arg(contents.errorLine)
                      .arg(contents.error);
    }

    QString m_path;
    FileStamp m_stamp;
    quint64 m_checkedIn = 0;
    std::unique_ptr<RegistryKey> m_root;
    RegFileKind m_kind = RegFileKind::Regedit4;
    QString m_error;
    int m_batchDepth = 0;
    bool m_batchChanged = false;
    std::unordered_map<HKEY, Handle> m_handles;
    HKEY m_nextHandle = 0x1000;
    quint64 m_generation = 0;
};

Store& store() {
    static Store instance;
    return instance;
}

RegistryKey* walk(RegistryKey* key, const QStringList& path) {
    for (qsizetype i = 0; key && i < path.size(); ++i)
        key = key->child(path.at(i));
    return key;
}

// The key of an open handle (and its path): ERROR_INVALID_HANDLE for an unknown handle,
// ERROR_KEY_DELETED when its key is gone.
long keyOf(Store& registry, HKEY handle, RegistryKey** key, QStringList* path = nullptr) {
    RegistryKey& root = registry.root();
    if (!registry.fileError().isEmpty())
        return ERROR_BADDB;
    if (handle == HKEY_LOCAL_MACHINE) {
        *key = &root;
        return ERROR_SUCCESS;
    }
    Store::Handle* open = registry.handle(handle);
    if (!open)
        return ERROR_INVALID_HANDLE;
    if (open->generation != registry.generation()) {
        open->key = walk(&root, open->path);
        open->generation = registry.generation();
    }
    *key = open->key;
    if (path)
        *path = open->path;
    return *key ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

long openKey(HKEY key, const QString& subKey, bool create, HKEY* result) {
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = 0;
    Store& registry = store();
    QMutexLocker lock(&registry.mutex);
    RegistryKey* node = nullptr;
    QStringList path;
    if (const long status = keyOf(registry, key, &node, &path); status != ERROR_SUCCESS)
        return status;
    const QStringList components = splitPath(subKey);
    if (path.size() + components.size() > kMaxKeyDepth)
        return ERROR_INVALID_PARAMETER;
    bool created = false;
    for (const QString& component : components) {
        RegistryKey* child = node->child(component);
        if (!child && !create)
            return ERROR_FILE_NOT_FOUND;
        if (!child) {
            if (!isValidKeyName(component))
                return ERROR_INVALID_PARAMETER;
            child = node->ensureChild(component);
            created = true;
        }
        node = child;
    }
    if (created) {
        if (const long status = registry.save(); status != ERROR_SUCCESS)
            return status;
    }
    *result = registry.addHandle(path + components, node);
    return ERROR_SUCCESS;
}

} // namespace

long regOpenKeyEx(HKEY key, const QString& subKey, std::uint32_t /*samDesired*/, HKEY* result) {
    return openKey(key, subKey, false, result);
}

long regOpenKey(HKEY key, const QString& subKey, HKEY* result) {
    return openKey(key, subKey, false, result);
}

long regCreateKey(HKEY key, const QString& subKey, HKEY* result) {
    return openKey(key, subKey, true, result);
}

long regEnumKey(HKEY key, std::uint32_t index, QString* name) {
    if (!name)
        return ERROR_INVALID_PARAMETER;
    Store& registry = store();
    QMutexLocker lock(&registry.mutex);
    RegistryKey* node = nullptr;
    if (const long status = keyOf(registry, key, &node); status != ERROR_SUCCESS)
        return status;
    const RegistryKey* child = node->childAt(index);
    if (!child)
        return ERROR_NO_MORE_ITEMS;
    *name = child->name();
    return ERROR_SUCCESS;
}

long regQueryValueEx(HKEY key, const QString& valueName, RegistryValue* value, qsizetype maxBytes) {
    if (!value)
        return ERROR_INVALID_PARAMETER;
    Store& registry = store();
    QMutexLocker lock(&registry.mutex);
    RegistryKey* node = nullptr;
    if (const long status = keyOf(registry, key, &node); status != ERROR_SUCCESS)
        return status;
    const RegistryKey::NamedValue* entry = node->value(valueName);
    if (!entry)
        return ERROR_FILE_NOT_FOUND;
    if (maxBytes >= 0 && entry->value.data.size() > maxBytes) {
        value->type = entry->value.type;
        value->data.clear();
        return ERROR_MORE_DATA;
    }
    *value = entry->value;
    return ERROR_SUCCESS;
}

long regQueryValueInfo(HKEY key, const QString& valueName, std::uint32_t* type,
                       std::uint32_t* byteCount) {
    Store& registry = store();
    QMutexLocker lock(&registry.mutex);
    RegistryKey* node = nullptr;
    if (const long status = keyOf(registry, key, &node); status != ERROR_SUCCESS)
        return status;
    const RegistryKey::NamedValue* entry = node->value(valueName);
    if (!entry)
        return ERROR_FILE_NOT_FOUND;
    if (type)
        *type = entry->value.type;
    if (byteCount)
        *byteCount = static_cast<std::uint32_t>(entry->value.data.size());
    return ERROR_SUCCESS;
}

long regSetValueEx(HKEY key, const QString& valueName, const RegistryValue& value) {
    if (!isValidValueName(valueName))
        return ERROR_INVALID_PARAMETER;
    Store& registry = store();
    QMutexLocker lock(&registry.mutex);
    RegistryKey* node = nullptr;
    if (const long status = keyOf(registry, key, &node); status != ERROR_SUCCESS)
        return status;
    node->setValue(valueName, value);
    return registry.save();
}

long regDeleteValue(HKEY key, const QString& valueName) {
    Store& registry = store();
    QMutexLocker lock(&registry.mutex);
    RegistryKey* node = nullptr;
    if (const long status = keyOf(registry, key, &node); status != ERROR_SUCCESS)
        return status;
    if (!node->removeValue(valueName))
        return ERROR_FILE_NOT_FOUND;
    return registry.save();
}

long regDeleteTree(HKEY key, const QString& subKey) {
    Store& registry = store();
    QMutexLocker lock(&registry.mutex);
    RegistryKey* node = nullptr;
    if (const long status = keyOf(registry, key, &node); status != ERROR_SUCCESS)
        return status;
    QStringList components = splitPath(subKey);
    if (components.isEmpty()) {
        node->clear();
    } else {
        const QString last = components.takeLast();
        RegistryKey* parent = walk(node, components);
        if (!parent || !parent->removeChild(last))
            return ERROR_FILE_NOT_FOUND;
    }
    registry.keysRemoved();
    return registry.save();
}

QString registryFileError() {
    Store& registry = store();
    QMutexLocker lock(&registry.mutex);
    registry.root();
    return registry.fileError();
}

RegistryBatch::RegistryBatch() {
    Store& registry = store();
    QMutexLocker lock(&registry.mutex);
    registry.beginBatch();
}

RegistryBatch::~RegistryBatch() {
    if (m_open) {
        Store& registry = store();
        QMutexLocker lock(&registry.mutex);
        registry.endBatch(false);
    }
}

long RegistryBatch::commit() {
    if (!m_open)
        return ERROR_SUCCESS;
    m_open = false;
    Store& registry = store();
    QMutexLocker lock(&registry.mutex);
    return registry.endBatch(true);
}

long regCloseKey(HKEY key) {
    if (key == HKEY_LOCAL_MACHINE)
        return ERROR_SUCCESS;
    Store& registry = store();
    QMutexLocker lock(&registry.mutex);
    return registry.removeHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

RegistryValue stringValue(const QString& text, std::uint32_t type) {
    QByteArray bytes = toWindows1252Lossy(text);
    bytes.append('\0');
    return {type, bytes};
}

RegistryValue multiStringValue(const QStringList& texts) {
    QByteArray bytes;
    for (const QString& text : texts) {
        bytes.append(toWindows1252Lossy(text));
        bytes.append('\0');
    }
    bytes.append('\0');
    return {REG_MULTI_SZ, bytes};
}

RegistryValue dwordValue(std::uint32_t number) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
    return {REG_DWORD, bytes};
}

RegistryValue binaryValue(const QByteArray& bytes) {
    return {REG_BINARY, bytes};
}

QString valueText(const RegistryValue& value) {
    if (value.type != REG_SZ && value.type != REG_EXPAND_SZ && value.type != REG_MULTI_SZ)
        return {};
    const qsizetype zero = value.data.indexOf('\0');
    return fromWindows1252(QByteArrayView(value.data).first(zero < 0 ? value.data.size() : zero));
}

std::optional<std::uint32_t> valueNumber(const RegistryValue& value) {
    if (value.type != REG_DWORD || value.data.size() != 4)
        return std::nullopt;
    std::uint32_t number = 0;
    for (int i = 3; i >= 0; --i)
        number = (number << 8) | static_cast<unsigned char>(value.data[i]);
    return number;
}

} // namespace kovaconf::platform::registry
