// The dialog a showing of the control opens, as the control sees it, and the factory that
// creates the thread's single instance of it.
#pragma once

#include <functional>
#include <memory>

namespace kovaconf::control {

class ConfiguraDialog {
public:
    virtual ~ConfiguraDialog() = default;

    // Loads the dialog for the mode and shows it modally; returns when it has closed.
    // A failing load throws KovaError.
    virtual void mostraModale(bool modoTM) = 0;
};

using ConfiguraDialogFactory = std::function<std::unique_ptr<ConfiguraDialog>()>;

} // namespace kovaconf::control
