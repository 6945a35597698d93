// The file dialog control of a form (the common dialog): a title and a filter set once,
// and the name of the last file chosen, which it keeps while its form is open.
#pragma once

#include <QString>

namespace kovaconf::widgets {

class Prompt;

class CommonDialog {
public:
    // The filter in the "description|pattern|description|pattern" form; the first
    // entry is the one offered at first.
    CommonDialog(const QString& dialogTitle, const QString& filter);

    // Shows the file-open dialog through the prompt. A choice becomes FileName; a
    // cancelled dialog leaves FileName as it was.
    void ShowOpen(Prompt& prompt);

    const QString& FileName() const { return m_fileName; }

private:
    QString m_dialogTitle;
    QString m_filter;
    QString m_fileName;
};

} // namespace kovaconf::widgets
