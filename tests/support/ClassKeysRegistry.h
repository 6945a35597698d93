// Test and benchmark support: a registry file (<prefix>/system.reg) holding many COM class
// keys, written as REGEDIT4 text in one go, optionally with the companion control among them.
#pragma once

#include <QByteArray>
#include <QString>

namespace kovaconf::testing {

struct ClassKeysRegistry {
    int classKeys = 0;
    int subkeysPerClass = 1;
    // Registers the companion control from this path under an extra class key whose identifier
    // is not the companion's own (only a scan of all class keys finds it); empty: not at all.
    QString companionPath;
    // Registers the companion from this path under its own class identifier; empty: not at all.
    QString directCompanionPath;

    QByteArray text() const;
    // Writes the text to the registry file of the current prefix; false when it cannot.
    bool write() const;
};

} // namespace kovaconf::testing
