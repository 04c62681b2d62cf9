#include "QtProcessLauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lm {
namespace {

using Launcher = QtProcessLauncher;

TEST(QtProcessLauncher, ProgramDirectoryIsThePartBeforeTheLastSeparator) {
    const struct {
        const char* program;
        const char* directory;
    } cases[] = {
        {"/usr/bin/term", "/usr/bin"},
        {"comm/term", "comm"},
        {"./term", "."},
        {"/term", "/"},
        {"term", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Launcher::programDirectory(QString::fromLatin1(c.program)), QString::fromLatin1(c.directory))
            << c.program;
}

// A directory holding an executable, a plain file and a subdirectory.
class QtProcessLauncherPlan : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        dir = QDir(root.path()).canonicalPath();
        ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("my tools")));
        makeFile(QStringLiteral("my tools/term"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        makeFile(QStringLiteral("notes.txt"), QFile::ReadOwner | QFile::WriteOwner);
    }
    void makeFile(const QString& name, QFile::Permissions permissions) {
        QFile file(dir + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/true\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(permissions));
    }

    QTemporaryDir root;
    QString dir;
};

TEST_F(QtProcessLauncherPlan, QuotedProgramWithArgumentsStartsInItsOwnDirectory) {
    const auto plan = Launcher::plan(QStringLiteral("\"%1/my tools/term\" -c \"my file.cfg\" plain").arg(dir));
    EXPECT_EQ(plan.result, Launcher::kStarted);
    EXPECT_EQ(plan.program, dir + QStringLiteral("/my tools/term"));
    EXPECT_EQ(plan.arguments, (QStringList{"-c", "my file.cfg", "plain"}));
    EXPECT_EQ(plan.workingDirectory, dir + QStringLiteral("/my tools"));
}

TEST_F(QtProcessLauncherPlan, RelativeProgramIsMadeAbsoluteSoTheDirectoryChangeCannotMoveIt) {
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir));
    const auto plan = Launcher::plan(QStringLiteral("\"my tools/term\""));
    QDir::setCurrent(saved);
    EXPECT_EQ(plan.result, Launcher::kStarted);
    EXPECT_EQ(plan.program, dir + QStringLiteral("/my tools/term"));
    EXPECT_EQ(plan.workingDirectory, dir + QStringLiteral("/my tools"));
}

TEST_F(QtProcessLauncherPlan, FailuresMapToTheOldResultCodes) {
    const struct {
        QString commandLine;
        int result;
    } cases[] = {
        {dir + QStringLiteral("/missing/term"), Launcher::kPathNotFound},
        {dir + QStringLiteral("/notes.txt/term"), Launcher::kPathNotFound},
        {dir + QStringLiteral("/term"), Launcher::kFileNotFound},
        {QStringLiteral("\"%1/my tools/other\" arg").arg(dir), Launcher::kFileNotFound},
        {dir + QStringLiteral("/notes.txt"), Launcher::kAccessDenied},
        {QStringLiteral("\"%1/my tools\"").arg(dir), Launcher::kAccessDenied},
        {QStringLiteral("linkmeter-no-such-program-on-path"), Launcher::kFileNotFound},
        {QString(), Launcher::kInvalidProgram},
        {QStringLiteral("   "), Launcher::kInvalidProgram},
    };
    for (const auto& c : cases) {
        const auto plan = Launcher::plan(c.commandLine);
        EXPECT_EQ(plan.result, c.result) << c.commandLine.toStdString();
        EXPECT_TRUE(plan.program.isEmpty()) << c.commandLine.toStdString();
    }
}

TEST(QtProcessLauncher, BareNameIsFoundOnPathAndKeepsTheCurrentDirectory) {
    const auto plan = Launcher::plan(QStringLiteral("true --ignored"));
    EXPECT_EQ(plan.result, Launcher::kStarted);
    EXPECT_TRUE(plan.program.endsWith(QStringLiteral("/true"))) << plan.program.toStdString();
    EXPECT_EQ(plan.arguments, QStringList{QStringLiteral("--ignored")});
    EXPECT_TRUE(plan.workingDirectory.isEmpty());
}

TEST(QtProcessLauncher, StartReportsSuccessOrTheFailure) {
    QtProcessLauncher launcher;
    EXPECT_EQ(launcher.start("true"), Launcher::kStarted);
    EXPECT_EQ(launcher.start("/no/such/dir/term"), Launcher::kPathNotFound);
    EXPECT_EQ(launcher.start(""), Launcher::kInvalidProgram);
}

TEST(QtProcessLauncher, ShellSyntaxIsNotInterpreted) {
    // Through a shell this would run touch; here ";" and the rest are arguments of true.
    const auto plan = Launcher::plan(QStringLiteral("true ; touch /tmp/x > out"));
    EXPECT_EQ(plan.result, Launcher::kStarted);
    EXPECT_EQ(plan.arguments, (QStringList{";", "touch", "/tmp/x", ">", "out"}));
    EXPECT_EQ(Launcher::plan(QStringLiteral("$HOME/term")).result, Launcher::kPathNotFound);
}

}  // namespace
}  // namespace lm
