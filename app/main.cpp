// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Application.h"
#include "app/Commands.h"
#include "history/CommandArguments.h"
#include "history/HistoryCommand.h"
#include "program/ProgramCommand.h"
#include "res/GroupFrameStyle.h"
#include "res/StringTable.h"

#include <QApplication>
#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kUsageStatus = 2;
constexpr int kNoDisplayStatus = 1;

constexpr const char* kWindowForm = "linkmeter [L][ENTRY]\nlinkmeter --usage\n";
constexpr const char* kDescription =
    "Measures how long a modem connection is up and keeps running totals per connection entry.\n"
    "\n"
    "  L        launch the entry's program once the window is up\n"
    "  ENTRY    the connection entry to select, counted from 1; in automatic mode\n"
    "           carrier detection is armed at once\n"
    "  --usage    show the usage window: the running copy's, or one of its own\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Commands, which need no display:\n"
    "  report          the sessions of the history added up by day, week, month, year,\n"
    "                  billing cycle (each entry's automatic reset) or entry\n"
    "  sessions        the sessions of the history one by one\n"
    "  history import  adds the sessions and resets of session logs to the history;\n"
    "                  without FILE, the logs beside the settings file\n"
    "  status          each entry's totals, and the sessions running now\n"
    "  --entry         an entry by its number or its title\n"
    "  --from, --to    the first and the last day of the sessions, by their start\n"
    "  --date-order    the order of the logs' dates, else the locale's\n";

std::string usageText() {
    return lm::usageOf(std::string(kWindowForm) + lm::programCommandForms()) + kDescription +
           std::string(lm::dateWordsHelp()) +
           "The commands end with status 0, 1 when the history, a log or the settings file could not be\n"
           "read or written, and 2 with this usage for arguments they do not understand.\n";
}

// The text after the program's name, as one line: the program reads it itself.
std::string commandLineOf(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "-h", "--foo": a dash before a letter, or two dashes before anything. A signed number ("-5"),
// a lone "-" or "--" and the launch flag ("L-5") are the program's own command line.
bool looksLikeOption(const char* argument) {
    if (argument[0] != '-') return false;
    if (argument[1] == '-') return argument[2] != '\0';
    return isAsciiLetter(argument[1]);
}

// What Qt says while it sets up its platform, held back: when it finds no display it ends the
// process from inside the QApplication constructor (abort, status 134) after several lines of
// its own. The program says it in one line and ends with status 1 instead.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage>* heldMessages = nullptr;

void noDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string where;
    if (x11 && *x11) where += std::string("DISPLAY=") + x11;
    if (wayland && *wayland) where += std::string(where.empty() ? "" : ", ") + "WAYLAND_DISPLAY=" + wayland;
    if (where.empty()) where = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    std::fprintf(stderr, "linkmeter: no display could be opened (%s)\n", where.c_str());
    std::fflush(stderr);
    std::_Exit(kNoDisplayStatus);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) noDisplay();
    heldMessages->push_back({type, QByteArray(context.category), text});
}

// Makes the application object; Qt's messages on the way are passed on once it exists.
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv) {
    std::vector<HeldMessage> held;
    heldMessages = &held;
    qInstallMessageHandler(holdMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    QApplication::setStyle(new lm::GroupFrameStyle);
    qInstallMessageHandler(nullptr);
    heldMessages = nullptr;
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(
            nullptr, 0, nullptr, message.category.isEmpty() ? nullptr : message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    return application;
}

}  // namespace

int main(int argc, char** argv) {
    // The commands run before anything of Qt's GUI exists: they need no display.
    if (const std::vector<std::string> args(argv + 1, argv + argc); lm::isProgramCommand(args)) {
        return lm::runCommand(args, argv[0]);
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s\n", lm::loadString(1).c_str());
        return 0;
    }
    const bool usage = argc == 2 && std::strcmp(argv[1], "--usage") == 0;
    for (int i = 1; i < argc && !usage; ++i) {
        if (!looksLikeOption(argv[i])) continue;
        const bool known = std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "--version") == 0 ||
                           std::strcmp(argv[i], "--usage") == 0;
        std::fprintf(
            stderr, known ? "linkmeter: %s takes no other arguments\n" : "linkmeter: unknown option %s\n", argv[i]);
        std::fputs(usageText().c_str(), stderr);
        return kUsageStatus;
    }
    const std::string commandLine = commandLineOf(argc, argv);
    // Qt sees only the program's name: every argument is the program's own.
    int qtArgc = 1;
    const std::unique_ptr<QApplication> application = makeApplication(qtArgc, argv);
    if (usage) return lm::Application::showUsage();
    return lm::Application(commandLine).run();
}
