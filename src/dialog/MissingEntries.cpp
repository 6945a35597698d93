/*
 * Builds the Italian notice of missing QUARO.INI entries, and shows it as an information box only
 * when at least one entry is missing.
 */
#include "MissingEntries.h"

#include "DialogTexts.h"
#include "widgets/Prompt.h"

namespace kovaconf::dialog {

namespace {

QString entryName(const config::clsElabFileIni::IniEntryName& entry) {
    return texts::requiredEntryName(entry.key, entry.section);
}

} // namespace

QString missingEntriesNotice(const QList<config::clsElabFileIni::IniEntryName>& missing) {
    if (missing.isEmpty())
        return {};
    // One entry gives a single sentence; two or more give the heading, then one line per entry in
    // the form "key della sezione [section]".
    if (missing.size() == 1)
        return texts::missingRequiredEntry(entryName(missing.first()));
    QString text = texts::missingRequiredEntries;
    for (const config::clsElabFileIni::IniEntryName& entry : missing)
        text += QLatin1Char('\n') + entryName(entry);
    return text;
}

void reportMissingEntries(const QList<config::clsElabFileIni::IniEntryName>& missing,
                          widgets::Prompt& prompt) {
    const QString notice = missingEntriesNotice(missing);
    if (!notice.isEmpty())
        prompt.msgBox(notice, widgets::msgbox::vbInformation, texts::configurazioneTitle);
}

} // namespace kovaconf::dialog
