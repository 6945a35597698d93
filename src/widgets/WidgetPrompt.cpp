/*
 * Implements the prompt interface with Qt's own dialogs. A MsgBox style is split by two masks into
 * an icon and an ordered list of standard buttons, each paired with its answer. msgBox builds a
 * QMessageBox from that layout, relabels the buttons, runs it modally over ownerWindow and maps
 * the clicked button back to its answer. inputBox and the two pickers wrap the static Qt dialogs;
 * the pickers open at the prefix's C: root and hand the chosen path back through fromNativePath.
 */
#include "WidgetPrompt.h"

#include "platform/NativeToWindowsPath.h"
#include "platform/WindowsPath.h"
#include "widgets/FileFilter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QPushButton>

namespace kovaconf::widgets {

namespace {

using Button = QMessageBox::StandardButton;

// The window the prompt is modal over: the active modal dialog, else the active window.
QWidget* ownerWindow() {
    // An open modal dialog is preferred over the active window, so the prompt is parented to the
    // dialog the user is working in.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QString shownTitle(const QString& title) {
    // Only a null title is replaced by the application name; an empty but non-null title is kept,
    // and the box then shows an empty caption.
    return title.isNull() ? QStringLiteral("KovaConf") : title;
}

QMessageBox::Icon iconOf(int style) {
    // The icon bits and the button bits are separate fields of one style, so each is masked out on
    // its own: vbYesNo | vbQuestion gives the Question icon here and Yes, No in buttonsOf.
    switch (style & msgbox::iconMask) {
    case msgbox::vbCritical:
        return QMessageBox::Critical;
    case msgbox::vbQuestion:
        return QMessageBox::Question;
    case msgbox::vbExclamation:
        return QMessageBox::Warning;
    case msgbox::vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

std::vector<std::pair<Button, MsgBoxResult>> buttonsOf(int style) {
    // Any button value not listed falls to a single OK button, so the list is never empty, which
    // the front() and back() calls in msgBox rely on.
    switch (style & msgbox::buttonsMask) {
    case msgbox::vbOKCancel:
        return {{Button::Ok, MsgBoxResult::Ok}, {Button::Cancel, MsgBoxResult::Cancel}};
    case msgbox::vbAbortRetryIgnore:
        return {{Button::Abort, MsgBoxResult::Abort},
                {Button::Retry, MsgBoxResult::Retry},
                {Button::Ignore, MsgBoxResult::Ignore}};
    case msgbox::vbYesNoCancel:
        return {{Button::Yes, MsgBoxResult::Yes},
                {Button::No, MsgBoxResult::No},
                {Button::Cancel, MsgBoxResult::Cancel}};
    case msgbox::vbYesNo:
        return {{Button::Yes, MsgBoxResult::Yes}, {Button::No, MsgBoxResult::No}};
    case msgbox::vbRetryCancel:
        return {{Button::Retry, MsgBoxResult::Retry}, {Button::Cancel, MsgBoxResult::Cancel}};
    default:
        return {{Button::Ok, MsgBoxResult::Ok}};
    }
}

// The Italian texts of the buttons, whatever translations the application has loaded.
QString buttonText(Button button) {
    switch (button) {
    case Button::Ok:
        return QStringLiteral("OK");
    case Button::Cancel:
        return QStringLiteral("Annulla");
    case Button::Abort:
        return QStringLiteral("Interrompi");
    case Button::Retry:
        return QStringLiteral("Riprova");
    case Button::Ignore:
        return QStringLiteral("Ignora");
    case Button::Yes:
        return QStringLiteral("Sì");
    case Button::No:
        return QStringLiteral("No");
    default:
        return {};
    }
}

// Where the pickers open: the root of drive C: of the prefix.
QString startDirectory() {
    return platform::toNativePath(QStringLiteral("C:\\"));
}

} // namespace

MessageBoxLayout messageBoxLayout(int style) {
    return {iconOf(style), buttonsOf(style)};
}

MsgBoxResult WidgetPrompt::msgBox(const QString& text, int style, const QString& title) {
    const MessageBoxLayout layout = messageBoxLayout(style);
    // NoButton at construction because the buttons are set just below from the layout.
    QMessageBox box(layout.icon, shownTitle(title), text, QMessageBox::NoButton, ownerWindow());
    QMessageBox::StandardButtons buttons;
    for (const auto& [button, result] : layout.buttons)
        buttons |= button;
    box.setStandardButtons(buttons);
    for (const auto& [button, result] : layout.buttons)
        box.button(button)->setText(buttonText(button));
    // The first listed button is the default, so Enter in a Yes/No box answers Yes and in an
    // Abort/Retry/Ignore box answers Abort.
    box.setDefaultButton(layout.buttons.front().first);
    box.exec();
    // With no clicked button, standardButton gives NoButton, which matches no entry of the layout
    // and so reaches the fallback below.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& [button, result] : layout.buttons) {
        if (button == clicked)
            return result;
    }
    // Closed without a button (Esc on a box without a cancel button): the last button.
    return layout.buttons.back().second;
}

QString WidgetPrompt::inputBox(const QString& text, const QString& title,
                               const QString& defaultText) {
    bool accepted = false;
    const QString answer = QInputDialog::getText(ownerWindow(), shownTitle(title), text,
                                                 QLineEdit::Normal, defaultText, &accepted);
    // A cancelled dialog returns a null string whatever the field held.
    return accepted ? answer : QString();
}

QString WidgetPrompt::chooseDirectory() {
    const QString chosen = QFileDialog::getExistingDirectory(
        ownerWindow(), QStringLiteral("Selezione directory"), startDirectory());
    return platform::fromNativePath(chosen);
}

QString WidgetPrompt::chooseOpenFile(const QString& title, const QString& filter) {
    const QString chosen = QFileDialog::getOpenFileName(
        ownerWindow(), title, startDirectory(), qtNameFilters(filter).join(QStringLiteral(";;")));
    return platform::fromNativePath(chosen);
}

} // namespace kovaconf::widgets
