// The user's own browser, reached through the desktop's opener (xdg-open), which hands the page
// to the running browser when there is one and brings it to the front.
#pragma once

#include "Browser.h"

namespace kovaconf::platform {

class DesktopBrowser final : public Browser {
public:
    void navigate(const QString& windowsPath) override;
};

} // namespace kovaconf::platform
