// Another program's write lock on a database file: an exclusive transaction on a
// connection of its own, held while the object lives.
#pragma once

#include <QString>

namespace kovaconf::testing {

class WriteLock {
public:
    explicit WriteLock(const QString& windowsFile);
    ~WriteLock();
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    QString m_name;
};

} // namespace kovaconf::testing
