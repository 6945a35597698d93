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
#include <QVarLengthArray>
#include <span>
#include <unordered_map>
#include <utility>

namespace kovaconf::platform::registry {

namespace {

// The components of a subkey path; empty components are skipped.
QVarLengthArray<QStringView, 8> splitPath(QStringView subKey) {
    QVarLengthArray<QStringView, 8> components;
    for (const QStringView part : subKey.tokenize(u'\\', Qt::SkipEmptyParts))
        components.append(part);
    return components;
}

// The registry of the current prefix and the open handles. Every entry point holds the
// lock for its whole call.
class Store {
public:
    QMutex mutex;

    // The tree as the file has it now (read again when the file changed). While a batch is
    // open the tree read at its start is kept, with the batch's changes.
    // Within one operation the file is checked once, at its first use.
    RegistryTree& tree() {
        if (m_batchDepth > 0 && m_tree)
            return *m_tree;
        const quint64 operation = FactsScope::current();
        if (m_tree && operation != 0 && m_checkedIn == operation)
            return *m_tree;
        const QString path = Prefix::filePath(QStringLiteral("system.reg"));
        const FileStamp stamp = FileStamp::of(path);
        if (!m_tree || path != m_path || !(stamp == m_stamp) || stamp.isRecent())
            load(path, stamp);
        m_checkedIn = operation;
        return *m_tree;
    }

    // Why the file cannot be read whole; empty when it can. Call tree() first.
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
            tree();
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

    // An open key: the key it was last found at, and (once keys may have moved) its path
    // below HKEY_LOCAL_MACHINE, by which it is looked up again.
    struct Handle {
        KeyId key = kNoKey;
        quint64 generation = 0;
        std::vector<QByteArray> path;
    };

    Handle* handle(HKEY key) {
        const auto found = m_handles.find(key);
        return found == m_handles.end() ? nullptr : &found->second;
    }

    HKEY addHandle(KeyId key) {
        HKEY handle = m_nextHandle;
        m_nextHandle += 4;
        if (handle == HKEY_LOCAL_MACHINE)
            return addHandle(key);
        m_handles.emplace(handle, Handle{key, m_generation, {}});
        return handle;
    }

    bool removeHandle(HKEY key) { return m_handles.erase(key) != 0; }

    // Keys found before a reload or a deletion are looked up again by their path.
    quint64 generation() const { return m_generation; }
    // Call before keys leave the tree.
    void keysRemoved() { nextGeneration(); }

private:
    // A prefix that does not exist is not created here: only the demo command creates one.
    long write() {
        if (replaceFileAtomically(m_path, formatRegFile(*m_tree, m_kind), nullptr)) {
            m_stamp = FileStamp::of(m_path);
            return ERROR_SUCCESS;
        }
        forget();
        return ERROR_CANTWRITE;
    }

    // The next call reads the file again; keys found before are looked up again.
    void forget() {
        nextGeneration();
        m_tree.reset();
    }

    // Open handles note the paths of their keys while the tree still holds them.
    void nextGeneration() {
        for (auto& [value, open] : m_handles) {
            if (m_tree && open.generation == m_generation && open.key != kNoKey)
                open.path = pathOf(open.key);
        }
        ++m_generation;
    }

    std::vector<QByteArray> pathOf(KeyId key) const {
        std::vector<QByteArray> path(static_cast<std::size_t>(m_tree->depth(key)));
        for (auto component = path.rbegin(); component != path.rend(); ++component) {
            *component = m_tree->name(key).toByteArray();
            key = m_tree->parent(key);
        }
        return path;
    }

    void load(const QString& path, const FileStamp& stamp) {
        nextGeneration();
        m_tree.reset();
        m_path = path;
        m_stamp = stamp;
        m_error.clear();
        m_kind = RegFileKind::Regedit4;
        QFile file(path);
        if (stamp.exists && !file.open(QIODevice::ReadOnly)) {
            m_tree = std::make_unique<RegistryTree>();
            m_error = QStringLiteral("Il registro %1 non può essere letto: %2.")
                          .arg(QDir::toNativeSeparators(path), file.errorString());
            return;
        }
        RegFileContents contents = parseRegFile(file.isOpen() ? file.readAll() : QByteArray());
        m_kind = contents.kind;
        if (contents.readWhole()) {
            m_tree = std::move(contents.tree);
            return;
        }
        // Nothing of a file that is not read whole is used or written back.
        m_tree = std::make_unique<RegistryTree>();
        m_error = QStringLiteral("Il registro %1 non può essere letto alla riga %2: %3. Il file "
                                 "non è stato modificato.")
                      .arg(QDir::toNativeSeparators(path))
                      .arg(contents.errorLine)
                      .arg(contents.error);
    }

