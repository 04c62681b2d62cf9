// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Application.h"

#include "app/SignalExitBridge.h"
#include "mainwnd/MainWindow.h"
#include "platform/CarrierModeHangUp.h"
#include "platform/CarrierModeProbe.h"
#include "platform/posix/ComPortTable.h"
#include "platform/posix/DeviceCarrierProbe.h"
#include "platform/posix/LinkCarrierProbe.h"
#include "platform/posix/SerialLineHangUp.h"
#include "platform/posix/SteadyMillisecondCounter.h"
#include "platform/posix/SystemLocalClock.h"
#include "platform/posix/SystemProcessLauncher.h"
#include "platform/qt/DBusNotifier.h"
#include "platform/qt/DesktopTray.h"
#include "platform/qt/NetworkHangUp.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtHelpViewer.h"
#include "platform/qt/QtModalUi.h"
#include "platform/qt/QtRegionalSettings.h"
#include "platform/qt/QtSoundPlayer.h"
#include "platform/qt/QtTextEditor.h"
#include "platform/qt/SessionBus.h"
#include "program/Program.h"
#include "res/StringTable.h"
#include "res/ids/ControlIds.h"
#include "settings/AutostartEntry.h"
#include "settings/SettingsFile.h"
#include "usage/opener/ProgramUsageSource.h"
#include "usage/opener/UsageBus.h"
#include "usage/opener/UsageWindowOpener.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace lm {
namespace {

constexpr const char* kTtyClassDir = "/sys/class/tty";
constexpr const char* kApplicationName = "Linkmeter";
// What a message sent just before the end (a session ended by the exit) may wait for the service.
constexpr int kNotificationDrainMs = 1000;
// How long `linkmeter --usage` waits for a running copy to answer before it opens a window itself.
constexpr int kUsageAnswerMs = 1000;

}  // namespace

int Application::run() {
    // Before the first window: Wayland names a window's application once, when it is made.
    QGuiApplication::setDesktopFileName(QStringLiteral(LINKMETER_APP_ID));
    const QString executable = QCoreApplication::applicationFilePath();
    const std::string executablePath = executable.toStdString();

    SteadyMillisecondCounter counter;
    SystemLocalClock clock;
    DeviceCarrierProbe serialProbe(ComPortTable::read(kTtyClassDir), DeviceCarrierProbe::defaultIoPortDevice());
    LinkCarrierProbe linkProbe(kSysfsNetClassDir);
    CarrierModeProbe probe(serialProbe, linkProbe);
    QtSoundPlayer sound;
    QtHelpViewer help(QtHelpViewer::findPagePath(executable, QStringLiteral(LINKMETER_HELP_FROM_BIN)));
    QtRegionalSettings regional;
    QtModalUi modal(QString::fromStdString(loadString(ids::kTitleString)));
    SystemProcessLauncher launcher;
    QtClipboard clipboard;
    QtTextEditor editor;
    DBusNotifier notifications(QString::fromLatin1(kApplicationName));
    SerialLineHangUp serialHangUp(serialProbe, [](std::uint32_t ms, std::function<void()> step) {
        QTimer::singleShot(static_cast<int>(ms), qApp, std::move(step));
    });
    NetworkHangUp networkHangUp;
    CarrierModeHangUp hangUp(serialHangUp, networkHangUp);

    Program program({counter, clock, probe, sound, regional}, SettingsFile::forExecutable(executablePath));
    // Tests shorten the journal period; the program itself keeps it at a minute.
    if (const char* period = std::getenv("LINKMETER_JOURNAL_PERIOD_MS")) {
        program.setJournalPeriodMs(static_cast<std::uint32_t>(std::strtoul(period, nullptr, 10)));
    }
    // The devices of the options as the file holds them, before the program's start reads them.
    Options stored;
    program.settingsFile().loadGeneral(stored);
    static_assert(kComDeviceFields.size() == kComPorts);
    for (int port = 0; port < kComPorts; ++port) serialProbe.setDevicePath(port, stored.*kComDeviceFields[port]);
    // The options are read with the program's start; the link probe reads the name they hold
    // then, and whatever the configuration makes of it afterwards.
    linkProbe.followInterface(program.options().linkInterface);

    // The autostart file starts this program, installed or in a build, as it was started now.
    const std::string autostartFolder = AutostartEntry::folderFor(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    const AutostartEntry autostart(
        autostartFolder, {kApplicationName, LINKMETER_APP_ID, desktopExecValue(executablePath, commandLine_)});

    MainWindow window(program, {probe, help, modal, launcher, clipboard, editor, &notifications,
                                [] { return DesktopTray::create(QString::fromLatin1(kApplicationName)); }, &hangUp,
                                autostartFolder.empty() ? nullptr : &autostart});
    notifications.setFallback([&window](const DesktopNotification& notification) {
        window.showTrayMessage(QString::fromStdString(notification.summary), QString::fromStdString(notification.body),
                               notification.urgency == NotificationUrgency::Critical);
    });
    QObject::connect(&window, &QDialog::finished, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    // Both end the program as the desktop's logout does; the history tells the two apart.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window, [&window, &program](QSessionManager&) {
        program.setExitEnding(SessionEnding::Logout);
        window.desktopSessionEnding(true);
    });
    SignalExitBridge signalExit([&window, &program] {
        program.setExitEnding(SessionEnding::Signal);
        window.desktopSessionEnding(true);
    });

    // The first copy shows its usage window for `linkmeter --usage`; offered once the window is
    // up, so that the start does not wait for the bus.
    if (sessionBusAnnounced()) {
        QMetaObject::invokeMethod(
            &window,
            [&window] {
                offerShowUsage(
                    QStringLiteral(LINKMETER_APP_ID), [&window] { window.openUsage(); }, &window);
            },
            Qt::QueuedConnection);
    }
    window.start(program.start(commandLine_));
    const int status = window.exited() ? 0 : QApplication::exec();
    notifications.finish(kNotificationDrainMs);
    return status;
}

int Application::showUsage() {
    if (sessionBusAnnounced() && askToShowUsage(QStringLiteral(LINKMETER_APP_ID), kUsageAnswerMs)) return 0;

    // No copy runs: the window of its own reads the entries of the settings file, and nothing
    // here times or writes anything.
    SteadyMillisecondCounter counter;
    SystemLocalClock clock;
    DeviceCarrierProbe serialProbe(ComPortTable::read(kTtyClassDir), DeviceCarrierProbe::defaultIoPortDevice());
    LinkCarrierProbe linkProbe(kSysfsNetClassDir);
    CarrierModeProbe probe(serialProbe, linkProbe);
    QtSoundPlayer sound;
    QtRegionalSettings regional;
    Program program({counter, clock, probe, sound, regional},
                    SettingsFile::forExecutable(QCoreApplication::applicationFilePath().toStdString()));
    program.loadForReading();
    ProgramUsageSource source(program);
    UsageWindowOpener opener(source);
    if (!opener.open()) {
        std::fprintf(stderr, "linkmeter: %s\n", usagePluginMissingText().toLocal8Bit().constData());
        return 1;
    }
    return QApplication::exec();
}

}  // namespace lm
