// One operation of the component (one INI access with its synchronisation, a whole load of
// QUARO.INI, one search of the registry): within it the machine's facts (the prefix settings
// and the registry file) are checked against their files once, at their first use, instead
// of at every query the operation makes.
#pragma once

#include <QtGlobal>

namespace kovaconf::platform {

class FactsScope {
public:
    // Scopes nest: an operation inside another is part of the outer one.
    FactsScope();
    ~FactsScope();
    FactsScope(const FactsScope&) = delete;
    FactsScope& operator=(const FactsScope&) = delete;

    // The operation in progress on this thread, 0 when there is none. Numbers are never
    // reused, so a fact checked in one operation is checked again in the next.
    static quint64 current();
};

} // namespace kovaconf::platform
