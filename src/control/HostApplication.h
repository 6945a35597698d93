// The Qt application the control's widgets live in: the host's own QApplication, or one
// the control creates on the calling thread (offscreen when there is no display).
#pragma once

#include <QApplication>
#include <array>
#include <memory>

namespace kovaconf::control {

class OwnApplication {
public:
    OwnApplication();
    ~OwnApplication();
    OwnApplication(const OwnApplication&) = delete;
    OwnApplication& operator=(const OwnApplication&) = delete;

private:
    std::array<char*, 4> m_argv;
    int m_argc;
    QApplication m_application;
};

// Checks that widgets can be shown on the calling thread. Returns the application the
// control had to create (nullptr when the host has its own); throws ControlError when the
// host runs a Qt application without widgets or the thread is not its GUI thread.
std::unique_ptr<OwnApplication> ensureApplication();

} // namespace kovaconf::control
