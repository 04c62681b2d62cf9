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
// tells the user what failed, and then presses Start when the options ask for it.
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
    int launchCommand(std::string_view text);
    // Starts every line of the list file; the first failure is the result, or success.
    int launchList(const std::string& path);
    void reportLaunchResult(int result);
    // What a failed start is told as; empty for one that is none.
    static QString resultText(int result);

    // Whether launchProgram names a list file rather than a command line.
    static bool namesListFile(std::string_view launchProgram);

private:
    void applyStartOption();

    Monitor& monitor_;
    ProcessLauncher& launcher_;
    ModalUi& modal_;
    std::function<void()> minimize_;
};

}  // namespace lm
