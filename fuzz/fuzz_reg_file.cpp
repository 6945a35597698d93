// Fuzz target of the registry file reader: any bytes parse without a fault, and what the
// writer makes of the result reads back to the same file.
#include "platform/RegFileFormat.h"

#include <QByteArrayView>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kovaconf::platform::registry;
    const auto input =
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray written = formatRegFile(*parseRegFile(input));
    if (formatRegFile(*parseRegFile(written)) != written)
        std::abort();
    return 0;
}
