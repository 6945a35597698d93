// Fuzz target of the INI reader and writer: any bytes parse without a fault, and one edit of
// the file, read back, did what it says: a value set reads back, a removed key or section is
// gone. The edit is chosen by the input's length, so that every mutation that grows or
// shrinks an input tries another edit on it, and each run parses twice, not four times.
#include "config/IniDocument.h"
#include "config/IniEditor.h"

#include <cstdint>
#include <cstdlib>

namespace {

using kovaconf::config::IniDocument;
using kovaconf::config::IniEditor;

void check(bool condition) {
    if (!condition)
        std::abort();
}

// The name of the section's first key, or "k" when it has none.
QString firstKeyName(const IniDocument& document, const IniDocument::Section& section) {
    for (qsizetype index = section.headerLine + 1; index < section.endLine; ++index) {
        const IniDocument::Line& line = document.lines()[static_cast<size_t>(index)];
        if (line.kind == IniDocument::LineKind::Key)
            return line.name;
    }
    return QStringLiteral("k");
}

void checkSetValue(const IniDocument& document, const QString& section) {
    const QString key = QStringLiteral("chiave");
    const QString value = QStringLiteral("valore");
    IniEditor writer(document);
    if (writer.setValue(section, key, value) == IniEditor::Outcome::Changed)
        check(IniDocument::parse(writer.result()).value(section, key) == value);
    else
        check(document.value(section, key) == value || !writer.refusal().isEmpty());
}

void checkRemoveKey(const IniDocument& document, const QString& section, const QString& key) {
    IniEditor remover(document);
    if (remover.removeKey(section, key) == IniEditor::Outcome::Changed)
        check(!IniDocument::parse(remover.result()).value(section, key).has_value());
    else
        check(!document.value(section, key).has_value() || !remover.refusal().isEmpty());
}

void checkRemoveSection(const IniDocument& document, const QString& section) {
    IniEditor remover(document);
    if (remover.removeSection(section) == IniEditor::Outcome::Changed)
        check(IniDocument::parse(remover.result()).findSection(section) == nullptr);
    else
        check(document.findSection(section) == nullptr || !remover.refusal().isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const IniDocument document = IniDocument::parse(bytes);
    for (const IniDocument::Section& section : document.sections())
        static_cast<void>(document.value(section.name, QStringLiteral("k")));

    if (document.sections().empty()) {
        checkSetValue(document, QStringLiteral("s"));
        return 0;
    }
    const IniDocument::Section& last = document.sections().back();
    switch (size % 3) {
    case 0:
        checkSetValue(document, last.name);
        break;
    case 1:
        checkRemoveKey(document, last.name, firstKeyName(document, last));
        break;
    default:
        checkRemoveSection(document, last.name);
        break;
    }
    return 0;
}
