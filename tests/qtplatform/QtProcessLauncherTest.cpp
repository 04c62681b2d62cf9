/*
 * Checks how a request of program, arguments and working directory becomes a launch plan, and
 * which result code stands for each way it can fail. Most tests call plan(), which resolves and
 * checks the paths, and compare its fields against a small tree of files that the fixture builds
 * anew for each test. The last one calls start(), which can also fail after a good plan, when the
 * system refuses the program.
 */
#include "platform/qt/QtProcessLauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace lm {
namespace {

namespace result = launch_result;
using Launcher = QtProcessLauncher;

// A directory holding an executable in a subdirectory with a blank in its name, a plain file,
// and a script whose interpreter does not exist.
class QtProcessLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // Canonical, so that the expected paths hold no symbolic link and match those resolved
        // from the current directory. It must be set before makeFile, which builds its paths from
        // it.
        dir = QDir(root.path()).canonicalPath().toStdString();
        ASSERT_TRUE(QDir(QString::fromStdString(dir)).mkdir(QStringLiteral("my tools")));
        makeFile("my tools/term", "#!/bin/true\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        makeFile("notes.txt", "#!/bin/true\n", QFile::ReadOwner | QFile::WriteOwner);
        makeFile("broken", "#!/linkmeter/no/such/interpreter\n", QFile::ReadOwner | QFile::ExeOwner);
    }
    void makeFile(const std::string& name, const char* text, QFile::Permissions permissions) {
        QFile file(QString::fromStdString(path(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        // Set after the text is written and the file closed, because "broken" ends up without
        // write permission.
        ASSERT_TRUE(file.setPermissions(permissions));
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }

    QTemporaryDir root;
    std::string dir;
};

TEST_F(QtProcessLauncherTest, ProgramAndDirectoryBecomeAbsoluteAndArgumentsStayAsGiven) {
    // Each argument stays one list entry: blanks do not split it, and shell characters such as
    // "$(x) ; |" are passed on unexpanded.
    const auto absolute = Launcher::plan({path("my tools/term"), {"-c", "my file.cfg", "$(x) ; |"}, path("my tools")});
    EXPECT_EQ(absolute.result, result::kStarted);
    EXPECT_EQ(absolute.program.toStdString(), path("my tools/term"));
    EXPECT_EQ(absolute.arguments, (QStringList{"-c", "my file.cfg", "$(x) ; |"}));
    EXPECT_EQ(absolute.workingDirectory.toStdString(), path("my tools"));

    // Relative to this process's directory, so that the child's change of directory cannot
    // move them.
    const QString saved = QDir::currentPath();
    // The current directory belongs to the whole process, so it is put back right after the plan
    // is made and before the checks.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir)));
    const auto relative = Launcher::plan({"my tools/term", {}, "my tools"});
    QDir::setCurrent(saved);
    EXPECT_EQ(relative.result, result::kStarted);
    EXPECT_EQ(relative.program.toStdString(), path("my tools/term"));
    EXPECT_EQ(relative.workingDirectory.toStdString(), path("my tools"));
}

TEST_F(QtProcessLauncherTest, ABareNameIsFoundOnPathAndKeepsTheCurrentDirectory) {
    const auto plan = Launcher::plan({"true", {"--ignored"}, ""});
    EXPECT_EQ(plan.result, result::kStarted);
    // The folder that holds "true" differs between systems, so just the end of the path is
    // compared.
    EXPECT_TRUE(plan.program.endsWith(QStringLiteral("/true"))) << plan.program.toStdString();
    EXPECT_TRUE(plan.workingDirectory.isEmpty());
}

TEST_F(QtProcessLauncherTest, WhatCannotBeStartedMapsToTheLaunchResults) {
    // A missing or non-directory parent gives kPathNotFound, a missing name in an existing folder
    // kFileNotFound, and a folder or a file without execute permission kAccessDenied. "TERM" is
    // looked up on PATH as spelled. A working directory that is missing or is a plain file gives
    // kPathNotFound even though the program is good.
    const struct {
        std::string program;
        std::string workingDirectory;
        int result;
    } cases[] = {
        {path("missing/term"), "", result::kPathNotFound},
        {path("notes.txt/term"), "", result::kPathNotFound},
        {path("term"), "", result::kFileNotFound},
        {path("my tools/other"), "", result::kFileNotFound},
        {path("notes.txt"), "", result::kAccessDenied},
        {path("my tools"), "", result::kAccessDenied},
        {"linkmeter-no-such-program-on-path", "", result::kFileNotFound},
        {"TERM", "", result::kFileNotFound},
        {"", "", result::kFileNotFound},
        {path("my tools/term"), path("missing"), result::kPathNotFound},
        {path("my tools/term"), path("notes.txt"), result::kPathNotFound},
    };
    for (const auto& c : cases) {
        const auto plan = Launcher::plan({c.program, {}, c.workingDirectory});
        EXPECT_EQ(plan.result, c.result) << c.program << " in " << c.workingDirectory;
        // A failed plan carries no program, so its path cannot be mistaken for one to run.
        EXPECT_TRUE(plan.program.isEmpty()) << c.program;
    }
}

TEST_F(QtProcessLauncherTest, StartReportsSuccessOrTheFailure) {
    QtProcessLauncher launcher;
    // The first two results follow from the plan alone or a plain start; "broken" passes the plan
    // because it has execute permission, and fails when the system looks for its interpreter.
    EXPECT_EQ(launcher.start({"true", {}, ""}), result::kStarted);
    EXPECT_EQ(launcher.start({path("missing/term"), {}, ""}), result::kPathNotFound);
    // Found and executable, but the system cannot run it.
    EXPECT_EQ(launcher.start({path("broken"), {}, dir}), result::kInvalidProgram);
}

}  // namespace
}  // namespace lm
