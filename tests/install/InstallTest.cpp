// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/RealProgram.h"
#include "tests/install/InstallSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>

#include <sys/stat.h>
#include <unistd.h>

namespace lm {
namespace {

using test::appId;
using test::CommandResult;
using test::readAll;
using test::runCommand;

using e2e::kEndTimeoutMs;
using e2e::kStartTimeoutMs;

// Width and height from a PNG's header chunk, which follows the 8-byte signature.
std::pair<int, int> pngSize(const QByteArray& bytes) {
    // The height ends at byte 24, so the length test keeps the reads below in range. A missing
    // file arrives as empty bytes and yields -1, which equals no icon size.
    if (bytes.size() < 24 || !bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.mid(12, 4) != "IHDR") return {-1, -1};
    const auto bigEndian = [&](int at) {
        std::uint32_t value = 0;
        // The cast to an unsigned byte matters where char is signed: a byte above 0x7F would
        // otherwise set the high bits of value. For a width of 256 the bytes 0, 0, 1, 0 build up
        // to 1 << 8.
        for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
        return static_cast<int>(value);
    };
    return {bigEndian(16), bigEndian(20)};
}

using Install = test::InstalledTree;

TEST_F(Install, PutsEveryFileInItsXdgPlace) {
    // SetUp has made a fresh install for this test. readAll gives empty bytes for a file it cannot
    // read, so the content checks below also fail when a file is absent.
    const QFileInfo program(installed("bin/linkmeter"));
    EXPECT_TRUE(program.isFile() && program.isExecutable()) << program.filePath().toStdString();
    EXPECT_TRUE(readAll(installed("share/linkmeter/linkmeter.html")).contains("<html"));
    // The ELF mark is written as two literals because E is a hex digit and would be taken into the
    // \x7f escape.
    for (const char* plugin : {"liblinkmeter_sound.so", "liblinkmeter_usage.so"})
        EXPECT_TRUE(readAll(installed(QStringLiteral("lib/linkmeter/plugins/") + plugin))
                        .startsWith("\x7f"
                                    "ELF"))
            << plugin;
    EXPECT_TRUE(readAll(installed("share/doc/linkmeter/copyright"))
                    .startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));

    const QString desktop = QString::fromUtf8(readAll(installed("share/applications/" + appId() + ".desktop")));
    EXPECT_TRUE(desktop.startsWith("[Desktop Entry]\n")) << desktop.toStdString();
    // The line breaks on both sides pin the whole line, so a command with further arguments would
    // not pass for the plain one.
    EXPECT_TRUE(desktop.contains("\nExec=linkmeter\n")) << desktop.toStdString();
    EXPECT_TRUE(desktop.contains("\nIcon=" + appId() + "\n")) << desktop.toStdString();
    EXPECT_TRUE(desktop.contains("\nActions=Usage;\n\n[Desktop Action Usage]\nName=Usage\nExec=linkmeter --usage\n"))
        << desktop.toStdString();

    const QString metainfo = QString::fromUtf8(readAll(installed("share/metainfo/" + appId() + ".metainfo.xml")));
    EXPECT_TRUE(metainfo.contains("<id>" + appId() + "</id>")) << metainfo.toStdString();
    // Ties the metainfo to the desktop file read above; both names are built from the same
    // application id.
    EXPECT_TRUE(metainfo.contains("<launchable type=\"desktop-id\">" + appId() + ".desktop</launchable>"));
    EXPECT_TRUE(metainfo.contains("<project_license>GPL-3.0-or-later</project_license>")) << metainfo.toStdString();
    // The version macro is joined to its neighbours at compile time, so it has to be a string
    // literal. The closing quote keeps a longer version from matching.
    EXPECT_TRUE(metainfo.contains("<release version=\"" LINKMETER_VERSION "\"")) << metainfo.toStdString();

    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        // arg() replaces both %1 marks, so 16 gives 16x16. The size in the PNG itself is then
        // compared, which finds an image put in the wrong directory.
        const QString path = installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size) + appId() + ".png");
        EXPECT_EQ(pngSize(readAll(path)), std::make_pair(size, size)) << path.toStdString();
    }
    const QByteArray svg = readAll(installed("share/icons/hicolor/scalable/apps/" + appId() + ".svg"));
    EXPECT_TRUE(svg.contains("<svg") && svg.contains("viewBox=\"0 0 32 32\"")) << svg.toStdString();
}

