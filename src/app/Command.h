// A subcommand of the `kovaconf` program: its name, its arguments, a one-line summary and its
// body.
#pragma once

#include <QStringList>
#include <span>

namespace kovaconf::app {

struct Command {
    const char* name;
    // The arguments after the name, as the usage shows them ("FILE", "[--tm]").
    const char* arguments;
    // What the subcommand does, in one Italian line.
    const char16_t* summary;
    // True when the subcommand shows widgets and needs a QApplication.
    bool needsWidgets;
    // Receives the arguments after the subcommand's name; returns the exit code.
    int (*run)(const QStringList& arguments);
};

// Every subcommand of the program, in the order `kovaconf --help` lists them.
std::span<const Command> commands();

} // namespace kovaconf::app
