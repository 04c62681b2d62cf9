#pragma once

#include "ProcessLauncher.h"

#include <QString>
#include <QStringList>

#include <string>

namespace lm {

// Starts a program detached from this one, in the program's directory, without a shell. The
// command line splits as QProcess::splitCommand splits it: blanks separate the words, double
// quotes group them; the first word is the program, a bare name being looked up along PATH.
class QtProcessLauncher : public ProcessLauncher {
public:
    // Results in the old program-start convention.
    static constexpr int kFileNotFound = 2;
    static constexpr int kPathNotFound = 3;
    static constexpr int kAccessDenied = 5;
    static constexpr int kInvalidProgram = 11;
    static constexpr int kStarted = 33;

    // What a command line would start, found without starting anything.
    struct Plan {
        QString program;           // absolute path of the executable
        QStringList arguments;
        QString workingDirectory;  // empty: this process's current directory
        int result = kStarted;     // a failure code when there is nothing to start
    };

    static Plan plan(const QString& commandLine);
    // The part of a program path up to its last separator; empty when it has none.
    static QString programDirectory(const QString& program);

    int start(const std::string& commandLine) override;
};

}  // namespace lm
