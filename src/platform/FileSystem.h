// The file-attribute query and the directory creation of the stand-in machine
// (GetFileAttributesA, CreateDirectoryA / MkDir) on Windows-shaped paths.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace kovaconf::platform {

inline constexpr std::uint32_t FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr std::uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr std::uint32_t FILE_ATTRIBUTE_ARCHIVE = 0x20;

// The attributes of an existing file or directory; nullopt when the path is empty,
// malformed for Windows (wildcards, quotes, pipes) or does not exist.
std::optional<std::uint32_t> fileAttributes(const QString& windowsPath);

// True when the existing native file carries the read-only attribute: no write permission
// for anyone, or none for the current user. Root's power to write anyway does not count,
// as an administrator's does not on Windows.
bool isReadOnlyFile(const QString& nativePath);

// Creates one directory whose parent exists. False when it exists already, when the
// parent is missing, for a drive or share root, or when the system refuses.
bool createDirectory(const QString& windowsPath);

} // namespace kovaconf::platform
