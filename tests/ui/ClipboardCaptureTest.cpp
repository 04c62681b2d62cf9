// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/MainWindowFixture.h"

#include <QDir>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace lm {
namespace {

constexpr uid_t kNobody = 65534;

class Capture : public MainWindowFixture {
protected:
    // Manual mode; capture at every tick, or with captureOnlyWithCarrier only while a session runs.
    void startCapturing(int captureOnlyWithCarrier, const QString& captureName = QStringLiteral("capture.txt")) {
        capturePath = filePath(captureName).toStdString();
        writeSettings(settingsText("Minimized=0\nLogFile=0\nMode=1\nGrabber=1\nGrabCarrier=" +
                                       std::to_string(captureOnlyWithCarrier) + "\nGrabName=" + capturePath + "\n",
                                   {"Alpha"}));
        start();
    }
    std::string captured() const {
        QFile file(QString::fromStdString(capturePath));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<no file>");
    }
    bool captureFileExists() const { return QFile::exists(QString::fromStdString(capturePath)); }

    std::string capturePath;
};

TEST_F(Capture, EachTextIsAppendedAsItWasWithALineEndWhereItHadNone) {
    const struct {
        const char* copied;
        const char* appended;
    } cases[] = {
        {"hello", "hello\n"},
        {"ends with a line end\n", "ends with a line end\n"},
        {"two\r\nlines\r\n", "two\r\nlines\r\n"},
        {"ends with a return\r", "ends with a return\r\n"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e\tand a tab",
         "Gr\xC3\xBC\xC3\x9F"
         "e\tand a tab\n"},
    };
    startCapturing(0);
    std::string expected;
    for (const auto& c : cases) {
        clipboard.setText(c.copied);
        tick();
        expected += c.appended;
        EXPECT_EQ(captured(), expected) << c.copied;
        EXPECT_EQ(clipboard.held(), std::nullopt) << c.copied;
    }
    tick();
    EXPECT_EQ(captured(), expected) << "an emptied clipboard adds nothing";
}

TEST_F(Capture, OnlyTheLastOfTwoCopiesBetweenTicksIsCaptured) {
    startCapturing(0);
    clipboard.setText("first");
    clipboard.setText("second");
    tick();
    EXPECT_EQ(captured(), "second\n");
}

TEST_F(Capture, APictureOrAnEmptyTextIsLeftAlone) {
    startCapturing(0);
    clipboard.holdPicture();
    tick();
    EXPECT_TRUE(clipboard.otherData);
    clipboard.setText("");
    tick();
    EXPECT_EQ(clipboard.held(), std::optional<std::string>(""));
    EXPECT_EQ(clipboard.clears, 0);
    EXPECT_FALSE(captureFileExists());
}

TEST_F(Capture, OnlyWhileTimingTheTextWaitsForTheNextSession) {
    startCapturing(1);
    clipboard.setText("copied before the call");
    tick();
    EXPECT_FALSE(captureFileExists());
    EXPECT_EQ(clipboard.held(), std::optional<std::string>("copied before the call"));

    click(ids::kStart);
    tick();
    EXPECT_EQ(captured(), "copied before the call\n");
    clipboard.setText("during the call");
    tick();
    click(ids::kStart);

    clipboard.setText("after the call");
    tick();
    EXPECT_EQ(captured(), "copied before the call\nduring the call\n");
    EXPECT_EQ(clipboard.held(), std::optional<std::string>("after the call"));
}

TEST_F(Capture, AFileThatCannotBeWrittenKeepsTheTextOnTheClipboardAndIsToldOnce) {
    startCapturing(0, QStringLiteral("missing/capture.txt"));
    const std::string unwritable = capturePath;
    clipboard.setText("secret");
    tick();
    tick();
    EXPECT_EQ(clipboard.held(), std::optional<std::string>("secret"));
    ASSERT_EQ(modal.failures.size(), 1u) << "told once, without waiting";
    EXPECT_TRUE(modal.failures[0].contains(QString::fromStdString(unwritable))) << modal.failures[0].toStdString();

    // Another capture file, as from the configuration sheet, takes the next capture.
    capturePath = filePath(QStringLiteral("capture.txt")).toStdString();
    program->options().captureFile = capturePath;
    tick();
    EXPECT_EQ(captured(), "secret\n");
    EXPECT_EQ(clipboard.held(), std::nullopt);

    program->options().captureFile = unwritable;
    clipboard.setText("more");
    tick();
    EXPECT_EQ(modal.failures.size(), 2u) << "told again after a capture worked in between";
    EXPECT_EQ(clipboard.held(), std::optional<std::string>("more"));
    EXPECT_EQ(program->monitor().state().sessionActive, 0);
}

// Files are bytes: a text that is no UTF-8, as its program offers it, lands byte for byte.
TEST_F(Capture, BytesThatAreNotUtf8AreCapturedAsTheyAre) {
    startCapturing(0);
    clipboard.setText("caf\xE9 \xFF\xFE\x80");
    tick();
    EXPECT_EQ(captured(), "caf\xE9 \xFF\xFE\x80\n");
    EXPECT_EQ(clipboard.held(), std::nullopt);
}

// A text the platform had to decode, and that may have lost bytes on the way (U+FFFD where they
// were not UTF-8), is captured once as it came, and stays on the clipboard, whose holder still
// has the bytes: the user is told, once a run.
TEST_F(Capture, ATextThatMayHaveLostBytesIsCapturedOnceAndStaysOnTheClipboard) {
    startCapturing(0);
    const std::string decoded = "caf\xEF\xBF\xBD";
    clipboard.setDecodedText(decoded);
    tick();
    tick();
    EXPECT_EQ(captured(), decoded + "\n");
    EXPECT_EQ(clipboard.held(), std::optional<std::string>(decoded));
    EXPECT_EQ(clipboard.clears, 0);
    ASSERT_EQ(modal.failures.size(), 1u);
    EXPECT_TRUE(modal.failures[0].contains(QStringLiteral("stays on the clipboard")))
        << modal.failures[0].toStdString();

    clipboard.setText("next");
    tick();
    clipboard.setDecodedText("other \xEF\xBF\xBD");
    tick();
    EXPECT_EQ(captured(), decoded + "\nnext\nother \xEF\xBF\xBD\n");
    EXPECT_EQ(modal.failures.size(), 1u) << "told once a run";
}

// Another program may copy between the look and the clear: its text is not taken away.
TEST_F(Capture, TheClipboardIsEmptiedOnlyWhileItHoldsWhatWasWritten) {
    startCapturing(0);
    clipboard.setText("first");
    clipboard.afterRead = [this] {
        clipboard.afterRead = nullptr;
        clipboard.setText("copied meanwhile");
    };
    tick();
    EXPECT_EQ(captured(), "first\n");
    EXPECT_EQ(clipboard.held(), std::optional<std::string>("copied meanwhile"));
    tick();
    EXPECT_EQ(captured(), "first\ncopied meanwhile\n");
    EXPECT_EQ(clipboard.held(), std::nullopt);
}

// The capture file follows the logs' rule on links: none is created through a dangling link, and
// run as root (as the I/O-port device needs) only root's own links are followed, in the file's
// name and in the folders above it, so that another user's link cannot point the capture at a
// file of root's. The refused text stays on the clipboard.
TEST_F(Capture, ALinkOfAnotherUserOrADanglingOneIsNotFollowed) {
    const std::string dir = filePath({}).toStdString();
    const std::string target = dir + "/system-file";
    ASSERT_TRUE(QFile(QString::fromStdString(target)).open(QIODevice::WriteOnly));
    const std::string targetDir = dir + "/system-dir";
    ASSERT_EQ(::mkdir(targetDir.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(target.c_str(), (dir + "/file-link").c_str()), 0);
    ASSERT_EQ(::symlink(targetDir.c_str(), (dir + "/dir-link").c_str()), 0);
    ASSERT_EQ(::symlink((dir + "/not-there").c_str(), (dir + "/dangling").c_str()), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        for (const char* link : {"/file-link", "/dir-link"}) {
            ASSERT_EQ(::lchown((dir + link).c_str(), kNobody, kNobody), 0);
        }
    }
    const struct {
        const char* name;
        bool rootOnly;  // refused only when running as root
        std::string written;
    } cases[] = {
        {"file-link", true, target},
        {"dir-link/capture.txt", true, targetDir + "/capture.txt"},
        {"dangling", false, dir + "/not-there"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool refused = root || !c.rootOnly;
        startCapturing(0, QString::fromLatin1(c.name));
        modal.failures.clear();
        clipboard.setText("secret");
        tick();
        std::ifstream written(c.written, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
        EXPECT_EQ(bytes, refused ? "" : "secret\n");
        EXPECT_EQ(clipboard.held(), refused ? std::optional<std::string>("secret") : std::nullopt);
        EXPECT_EQ(modal.failures.size(), refused ? 1u : 0u);
        window.reset();
        if (!refused) std::remove(c.written.c_str());
    }
}

}  // namespace
}  // namespace lm
