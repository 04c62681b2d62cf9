// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace lm {

// The Exec value of a desktop entry that runs `program` with the program's own command line:
// each word of the line, split at the single spaces the program joins its arguments with, one
// argument, so that the program reads the same line again. An argument that holds a character
// the Desktop Entry rules reserve is quoted, every % is doubled (it would begin a field code),
// and the whole is escaped as a string value, whose escapes are undone before the quoting is.
std::string desktopExecValue(const std::string& program, const std::string& commandLine);

// What the autostart file is to start: the program's name, its desktop id (which names the
// file and its icon) and the Exec value.
struct AutostartProgram {
    std::string name;
    std::string desktopId;
    std::string exec;
};

// The file that starts the program at login, <desktop id>.desktop in the user's autostart
// folder ($XDG_CONFIG_HOME/autostart, by default ~/.config/autostart), as the XDG autostart
// rules have it. Only this file is written or removed: an entry of the same name in a system
// folder is the administrator's. The file carries a mark of its own, so that one the program
// did not write (another program's, or a copy a desktop's settings made) is told apart.
class AutostartEntry {
public:
    // What lies at the file's place.
    struct Found {
        bool exists = false;
        bool ours = false;    // written by this program
        bool hidden = false;  // Hidden=true: switched off, the way the XDG rules have it
        std::string exec;     // the Exec value it holds, as written
        bool startsAtLogin() const { return exists && !hidden; }
    };

    // The user's autostart folder by the environment's values (null when unset); empty when
    // they give none.
    static std::string folderFor(const char* xdgConfigHome, const char* home);

    AutostartEntry(const std::string& folder, AutostartProgram program);

    const std::string& path() const { return path_; }
    Found look() const;
    // The file as this program writes it.
    std::string text() const;
    // Writes the file whole, through a temporary file renamed over it, making the folder where
    // it is missing. Empty when it is written; otherwise why not, with what was there untouched.
    std::string write() const;
    // Empty when no file is left there; otherwise why not.
    std::string remove() const;

private:
    std::string path_;
    AutostartProgram program_;
};

}  // namespace lm