    QString m_path;
    FileStamp m_stamp;
    quint64 m_checkedIn = 0;
    std::unique_ptr<RegistryTree> m_tree;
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

template <typename Components>
KeyId walk(const RegistryTree& tree, KeyId key, const Components& path) {
    for (auto component = path.begin(); key != kNoKey && component != path.end(); ++component)
        key = tree.child(key, *component);
    return key;
}

// The key of an open handle: ERROR_INVALID_HANDLE for an unknown handle, ERROR_KEY_DELETED
// when its key is gone.
long keyOf(Store& registry, HKEY handle, KeyId* key) {
    RegistryTree& tree = registry.tree();
    if (!registry.fileError().isEmpty())
        return ERROR_BADDB;
    if (handle == HKEY_LOCAL_MACHINE) {
        *key = RegistryTree::kRoot;
        return ERROR_SUCCESS;
    }
    Store::Handle* open = registry.handle(handle);
    if (!open)
        return ERROR_INVALID_HANDLE;
    if (open->generation != registry.generation()) {
        open->key = walk(tree, RegistryTree::kRoot, open->path);
        open->generation = registry.generation();
    }
    *key = open->key;
    return *key != kNoKey ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

long openKey(HKEY key, const QString& subKey, bool create, HKEY* result) {
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = 0;
    Store& registry = store();
    QMutexLocker lock(&registry.mutex);
    KeyId node = kNoKey;
    if (const long status = keyOf(registry, key, &node); status != ERROR_SUCCESS)
        return status;
    RegistryTree& tree = registry.tree();
    const auto components = splitPath(subKey);
    if (tree.depth(node) + components.size() > kMaxKeyDepth)
        return ERROR_INVALID_PARAMETER;
    bool created = false;
    for (const QStringView component : components) {
        KeyId child = tree.child(node, component);
        if (child == kNoKey && !create)
            return ERROR_FILE_NOT_FOUND;
        if (child == kNoKey) {
            const QString name = component.toString();
            if (!isValidKeyName(name))
                return ERROR_INVALID_PARAMETER;
            child = tree.ensureChild(node, *toWindows1252(name));
            created = true;
        }
        node = child;
    }
    if (created) {
        if (const long status = registry.save(); status != ERROR_SUCCESS)
            return status;
    }
    *result = registry.addHandle(node);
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
    KeyId node = kNoKey;
    if (const long status = keyOf(registry, key, &node); status != ERROR_SUCCESS)
        return status;
    const RegistryTree& tree = registry.tree();
    const std::span<const KeyId> children = tree.children(node);
    if (index >= children.size())
        return ERROR_NO_MORE_ITEMS;
    *name = fromWindows1252(tree.name(children[index]));
    return ERROR_SUCCESS;
}

long regQueryValueEx(HKEY key, const QString& valueName, RegistryValue* value, qsizetype maxBytes) {
    if (!value)
        return ERROR_INVALID_PARAMETER;
    Store& registry = store();
    QMutexLocker lock(&registry.mutex);
    KeyId node = kNoKey;
    if (const long status = keyOf(registry, key, &node); status != ERROR_SUCCESS)
        return status;
    const RegistryTree& tree = registry.tree();
    const qsizetype index = tree.findValue(node, valueName);
    if (index < 0)
        return ERROR_FILE_NOT_FOUND;
    const RegistryTree::Value found = tree.valueAt(node, index);
    if (maxBytes >= 0 && found.data.size() > maxBytes) {
        value->type = found.type;
        value->data.clear();
        return ERROR_MORE_DATA;
    }
    value->type = found.type;
    value->data = found.data.toByteArray();
    return ERROR_SUCCESS;
}

long regQueryValueInfo(HKEY key, const QString& valueName, std::uint32_t* type,
                       std::uint32_t* byteCount) {
    Store& registry = store();
    QMutexLocker lock(&registry.mutex);
    KeyId node = kNoKey;
    if (const long status = keyOf(registry, key, &node); status != ERROR_SUCCESS)
        return status;
    const RegistryTree& tree = registry.tree();
    const qsizetype index = tree.findValue(node, valueName);
    if (index < 0)
        return ERROR_FILE_NOT_FOUND;
    const RegistryTree::Value found = tree.valueAt(node, index);
    if (type)
        *type = found.type;
    if (byteCount)
        *byteCount = static_cast<std::uint32_t>(found.data.size());
    return ERROR_SUCCESS;
}

long regSetValueEx(HKEY key, const QString& valueName, const RegistryValue& value) {
    if (!isValidValueName(valueName))
        return ERROR_INVALID_PARAMETER;
    Store& registry = store();
    QMutexLocker lock(&registry.mutex);
    KeyId node = kNoKey;
    if (const long status = keyOf(registry, key, &node); status != ERROR_SUCCESS)
        return status;
    registry.tree().setValue(node, *toWindows1252(valueName), value.type, value.data);
    return registry.save();
}

long regDeleteValue(HKEY key, const QString& valueName) {
    Store& registry = store();
    QMutexLocker lock(&registry.mutex);
    KeyId node = kNoKey;
    if (const long status = keyOf(registry, key, &node); status != ERROR_SUCCESS)
        return status;
    RegistryTree& tree = registry.tree();
    const qsizetype index = tree.findValue(node, valueName);
    if (index < 0)
        return ERROR_FILE_NOT_FOUND;
    tree.removeValueAt(node, index);
    return registry.save();
}

long regDeleteTree(HKEY key, const QString& subKey) {
    Store& registry = store();
    QMutexLocker lock(&registry.mutex);
    KeyId node = kNoKey;
    if (const long status = keyOf(registry, key, &node); status != ERROR_SUCCESS)
        return status;
    RegistryTree& tree = registry.tree();
    const auto components = splitPath(subKey);
    if (components.isEmpty()) {
        registry.keysRemoved();
        tree.clear(node);
        return registry.save();
    }
    const KeyId parent =
        walk(tree, node, std::span(components.data(), std::size_t(components.size() - 1)));
    const KeyId removed = parent == kNoKey ? kNoKey : tree.child(parent, components.last());
    if (removed == kNoKey)
        return ERROR_FILE_NOT_FOUND;
    registry.keysRemoved();
    tree.removeChild(parent, tree.name(removed).toByteArray());
    return registry.save();
}

QString registryFileError() {
    Store& registry = store();
    QMutexLocker lock(&registry.mutex);
    registry.tree();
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
