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

// Where the reader takes the image's bytes from: the reader asks only for the few bytes each
// header it has read points at, so an image need not be held whole.
class ImageBytes {
public:
    virtual ~ImageBytes() = default;
    virtual qint64 size() const = 0;
    // Copies `length` bytes at `offset` (inside size()) into `target`; false when they cannot
    // be had.
    virtual bool copy(qint64 offset, qint64 length, char* target) = 0;
};

// True when the bytes start as a Windows image: "MZ", and "PE\0\0" where that header says.
bool hasImageSignature(ImageBytes& image);

// The file version of the image's VS_FIXEDFILEINFO, or nullopt when the image has no
// readable version resource.
std::optional<FileVersion> readFileVersion(ImageBytes& image);
std::optional<FileVersion> readFileVersion(QByteArrayView image);

} // namespace kovaconf::services
