// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EntryTable.h"
#include "engine/Monitor.h"
#include "engine/MonitorView.h"
#include "engine/Options.h"
#include "mainwnd/ClipboardCapture.h"
#include "mainwnd/ColouredDialog.h"
#include "mainwnd/DownloadEstimate.h"
#include "mainwnd/Notifier.h"
#include "mainwnd/ProgramLaunch.h"
#include "program/EntrySheet.h"
#include "settings/WindowPlacement.h"

#include <QIcon>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace lm {

class AutostartEntry;
class CarrierProbe;
class FloatingDisplay;
class Clipboard;
class DesktopNotifier;
class HangUp;
class HangupCountdownBox;
class HelpViewer;
class LampWidget;
class ModalUi;
class ProcessLauncher;
class Program;
class ProgramUsageSource;
class TextEditor;
class TrayIcon;
class TraySurface;
class UsageWindowOpener;

// What the main window is given from outside besides the program; main wires the real ones,
// tests the fakes.
struct MainWindowServices {
    CarrierProbe& probe;
    HelpViewer& help;
    ModalUi& modal;
    ProcessLauncher& launcher;
    Clipboard& clipboard;
    TextEditor& editor;
    // Desktop notifications; none without.
    DesktopNotifier* notifications = nullptr;
    // The desktop's tray, made only when the settings want an icon there; none where the
    // desktop can have no tray.
    std::function<std::unique_ptr<TraySurface>()> makeTray;
    // The way to end the line at a limit, by its carrier source; none: only an entry's command.
    HangUp* hangUp = nullptr;
    // The file that starts the program at login; none where the environment names no folder for it.
    const AutostartEntry* autostart = nullptr;
};

enum class SysCommand { Close, Minimize, Restore, Maximize };
enum class TimeBox { Left, Right };

// The main window: the engine's view and the program's commands. It shows the program it is
// given and keeps only what it shows.
class MainWindow : public ColouredDialog, public MonitorView {
    Q_OBJECT
public:
    MainWindow(Program& program, MainWindowServices services);
    ~MainWindow() override;

    // Once the program has started: shows the window, tells what the start recovered from
    // journals and starts the tick. Returns false, as no control takes the first focus.
    bool start(const std::vector<std::string>& recovered);

    // MonitorView
    void showTime(int box) override;
    void showCalls() override;
    void setCarrierLamp(int bitmapId) override;
    void updatePrimeLamp() override;
    void updateMinimizedIcon() override;
    bool isMinimized() const override;
    void setStartCaption(StartCaption caption) override;
    void lockEntryControls(bool locked) override;
    void minimize() override;
    void requestExit() override;
    void launch() override;
    void captureClipboard() override;
    bool restartTickTimer() override;
    void killTickTimer() override;
    void startDeferredTimer() override;
    void killDeferredTimer() override;

    // Display
    void updateBoxCaptions();
    void updateModeControls();
    void setPrimeLamp(int bitmapId);

    // Commands
    void onTick();
    void onDeferredStart();
    void selectListedEntry();
    void editEntry();
    void resetTimers();
    void showAbout();
    void openHelp();
    void openConfiguration();
    void windowCommand(SysCommand command, bool fromFloatingDisplay = false);
    void exitProgram();
    void closeWindow();
    void desktopSessionEnding(bool ending);
    void leftButtonReleased(QPoint clientPos);
    void openDownloadEstimator();
    // The usage window, through its plugin: from the context menu, Ctrl+U and the tray.
    void openUsage();
    // The right click's menu, made at the first right click.
    QMenu* contextMenu() const { return contextMenu_.get(); }
    UsageWindowOpener& usageOpener() { return *usageOpener_; }

    // The floating display while it is open, else nullptr.
    FloatingDisplay* floatingDisplay() const { return floatingDisplayOpen_ ? floatingDisplay_.get() : nullptr; }

    int iconState() const { return iconState_; }
    int primeLampId() const;
    int carrierLampId() const;
    bool tickTimerActive() const { return tickTimer_.isActive(); }
    bool exited() const { return phase_ == Phase::Closed; }

    // Tray icon and notifications
    TrayIcon* trayIcon() const { return tray_.get(); }
    // A left click on the tray icon: the window shown normally goes to the tray, else it comes back.
    void toggleFromTray();
    // The tray's own balloon, where the desktop's notification service is missing.
    void showTrayMessage(const QString& title, const QString& body, bool critical);

