// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Commands.h"

#include "history/HistoryCommand.h"
#include "history/LogRecordReader.h"
#include "log/DateText.h"
#include "platform/posix/SystemLocalClock.h"
#include "platform/qt/QtRegionalSettings.h"
#include "program/ProgramCommand.h"
#include "settings/SettingsFile.h"

#include <QLocale>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace lm {

namespace {

// The executable as the window's start finds it: /proc/self/exe, with its links resolved.
std::string executablePath(const char* argv0) {
    char* resolved = ::realpath("/proc/self/exe", nullptr);
    if (!resolved) resolved = ::realpath(argv0, nullptr);
    const std::string path = resolved ? resolved : argv0;
    std::free(resolved);
    return path;
}

TextOutput::Sink sinkOf(std::FILE* file) {
    return [file](std::string_view text) { return std::fwrite(text.data(), 1, text.size(), file) == text.size(); };
}

}  // namespace

int runCommand(const std::vector<std::string>& args, const char* argv0) {
    SystemLocalClock clock;
    // QLocale reads the locale from the environment, as the window does: no display is asked.
    const QLocale locale = QLocale::system();
    const QtRegionalSettings regional(locale);
    CommandEnvironment environment{clock};
    environment.firstWeekday = static_cast<int>(locale.firstDayOfWeek()) % 7;
    environment.dateOrder = dateOrderOf(dateFormatFrom(regional.shortDatePattern(), regional.dateSeparator()).style);

    SettingsFile settingsFile = SettingsFile::forExecutable(executablePath(argv0));
    TextOutput out(sinkOf(stdout));
    TextOutput err(sinkOf(stderr));
    const int status = runProgramCommand(args, settingsFile, environment, out, err);
    const bool written = out.finish();
    err.finish();
    // Output that could not be written is a failure whatever the command found.
    return written ? status : kCommandFailed;
}

}  // namespace lm
