// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/MainWindowFixture.h"

#include "mainwnd/ProgramLaunch.h"
#include "platform/posix/SystemProcessLauncher.h"

#include <QAccessible>
#include <QDeadlineTimer>
#include <QDir>
#include <QPushButton>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lm {

// Checks what the Launch button starts, what it reports when a start fails, and how a launch
// affects the timing. Most tests set an entry's command line, press Launch, and compare the
// requests recorded by a fake launcher with the box that came up. A command line may also name a
// list file, whose lines are then started one by one, within bounds on size and number. The last
// group uses the real launcher with a small script that writes down its directory and arguments,
// to show that these arrive byte for byte and without a shell.
inline void PrintTo(const LaunchRequest& r, std::ostream* out) {
    *out << "{program \"" << r.program << "\", arguments {";
    for (const std::string& a : r.arguments) *out << '"' << a << "\" ";
    *out << "}, directory \"" << r.workingDirectory << "\", show " << static_cast<int>(r.show) << '}';
}

namespace {

namespace result = launch_result;
using Show = ShowMode;

// An upper bound for a test that goes wrong. The waits poll every kPollMs and end as soon as the
// result is there, so a passing run does not take this long.
constexpr int kChildTimeoutMs = 10000;
constexpr int kPollMs = 10;

// Writes its working directory and then each argument, NUL-separated, to a file of its own
// beside itself, renamed into place once complete.
constexpr const char* kWitnessScript =
    "#!/bin/sh\n"
    "dir=${0%/*}\n"
    "{ printf '%s\\0' \"$PWD\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } > \"$dir/.run.$$\"\n"
    "mv \"$dir/.run.$$\" \"$dir/run.$$\"\n";

using Box = ScriptedModalUi::Box;

class Launch : public MainWindowFixture {
protected:
    // The settings in general follow the common ones. The launch program is stored with the entry,
    // so it is in place when the window starts.
    void startWith(const std::string& general, const std::string& launchProgram = "/opt/comm/term") {
        writeSettings(settingsText(
            "Minimized=0\nLogFile=0\n" + general, {"Alpha"}, "LaunchEnable=1\nLaunchProgram=" + launchProgram + "\n"));
        start();
    }
    // Changes the entry in memory, without a dialog or a new start; the next launch uses it.
    void setProgram(const std::string& line) { program->entries().entry().launchProgram = line; }
    // Presses Launch; returns the warning box it showed, if any.
    std::optional<Box> launch() {
        // Compares the number of warnings before and after the click, so boxes of earlier launches
        // do not count. Notes about a shortened list go to modal.failures and do not show up in
        // the result.
        const std::size_t before = modal.warnings.size();
        click(ids::kLaunch);
        EXPECT_LE(modal.warnings.size(), before + 1) << "one box at most for one launch";
        if (modal.warnings.size() == before) return std::nullopt;
        return modal.warnings.back();
    }
    static std::string repeated(const std::string& text, std::size_t times) {
        std::string result;
        result.reserve(text.size() * times);
        for (std::size_t i = 0; i < times; ++i) result += text;
        return result;
    }
    // Writes the bytes as given, without converting line ends, so that "\r\n" and a missing last
    // line end reach the reader. The file is replaced if it exists, and it is closed on return,
    // before any launch reads it.
    std::string list(const std::string& name, const std::string& text) {
        QFile file(filePath(QString::fromStdString(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        return file.fileName().toStdString();
    }
};

TEST_F(Launch, TheButtonIsFoundByItsCaptionAndStartsTheEntrysProgram) {
    startWith("StartOnLaunch=0\n");
    auto* button = window->controlAs<QPushButton>(ids::kLaunch);
    ASSERT_TRUE(button->isEnabled());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Launch");

    EXPECT_EQ(launch(), std::nullopt);
    // The working directory is the directory part of the program's path, and without an option the
    // window mode is Normal.
    const std::vector<LaunchRequest> expected{{"/opt/comm/term", {}, "/opt/comm", Show::Normal}};
    EXPECT_EQ(fakeLauncher.started, expected);
}

TEST_F(Launch, CommandLineGivesProgramArgumentsDirectoryAndShowMode) {
    const struct {
        // The line is split into words, then the option after the comma is taken off. In
        // "/opt/comm/term a\\,b,m" the escaped comma stays in the argument "a,b", and the second
        // one starts the option "m" for Minimized. An empty or unknown option means Normal.
        const char* line;
        LaunchRequest request;
    } cases[] = {
        {"/opt/comm/term /opt/comm/bbs.cfg,m", {"/opt/comm/term", {"/opt/comm/bbs.cfg"}, "/opt/comm", Show::Minimized}},
        {"/opt/comm/term,M", {"/opt/comm/term", {}, "/opt/comm", Show::Minimized}},
        {"/opt/comm/term,H", {"/opt/comm/term", {}, "/opt/comm", Show::Hidden}},
        {"/opt/comm/term,hidden", {"/opt/comm/term", {}, "/opt/comm", Show::Hidden}},
        {"/opt/comm/term,X", {"/opt/comm/term", {}, "/opt/comm", Show::Normal}},
        {"/opt/comm/term,", {"/opt/comm/term", {}, "/opt/comm", Show::Normal}},
        // A bare name is looked up along PATH and starts in our directory.
        {"term -x,m", {"term", {"-x"}, "", Show::Minimized}},
        {"/term", {"/term", {}, "/", Show::Normal}},
        {"comm/term", {"comm/term", {}, "comm", Show::Normal}},
        // The show option's "," is the first one outside quotes.
        {"\"/opt/my tools/term\" 'a,b' \"c d\",h",
         {"/opt/my tools/term", {"a,b", "c d"}, "/opt/my tools", Show::Hidden}},
        {"/opt/comm/term a\\,b,m", {"/opt/comm/term", {"a,b"}, "/opt/comm", Show::Minimized}},
        // A "," at the very start is no option, and stays.
        {",/opt/term", {",/opt/term", {}, ",/opt", Show::Normal}},
        {"/opt/comm/term x \"say \\\"hi\\\"\" it\\'s '\\n' \"\\$HOME\" \"\"",
         {"/opt/comm/term", {"x", "say \"hi\"", "it's", "\\n", "$HOME", ""}, "/opt/comm", Show::Normal}},
        // No shell: its syntax is just characters of the arguments.
        {"/opt/comm/term a;b $(touch x) `id` | cat > out ~ *",
         {"/opt/comm/term",
          {"a;b", "$(touch", "x)", "`id`", "|", "cat", ">", "out", "~", "*"},
          "/opt/comm",
          Show::Normal}},
        {"  /opt/comm/term\targ  \n", {"/opt/comm/term", {"arg"}, "/opt/comm", Show::Normal}},
        // "\" escapes, as in a shell: an old drive-letter path names a file without separators.
        {"C:\\COMM\\TERM.EXE", {"C:COMMTERM.EXE", {}, "", Show::Normal}},
    };
    startWith("StartOnLaunch=0\n");
    for (const auto& c : cases) {
        // The fake launcher collects requests until cleared, and each case compares the whole
        // list.
        fakeLauncher.started.clear();
        setProgram(c.line);
        EXPECT_EQ(launch(), std::nullopt) << c.line;
        EXPECT_EQ(fakeLauncher.started, std::vector<LaunchRequest>{c.request}) << c.line;
    }
}

// Empty and blank lines, an option without a program, an open quote and a trailing backslash all
// give no program word. The message has no second line, as there is no name to show.
TEST_F(Launch, ACommandLineNamingNoProgramStartsNothingAndIsFileNotFound) {
    startWith("StartOnLaunch=0\n");
    for (const char* line : {"", "   ", "  ,m", "\"/opt/my tools/term", "'/opt/term", "/opt/term\\"}) {
        setProgram(line);
        const auto box = launch();
        ASSERT_TRUE(box.has_value()) << line;
        EXPECT_EQ(box->text, "File Not Found") << line;
    }
    EXPECT_TRUE(fakeLauncher.started.empty());
}

TEST_F(Launch, FailuresAreShownUnderErrorWithTheirMessage) {
    const struct {
        // The fake launcher returns this code for the program. The codes with a message of their
        // own come first in the tests of failure; others, such as 11 and 32, are shown as a
        // number.
        int result;
        const char* message;  // nullptr: no box
    } cases[] = {
        {result::kStarted, nullptr},
        {1, nullptr},
        {result::kOutOfMemory, "Insufficient Memory To Execute Application"},
        {result::kFileNotFound, "File Not Found\n/opt/comm/term"},
        {result::kPathNotFound, "Path Not Found\n/opt/comm/term"},
        {result::kCommandTooLong, "Command Line Too Long To Execute Application"},
        {11, "Could Not Start Application\nError Number 11"},
        {32, "Could Not Start Application\nError Number 32"},
    };
    startWith("StartOnLaunch=0\n");
    for (const auto& c : cases) {
        fakeLauncher.results["/opt/comm/term"] = c.result;
        const auto box = launch();
        if (c.message == nullptr) {
            EXPECT_EQ(box, std::nullopt) << c.result;
            continue;
        }
        ASSERT_TRUE(box.has_value()) << c.result;
        EXPECT_EQ(box->caption, "ERROR");
        EXPECT_EQ(box->text, c.message);
    }
}

// Needs no window, since the check is a static function of the text. The type must stand in the
// file name itself, in either case: "START.CBAK" counts, while a directory named ".cba" or a
// program named "cbadial" does not.
TEST(LaunchList, TheTypeIsReadFromTheFileNameOfTheProgramWord) {
    const struct {
        const char* launchProgram;
        bool list;
    } cases[] = {
        {"/opt/comm/START.cba", true},
        {"/opt/comm/START.CBAK", true},
        {"/home/me/.config/dial.Cba", true},
        {"start.cba", true},
        {"/opt/comm/start.cb", false},
        {"/opt/.cba/term", false},
        {"/opt/comm/term", false},
        {"/opt/comm/term.exe", false},
        {"", false},
        // Only the program word counts: its arguments may name anything.
        {"/usr/bin/xterm -e /home/u/bin/cbadial", false},
        {"/usr/bin/python3.11 x.cba", false},
        {"/opt/comm/term start.cba,m", false},
        {"'/opt/my lists/start.cba'", true},
        {"/opt/comm/start.cba,m", true},
        {"\"/opt/comm/start.cba", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ProgramLaunch::namesListFile(c.launchProgram), c.list) << c.launchProgram;
}

TEST_F(Launch, AListNamedInQuotesIsReadFromItsUnquotedPath) {
    startWith("StartOnLaunch=0\n");
    const std::string path = list("my start.cba", "/opt/a one\n");
    // The option after the list's name is accepted but not passed on to its lines: the program
    // below starts as Normal, not Minimized.
    setProgram("'" + path + "',m");
    EXPECT_EQ(launch(), std::nullopt);
    const std::vector<LaunchRequest> expected{{"/opt/a", {"one"}, "/opt", Show::Normal}};
    EXPECT_EQ(fakeLauncher.started, expected);
}

TEST_F(Launch, AListStartsEveryLineIncludingALastOneWithoutLineEnd) {
    startWith("StartOnLaunch=0\n");
    // Covers a "\r\n" line end, an empty line, a line of blanks, a line with its own option, and a
    // quoted last line that ends with the file. Empty and blank lines start nothing and cause no
    // error.
    setProgram(list("start.CBA", "/opt/a one\r\n\n   \n/opt/b,m\n'/opt/my c' two"));
    EXPECT_EQ(launch(), std::nullopt);
    const std::vector<LaunchRequest> expected{{"/opt/a", {"one"}, "/opt", Show::Normal},
                                              {"/opt/b", {}, "/opt", Show::Minimized},
                                              {"/opt/my c", {"two"}, "/opt", Show::Normal}};
    EXPECT_EQ(fakeLauncher.started, expected);
}

// Two of the four lines fail, but only the first failure gets a box. The fake launcher records
// failed requests as well, hence 4.
TEST_F(Launch, AListLineThatFailsIsShownOnceAndTheOthersStillStart) {
    startWith("StartOnLaunch=0\n");
    fakeLauncher.results = {{"/opt/gone", result::kPathNotFound}, {"/opt/missing", result::kFileNotFound}};
    setProgram(list("start.cba", "/opt/first\n/opt/gone\n/opt/missing\n/opt/last\n"));
    const auto box = launch();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, "Path Not Found\n/opt/gone");
    EXPECT_EQ(fakeLauncher.started.size(), 4u);
}

TEST_F(Launch, AListThatCannotBeOpenedSaysWhy) {
    startWith("StartOnLaunch=0\n");
    // A directory carrying the list type, for the case of a path that exists but is no regular
    // file.
    ASSERT_TRUE(QDir(filePath({})).mkdir(QStringLiteral("lists.cba")));
    // What is missing decides the message: only the file gives "File Not Found", its directory
    // gives "Path Not Found".
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {filePath(QStringLiteral("none.cba")).toStdString(), "File Not Found\n{}"},
        {filePath(QStringLiteral("no-dir/start.cba")).toStdString(), "Path Not Found\n{}"},
        {filePath(QStringLiteral("lists.cba")).toStdString(),
         "Could Not Start Application\nError Number 5\n{}: not a regular file"},
    };
    for (const auto& c : cases) {
        setProgram(c.path);
        const auto box = launch();
        ASSERT_TRUE(box.has_value()) << c.path;
        std::string named = c.message;
        // Puts the real path in place of "{}", since the test directory is known only at run time.
        EXPECT_EQ(box->text.toStdString(), named.replace(named.find("{}"), 2, c.path));
    }
    EXPECT_TRUE(fakeLauncher.started.empty());
}

// A list that is no regular file is refused before anything is read from it: a FIFO would wait
// for a writer for good, /dev/zero would never end a line.
TEST_F(Launch, AListThatIsNoRegularFileIsRefusedWithoutWaiting) {
    // StartOnLaunch is on here, so the last check can show that a refused list starts no timing.
    startWith("Mode=1\nStartOnLaunch=1\n");
    const std::string fifo = filePath(QStringLiteral("fifo.cba")).toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = filePath(QStringLiteral("zero.cba")).toStdString();
    ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
    for (const std::string& path : {fifo, zero}) {
        // Should the open wait for a writer, the guard becomes one after a while, and says so.
        std::atomic<bool> returned{false};
        std::atomic<bool> unblocked{false};
        // Runs beside the launch, which would otherwise hang the test for good if it blocked on
        // the FIFO. It gives up waiting when the launch returns or the time is out, and only for
        // the FIFO can it then do something: opening the writing end releases a reader that is
        // stuck in open().
        std::thread guard([&] {
            for (int waited = 0; waited < kChildTimeoutMs && !returned; waited += kPollMs) QThread::msleep(kPollMs);
            if (returned || path != fifo) return;
            unblocked = true;
            // O_NONBLOCK keeps the guard itself from blocking: with no reader waiting, the open
            // fails at once.
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
        });
        setProgram(path);
        const auto box = launch();
        // Set before join(), or the guard would sit out its full time.
        returned = true;
        // Joined before the ASSERT below, which may leave the function; destroying a thread that
        // has not been joined ends the whole process.
        guard.join();
        EXPECT_FALSE(unblocked) << path << ": the launch waited on the list";
        ASSERT_TRUE(box.has_value()) << path;
        EXPECT_EQ(
            box->text.toStdString(), "Could Not Start Application\nError Number 5\n" + path + ": not a regular file");
    }
    EXPECT_TRUE(fakeLauncher.started.empty());
    EXPECT_EQ(program->monitor().state().sessionActive, 0);
}

TEST_F(Launch, AListStartsAtMostItsBoundOfProgramsFromItsFirst64KAndSaysWhatItLeftOut) {
    const std::string oneLine = "/opt/a\n";  // 7 bytes
    // 7 + 71,680 + 1 bytes, so this line alone is longer than the 65,536 bytes that are read.
    const std::string longLine = "/opt/b " + std::string(70 * 1024, 'x') + "\n";
    const struct {
        // The bounds are 32 programs and 64 KB. 33 short lines pass only the first, and a list of
        // exactly 65,522 + 14 = 65,536 bytes passes neither and brings no note. A line cut off by
        // the size bound is not started, as its command would be incomplete: the three short lines
        // before it are the only ones that run.
        const char* name;
        std::string text;
        std::size_t started;
        std::vector<std::string> told;  // the notes, with {} for the list's path
    } cases[] = {
        {"32 lines", repeated(oneLine, 32), 32, {}},
        {"33 lines", repeated(oneLine, 33), 32, {"Only the first 32 programs of the list {} were started."}},
        {"100,000 lines", repeated(oneLine, 100000), 32, {"Only the first 32 programs of the list {} were started."}},
        // 64 KB to the byte, its last line ending with the last of them.
        {"exactly 64 KB", repeated("\n", 65536 - 2 * 7) + repeated(oneLine, 2), 2, {}},
        {"one line cut at 64 KB",
         repeated(oneLine, 3) + longLine,
         3,
         {"Only the first 64 KB of the list {} were read."}},
        {"blank lines beyond 64 KB",
         repeated(oneLine, 2) + repeated("\n", 70 * 1024),
         2,
         {"Only the first 64 KB of the list {} were read."}},
    };
    startWith("StartOnLaunch=0\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakeLauncher.started.clear();
        modal.failures.clear();
        const std::string path = list("start.cba", c.text);
        setProgram(path);
        // Leaving lines out is no failed start, so it comes as a note and not as a warning box.
        EXPECT_EQ(launch(), std::nullopt);
        EXPECT_EQ(fakeLauncher.started.size(), c.started);
        std::vector<std::string> told;
        for (const QString& note : modal.failures) told.push_back(note.toStdString());
        std::vector<std::string> expected;
        // The note is taken by value because replace() changes it, and the case table is const.
        for (std::string note : c.told) expected.push_back(note.replace(note.find("{}"), 2, path));
        EXPECT_EQ(told, expected);
    }
}

// Each case starts a fresh window, brings it into the state before, launches, and looks at the
// state after. The launch may start timing or arm the program, but it must not press Start on
// something already running, since that would stop it.
TEST_F(Launch, StartOnLaunchStartsWhatIsNotRunningAndLeavesARunningSessionRunning) {
    const struct {
        const char* name;
        const char* general;
        // Running means an active session in manual mode and being armed in automatic mode.
        bool runningBefore;
        bool runningAfter;
        bool minimized;
        // In automatic mode this stays 0: arming is no call, and no case sets a carrier.
        int calls;  // calls counted by the end
        // Cases that leave this out get a launch that succeeds.
        int launchResult = result::kStarted;
    } cases[] = {
        {"manual, idle", "Mode=1\nStartOnLaunch=1\n", false, true, false, 1},
        {"manual, running", "Mode=1\nStartOnLaunch=1\n", true, true, false, 1},
        {"manual, running, minimise on start", "Mode=1\nStartOnLaunch=1\nMinOnStart=1\n", true, true, true, 1},
        {"manual, option off", "Mode=1\nStartOnLaunch=0\n", false, false, false, 0},
        {"manual, running, option off", "Mode=1\nStartOnLaunch=0\n", true, true, false, 1},
        {"automatic, disarmed", "Mode=0\nStartOnLaunch=1\n", false, true, false, 0},
        {"automatic, armed", "Mode=0\nStartOnLaunch=1\n", true, true, false, 0},
        {"automatic, armed, minimise on start", "Mode=0\nStartOnLaunch=1\nMinOnStart=1\n", true, true, true, 0},
        // A launch that started nothing starts no timing and minimises nothing.
        {"manual, idle, not started", "Mode=1\nStartOnLaunch=1\n", false, false, false, 0, result::kPathNotFound},
        {"manual, running, minimise on start, not started", "Mode=1\nStartOnLaunch=1\nMinOnStart=1\n", true, true,
         false, 1, result::kFileNotFound},
        {"automatic, disarmed, not started", "Mode=0\nStartOnLaunch=1\n", false, false, false, 0, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startWith(c.general);
        fakeLauncher.results["/opt/comm/term"] = c.launchResult;
        const bool automatic = program->options().automatic();
        if (c.runningBefore) {
            click(ids::kStart);
            // With MinOnStart the click on Start may have minimised the window. Restoring it makes
            // sure that a minimised window at the end comes from the launch.
            window->showNormal();
            QCoreApplication::processEvents();
        }
        // Gives a running session 2 s, that is 20 tenths, before the launch.
        tick(2000);
        EXPECT_EQ(launch().has_value(), !launch_result::succeeded(c.launchResult));
        QCoreApplication::processEvents();
        const MonitorState& state = program->monitor().state();
        EXPECT_EQ((automatic ? state.monitoring : state.sessionActive) != 0, c.runningAfter);
        EXPECT_EQ(text(ids::kStart), c.runningAfter ? "Stop" : automatic ? "Auto" : "Start");
        EXPECT_EQ(window->isMinimized(), c.minimized);
        EXPECT_EQ(program->entries().entry().totalCalls, c.calls);
        if (!automatic && c.runningBefore) {
            // Still 20 after the launch. A session that had been stopped and started again would
            // be back at 0.
            EXPECT_EQ(program->monitor().currentSession(), 20) << "the session goes on from its start";
        }
        // The old window goes before the next case writes its settings and starts anew.
        window.reset();
    }
}

// The real launcher, starting a witness script that lies in a directory with a blank.
class LaunchProcesses : public Launch {
protected:
    void SetUp() override {
        Launch::SetUp();
        // Set before a test calls startWith(), because the window takes its launcher when it is
        // built.
        launcher = &realLauncher;
        // The canonical path, because the witness reports its directory as text and a link in the
        // temporary path could make the same place read differently. The blank in the name makes
        // every test here depend on correct quoting.
        toolDir = QDir(filePath({})).canonicalPath().toStdString() + "/my tools";
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(toolDir)));
        witness = toolDir + "/witness";
        QFile script(QString::fromStdString(witness));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(kWitnessScript);
        // Closed before it is run: the text must be on disk, and Linux refuses to execute a file
        // that is still open for writing.
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // The runs of the witness, each its directory followed by its arguments, once `count` have
    // finished (in no particular order: they run side by side). A witness reached through a link
    // writes beside the link. Read as bytes: a directory's name need not be UTF-8.
    std::vector<std::vector<std::string>> runs(std::size_t count) const { return runs(count, toolDir); }
    // Polls the directory until enough runs are there. If the time runs out it returns what it
    // has, and the caller's comparison then fails and shows what is missing.
    std::vector<std::vector<std::string>> runs(std::size_t count, const std::string& witnessDir) const {
        namespace fs = std::filesystem;
        QDeadlineTimer deadline(kChildTimeoutMs);
        std::vector<fs::path> files;
        for (;;) {
            // Every round lists the directory afresh, so the files of the round before must go.
            files.clear();
            for (const fs::directory_entry& entry : fs::directory_iterator(witnessDir)) {
                // Matches finished runs only: while it is being written, a file is called ".run."
                // and its number, and the rename comes last.
                if (entry.path().filename().native().starts_with("run.")) files.push_back(entry.path());
            }
            if (files.size() >= count || deadline.hasExpired()) break;
            QThread::msleep(kPollMs);
        }
        std::vector<std::vector<std::string>> result;
        for (const fs::path& path : files) {
            std::ifstream file(path, std::ios::binary);
            std::vector<std::string> fields;
            // Each field ends with a NUL, so an empty argument is kept as an empty field and
            // nothing extra follows the last one.
            for (std::string field; std::getline(file, field, '\0');) fields.push_back(field);
            result.push_back(fields);
        }
        // The files are named by process number and found in any order; sorting by content lets a
        // test list its expected runs in a fixed order.
        std::sort(result.begin(), result.end());
        return result;
    }
    std::string quotedWitness() const { return "\"" + witness + "\""; }

    SystemProcessLauncher realLauncher;
    std::string toolDir;
    std::string witness;
};

TEST_F(LaunchProcesses, ExactlyTheNamedProgramRunsInItsDirectoryWithExactlyTheArguments) {
    startWith("StartOnLaunch=0\n");
    // Kept to show afterwards that giving the program a directory of its own did not move the
    // test's process out of its directory.
    const QString ourDirectory = QDir::currentPath();
    // Through a shell, $(...) and > would each have made a file before the program ran.
    setProgram(quotedWitness() +
               " 'single quoted' \"double \\\"quoted\\\"\" plain\\ blank ; $(touch made) | > out $HOME,m");
    EXPECT_EQ(launch(), std::nullopt);

    const std::vector<std::vector<std::string>> expected{{toolDir, "single quoted", "double \"quoted\"", "plain blank",
                                                          ";", "$(touch", "made)", "|", ">", "out", "$HOME"}};
    // Waits for the witness to finish, so it has to come before the checks that no stray files
    // exist.
    EXPECT_EQ(runs(1), expected);
    EXPECT_EQ(QDir::currentPath(), ourDirectory);
    // A shell could have run in the program's directory or in ours, so both are searched.
    for (const std::string& dir : {toolDir, ourDirectory.toStdString()}) {
        EXPECT_FALSE(QFile::exists(QString::fromStdString(dir + "/made"))) << dir;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(dir + "/out"))) << dir;
    }
}

// Paths and arguments are bytes: a directory named in Latin-1 and an argument that is no text
// at all reach the program unchanged.
TEST_F(LaunchProcesses, APathAndArgumentsThatAreNotUtf8ReachTheProgramAsTheyAre) {
    startWith("StartOnLaunch=0\n");
    const std::string latinDir = toolDir + "/d\xE9part";
    // Made with the system call and raw bytes, as a QString would encode the name anew and create
    // another directory.
    ASSERT_EQ(::mkdir(latinDir.c_str(), 0700), 0);
    const std::string latinWitness = latinDir + "/t\xE9moin";
    // The script takes its directory from the name it was called by, so through this link it
    // reports and writes in latinDir. That is why runs() is given that directory below.
    ASSERT_EQ(::symlink(witness.c_str(), latinWitness.c_str()), 0);
    setProgram("'" + latinWitness + "' caf\xE9 '\xFF\xFE\x80'");
    EXPECT_EQ(launch(), std::nullopt);
    const std::vector<std::vector<std::string>> expected{{latinDir, "caf\xE9", "\xFF\xFE\x80"}};
    EXPECT_EQ(runs(1, latinDir), expected);
}

TEST_F(LaunchProcesses, EveryLineOfAListRunsTheLastOneWithoutLineEndToo) {
    startWith("StartOnLaunch=0\n");
    setProgram(list("start.cba",
                    quotedWitness() + " first\n" + quotedWitness() + " second\r\n" + quotedWitness() + " 'third one'"));
    EXPECT_EQ(launch(), std::nullopt);
    const std::vector<std::vector<std::string>> expected{
        {toolDir, "first"}, {toolDir, "second"}, {toolDir, "third one"}};
    EXPECT_EQ(runs(3), expected);
}

// The message names the program word after unquoting, without its arguments. In the second case
// the text right after the closing quote belongs to the same word, so the name is the witness path
// with "-gone" added.
TEST_F(LaunchProcesses, AProgramThatIsNotThereIsNamedAndNoTimingStarts) {
    const struct {
        std::string launchProgram;
        std::string message;
    } cases[] = {
        {"TERM", "File Not Found\nTERM"},
        {quotedWitness() + "-gone --flag", "File Not Found\n" + witness + "-gone"},
        {"\"" + toolDir + "/gone/term\" x", "Path Not Found\n" + toolDir + "/gone/term"},
    };
    for (const auto& c : cases) {
        startWith("Mode=1\nStartOnLaunch=1\n", c.launchProgram);
        const auto box = launch();
        ASSERT_TRUE(box.has_value()) << c.launchProgram;
        EXPECT_EQ(box->caption, "ERROR");
        EXPECT_EQ(box->text.toStdString(), c.message);
        // Lets time pass, so that a session started by mistake would have had its chance to show.
        tick(2000);
        EXPECT_EQ(program->monitor().state().sessionActive, 0) << c.launchProgram;
        EXPECT_EQ(text(ids::kStart), QStringLiteral("Start"));
        EXPECT_EQ(program->entries().entry().totalCalls, 0);
        window.reset();
    }
}

TEST_F(Launch, AListStartsTheTimingWhenOneOfItsProgramsStarted) {
    startWith("Mode=1\nStartOnLaunch=1\n");
    // Each program gets its own result by path. "/opt/first" is not listed, and its launch counts
    // as started.
    fakeLauncher.results = {{"/opt/gone", result::kPathNotFound}, {"/opt/missing", result::kFileNotFound}};
    setProgram(list("none.cba", "/opt/gone\n/opt/missing\n"));
    ASSERT_TRUE(launch().has_value());
    EXPECT_EQ(program->monitor().state().sessionActive, 0) << "nothing of the list started";
    setProgram(list("one.cba", "/opt/gone\n/opt/first\n"));
    // A box and a running session together: one line failed, the other started, and one start is
    // enough for the timing.
    ASSERT_TRUE(launch().has_value());
    EXPECT_EQ(program->monitor().state().sessionActive, 1);
}

TEST_F(Launch, TheDeferredStartLaunchesForLAndAnEntryNumber) {
    startWith("Mode=1\nStartOnLaunch=1\n");
    // The first window only served to write the settings. It is removed so that start("L1") begins
    // again from the same file, this time with a command line.
    window.reset();
    start("L1");
    EXPECT_TRUE(fakeLauncher.started.empty()) << "not before the window is up";
    // The launch belongs to the deferred step, and with StartOnLaunch the session begins in the
    // same step.
    finishDeferredStart();
    const std::vector<LaunchRequest> expected{{"/opt/comm/term", {}, "/opt/comm", Show::Normal}};
    EXPECT_EQ(fakeLauncher.started, expected);
    EXPECT_EQ(program->monitor().state().sessionActive, 1);
}

}  // namespace
}  // namespace lm
