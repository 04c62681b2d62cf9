// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtSoundPlayer.h"

#include "tests/qtplatform/WaveBytes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lm {
namespace {

constexpr qint64 kLoadTimeoutMs = 5000;

std::vector<std::string>* capturedMessages = nullptr;

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    capturedMessages->push_back(message.toStdString());
}

// Files of every kind the player meets, and everything Qt prints while it plays them. The
// player is told there is an audio output, so that every file goes as far as it can.
class QtSoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        write("tone.wav", test::playableWave());
        write("other.wav", test::playableWave());
        write("words.wav", "Just some words, no sound.");
        capturedMessages = &messages;
        previousHandler = qInstallMessageHandler(captureMessage);
    }
    void TearDown() override {
        qInstallMessageHandler(previousHandler);
        capturedMessages = nullptr;
    }
    void write(const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    std::string path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
    std::string firstMessage() const { return messages.empty() ? std::string() : messages.front(); }

    QTemporaryDir dir;
    bool outputPresent = true;
    QtSoundPlayer player{nullptr, [this] { return outputPresent; }};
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
    // A test that ends while a sample is read in the background leaves the reader behind.
    QElapsedTimer waited;
    waited.start();
    while (player.loading() && waited.elapsed() < kLoadTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(player.loading());
}

TEST_F(QtSoundPlayerTest, UnplayableFilesMakeNoEffectAndNoNoise) {
    player.play("");
    player.play(path("missing.wav"));
    player.play(path("words.wav"));
    player.play(dir.path().toStdString());
    QCoreApplication::processEvents();
    EXPECT_EQ(player.loadedCount(), 0);
    EXPECT_TRUE(messages.empty()) << firstMessage();
}

TEST_F(QtSoundPlayerTest, PluginIsOpenedOnlyOnceThereIsAFileToPlay) {
    player.play("");
    player.play(path("missing.wav"));
    player.play(dir.path().toStdString());
    EXPECT_FALSE(player.backendLoaded());
    // No output, so that no sound starts loading in the background while the test ends.
    outputPresent = false;
    player.play(path("tone.wav"));
    EXPECT_TRUE(player.backendLoaded());
    EXPECT_EQ(player.loadedCount(), 0);
}

TEST_F(QtSoundPlayerTest, MissingOrBrokenPluginPlaysNothingAndSaysNothing) {
    // An empty folder, then one whose file of the plugin's name is no library at all.
    QTemporaryDir empty;
    QTemporaryDir broken;
    ASSERT_TRUE(empty.isValid() && broken.isValid());
    QFile fake(broken.filePath(QStringLiteral("liblinkmeter_sound.so")));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a shared library");
    fake.close();

    QtSoundPlayer orphan(nullptr, [] { return true; }, {empty.path(), broken.path()});
    orphan.play(path("tone.wav"));
    orphan.play(path("tone.wav"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(orphan.backendLoaded());
    EXPECT_EQ(orphan.loadedCount(), 0);
    EXPECT_TRUE(messages.empty()) << firstMessage();
}

TEST_F(QtSoundPlayerTest, WithoutAudioOutputNothingIsLoadedOrSaid) {
    outputPresent = false;
    player.play(path("tone.wav"));
    QCoreApplication::processEvents();
    EXPECT_EQ(player.loadedCount(), 0);
    EXPECT_TRUE(messages.empty()) << firstMessage();
}

}  // namespace
}  // namespace lm
