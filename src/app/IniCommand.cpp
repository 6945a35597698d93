#include "IniCommand.h"

#include "Terminal.h"
#include "config/clsElabFileIni.h"

namespace kovaconf::app {

namespace {

int usage() {
    printError(QStringLiteral("uso: kovaconf ini get SEZIONE CHIAVE"));
    printError(QStringLiteral("     kovaconf ini set SEZIONE CHIAVE VALORE"));
    printError(QStringLiteral("     kovaconf ini delete SEZIONE [CHIAVE]"));
    return 2;
}

int get(const QString& section, const QString& key) {
    config::clsElabFileIni model;
    QString value;
    const int count = model.LeggeEntryIni(section, key, value);
    printLine(value);
    return count != 0 ? 0 : 1;
}

int write(const QString& section, const QString& key, const QString& value) {
    config::clsElabFileIni model;
    if (model.ScriveEntryIni(section, key, value) != 0)
        return 0;
    printError(QStringLiteral("QUARO.INI non è stato modificato. ") + model.lastWriteError());
    return 1;
}

} // namespace

int runIni(const QStringList& arguments) {
    const QString action = arguments.value(0);
    const qsizetype count = arguments.size();
    if (action == u"get" && count == 3)
        return get(arguments.at(1), arguments.at(2));
    if (action == u"set" && count == 4)
        return write(arguments.at(1), arguments.at(2), arguments.at(3));
    if (action == u"delete" && (count == 2 || count == 3))
        return write(arguments.at(1), count == 3 ? arguments.at(2) : QString(), QString());
    return usage();
}

} // namespace kovaconf::app
