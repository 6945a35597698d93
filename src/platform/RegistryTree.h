// The in-memory registry: a tree of keys whose subkeys and values are found and ordered
// without regard to case while keeping the spelling they were created with.
#pragma once

#include "Registry.h"

#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace kovaconf::platform::registry {

// Orders names without regard to case, comparing their upper-case forms as Windows does.
struct NameLess {
    using is_transparent = void;
    bool operator()(QStringView left, QStringView right) const;
};

class RegistryKey {
public:
    explicit RegistryKey(QString name = {});

    const QString& name() const { return m_name; }

    // Subkeys.
    RegistryKey* child(const QString& name) const;
    RegistryKey* ensureChild(const QString& name);
    bool removeChild(const QString& name);
    void clear();
    // The subkey at `index` in case-insensitive order, or nullptr past the end.
    const RegistryKey* childAt(std::size_t index) const;

    // Values; an empty name is the default value.
    struct NamedValue {
        QString name;
        RegistryValue value;
    };
    const NamedValue* value(const QString& name) const;
    void setValue(const QString& name, RegistryValue value);
    bool removeValue(const QString& name);
    // In case-insensitive order of their names, the default value first.
    const std::map<QString, NamedValue, NameLess>& values() const { return m_values; }
    // Subkeys in case-insensitive order.
    const std::map<QString, std::unique_ptr<RegistryKey>, NameLess>& children() const {
        return m_children;
    }

private:
    QString m_name;
    std::map<QString, std::unique_ptr<RegistryKey>, NameLess> m_children;
    std::map<QString, NamedValue, NameLess> m_values;
    // The subkeys by index, built on the first enumeration after a change.
    mutable std::vector<const RegistryKey*> m_order;
    mutable bool m_orderValid = false;
};

} // namespace kovaconf::platform::registry
