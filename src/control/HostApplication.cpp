/*
 * Picks the QApplication the control's widgets use. When none exists, OwnApplication builds one
 * from static arguments, with the offscreen platform when no display variable is set. Otherwise
 * the existing application must be a QApplication running on the calling thread.
 */
#include "control/HostApplication.h"

#include "control/ControlError.h"

#include <QThread>
#include <array>

namespace kovaconf::control {

namespace {

// Writable arrays with static lifetime, because QApplication takes char* arguments and refers to
// them for its whole life.
char programName[] = "KovaConf";
char platformOption[] = "-platform";
char offscreenPlatform[] = "offscreen";

bool hasDisplay() {
    // QT_QPA_PLATFORM counts as a display because it already names a platform, which the offscreen
    // option would otherwise override.
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// The command line of the application: the offscreen platform when nothing chooses one.
std::array<char*, 4> commandLine() {
    if (hasDisplay())
        return {programName, nullptr, nullptr, nullptr};
    return {programName, platformOption, offscreenPlatform, nullptr};
}

int argumentCount(const std::array<char*, 4>& arguments) {
    // A non-null second slot means the three-word offscreen line; otherwise only the program name
    // is passed.
    return arguments[1] ? 3 : 1;
}

} // namespace

// m_argv and m_argc are declared before m_application, so they are built first and QApplication
// gets live argument storage.
OwnApplication::OwnApplication()
    : m_argv(commandLine())
    , m_argc(argumentCount(m_argv))
    , m_application(m_argc, m_argv.data()) {}

OwnApplication::~OwnApplication() = default;

std::unique_ptr<OwnApplication> ensureApplication() {
    QCoreApplication* existing = QCoreApplication::instance();
    if (!existing)
        return std::make_unique<OwnApplication>();
    if (!qobject_cast<QApplication*>(existing)) {
        throw ControlError(E_UNEXPECTED,
                           QStringLiteral("Il programma ospite non ha un'interfaccia grafica: "
                                          "impossibile mostrare la finestra di configurazione."));
    }
    if (existing->thread() != QThread::currentThread()) {
        throw ControlError(RPC_E_WRONG_THREAD,
                           QStringLiteral("La finestra di configurazione si apre solo dal thread "
                                          "dell'interfaccia grafica del programma ospite."));
    }
    return nullptr;
}

} // namespace kovaconf::control
