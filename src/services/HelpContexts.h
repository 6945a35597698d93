// The help contexts shared with the host application's screens: for each context name, its
// topic number in the compiled help and the page of the loose help that stands in for it.
#pragma once

#include <QString>
#include <optional>

namespace kovaconf::services {

struct HelpContext {
    // The topic number in Zadudazi.chm; 0 when the compiled help has no topic for it.
    int topic = 0;
    // The page shown when Zadudazi.chm is missing.
    QString page;
};

// The row of the context table for `name`, compared exactly (case and whole string), first
// row first; nullopt for a name that is not in the table.
std::optional<HelpContext> cercaContestoHelp(const QString& name);

} // namespace kovaconf::services
