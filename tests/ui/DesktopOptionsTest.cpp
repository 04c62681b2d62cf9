// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop rows of the Display page, applied by OK without a restart: the tray icon made and
// taken away, notifications followed at once, and the autostart file written and removed in a
// temporary XDG_CONFIG_HOME.
#include "tests/ui/MainWindowFixture.h"

#include "dialogs/ConfigurationSheet.h"
#include "mainwnd/TrayIcon.h"
#include "platform/fake/FakeDesktopNotifier.h"
#include "settings/AutostartEntry.h"
#include "tests/ui/FakeTraySurface.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lm {
namespace {

constexpr int kDisplay = ConfigurationSheet::kDisplay;
constexpr const char* kDesktopId = "io.github.linkmeter.linkmeter";
const QString kOurs = QStringLiteral("ours");

// A tray surface that counts how many of its kind are alive.
class CountedTraySurface : public FakeTraySurface {
public:
    explicit CountedTraySurface(int& alive) : alive_(alive) { ++alive_; }
    ~CountedTraySurface() override { --alive_; }

private:
    int& alive_;
};

class DesktopOptions : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(config_.isValid());
        hadConfigHome_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        savedConfigHome_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    }
    void TearDown() override {
        MainWindowFixture::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (hadConfigHome_) {
            qputenv("XDG_CONFIG_HOME", savedConfigHome_);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
    }

    void startWith(const std::string& general) {
        writeSettings(settingsText("Minimized=0\nLogMode=0\n" + general, {"Alpha"}, todayLine()));
        // As the application makes it: in the folder the environment names.
        autostart_ = std::make_unique<AutostartEntry>(
            AutostartEntry::folderFor(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
            AutostartProgram{"Linkmeter", kDesktopId, desktopExecValue("/opt/Link Meter/linkmeter", "L2")});
        program = std::make_unique<Program>(
            Program::Services{counter, clock, probe, sound, regional}, SettingsFile::forExecutable(executablePath()));
        const auto makeTray = [this] {
            ++traysMade;
            auto made = std::make_unique<CountedTraySurface>(traysAlive);
            surface = made.get();
            return made;
        };
        window =
            std::make_unique<MainWindow>(*program, MainWindowServices{probe, help, modal, *launcher, clipboard, editor,
                                                                      &desktop, makeTray, nullptr, autostart_.get()});
        window->start(program->start(""));
        // The tray comes after the window's first frame.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
    // The sheet opened by the Configure button (or the tray's item), its Display page's controls
    // clicked in turn, then OK.
    void configure(const std::vector<int>& clicks, bool fromTray = false) {
        modal.answerNextDialog([clicks](QDialog& dialog) {
            auto& sheet = static_cast<ConfigurationSheet&>(dialog);
            sheet.showPage(kDisplay);
            for (int id : clicks) sheet.page(kDisplay).controlAs<QAbstractButton>(id)->click();
            ASSERT_TRUE(sheet.acceptIfPageValid());
        });
        if (!fromTray) {
            click(ids::kConfigure);
            return;
        }
        // Clicked in the open menu, as a tray that leaves the menu to the program shows it.
        QMenu& menu = window->trayIcon()->menu();
        menu.popup(QPoint(0, 0));
        for (QAction* action : menu.actions()) {
            if (action->text() == QStringLiteral("Configure")) {
                QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
            }
        }
        QCoreApplication::processEvents();
    }
    // Whether the Display page shows "Start at Login" checked, from a sheet then cancelled.
    bool startAtLoginShown() {
        bool shown = false;
        modal.answerNextDialog([&shown](QDialog& dialog) {
            auto& sheet = static_cast<ConfigurationSheet&>(dialog);
            shown = sheet.page(kDisplay).controlAs<QAbstractButton>(ids::kStartAtLogin)->isChecked();
            dialog.reject();
        });
        click(ids::kConfigure);
        return shown;
    }
    QString autostartPath() const {
        return config_.filePath(QStringLiteral("autostart/") + kDesktopId + QStringLiteral(".desktop"));
    }
    QByteArray autostartText() const {
        QFile file(autostartPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeAutostart(const QByteArray& text) const {
        ASSERT_TRUE(QDir().mkpath(config_.filePath(QStringLiteral("autostart"))));
        QFile file(autostartPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    bool isOurs(const QByteArray& text) const {
        return text.contains("\nExec=\"/opt/Link Meter/linkmeter\" L2\n") &&
               text.contains("\nX-Linkmeter-Autostart=true\n");
    }
    // A manual session of two seconds from the Start button.
    void session() {
        click(ids::kStart);
        tick(2000);
        click(ids::kStart);
    }

    FakeDesktopNotifier desktop;
    FakeTraySurface* surface = nullptr;
    int traysMade = 0;
    int traysAlive = 0;

private:
    QTemporaryDir config_;
    std::unique_ptr<AutostartEntry> autostart_;
    bool hadConfigHome_ = false;
    QByteArray savedConfigHome_;
};

TEST_F(DesktopOptions, TheTrayIconGoesAndComesBackAtOk) {
    startWith("TrayIcon=1\n");
    ASSERT_NE(window->trayIcon(), nullptr);
    ASSERT_TRUE(surface->visible);

    configure({ids::kTrayIconNone});
    EXPECT_EQ(window->trayIcon(), nullptr);
    EXPECT_FALSE(surface->visible) << "withdrawn from the desktop at once";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(traysAlive, 0);
    EXPECT_EQ(iniValue("GENERAL", "TrayIcon"), "0");

    configure({ids::kTrayIconMinimize});
    ASSERT_NE(window->trayIcon(), nullptr);
    EXPECT_TRUE(window->trayIcon()->isVisible());
    EXPECT_EQ(traysMade, 2);
    EXPECT_EQ(traysAlive, 1);
    EXPECT_EQ(iniValue("GENERAL", "TrayIcon"), "2");
}

// The icon taken away from its own menu's Configure item, while the window is hidden in the
// tray: the menu outlives its item's handler, and the window is not left where nothing reaches it.
TEST_F(DesktopOptions, TheIconsOwnMenuCanTakeItAway) {
    startWith("TrayIcon=2\n");
    surface->click();
    QCoreApplication::processEvents();
    ASSERT_FALSE(window->isVisible());

    configure({ids::kTrayIconNone}, true);
    EXPECT_EQ(window->trayIcon(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(traysAlive, 0);
}

TEST_F(DesktopOptions, NotificationsFollowTheBoxAtOk) {
    startWith("Notify=1\n");
    configure({ids::kDesktopNotifications});
    session();
    EXPECT_TRUE(desktop.sent.empty());

    configure({ids::kDesktopNotifications});
    session();
    ASSERT_EQ(desktop.sent.size(), 1u);
    EXPECT_EQ(desktop.sent[0].summary, "Alpha Connect Time");
}

TEST_F(DesktopOptions, StartAtLoginWritesTheAutostartFileAndRemovesIt) {
    startWith("");
    EXPECT_FALSE(startAtLoginShown());

    configure({ids::kStartAtLogin});
    EXPECT_TRUE(isOurs(autostartText())) << autostartText().toStdString();
    EXPECT_TRUE(startAtLoginShown());
    EXPECT_TRUE(modal.questions.empty());

    configure({ids::kStartAtLogin});
    EXPECT_FALSE(QFile::exists(autostartPath()));
    EXPECT_FALSE(startAtLoginShown());
    EXPECT_TRUE(modal.failures.empty());
}

// Another program's file of that name, or a copy the desktop's settings made: the user is asked
// first, and No leaves it as it is.
TEST_F(DesktopOptions, AFileTheProgramDidNotWriteIsChangedOnlyWhenTheUserSaysSo) {
    const QByteArray copied = "[Desktop Entry]\nType=Application\nName=Linkmeter\nExec=linkmeter\n";
    const QByteArray switchedOff = "[Desktop Entry]\nExec=other --tray\nHidden=true\n";
    const QByteArray oursOff = "[Desktop Entry]\nExec=linkmeter\nX-Linkmeter-Autostart=true\nHidden=true\n";
    const struct {
        const QByteArray& there;
        bool shown;
        bool answer;
        int questions;
        QString after;  // the file's text, "ours", or empty when it is gone
        const char* asked;
    } cases[] = {
        {copied, true, false, 1, QString::fromUtf8(copied), "it starts \u201Clinkmeter\u201D. Remove it"},
        {copied, true, true, 1, QString(), "Remove it"},
        {switchedOff, false, false, 1, QString::fromUtf8(switchedOff),
         "it starts \u201Cother --tray\u201D. Replace it"},
        {switchedOff, false, true, 1, kOurs, "Replace it"},
        {oursOff, false, false, 0, kOurs, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.there.toStdString() + (c.answer ? " Yes" : " No"));
        writeAutostart(c.there);
        modal.questions.clear();
        startWith("");
        ASSERT_EQ(startAtLoginShown(), c.shown);
        modal.answerNextQuestion(c.answer);
        configure({ids::kStartAtLogin});
        ASSERT_EQ(static_cast<int>(modal.questions.size()), c.questions);
        if (c.questions > 0) {
            const QString& question = modal.questions[0].text;
            EXPECT_TRUE(question.startsWith(autostartPath() + " was not written by Linkmeter"))
                << question.toStdString();
            EXPECT_TRUE(question.contains(QString::fromUtf8(c.asked))) << question.toStdString();
        }
        const QByteArray after = autostartText();
        if (c.after == kOurs) {
            EXPECT_TRUE(isOurs(after)) << after.toStdString();
        } else {
            EXPECT_EQ(QString::fromUtf8(after), c.after);
            EXPECT_EQ(QFile::exists(autostartPath()), !c.after.isEmpty());
        }
        window.reset();
        program.reset();
        QFile::remove(autostartPath());
    }
}

TEST_F(DesktopOptions, AnAutostartFileThatCannotBeWrittenIsTold) {
    // A file where the autostart folder belongs.
    QFile blocker(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/autostart");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    startWith("");
    configure({ids::kStartAtLogin});
    ASSERT_EQ(modal.failures.size(), 1u);
    EXPECT_TRUE(modal.failures[0].contains(autostartPath())) << modal.failures[0].toStdString();
    ASSERT_EQ(desktop.sent.size(), 1u);
    EXPECT_EQ(desktop.sent[0].summary, "A file could not be written");
    EXPECT_FALSE(startAtLoginShown());
}

}  // namespace
}  // namespace lm
