// The way back from a native path to the Windows shape the component keeps: used where
// a native chooser hands a path to fields that hold Windows-shaped paths.
#pragma once

#include <QString>

namespace kovaconf::platform {

// <prefix>/drive_x/a/b becomes "X:\a\b", <prefix>/unc/server/share/a becomes
// "\\server\share\a"; any other path is returned unchanged.
QString fromNativePath(const QString& nativePath);

} // namespace kovaconf::platform
