/*
 * Implements `kovaconf ini`. runIni matches the first argument against the actions table, checks
 * the argument count against that row's bounds, requires the prefix, then dispatches to get or
 * write. get and write each build their own clsElabFileIni. delete goes through write with an
 * empty value, and also with an empty key when only the section is given, because
 * arguments.value(2) is empty when absent.
 */
#include "IniCommand.h"

#include "PrefixCheck.h"
#include "Terminal.h"
#include "Usage.h"
#include "config/clsElabFileIni.h"

namespace kovaconf::app {

namespace {

// One row per action; missing is the argument synopsis shown after the action name when too few
// are given.
struct Action {
    const char16_t* name;
    // The arguments after the action: the fewest and the most it takes.
    qsizetype fewest;
    qsizetype most;
    const char16_t* missing;
};

constexpr Action actions[] = {
    {u"get", 2, 2, u"SEZIONE CHIAVE"},
    {u"set", 3, 3, u"SEZIONE CHIAVE VALORE"},
    {u"delete", 1, 2, u"SEZIONE [CHIAVE]"},
};

int get(const QString& section, const QString& key) {
    config::clsElabFileIni model;
    QString value;
    const int count = model.LeggeEntryIni(section, key, value);
    // The value is printed whatever the count. The unreadable reason is added only when nothing
    // was counted and the model has one to give.
    printLine(value);
    if (count == 0) {
        const QString unreadable = model.unreadableReason();
        if (!unreadable.isEmpty())
            printError(unreadable);
    }
    return count != 0 ? ExitSuccess : ExitFailure;
}

int write(const QString& section, const QString& key, const QString& value) {
    config::clsElabFileIni model;
    if (model.ScriveEntryIni(section, key, value) != 0)
        return ExitSuccess;
    printError(QStringLiteral("QUARO.INI non è stato modificato. ") + model.lastWriteError());
    return ExitFailure;
}

// What is wrong with the arguments of an action, empty when nothing is.
QString checkArguments(const Action& action, const QStringList& arguments) {
    // The action name is not counted: "get S" gives size 2 and count 1, which is below 2, so it
    // reports "Mancano argomenti: kovaconf ini get SEZIONE CHIAVE".
    const qsizetype count = arguments.size() - 1;
    if (count < action.fewest)
        return QStringLiteral("Mancano argomenti: kovaconf ini ") +
               QString::fromUtf16(action.name) + u' ' + QString::fromUtf16(action.missing);
    if (count > action.most)
        return QStringLiteral("Argomento in più: ") + arguments.at(action.most + 1);
    return {};
}

} // namespace

int runIni(const QStringList& arguments) {
    if (arguments.isEmpty())
        return commandMisuse("ini", QStringLiteral("Manca l'azione di ini (get, set o delete)."));
    for (const Action& action : actions) {
        if (arguments.first() != QStringView(action.name))
            continue;
        const QString error = checkArguments(action, arguments);
        if (!error.isEmpty())
            return commandMisuse("ini", error);
        // Checked only after the arguments, so a wrong command line is reported as a misuse even
        // on a missing prefix.
        if (!requireExistingPrefix())
            return ExitFailure;
        if (arguments.first() == u"get")
            return get(arguments.at(1), arguments.at(2));
        if (arguments.first() == u"set")
            return write(arguments.at(1), arguments.at(2), arguments.at(3));
        return write(arguments.at(1), arguments.value(2), QString());
    }
    return commandMisuse("ini", QStringLiteral("Azione sconosciuta per ini: ") + arguments.first());
}

} // namespace kovaconf::app
