// `kovaconf show [--tm] [--screenshot DIR]`: the host that loads libKovaConf.so, creates the
// control and opens the configuration dialog through parametri (parametriTM with --tm); with
// --screenshot, the pictures of the dialog's pages instead of a showing.
#pragma once

#include "ServerLibrary.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kovaconf::app {

struct ShowOptions {
    bool modoTM = false;
    // Where --screenshot writes the pictures; empty for a showing.
    QString screenshotDirectory;
};

// The options of `show`; nullopt, with the reason in `error`, for an argument it does not know.
std::optional<ShowOptions> parseShowOptions(const QStringList& arguments, QString* error);

// Opens the dialog through the server's entry points; 0 when it has closed, 1 with the
// failure's text on standard error when the call failed.
int showThrough(const ServerEntryPoints& server, const ShowOptions& options);

// Loads the dialog in this process, writes one picture per page into the directory and
// closes it without saving; prints each file. 0, or 1 with the failure's text.
int writeScreenshots(const ShowOptions& options);

// Told by the program when it found no display and runs on the offscreen platform: nobody
// could answer a window then, so a showing is refused instead of waiting for ever.
void setNoDisplay(bool noDisplay);

int runShow(const QStringList& arguments);

} // namespace kovaconf::app
