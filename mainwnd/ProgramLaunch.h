// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ProcessLauncher.h"

#include <QString>

#include <functional>
#include <string>
#include <string_view>

namespace lm {

class ModalUi;
class Monitor;

// The Launch command: starts the current entry's program, or every program of its list file,
// tells the user what failed, and then presses Start when the options ask for it and something
// started.
//
// A command line is its program's path or name, its arguments in shell-like quoting, and an
// optional show option after the first unquoted ",": "M" or "m" minimised, "H" or "h" hidden.
// The program starts in its own directory, the part of its path before the last "/"; a bare
// name starts in ours.
class ProgramLaunch {
public:
    // minimize posts the window's minimise command.
    ProgramLaunch(Monitor& monitor, ProcessLauncher& launcher, ModalUi& modal, std::function<void()> minimize);

    void launchEntryProgram();
    // Starts a command line as Launch does, without a shell, and tells nothing: the result.
    int runCommand(std::string_view text) { return launchCommand(text).result; }
    // What a failed start is told as; empty for one that is none.
    static QString resultText(int result);

    // Whether launchProgram names a list file rather than a command line: whether its program
    // word, the first word before any show option, has the list type.
    static bool namesListFile(std::string_view launchProgram);

private:
    struct Outcome {
        int result = launch_result::kStarted;  // the first failure, or success
        bool started = false;                  // whether any program started
        std::string path = {};                 // the program or list the failure was about
        std::string detail = {};               // a line on what was wrong with it, where not found
    };

    Outcome launchCommand(std::string_view text);
    // Starts the lines of the list file, up to a bound of programs and of bytes read, and
    // tells the user what the bounds left out.
    Outcome launchList(const std::string& path);
    void reportLaunchResult(const Outcome& outcome);
    void applyStartOption();

    Monitor& monitor_;
    ProcessLauncher& launcher_;
    ModalUi& modal_;
    std::function<void()> minimize_;
};

}  // namespace lm
