// Fuzz target of the INI reader and writer: any bytes parse without a fault, a value set
// in the file reads back, and a removed section is gone.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const IniDocument document = IniDocument::parse(bytes);
    for (const IniDocument::Section& section : document.sections())
        static_cast<void>(document.value(section.name, QStringLiteral("k")));

    const QString section =
        document.sections().empty() ? QStringLiteral("s") : document.sections().back().name;
    const QString key = QStringLiteral("chiave");
    const QString value = QStringLiteral("valore");

    IniEditor writer(document);
    if (writer.setValue(section, key, value) == IniEditor::Outcome::Changed)
        check(IniDocument::parse(writer.result()).value(section, key) == value);
    else
        check(document.value(section, key) == value || !writer.refusal().isEmpty());

    IniEditor remover(document);
    if (remover.removeSection(section) == IniEditor::Outcome::Changed)
        check(IniDocument::parse(remover.result()).findSection(section) == nullptr);
    return 0;
}
