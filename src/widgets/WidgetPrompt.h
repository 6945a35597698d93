// The real prompt: QMessageBox, QInputDialog and QFileDialog, modal over the window
// the user is working in, with the exact caption, text, buttons and icon asked for.
#pragma once

#include "Prompt.h"

#include <QMessageBox>
#include <utility>
#include <vector>

namespace kovaconf::widgets {

// What a MsgBox style shows: its icon and its buttons in order, each with its answer.
// The first button is the default one.
struct MessageBoxLayout {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::vector<std::pair<QMessageBox::StandardButton, MsgBoxResult>> buttons;
};

MessageBoxLayout messageBoxLayout(int style);

class WidgetPrompt : public Prompt {
public:
    MsgBoxResult msgBox(const QString& text, int style, const QString& title) override;
    QString inputBox(const QString& text, const QString& title,
                     const QString& defaultText) override;
    QString chooseDirectory() override;
    QString chooseOpenFile(const QString& title, const QString& filter) override;
};

} // namespace kovaconf::widgets
