#include "mainwnd/ProgramLaunch.h"

#include "platform/ui/ModalUi.h"
#include "engine/Monitor.h"
#include "platform/words/ShellWords.h"

#include <QString>

#include <fstream>
#include <iterator>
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
    // The type is read from the file's own name: directories here often hold a "." of their own.
    const std::size_t slash = launchProgram.rfind('/');
    std::string_view name = slash == std::string_view::npos ? launchProgram : launchProgram.substr(slash + 1);
    const std::size_t dot = name.find('.');
    if (dot != std::string_view::npos) name.remove_prefix(dot + 1);
    if (name.size() < kListType.size()) return false;
    for (std::size_t i = 0; i < kListType.size(); ++i) {
        if (lower(name[i]) != kListType[i]) return false;
    }
    return true;
}

void ProgramLaunch::launchEntryProgram() {
    const std::string program = monitor_.entry().launchProgram;
    const int result = namesListFile(program) ? launchList(program) : launchCommand(program);
    reportLaunchResult(result);
    applyStartOption();
}

int ProgramLaunch::launchCommand(std::string_view text) {
    text = withoutLineEnd(text);
    LaunchRequest request;
    const std::size_t comma = findUnquoted(text, ',');
    if (comma != std::string_view::npos && comma > 0) {
        const char option = comma + 1 < text.size() ? text[comma + 1] : '\0';
        if (option == 'M' || option == 'm') request.show = ShowMode::Minimized;
        if (option == 'H' || option == 'h') request.show = ShowMode::Hidden;
        text = text.substr(0, comma);
    }
    auto words = splitShellWords(text);
    // Nothing that names a program (or a quote left open): there is no file to start.
    if (!words || words->empty()) return launch_result::kFileNotFound;
    request.program = std::move(words->front());
    request.arguments.assign(std::make_move_iterator(words->begin() + 1), std::make_move_iterator(words->end()));
    request.workingDirectory = programDirectory(request.program);
    return launcher_.start(request);
}

int ProgramLaunch::launchList(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return missingFileResult(path);
    if (S_ISDIR(info.st_mode)) return launch_result::kAccessDenied;
    std::ifstream list(path, std::ios::binary);
    if (!list.is_open()) return launch_result::kAccessDenied;

    int result = launch_result::kStarted;
    std::string line;
    // getline also hands over a last line that has no line end.
    while (std::getline(list, line)) {
        if (blank(line)) continue;
        const int lineResult = launchCommand(line);
        if (launch_result::succeeded(result) && !launch_result::succeeded(lineResult)) result = lineResult;
    }
    return result;
}

QString ProgramLaunch::resultText(int result) {
    if (result == 1 || launch_result::succeeded(result)) return {};
    switch (result) {
    case launch_result::kOutOfMemory: return QStringLiteral("Insufficient Memory To Execute Application");
    case launch_result::kFileNotFound: return QStringLiteral("File Not Found");
    case launch_result::kPathNotFound: return QStringLiteral("Path Not Found");
    default: return QStringLiteral("Could Not Start Application\nError Number %1").arg(result);
    }
}

void ProgramLaunch::reportLaunchResult(int result) {
    const QString text = resultText(result);
    if (!text.isEmpty()) modal_.showWarning(QString::fromLatin1(kErrorCaption), text);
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
