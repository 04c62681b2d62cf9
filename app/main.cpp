#include "CMonitorApp.h"
#include "StringTable.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kUsage =
    "Usage: linkmeter [L][ENTRY]\n"
    "Measures how long a modem connection is up and keeps running totals per connection entry.\n"
    "\n"
    "  L        launch the entry's program once the window is up\n"
    "  ENTRY    the connection entry to select, counted from 1; in automatic mode\n"
    "           carrier detection is armed at once\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

// The text after the program's name, as one line: the program reads it itself.
std::string commandLineOf(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s\n", lm::loadString(1).c_str());
        return 0;
    }
    const std::string commandLine = commandLineOf(argc, argv);
    // Qt sees only the program's name: every argument is the program's own.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    return lm::CMonitorApp(commandLine).InitInstance();
}
