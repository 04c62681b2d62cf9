// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/ProgramLaunch.h"

#include "engine/Monitor.h"
#include "platform/FileDescriptor.h"
#include "platform/ui/ModalUi.h"
#include "platform/words/ShellWords.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lm {
namespace {

constexpr std::string_view kListType = "cba";
// What a list may hold: a list is a handful of diallers and terminals, and a larger one (a FIFO,
// /dev/zero behind a link, a file of 100,000 lines) would hold the window or the machine.
constexpr std::size_t kListReadLimit = 64 * 1024;
constexpr std::size_t kListProgramLimit = 32;
constexpr const char* kErrorCaption = "ERROR";

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Cuts a line end of either style.
std::string_view withoutLineEnd(std::string_view text) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
}

bool blank(std::string_view line) { return line.find_first_not_of(" \t\r\n") == std::string_view::npos; }

struct ShowOption {
    std::string_view command;
    ShowMode show = ShowMode::Normal;
};

// Cuts the show option off at the first unquoted ",", unless that "," begins the text.
ShowOption cutShowOption(std::string_view text) {
    ShowOption cut{text};
    const std::size_t comma = findUnquoted(text, ',');
    if (comma == std::string_view::npos || comma == 0) return cut;
    const char option = comma + 1 < text.size() ? text[comma + 1] : '\0';
    if (option == 'M' || option == 'm') cut.show = ShowMode::Minimized;
    if (option == 'H' || option == 'h') cut.show = ShowMode::Hidden;
    cut.command = text.substr(0, comma);
    return cut;
}

// The first word of a command line, unquoted; nothing when it names no program.
std::optional<std::string> programWord(std::string_view text) {
    auto words = splitShellWords(cutShowOption(withoutLineEnd(text)).command);
    if (!words || words->empty()) return std::nullopt;
    return std::move(words->front());
}

// The type is read from the file's own name: directories here often hold a "." of their own.
bool hasListType(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find('.');
    if (dot != std::string_view::npos) name.remove_prefix(dot + 1);
    if (name.size() < kListType.size()) return false;
    for (std::size_t i = 0; i < kListType.size(); ++i) {
        if (lower(name[i]) != kListType[i]) return false;
    }
    return true;
}

// Why a list file that is not there could not be opened, in the launch convention.
int missingFileResult(const std::string& path) {
    const std::string directory = programDirectory(path);
    struct stat info {};
    const bool directoryThere = directory.empty() || (::stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
    return directoryThere ? launch_result::kFileNotFound : launch_result::kPathNotFound;
}

}  // namespace

ProgramLaunch::ProgramLaunch(Monitor& monitor, ProcessLauncher& launcher, ModalUi& modal,
                             std::function<void()> minimize)
    : monitor_(monitor), launcher_(launcher), modal_(modal), minimize_(std::move(minimize)) {}

bool ProgramLaunch::namesListFile(std::string_view launchProgram) {
    const std::optional<std::string> program = programWord(launchProgram);
    return program && hasListType(*program);
}

void ProgramLaunch::launchEntryProgram() {
    const std::string text = monitor_.entry().launchProgram;
    // Arguments after a list's name are not the list's: the program word alone says what it is.
    const std::optional<std::string> program = programWord(text);
    const Outcome outcome = program && hasListType(*program) ? launchList(*program) : launchCommand(text);
    reportLaunchResult(outcome);
    // Timing follows a launch that started something: a connection whose dialler never ran is
    // not up.
    if (outcome.started) applyStartOption();
}

ProgramLaunch::Outcome ProgramLaunch::launchCommand(std::string_view text) {
    const ShowOption cut = cutShowOption(withoutLineEnd(text));
    LaunchRequest request;
    request.show = cut.show;
    auto words = splitShellWords(cut.command);
    // Nothing that names a program (or a quote left open): there is no file to start.
    if (!words || words->empty()) return {launch_result::kFileNotFound};
    request.program = std::move(words->front());
    request.arguments.assign(std::make_move_iterator(words->begin() + 1), std::make_move_iterator(words->end()));
    request.workingDirectory = programDirectory(request.program);
    const int result = launcher_.start(request);
    return {result, launch_result::succeeded(result), std::move(request.program)};
}

