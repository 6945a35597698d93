#include "RegistryTree.h"

namespace kovaconf::platform::registry {

namespace {

char32_t upper(QChar c) {
    const char16_t unit = c.unicode();
    if (unit < 0x80)
        return unit >= u'a' && unit <= u'z' ? unit - (u'a' - u'A') : unit;
    return QChar::toUpper(char32_t{unit});
}

} // namespace

bool NameLess::operator()(QStringView left, QStringView right) const {
    const qsizetype common = std::min(left.size(), right.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char32_t a = upper(left[i]);
        const char32_t b = upper(right[i]);
        if (a != b)
            return a < b;
    }
    return left.size() < right.size();
}

RegistryKey::RegistryKey(QString name)
    : m_name(std::move(name)) {}

RegistryKey* RegistryKey::child(const QString& name) const {
    const auto found = m_children.find(QStringView(name));
    return found == m_children.end() ? nullptr : found->second.get();
}

RegistryKey* RegistryKey::ensureChild(const QString& name) {
    auto [position, inserted] = m_children.try_emplace(name);
    if (inserted) {
        position->second = std::make_unique<RegistryKey>(name);
        m_orderValid = false;
    }
    return position->second.get();
}

bool RegistryKey::removeChild(const QString& name) {
    if (m_children.erase(name) == 0)
        return false;
    m_orderValid = false;
    return true;
}

void RegistryKey::clear() {
    m_children.clear();
    m_values.clear();
    m_orderValid = false;
}

const RegistryKey* RegistryKey::childAt(std::size_t index) const {
    if (!m_orderValid) {
        m_order.clear();
        m_order.reserve(m_children.size());
        for (const auto& entry : m_children)
            m_order.push_back(entry.second.get());
        m_orderValid = true;
    }
    return index < m_order.size() ? m_order[index] : nullptr;
}

const RegistryKey::NamedValue* RegistryKey::value(const QString& name) const {
    const auto found = m_values.find(QStringView(name));
    return found == m_values.end() ? nullptr : &found->second;
}

void RegistryKey::setValue(const QString& name, RegistryValue value) {
    NamedValue& entry = m_values[name];
    if (entry.name.isEmpty())
        entry.name = name;
    entry.value = std::move(value);
}

bool RegistryKey::removeValue(const QString& name) {
    return m_values.erase(name) != 0;
}

} // namespace kovaconf::platform::registry
