// Fuzz target of the registry file reader: any bytes parse without a fault, and a file read
// whole is written back in its own form to a file that reads back whole to the same bytes.
#include "platform/RegFileFormat.h"

#include <QByteArrayView>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kovaconf::platform::registry;
    const auto input =
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const RegFileContents contents = parseRegFile(input.toByteArray());
    if (!contents.readWhole())
        return 0;
    const QByteArray written = formatRegFile(*contents.tree, contents.kind);
    const RegFileContents again = parseRegFile(written);
    if (!again.readWhole() || again.kind != contents.kind ||
        formatRegFile(*again.tree, again.kind) != written)
        std::abort();
    return 0;
}