// Both validators are installed by scripts/deps.sh: a missing one is a failure, not a skip.
TEST_F(Install, TheDesktopFileAndTheMetainfoPassTheirValidators) {
    const struct {
        const char* tool;
        QStringList arguments;
    } checks[] = {
        {"desktop-file-validate", {installed("share/applications/" + appId() + ".desktop")}},
        {"appstreamcli",
         {"validate", "--no-net", "--pedantic", installed("share/metainfo/" + appId() + ".metainfo.xml")}},
    };
    for (const auto& check : checks) {
        const QString tool = QStandardPaths::findExecutable(check.tool);
        // Ends the test at the first absent tool, before an empty program name could be run.
        ASSERT_FALSE(tool.isEmpty()) << check.tool << " is not installed";
        const CommandResult result = runCommand(tool, check.arguments);
        EXPECT_TRUE(result.succeeded()) << test::shown(tool, check.arguments, result);
        if (std::string(check.tool) == "desktop-file-validate") {
            EXPECT_EQ(result.output, "") << "its warnings are printed with status 0";
        } else {
            // Its notes, down to the pedantic ones, are lines "P: id:line: tag" beside status 0.
            const QRegularExpression note(QStringLiteral("^[EWIP]: "), QRegularExpression::MultilineOption);
            // The multiline option lets ^ match at the start of each line; without it a note would
            // be seen on the first line alone.
            EXPECT_FALSE(QString::fromUtf8(result.output).contains(note)) << result.output.toStdString();
        }
    }
}

using e2e::handlesTermination;

// An installed program lies where its user cannot write. Root can write anywhere but on a
// read-only file system, so as root the program runs with its prefix mounted read-only, in a
// mount namespace of its own; any other user finds a directory without write permission.
TEST_F(Install, FromAReadOnlyPrefixTheSettingsLieInTheConfigDirectory) {
    // Both directories lie beside the prefix, not in it, so they stay writable when the prefix
    // does not.
    const QString config = dir_.filePath("config");
    const QString home = dir_.filePath("home");
    ASSERT_TRUE(QDir().mkpath(config + "/linkmeter") && QDir().mkpath(home));
    const QString settings = config + "/linkmeter/linkmeter.INI";
    // A settings file with one titled entry is there before the start. The title is looked for
    // again after the shutdown save.
    ASSERT_TRUE(e2e::writeWhole(settings,
                                "[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nMode=1\r\nShowSummary=0\r\n"
                                "[CONNECT1]\r\nTitle=Provider\r\n"));

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform needs no display. The two directories below keep the run away from
    // the settings of whoever runs the test.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", config);
    environment.insert("HOME", home);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(home);
    const QString program = installed("bin/linkmeter");
    if (::geteuid() == 0) {
        const QString unshare = QStandardPaths::findExecutable("unshare");
        ASSERT_FALSE(unshare.isEmpty()) << "no unshare (package util-linux)";
        // sh takes the words after its script as $0 and $1, here the prefix and the program. The
        // exec keeps the process id, so the signal sent below and the exit status read afterwards
        // are the program's own and not a shell's. Private propagation keeps the mount out of the
        // surrounding namespace.
        process.start(unshare, {"--mount", "--propagation", "private", "--", "sh", "-c",
                                "mount --bind -o ro \"$0\" \"$0\" && exec \"$1\"", prefix_, program});
    } else {
        // Read and execute stay allowed, so the program can start but its directory takes no new
        // files.
        ASSERT_EQ(::chmod(QFile::encodeName(installed("bin")).constData(), 0555), 0);
        process.start(program, {});
    }
    ASSERT_TRUE(process.waitForStarted(kStartTimeoutMs));
    // SIGTERM sent before the handler is in place would end the process by default action, without
    // the save checked below.
    const bool up = e2e::waitFor([&] { return handlesTermination(process.processId()); }, kStartTimeoutMs);
    if (up) ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    const bool ended = process.waitForFinished(kEndTimeoutMs);
    if (!ended) process.kill();
    ::chmod(QFile::encodeName(installed("bin")).constData(), 0755);
    // These assertions return from the test when they fail, so they wait until a hanging process
    // is killed and the directory has its write permission back.
    ASSERT_TRUE(up) << "the program did not get as far as its signal handler: " << process.readAll().toStdString();
    ASSERT_TRUE(ended);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    const QByteArray saved = readAll(settings);
    // The file written above has no CarrierMode, so finding it shows that the program wrote to
    // this file.
    EXPECT_TRUE(saved.contains("\r\nCarrierMode=1\r\n")) << "the shutdown save wrote the options there:\n"
                                                         << saved.toStdString();
    EXPECT_TRUE(saved.contains("Title=Provider")) << saved.toStdString();
    // An exact list: a settings file or any other regular file created in bin would make it
    // longer.
    EXPECT_EQ(QDir(installed("bin")).entryList(QDir::Files), QStringList{"linkmeter"})
        << "nothing was written beside the program";
}

}  // namespace
}  // namespace lm
