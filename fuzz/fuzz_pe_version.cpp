// Fuzz target of the version resource reader: any bytes, however malformed, are read
// without a fault, a hang or a read outside them (the sanitizers watch).
#include "services/PeVersionReader.h"

#include <QByteArrayView>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kovaconf::services::readFileVersion(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
