// The one boundary between the Windows-shaped paths the component keeps
// (C:\QUARO\DATI, \\SERVER\SHARE\X) and the native paths of the prefix.
#pragma once

#include <QString>

namespace kovaconf::platform {

// Turns a Windows-shaped path into a native one:
//  - drive X: is <prefix>/drive_x, a leading single separator is the root of drive C:;
//  - \\server\share\rest is <prefix>/unc/server/share/rest;
//  - "\" and "/" both separate, doubled separators and "." collapse, ".." goes up
//    (never above the drive or share root);
//  - a POSIX absolute path ("/home/x") is used as it is, a backslash in it separating
//    ("/srv/dati\\X.MDB" is /srv/dati/X.MDB);
//  - every component that exists with another case is found as Windows would find it.
// A relative path stays relative (to the process's current directory). An empty
// path gives an empty text. A resolution is reused while the path still exists and the
// folders searched without regard to case are unchanged.
QString toNativePath(const QString& windowsPath);

// toNativePath() for a caller that looks at the file at once (one status call instead of two):
// a kept resolution is returned without checking that the file is still there. When the caller
// finds no file at the path given, it must ask toNativePath() again, which resolves afresh.
QString toNativePathOfFileLookedAt(const QString& windowsPath);

// The native folder of a drive letter: <prefix>/drive_x.
QString driveRoot(QChar driveLetter);

} // namespace kovaconf::platform
