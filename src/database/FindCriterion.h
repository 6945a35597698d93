// The one search criterion of a data control's Find: "[column] like 'fragment%'",
// single quotes of the fragment doubled.
#pragma once

#include <QString>

namespace kovaconf::database {

struct FindCriterion {
    QString column; // as written between the brackets
    QString prefix; // the fragment, quotes undoubled
};

// Throws KovaError for any other form.
FindCriterion parseFindCriterion(const QString& criterion);

} // namespace kovaconf::database
