/*
 * Declares the main window, which ties the engine, the settings, the entry table and the session
 * log to the controls on screen. Control runs both ways: the engine shows its figures and asks for
 * actions through the MonitorView overrides, while commands from the user and the system enter by
 * the On... methods and the Qt event handlers. Devices and system services come in from outside by
 * reference, so the window can run on substitutes. Construction and start-up are separate steps,
 * and OnInitDialog has to follow the constructor.
 */
#pragma once

#include "EntryTable.h"
#include "Monitor.h"
#include "MonitorSettings.h"
#include "MonitorView.h"
#include "SessionLog.h"
#include "SettingsFile.h"
#include "ZDialog.h"

#include <QIcon>
#include <QTimer>

#include <cstdint>
#include <string>
#include <vector>

// Only pointers and references to these classes appear below, so their full definitions are needed
// just where they are used.
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace lm {

class CarrierProbe;
class HelpViewer;
class LampWidget;
class LocalClock;
class MillisecondCounter;
class ModalUi;
class RegionalSettings;
class SoundPlayer;

// What the main window is given from outside; main wires the real ones, tests the fakes.
struct MonitorDlgServices {
    // References, not owned: the window keeps a copy of this struct in services_, so each object
    // behind it must outlive the window.
    MillisecondCounter& counter;
    LocalClock& clock;
    CarrierProbe& probe;
    SoundPlayer& sound;
    HelpViewer& help;
    const RegionalSettings& regional;
    ModalUi& modal;
};

enum class SysCommand { Close, Minimize, Restore, Maximize };
enum class TimeBox { Left, Right };

// The main window: owner of the entries, the options and the engine, and the engine's view.
class CMonitorDlg : public ZDialog, public MonitorView {
    Q_OBJECT
public:
    CMonitorDlg(MonitorDlgServices services, const std::string& executablePath, std::string commandLine);
    ~CMonitorDlg() override;

    // Start-up: reads the settings, interprets the command line, shows the window and starts
    // the tick. Returns false, as no control takes the first focus.
    bool OnInitDialog();

    // MonitorView
    void showTime(int box) override;
    void showCalls() override;
    void setCarrierLamp(int bitmapId) override;
    // For the carrier lamp the engine names the bitmap itself; here it passes none and leaves the
    // choice to the window.
    void updatePrimeLamp() override;
    void updateMinimizedIcon() override;
    bool isMinimized() const override;
    void setStartCaption(StartCaption caption) override;
    void lockEntryControls(bool locked) override;
    void minimize() override;
    void requestExit() override;
    void launch() override;
    void captureClipboard() override;
    // This call and the next three let the engine start and stop the window's two timers without
    // knowing about QTimer.
    bool restartTickTimer() override;
    void killTickTimer() override;
    void startDeferredTimer() override;
    void killDeferredTimer() override;
    std::string currentTitle() const override;

    // Display
    void updateBoxCaptions();
    void updateModeControls();
    void setPrimeLamp(int bitmapId);

    // Commands
    void onTimerTick(int timerId);
    void OnEntrySelected();
    void OnResets();
    void OnAbout();
    void OnHelp();
    void OnSysCommand(SysCommand command, bool fromFloatingDisplay = false);
    void OnExit();
    void OnClose();
    void OnEndSession(bool ending);
    void OnLButtonUp(QPoint clientPos);

    // These three hand out the window's own members, not copies: a change made through them acts
    // on the running window, and the references end with it.
    Monitor& monitor() { return monitor_; }
    MonitorSettings& settings() { return settings_; }
    EntryTable& entries() { return entries_; }
    int iconState() const { return iconState_; }
    int primeLampId() const;
    int carrierLampId() const;
    bool tickTimerActive() const { return tickTimer_.isActive(); }
    bool exited() const { return exited_; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void connectControls();
    void loadEntryList(const std::string& version, int numEntries);
    void addEntryLine(const std::string& title);
    void applyCommandLine();
    void placeLamps();
    void placeWindow(QPoint position);
    void showAtStart();
    void restoreTopmostState();
    void shutdownCleanup();
    void destroyWindow();
    void checkProbeFailure();
    void tellFailure(const std::string& message);
    void setTextIfChanged(QLabel& label, const std::string& text);
    void restoreCaption();
    void colourFigures(TimeBox box);
    bool primeShown() const;
    std::string summaryText() const;
    WindowPlacement placement() const;

    MonitorDlgServices services_;
    std::string commandLine_;
    // Members are built in this order and destroyed in reverse. SessionLog keeps references to a
    // Monitor and a SettingsFile, so log_ has to stay below both.
    SettingsFile settingsFile_;
    EntryTable entries_;
    MonitorSettings settings_;
    Monitor monitor_;
    SessionLog log_;
    // Entry titles as stored (bytes), index-aligned with the entries list.
    std::vector<std::string> titles_;

    // Declared after the engine and so destroyed before it. Destroying a QTimer stops it, which
    // leaves no tick to reach a monitor_ that is gone.
    QTimer tickTimer_;
    QTimer deferredTimer_;

    // Plain pointers with no default value, unlike the flags below: each must be set before it is
    // read, and destroying these members deletes no widget.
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
    bool floatActive_ = false;
    bool estimateArmed_ = false;
    TimeBox selectedBox_ = TimeBox::Right;
    bool started_ = false;
    bool wasMinimized_ = false;
    // The flags from here to exited_ are separate values, so several can hold at once; of these,
    // only exited_ has a public accessor.
    bool exitStarted_ = false;
    bool exitQueued_ = false;
    bool carrierSeenAtExitRequest_ = false;
    bool endingSession_ = false;
    bool cleanedUp_ = false;
    bool exited_ = false;
    std::string lastProbeFailure_;
};

}  // namespace lm
