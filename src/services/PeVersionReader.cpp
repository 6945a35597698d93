/*
 * Reads the file version of a Windows executable or library from its headers and version resource
 * without loading it. A Reader wraps the image, whether it is held whole in memory or is behind
 * another ImageBytes. The Reader turns every out-of-range or failed read into a lasting failure
 * that returns 0, so a step can read several fields and test ok() once. readLayout finds the
 * resource directory through the MZ and PE headers, fileOffset maps relative virtual addresses to
 * file offsets through the section table, findVersionResource walks the resource tree down to
 * RT_VERSION, and readFixedFileInfo checks VS_VERSION_INFO and splits the fixed version. Any
 * malformed or truncated image gives nullopt.
 */
#include "PeVersionReader.h"

#include <algorithm>

namespace kovaconf::services {

namespace {

constexpr std::uint32_t kPeSignature = 0x00004550; // "PE\0\0"
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
// Index of the resource table among the data directories of the optional header.
constexpr std::uint32_t kResourceDirectoryIndex = 2;
// The resource type id of RT_VERSION.
constexpr std::uint32_t kRtVersion = 16;
// In a resource entry's target, a set high bit marks a subdirectory; the other bits are an offset
// from the resource root.
constexpr std::uint32_t kHighBit = 0x80000000;
constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;
// VS_FIXEDFILEINFO is thirteen 32-bit fields, 52 bytes.
constexpr qint64 kFixedFileInfoSize = 52;
constexpr qint64 kSectionHeaderSize = 40;
// A resource directory entry holds a name or id and a target, four bytes each.
constexpr qint64 kResourceEntrySize = 8;

// An image held whole in memory.
class MemoryImage final : public ImageBytes {
public:
    explicit MemoryImage(QByteArrayView bytes)
        : m_bytes(bytes) {}

    qint64 size() const override { return m_bytes.size(); }

    bool copy(qint64 offset, qint64 length, char* target) override {
        // There is no bounds check here: Reader calls copy only after contains() has placed the
        // range inside size().
        std::copy_n(m_bytes.data() + offset, length, target);
        return true;
    }

private:
    QByteArrayView m_bytes;
};

// Little-endian reads that fail (and stay failed) instead of leaving the bytes.
class Reader {
public:
    explicit Reader(ImageBytes& bytes)
        : m_bytes(bytes)
        , m_size(bytes.size()) {}

    bool contains(qint64 offset, qint64 length) const {
        // Written as length <= m_size - offset so that offset + length cannot overflow.
        return offset >= 0 && length >= 0 && offset <= m_size && length <= m_size - offset;
    }

    std::uint16_t u16(qint64 offset) { return static_cast<std::uint16_t>(read(offset, 2)); }
    std::uint32_t u32(qint64 offset) { return read(offset, 4); }

    bool ok() const { return m_ok; }

private:
    std::uint32_t read(qint64 offset, int length) {
        std::array<unsigned char, 4> bytes{};
        // After a first failure every read returns 0 without touching the image.
        if (!m_ok || !contains(offset, length) ||
            !m_bytes.copy(offset, length, reinterpret_cast<char*>(bytes.data()))) {
            m_ok = false;
            return 0;
        }
        std::uint32_t value = 0;
        // Bytes are assembled little-endian: 0x4D, 0x5A read as u16 give 0x5A4D.
        for (int i = length - 1; i >= 0; --i)
            value = (value << 8) | bytes[static_cast<std::size_t>(i)];
        return value;
    }