ProgramLaunch::Outcome ProgramLaunch::launchList(const std::string& path) {
    // Opened without waiting, for a FIFO's writer or a device, and read only when it is a
    // plain file: anything else could hold the window for good.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) {
        const int result = errno == ENOENT || errno == ENOTDIR ? missingFileResult(path) : launch_result::kAccessDenied;
        return {result, false, path};
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {launch_result::kAccessDenied, false, path, path + ": not a regular file"};
    // One byte beyond the bound tells whether the file goes on.
    std::string text(kListReadLimit + 1, '\0');
    std::size_t filled = 0;
    while (filled < text.size()) {
        const ssize_t got = ::read(file.get(), text.data() + filled, text.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }
    const bool beyondRead = filled > kListReadLimit;
    text.resize(std::min(filled, kListReadLimit));
    // A line cut by the bound would start a program with half its command line.
    if (beyondRead) text.resize(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);

    Outcome outcome;
    std::size_t launched = 0;
    bool programsLeft = false;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        const std::string_view line = std::string_view(text).substr(begin, end - begin);
        begin = end + 1;
        if (blank(line)) continue;
        if (launched == kListProgramLimit) {
            programsLeft = true;
            break;
        }
        ++launched;
        Outcome lineOutcome = launchCommand(line);
        outcome.started = outcome.started || lineOutcome.started;
        if (launch_result::succeeded(outcome.result) && !lineOutcome.started) {
            outcome.result = lineOutcome.result;
            outcome.path = std::move(lineOutcome.path);
        }
    }
    if (programsLeft) {
        modal_.notifyFailure(QStringLiteral("Only the first %1 programs of the list %2 were started.")
                                 .arg(kListProgramLimit)
                                 .arg(QString::fromStdString(path)));
    } else if (beyondRead) {
        modal_.notifyFailure(QStringLiteral("Only the first %1 KB of the list %2 were read.")
                                 .arg(kListReadLimit / 1024)
                                 .arg(QString::fromStdString(path)));
    }
    return outcome;
}

QString ProgramLaunch::resultText(int result) {
    if (result == 1 || launch_result::succeeded(result)) return {};
    switch (result) {
    case launch_result::kOutOfMemory: return QStringLiteral("Insufficient Memory To Execute Application");
    case launch_result::kFileNotFound: return QStringLiteral("File Not Found");
    case launch_result::kPathNotFound: return QStringLiteral("Path Not Found");
    case launch_result::kCommandTooLong: return QStringLiteral("Command Line Too Long To Execute Application");
    default: return QStringLiteral("Could Not Start Application\nError Number %1").arg(result);
    }
}

void ProgramLaunch::reportLaunchResult(const Outcome& outcome) {
    const int result = outcome.result;
    QString text = resultText(result);
    if (text.isEmpty()) return;
    // Which file was not found, on a line of its own: a list names many.
    const bool notFound = result == launch_result::kFileNotFound || result == launch_result::kPathNotFound;
    const std::string& detail = notFound ? outcome.path : outcome.detail;
    if (!detail.empty()) text += QLatin1Char('\n') + QString::fromStdString(detail);
    modal_.showWarning(QString::fromLatin1(kErrorCaption), text);
}

void ProgramLaunch::applyStartOption() {
    const Options& settings = monitor_.options();
    if (settings.startOnLaunch == 0) return;
    const MonitorState& state = monitor_.state();
    // A session already timed (or detection already armed) goes on: the program just started
    // is as a rule the one that keeps the connection up.
    const bool running = settings.automatic() ? state.monitoring : state.sessionActive;
    if (!running) {
        monitor_.onStartStop();
    } else if (settings.minimizeOnStart != 0 && minimize_) {
        minimize_();
    }
}

}  // namespace lm
