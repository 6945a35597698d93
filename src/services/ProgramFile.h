// The version of a program file on disk: only a regular file is opened, and only the bytes the
// image's headers point at are read, so a device, a pipe or a huge file costs nothing.
#pragma once

#include "PeVersionReader.h"

#include <QString>

namespace kovaconf::services {

struct ProgramFileVersion {
    enum class Status {
        // A Windows program or library with a version resource.
        Version,
        // A Windows program or library without one.
        NoVersion,
        // Anything else: missing, unreadable, not a regular file, not a Windows image.
        Unusable,
    };
    Status status = Status::Unusable;
    FileVersion version{};
    // Why the file is unusable, in Italian, naming the file.
    QString reason;
};

// Reads the version of the native file `nativePath`; `shownPath` is how messages name it.
ProgramFileVersion readProgramFileVersion(const QString& nativePath, const QString& shownPath);

} // namespace kovaconf::services
