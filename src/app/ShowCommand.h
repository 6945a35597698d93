// `kovaconf show [--tm]`: the host that loads libKovaConf.so, creates the control and opens
// the configuration dialog through parametri (parametriTM with --tm).
#pragma once

#include "ServerLibrary.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kovaconf::app {

struct ShowOptions {
    bool modoTM = false;
};

// The options of `show`; nullopt, with the reason in `error`, for an argument it does not know.
std::optional<ShowOptions> parseShowOptions(const QStringList& arguments, QString* error);

// Opens the dialog through the server's entry points; 0 when it has closed, 1 with the
// failure's text on standard error when the call failed.
int showThrough(const ServerEntryPoints& server, const ShowOptions& options);

int runShow(const QStringList& arguments);

} // namespace kovaconf::app
