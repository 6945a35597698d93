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

// Reads the rest of the file into `bytes`, reusing their storage. A read that fails ends the
// text there, as a short file would.
void readWhole(QFile& file, QByteArray& bytes) {
    qsizetype total = 0;
    // One byte more than the file has, to meet its end.
    bytes.resize(std::max<qint64>(file.size(), 0) + 1);
    for (;;) {
        const qint64 got = file.read(bytes.data() + total, bytes.size() - total);
        if (got <= 0)
            break;
        total += got;
        if (total == bytes.size())
            bytes.resize(bytes.size() * 2);
    }
    bytes.resize(total);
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
        const std::size_t slot = slotOf(key);
        if (key == 0 || slot >= m_slots.size() || m_slots[slot].value != key)
            return nullptr;
        return &m_slots[slot].handle;
    }

    HKEY addHandle(KeyId key) {
        std::size_t slot = m_slots.size();
        if (m_freeSlots.empty()) {
            m_slots.emplace_back();
        } else {
            slot = m_freeSlots.back();
            m_freeSlots.pop_back();
        }
        m_serial = m_serial % kMaxSerial + 1;
        const HKEY value = (static_cast<HKEY>(m_serial) << (kSlotBits + 2)) | (slot << 2);
        m_slots[slot] = {value, Handle{key, m_generation, {}}};
        return value;
    }

    bool removeHandle(HKEY key) {
        if (!handle(key))
            return false;
        const std::size_t slot = slotOf(key);
        m_slots[slot] = {};
        m_freeSlots.push_back(slot);
        return true;
    }

    // The subkey the last enumeration named: the open that usually follows finds it at once.
    KeyId enumerated(KeyId parent, QStringView name) const {
        if (m_enumerated.generation != m_generation || m_enumerated.parent != parent ||
            compareNames(name, m_tree->name(m_enumerated.child)) != 0)
            return kNoKey;
        return m_enumerated.child;
    }

    void noteEnumerated(KeyId parent, KeyId child) { m_enumerated = {m_generation, parent, child}; }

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
        for (Slot& slot : m_slots) {
            Handle& open = slot.handle;
            if (m_tree && slot.value != 0 && open.generation == m_generation && open.key != kNoKey)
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

    // The new tree reuses the memory of the old one, and the file is read into the old one's
    // text: a large registry read again and again is not allocated anew each time.
    void load(const QString& path, const FileStamp& stamp) {
        nextGeneration();
        std::unique_ptr<RegistryTree> storage = std::move(m_tree);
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
        QByteArray text = storage ? storage->takeText() : QByteArray();
        text.resize(0);
        if (file.isOpen())
            readWhole(file, text);
        RegFileContents contents = parseRegFile(std::move(text), std::move(storage));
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
    // A handle's value is its slot and a serial number above it (the low two bits clear, so
    // that no handle is HKEY_LOCAL_MACHINE): a slot is reused after a close, a value is not.
    static constexpr int kSlotBits = 32;
    static constexpr std::uint64_t kMaxSerial = (std::uint64_t{1} << (62 - kSlotBits)) - 1;
    static std::size_t slotOf(HKEY key) { return (key >> 2) & ((HKEY{1} << kSlotBits) - 1); }
    struct Slot {
        HKEY value = 0; // 0: free
        Handle handle;
    };
    std::vector<Slot> m_slots;
    std::vector<std::size_t> m_freeSlots;
    std::uint64_t m_serial = 0;
    quint64 m_generation = 0;
    struct Enumerated {
        quint64 generation = 0;
        KeyId parent = kNoKey;
        KeyId child = kNoKey;
    } m_enumerated;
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
        KeyId child = registry.enumerated(node, component);
        if (child == kNoKey)
            child = tree.child(node, component);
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
    assignFromWindows1252(*name, tree.name(children[index]));
    registry.noteEnumerated(node, children[index]);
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
    value->data.resize(found.data.size());
    std::copy(found.data.begin(), found.data.end(), value->data.begin());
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
