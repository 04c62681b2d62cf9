// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TextEditor.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

namespace lm {

// The desktop's default application for plain text (text/plain in the desktop's mimeapps.list
// files), started on a file without a shell; a fixed editor where the desktop names none or
// the one it names cannot be started.
class QtTextEditor : public TextEditor {
public:
    struct Command {
        QString program;
        QStringList arguments;  // the file is one argument of its own, however it is spelt
    };
    using Starter = std::function<bool(const Command&)>;
    // Where the desktop keeps its choices and its applications, most important first.
    struct Places {
        QStringList configDirs;  // $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS
        QStringList dataDirs;    // $XDG_DATA_HOME, then $XDG_DATA_DIRS
        QStringList desktops;    // $XDG_CURRENT_DESKTOP, lower case
    };

    static constexpr const char* kFallbackEditor = "xdg-open";

    // The default starter starts the program detached (QProcess::startDetached).
    explicit QtTextEditor(Places places = systemPlaces(), Starter starter = {});

    static Places systemPlaces();
    // The desktop's editor for a file, or nothing when the desktop names none.
    std::optional<Command> desktopCommandFor(const QString& file) const;
    static Command fallbackCommandFor(const QString& file);
    // The words of a desktop entry's Exec line with its field codes filled in for one file.
    static QStringList execArguments(const QString& exec, const QString& file, const QString& entryPath);

    bool openFile(const std::string& path) override;

private:
    QString defaultEntryFor(const QString& mimeType) const;

    Places places_;
    Starter starter_;
};

}  // namespace lm
