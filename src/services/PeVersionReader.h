// The reader of the version resource of Windows executables and libraries (PE32 and PE32+):
// from the MZ header to the VS_FIXEDFILEINFO of the first RT_VERSION resource. Every offset,
// size and count is checked against the bytes at hand; a malformed image has no version.
#pragma once

#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <optional>

namespace kovaconf::services {

// The four 16-bit parts of a file version, most significant first (4.20.0.0).
using FileVersion = std::array<std::uint16_t, 4>;

// The file version of the image's VS_FIXEDFILEINFO, or nullopt when the image has no
// readable version resource.
std::optional<FileVersion> readFileVersion(QByteArrayView image);

} // namespace kovaconf::services