    ImageBytes& m_bytes;
    qint64 m_size;
    bool m_ok = true;
};

struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;
};

// The headers of the image that locate its resources.
struct PeLayout {
    std::uint32_t resourceRva = 0;
    std::uint32_t resourceSize = 0;
    qint64 sectionTable = 0;
    std::uint16_t sectionCount = 0;
};

// The offset of the "PE\0\0" header, when the image starts with both signatures.
std::optional<qint64> peHeader(Reader& reader) {
    if (reader.u16(0) != 0x5A4D) // "MZ"
        return std::nullopt;
    // The PE header offset is the value at 0x3C; an offset past the file makes the next read fail.
    const qint64 pe = reader.u32(0x3C);
    if (!reader.ok() || reader.u32(pe) != kPeSignature || !reader.ok())
        return std::nullopt;
    return pe;
}

std::optional<PeLayout> readLayout(Reader& reader) {
    const std::optional<qint64> pe = peHeader(reader);
    if (!pe)
        return std::nullopt;
    // The COFF header follows the four-byte signature. Its section count is at +2 and its
    // optional-header size at +16, and the optional header starts at +20.
    const qint64 coff = *pe + 4;
    PeLayout layout;
    layout.sectionCount = reader.u16(coff + 2);
    const std::uint16_t optionalSize = reader.u16(coff + 16);
    const qint64 optional = coff + 20;
    const std::uint16_t magic = reader.u16(optional);
    if (!reader.ok() || (magic != kPe32Magic && magic != kPe32PlusMagic))
        return std::nullopt;
    // The directory count sits at 92 in a PE32 optional header and at 108 in PE32+. The
    // directories follow it at 8 bytes each, so the resource entry (index 2) starts 4 + 16 bytes
    // later.
    const qint64 directoryCountOffset = optional + (magic == kPe32Magic ? 92 : 108);
    const qint64 resourceEntry = directoryCountOffset + 4 + 8 * kResourceDirectoryIndex;
    // The image must declare at least three directories, and the resource entry must end inside
    // the optional header as sized by the COFF header.
    if (reader.u32(directoryCountOffset) <= kResourceDirectoryIndex ||
        resourceEntry + 8 > optional + optionalSize)
        return std::nullopt;
    layout.resourceRva = reader.u32(resourceEntry);
    layout.resourceSize = reader.u32(resourceEntry + 4);
    // The section table follows the optional header directly, at its declared size.
    layout.sectionTable = optional + optionalSize;
    if (!reader.ok() || layout.resourceRva == 0 || layout.resourceSize == 0)
        return std::nullopt;
    return layout;
}

// The file offset of `length` bytes at `rva`, when one section holds them all in the file.
std::optional<qint64> fileOffset(Reader& reader, const PeLayout& layout, std::uint32_t rva,
                                 std::uint32_t length) {
    for (std::uint16_t i = 0; i < layout.sectionCount; ++i) {
        const qint64 header = layout.sectionTable + i * kSectionHeaderSize;
        Section section;
        section.virtualSize = reader.u32(header + 8);
        section.virtualAddress = reader.u32(header + 12);
        section.rawSize = reader.u32(header + 16);
        section.rawOffset = reader.u32(header + 20);
        if (!reader.ok())
            return std::nullopt;
        const qint64 start = section.virtualAddress;
        // A virtual size of 0 falls back to the raw size as the section's extent.
        const qint64 extent = section.virtualSize != 0 ? section.virtualSize : section.rawSize;
        if (rva < start || rva >= start + extent)
            continue;
        const qint64 within = rva - start;
        // The bytes must lie inside the section's raw data and inside the file. For example, a
        // section at VA 0x3000 with its raw data at 0x1200 maps rva 0x3010 to offset 0x1210.
        if (qint64{length} > qint64{section.rawSize} - within ||
            !reader.contains(section.rawOffset + within, length))
            return std::nullopt;
        // The first section that contains rva decides; no later section is tried.
        return section.rawOffset + within;
    }
    return std::nullopt;
}

// Follows the first entry of a resource directory (or the entry with `wantedId`) and
// returns the offset (relative to the resource root) it points at; `subdirectory` says
// whether that must be another directory or a data entry.
std::optional<std::uint32_t> followEntry(Reader& reader, qint64 root, std::uint32_t directory,
                                         std::optional<std::uint32_t> wantedId, bool subdirectory) {
    const qint64 base = root + directory;
    // Named and id entries are counted together; the table holds both kinds one after the other.
    const qint64 count = qint64{reader.u16(base + 12)} + reader.u16(base + 14);
    if (!reader.ok() || !reader.contains(base + 16, count * kResourceEntrySize))
        return std::nullopt;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 entry = base + 16 + i * kResourceEntrySize;
        const std::uint32_t name = reader.u32(entry);
        const std::uint32_t target = reader.u32(entry + 4);
        // With no wantedId the first entry is taken, whatever its name.
        if (wantedId && name != *wantedId)
            continue;
        // The first entry that matches decides: when its kind is wrong the search ends, and no
        // later entry with the same id is tried.
        if (((target & kHighBit) != 0) != subdirectory)
            return std::nullopt;
        return target & ~kHighBit;
    }
    return std::nullopt;
}

