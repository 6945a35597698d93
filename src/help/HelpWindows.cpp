/*
 * Serves HtmlHelpA requests. The path is made canonical, its window looked up in m_windows, and
 * the ChmFile reused from that window or opened. The topic is chosen by command and read whole,
 * and only then is a window created or reused and shown. Windows delete themselves on close, which
 * leaves null QPointers for the next request to replace.
 */
#include "HelpWindows.h"

#include "ChmFile.h"
#include "HelpWindow.h"
#include "platform/WindowsPath.h"

#include <QFileInfo>
#include <limits>

namespace kovaconf::help {

namespace {

std::optional<QByteArray> requestedTopic(const ChmFile& file, unsigned command, quintptr data) {
    // A number that does not fit in 32 bits gives nullopt.
    if (command == platform::HH_HELP_CONTEXT && data <= std::numeric_limits<quint32>::max())
        return file.contextTopic(quint32(data));
    if (command == platform::HH_DISPLAY_TOPIC && data == 0)
        return file.defaultTopic();
    return std::nullopt;
}

// The window of the caller's handle, when it is one of this process's.
QWidget* ownerOf(quintptr caller) {
    QWidget* widget = caller != 0 ? QWidget::find(WId(caller)) : nullptr;
    return widget != nullptr ? widget->window() : nullptr;
}

} // namespace

HelpWindows::~HelpWindows() {
    // An owned window is deleted by Qt along with its owner; closed windows have already left null
    // pointers.
    for (auto& [path, window] : m_windows) {
        if (window && window->parent() == nullptr)
            delete window.data();
    }
}

quintptr HelpWindows::HtmlHelpA(quintptr caller, const QString& file, unsigned command,
                                quintptr data) {
    const QString nativePath = QFileInfo(platform::toNativePath(file)).canonicalFilePath();
    if (nativePath.isEmpty())
        return 0;
    // operator[] adds an entry even when the request then fails; that entry stays null.
    QPointer<HelpWindow>& window = m_windows[nativePath];
    const std::shared_ptr<const ChmFile> chm = window ? window->file() : ChmFile::open(nativePath);
    if (!chm)
        return 0;
    // A topic that cannot be read whole opens no window, as a damaged file shows nothing.
    const auto topic = requestedTopic(*chm, command, data);
    if (!topic || !chm->object(*topic))
        return 0;
    if (!window)
        window = new HelpWindow(chm, ownerOf(caller));
    window->showTopic(*topic);
    // The window's handle is returned; every failure above returns 0.
    return quintptr(window->winId());
}

} // namespace kovaconf::help
