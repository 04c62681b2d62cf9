#include "QtSoundPlayer.h"

#include "WaveBytes.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lm {
namespace {

std::vector<std::string>* capturedMessages = nullptr;

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    capturedMessages->push_back(message.toStdString());
}

// Files of every kind the player meets, and everything Qt would print while it plays them.
class QtSoundPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The audio system reports once per process whether it found a sound server; that is
        // the machine's business, so it is heard before listening starts.
        QMediaDevices::defaultAudioOutput();
    }
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        write("tone.wav", test::playableWave());
        write("other.wav", test::playableWave());
        write("words.wav", "Just some words, no sound.");
        capturedMessages = &messages;
        previousHandler = qInstallMessageHandler(captureMessage);
    }
    void TearDown() override {
        QCoreApplication::processEvents();  // let the effects report whatever they report
        qInstallMessageHandler(previousHandler);
        capturedMessages = nullptr;
        EXPECT_TRUE(messages.empty()) << messages.front();
    }
    void write(const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    std::string path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }

    QTemporaryDir dir;
    QtSoundPlayer player;
    std::vector<std::string> messages;
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(QtSoundPlayerTest, OneEffectPerFileReusedForEveryPlay) {
    player.play(path("tone.wav"));
    player.play(path("tone.wav"));
    EXPECT_EQ(player.loadedCount(), 1);
    player.play(path("other.wav"));
    player.play(path("tone.wav"));
    EXPECT_EQ(player.loadedCount(), 2);
}

TEST_F(QtSoundPlayerTest, UnplayableFilesMakeNoEffectAndNoNoise) {
    player.play("");
    player.play(path("missing.wav"));
    player.play(path("words.wav"));
    player.play(dir.path().toStdString());
    EXPECT_EQ(player.loadedCount(), 0);
}

}  // namespace
}  // namespace lm