// The file offset and size of the RT_VERSION resource: first name, first language.
std::optional<std::pair<qint64, std::uint32_t>> findVersionResource(Reader& reader,
                                                                    const PeLayout& layout) {
    // 16 bytes is the size of a resource directory header.
    const std::optional<qint64> root = fileOffset(reader, layout, layout.resourceRva, 16);
    if (!root)
        return std::nullopt;
    // Type, name, language: the walk is three levels deep whatever the offsets say, so an
    // entry that points back (a cycle) cannot make it loop; each offset must stay inside the
    // resources and every read inside the file.
    const std::optional<std::uint32_t> wanted[] = {kRtVersion, std::nullopt, std::nullopt};
    std::uint32_t offset = 0;
    for (int level = 0; level < 3; ++level) {
        const std::optional<std::uint32_t> next =
            followEntry(reader, *root, offset, wanted[level], level < 2);
        if (!next || *next == 0 || *next >= layout.resourceSize)
            return std::nullopt;
        offset = *next;
    }
    // After three levels the offset is that of a data entry, whose first eight bytes are the RVA
    // and the size of the data.
    const qint64 dataEntry = *root + offset;
    const std::uint32_t dataRva = reader.u32(dataEntry);
    const std::uint32_t dataSize = reader.u32(dataEntry + 4);
    if (!reader.ok())
        return std::nullopt;
    // The data RVA is an image address, not an offset from the resource root, so it is mapped
    // through the sections again.
    const std::optional<qint64> data = fileOffset(reader, layout, dataRva, dataSize);
    if (!data)
        return std::nullopt;
    return std::pair{*data, dataSize};
}

// VS_VERSIONINFO: length, value length, type, the key "VS_VERSION_INFO", padding to
// four bytes, then the VS_FIXEDFILEINFO.
std::optional<FileVersion> readFixedFileInfo(Reader& reader, qint64 block, std::uint32_t size) {
    static constexpr char16_t kKey[] = u"VS_VERSION_INFO";
    constexpr qint64 keyOffset = 6;
    constexpr qint64 keyBytes = sizeof kKey; // with its terminating zero
    // 6 + 32 key bytes is 38, rounded up to 40.
    constexpr qint64 valueOffset = (keyOffset + keyBytes + 3) & ~qint64{3};
    const std::uint16_t length = reader.u16(block);
    const std::uint16_t valueLength = reader.u16(block + 2);
    // The block's declared length must fit in the resource, the value must be at least a full
    // fixed info, and the fixed info must end inside the block.
    if (!reader.ok() || length > size || valueLength < kFixedFileInfoSize ||
        valueOffset + kFixedFileInfoSize > length)
        return std::nullopt;
    // All 16 units are compared, the terminating zero included.
    for (qint64 i = 0; i < keyBytes / 2; ++i) {
        if (reader.u16(block + keyOffset + 2 * i) != kKey[i])
            return std::nullopt;
    }
    const qint64 fixed = block + valueOffset;
    if (reader.u32(fixed) != kFixedFileInfoSignature)
        return std::nullopt;
    // The most and least significant version words follow the signature and the struct version.
    const std::uint32_t mostSignificant = reader.u32(fixed + 8);
    const std::uint32_t leastSignificant = reader.u32(fixed + 12);
    if (!reader.ok())
        return std::nullopt;
    // For example, most 0x00040014 and least 0 give {4, 20, 0, 0}.
    return FileVersion{static_cast<std::uint16_t>(mostSignificant >> 16),
                       static_cast<std::uint16_t>(mostSignificant & 0xFFFF),
                       static_cast<std::uint16_t>(leastSignificant >> 16),
                       static_cast<std::uint16_t>(leastSignificant & 0xFFFF)};
}

} // namespace

// Only the two signatures are checked; an image that passes may still lack a version resource.
bool hasImageSignature(ImageBytes& image) {
    Reader reader(image);
    return peHeader(reader).has_value();
}

std::optional<FileVersion> readFileVersion(QByteArrayView image) {
    // QByteArrayView does not own its bytes, so the caller's bytes must stay alive for the call.
    MemoryImage bytes(image);
    return readFileVersion(bytes);
}

std::optional<FileVersion> readFileVersion(ImageBytes& image) {
    // The Reader takes the image size once, at construction.
    Reader reader(image);
    const std::optional<PeLayout> layout = readLayout(reader);
    if (!layout)
        return std::nullopt;
    const auto resource = findVersionResource(reader, *layout);
    if (!resource)
        return std::nullopt;
    return readFixedFileInfo(reader, resource->first, resource->second);
}

} // namespace kovaconf::services
