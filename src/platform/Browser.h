// The web browser of the stand-in machine, in the part of Internet Explorer's automation the
// component drives: show a page and bring the browser's window to the front. The real one is
// the user's browser; tests install a scripted one.
#pragma once

#include <QString>

namespace kovaconf::platform {

class Browser {
public:
    Browser() = default;
    virtual ~Browser() = default;
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;

    // Shows the page at the Windows-shaped path in a browser window brought to the front
    // (an already running browser is reused). Failures are not reported: the browser shows
    // its own page for a missing file.
    virtual void navigate(const QString& windowsPath) = 0;
};

// The browser of the calling thread: the one installed with BrowserOverride, else the
// user's browser.
Browser& currentBrowser();

// Installs a browser for the calling thread while the object lives.
class BrowserOverride {
public:
    explicit BrowserOverride(Browser& browser);
    ~BrowserOverride();
    BrowserOverride(const BrowserOverride&) = delete;
    BrowserOverride& operator=(const BrowserOverride&) = delete;

private:
    Browser* m_previous;
};

} // namespace kovaconf::platform
