// The Windows directories, the user name and the file copy of the stand-in machine.
// Directories are Windows-shaped ("C:\WINDOWS"); facts come from [windows] of the
// prefix settings, with the defaults of a standard installation.
#pragma once

#include <QString>
#include <optional>

namespace kovaconf::platform {

// GetSystemWindowsDirectoryA; nullopt when the running system lacks the function
// (the fact windows/hasSystemWindowsDirectory=false).
std::optional<QString> systemWindowsDirectory();

// GetWindowsDirectoryA: the Windows directory of the process, which on a terminal server
// is the per-user Windows directory (the fact windows/userWindowsDirectory).
QString windowsDirectory();

// The per-user Windows directory that the prefix fixes (windows/userWindowsDirectory); the
// empty text when it fixes none.
QString userWindowsDirectoryFact();

// GetSystemDirectoryA.
QString systemDirectory();

// GetUserNameA: the logon name (the fact windows/userName, else the operating system's).
QString userName();

// The process environment ("HOMESHARE", "USERPROFILE", "USERDOMAIN").
QString environmentVariable(const char* name);

// CopyFileA; both paths Windows-shaped. False when the copy fails or, with
// failIfExists, when the target exists.
bool copyFile(const QString& from, const QString& to, bool failIfExists);

} // namespace kovaconf::platform
