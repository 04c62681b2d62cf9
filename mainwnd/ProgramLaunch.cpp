#include "mainwnd/ProgramLaunch.h"

#include "platform/ui/ModalUi.h"
#include "engine/Monitor.h"
#include "platform/words/ShellWords.h"

#include <QString>

#include <fstream>
#include <iterator>
#include <optional>
#include <utility>
#include <sys/stat.h>

namespace lm {
namespace {

constexpr std::string_view kListType = "cba";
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
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {missingFileResult(path), false, path};
    if (S_ISDIR(info.st_mode)) return {launch_result::kAccessDenied, false, path};
    std::ifstream list(path, std::ios::binary);
    if (!list.is_open()) return {launch_result::kAccessDenied, false, path};

    Outcome outcome;
    std::string line;
    // getline also hands over a last line that has no line end.
    while (std::getline(list, line)) {
        if (blank(line)) continue;
        Outcome lineOutcome = launchCommand(line);
        outcome.started = outcome.started || lineOutcome.started;
        if (launch_result::succeeded(outcome.result) && !lineOutcome.started) {
            outcome.result = lineOutcome.result;
            outcome.path = std::move(lineOutcome.path);
        }
    }
    return outcome;
}

void ProgramLaunch::reportLaunchResult(const Outcome& outcome) {
    const int result = outcome.result;
    if (result == 1 || launch_result::succeeded(result)) return;
    QString text;
    switch (result) {
    case launch_result::kOutOfMemory: text = QStringLiteral("Insufficient Memory To Execute Application"); break;
    case launch_result::kFileNotFound: text = QStringLiteral("File Not Found"); break;
    case launch_result::kPathNotFound: text = QStringLiteral("Path Not Found"); break;
    default: text = QStringLiteral("Could Not Start Application\nError Number %1").arg(result);
    }
    // Which file was not found, on a line of its own: a list names many.
    const bool notFound = result == launch_result::kFileNotFound || result == launch_result::kPathNotFound;
    if (notFound && !outcome.path.empty()) text += QLatin1Char('\n') + QString::fromStdString(outcome.path);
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
