#include "ProcessLaunch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>

namespace kovaconf::platform {

namespace {

void configureInheritance(QProcess& process) {
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
}

// Runs the thread's event loop until the process ends. The loop also ends when the
// application quits; the wait then goes on without events, since the caller was promised
// the program's end.
void waitWithEvents(QProcess& process) {
    if (QCoreApplication::instance() != nullptr) {
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        if (process.state() != QProcess::NotRunning)
            loop.exec();
    }
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);
}

} // namespace

bool runAndWait(const NativeCommand& command) {
    QProcess process;
    configureInheritance(process);
    process.start(command.program, command.arguments);
    if (!process.waitForStarted(-1))
        return false;
    waitWithEvents(process);
    return true;
}

} // namespace kovaconf::platform