    // The hang-up at the limit: "Keep Connected" from the box, the tray's menu or the
    // notification's button; the box while the countdown runs, else nullptr.
    void keepConnected();
    HangupCountdownBox* hangupCountdownBox() const;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Where the window is on its way from start-up to the end of the program.
    enum class Phase { Created, Running, Exiting, CleanedUp, Closed };
    // Why it is ending: who might still wait for a box, and who never will.
    enum class ExitCause { None, User, Requested, EndSession };

    void connectControls();
    void setUpUsage();
    void fillEntryList();
    // The list's lines again from the program's titles, the current entry selected.
    void syncEntryList();
    void storeEditedEntry(const EntrySheetValues& values);
    void deleteEditedEntry();
    void placeLamps();
    void placeWindow(QPoint position);
    void showAtStart();
    void restoreTopmostState();
    void shutdownCleanup();
    void destroyWindow();
    void checkProbeFailure();
    std::string carrierFailureText(const std::string& failure) const;
    void checkClockStepBack();
    void tellSettingsNotice();
    void tellFailure(const std::string& message);
    void setTextIfChanged(QLabel& label, const std::string& text);
    void restoreCaption();
    void colourFigures(TimeBox box);
    bool primeShown() const;
    // The label of the figure the minimised window shows: "Session:", "Today:", "Prime:" or "Total:".
    const char* minimizedLabel() const;
    std::string summaryText() const;
    WindowPlacement placement() const;
    void openFloatingDisplay();
    void destroyFloatingDisplay();
    void forgetFloatingDisplay();
    QString applicationName() const;
    void setUpTray();
    void showTrayIcon();
    // After OK, which has shown the window: the icon made or taken away as the tray setting
    // now says.
    void followTraySetting();
    // After OK with "Start at Login" changed: the autostart file written or removed.
    void followStartAtLogin();
    void refreshTray();
    // After the engine has acted: what the tray shows and what the desktop is told follow it.
    void followEngine();
    void notifyFailure(Notifier::Failure kind, const std::string& message);
    // A file that could not be written: in the window's notice and to the desktop.
    void tellFileFailure(const std::string& message);
    // The settings file's last error, as such a failure.
    void tellSaveFailure();
    bool minimizesToTray() const;
    // The countdown to the hang-up in the box and the tray's menu, and the hang-up when it ran out.
    void followHangup();
    QString countdownText() const;
    // Ends the line: by the entry's command where it has one, else by the carrier source's way.
    void hangUpLine();
    void tellHangUpFailure(const std::string& message);
    // The tray's pace line: the projected total, its label and the limit; empty without a pace.
    const std::string& paceLine();

    Program& program_;
    Options& options_;
    EntryTable& entries_;
    Monitor& monitor_;
    MainWindowServices services_;
    ProgramLaunch programLaunch_;
    ClipboardCapture clipboardCapture_;

    QTimer tickTimer_;
    QTimer deferredTimer_;

    QComboBox* entryList_;
    QPushButton* startButton_;
    QLabel* leftFigure_;
    QLabel* rightFigure_;
    QLabel* callCount_;
    QGroupBox* leftBox_;
    QGroupBox* rightBox_;
    LampWidget* carrierLamp_;
    LampWidget* primeLamp_;

    std::string leftText_;
    std::string rightText_;
    std::string callsText_;
    std::string captionScratch_;
    std::string shownCaption_;
    QIcon currentIcon_;
    int iconState_ = 0;
    bool captionIsTitle_ = true;
    bool floatingDisplayOpen_ = false;
    std::unique_ptr<FloatingDisplay> floatingDisplay_;
    DownloadEstimation estimation_;
    TimeBox selectedBox_ = TimeBox::Right;
    bool wasMinimized_ = false;
    Phase phase_ = Phase::Created;
    ExitCause exitCause_ = ExitCause::None;
    bool carrierSeenAtExitRequest_ = false;
    std::string lastProbeFailure_;
    int lastConfigPage_ = 0;  // the configuration sheet opens on the page last shown
    std::uint32_t toldClockStepBacks_ = 0;
    std::unique_ptr<Notifier> notifier_;
    std::unique_ptr<TrayIcon> tray_;
    std::unique_ptr<ProgramUsageSource> usageSource_;
    std::unique_ptr<UsageWindowOpener> usageOpener_;
    QAction* usageAction_ = nullptr;
    std::unique_ptr<QMenu> contextMenu_;
    std::unique_ptr<HangupCountdownBox> countdownBox_;
    std::uint32_t hangupSerial_ = 0;
    std::string paceLine_;
};

}  // namespace lm
