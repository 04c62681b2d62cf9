// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/SystemProcessLauncher.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace lm {
namespace {

namespace result = launch_result;
using Launcher = SystemProcessLauncher;
using Strings = std::vector<std::string>;

// A directory holding an executable in a subdirectory with a blank in its name, a plain file,
// and a script whose interpreter does not exist.
class SystemProcessLauncherTest : public ::testing::Test {
protected:
    // The path is made canonical because the current directory is reported without symbolic links;
    // a temporary directory reached through one would otherwise not match the plans made from
    // relative paths. The three modes set the cases apart: 0700 can be run, 0600 lacks the execute
    // bit, and 0500 can be executed but names a missing interpreter.
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        dir = std::filesystem::canonical(temp.path()).string();
        makeFile("my tools/term", "#!/bin/true\n", 0700);
        makeFile("notes.txt", "#!/bin/true\n", 0600);
        makeFile("broken", "#!/linkmeter/no/such/interpreter\n", 0500);
    }
    // Sets the mode with chmod after writing, so the umask has no say in it. It returns void
    // because ASSERT_EQ leaves the function with a plain return.
    void makeFile(const std::string& name, const char* text, mode_t mode) {
        ASSERT_EQ(::chmod(temp.write(name, text).c_str(), mode), 0) << name;
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }

    test::TempDir temp;
    std::string dir;
};

TEST_F(SystemProcessLauncherTest, ProgramAndDirectoryBecomeAbsoluteAndArgumentsStayAsGiven) {
    // The blanks and shell characters would be split or expanded if a shell stood in between; each
    // string must come out as one unchanged argument.
    const auto absolute = Launcher::plan({path("my tools/term"), {"-c", "my file.cfg", "$(x) ; |"}, path("my tools")});
    EXPECT_EQ(absolute.result, result::kStarted);
    EXPECT_EQ(absolute.program, path("my tools/term"));
    EXPECT_EQ(absolute.arguments, (Strings{"-c", "my file.cfg", "$(x) ; |"}));
    EXPECT_EQ(absolute.workingDirectory, path("my tools"));

    // Relative to this process's directory, so that the child's change of directory cannot
    // move them.
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    const auto relative = Launcher::plan({"my tools/term", {}, "my tools"});
    // The current directory belongs to the whole process, so it is put back as soon as the plan is
    // made and before any check.
    std::filesystem::current_path(saved);
    EXPECT_EQ(relative.result, result::kStarted);
    EXPECT_EQ(relative.program, path("my tools/term"));
    EXPECT_EQ(relative.workingDirectory, path("my tools"));
}

TEST_F(SystemProcessLauncherTest, ABareNameIsFoundOnPathAndKeepsTheCurrentDirectory) {
    // A name without a slash is searched for on PATH. Systems keep "true" in different
    // directories, so only the leading slash and the last part are checked. An empty working
    // directory stays empty rather than being filled in with the current one.
    const auto plan = Launcher::plan({"true", {"--ignored"}, ""});
    EXPECT_EQ(plan.result, result::kStarted);
    EXPECT_TRUE(plan.program.starts_with('/') && plan.program.ends_with("/true")) << plan.program;
    EXPECT_TRUE(plan.workingDirectory.empty());
}

TEST_F(SystemProcessLauncherTest, WhatCannotBeStartedMapsToTheLaunchResults) {
    // One character longer than a single file name may be, which makes the lookup itself fail,
    // whether the name is bare, the last part of a path or a directory within it.
    const std::string tooLongName(NAME_MAX + 1, 'n');
    // The result depends on which part fails. A missing directory, or a file used as one, is
    // kPathNotFound; a missing last part, or a bare name not on PATH, is kFileNotFound. A file
    // without the execute bit and a directory given as the program are kAccessDenied. A bad
    // working directory fails the plan even when the program itself is fine.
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
        // Names the system cannot even look up.
        {tooLongName, "", result::kCommandTooLong},
        {path(tooLongName), "", result::kCommandTooLong},
        {path(tooLongName + "/term"), "", result::kCommandTooLong},
        {path("my tools/term"), path(tooLongName), result::kCommandTooLong},
    };
    for (const auto& c : cases) {
        const auto plan = Launcher::plan({c.program, {}, c.workingDirectory});
        EXPECT_EQ(plan.result, c.result) << c.program << " in " << c.workingDirectory;
        // A failed plan carries no program, even where the program was found and only the working
        // directory was wrong.
        EXPECT_TRUE(plan.program.empty()) << c.program;
    }
}

TEST_F(SystemProcessLauncherTest, StartReportsSuccessOrTheFailure) {
    Launcher launcher;
    EXPECT_EQ(launcher.start({"true", {}, ""}), result::kStarted);
    EXPECT_EQ(launcher.start({path("missing/term"), {}, ""}), result::kPathNotFound);
    // Found and executable, but the system cannot run it.
    EXPECT_EQ(launcher.start({path("broken"), {}, dir}), result::kInvalidProgram);
    // One argument beyond what the system passes to a program (128 KiB on Linux): it says so
    // itself, at the start.
    EXPECT_EQ(launcher.start({"true", {std::string(256 * 1024, 'a')}, ""}), result::kCommandTooLong);
}

}  // namespace
}  // namespace lm
