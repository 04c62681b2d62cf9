// SPDX-License-Identifier: GPL-3.0-or-later
// The pages' own rules: what they enable, their choosers, checks, Test and Edit Log buttons,
// and the carrier source on the General page.
#include "tests/dialogs/ConfigSheetFixture.h"

#include <QDir>

namespace lm {
namespace {

using Pages = ConfigSheetFixture;
constexpr int kGeneral = ConfigurationSheet::kGeneral;
constexpr int kStart = ConfigurationSheet::kStart;
constexpr int kDisplay = ConfigurationSheet::kDisplay;
constexpr int kLog = ConfigurationSheet::kLog;
constexpr int kSound = ConfigurationSheet::kSound;
// In the order of the port numbers, so that Port=2 in the settings is the second button.
constexpr std::array kComs{ids::kCom1, ids::kCom2, ids::kCom3, ids::kCom4};

TEST_F(Pages, ComButtonsFollowTheModeAndKeepTheirSelection) {
    // Mode=1 is manual operation. Port counts from 1, so Port=2 checks COM2 even while the buttons
    // are disabled.
    startWith("Mode=1\nPort=2\n");
    open();
    for (int id : kComs) EXPECT_FALSE(enabled(kGeneral, id)) << id;
    EXPECT_TRUE(checked(kGeneral, ids::kCom2));
    click(kGeneral, ids::kModeAuto);
    for (int id : kComs) EXPECT_TRUE(enabled(kGeneral, id)) << id;
    EXPECT_TRUE(checked(kGeneral, ids::kCom2));
    click(kGeneral, ids::kModeManual);
    EXPECT_FALSE(enabled(kGeneral, ids::kCom3));

    // Leaving the page enables them; they stay so until the mode is clicked again.
    show(kStart);
    // Coming back to the page does not apply the mode's rule again, so the buttons are still
    // enabled although manual operation is selected.
    show(kGeneral);
    for (int id : kComs) EXPECT_TRUE(enabled(kGeneral, id)) << id;
    // Manual operation is already selected, so this click changes no setting; the click by itself
    // applies the rule again.
    click(kGeneral, ids::kModeManual);
    for (int id : kComs) EXPECT_FALSE(enabled(kGeneral, id)) << id;
}

TEST_F(Pages, CaptureOnlyWhileTimingAsksForAutomaticDetectionOnlyAtFirst) {
    // The first state needs both Grabber=1 and Mode=0. Each of the other two cases lacks one of
    // them.
    const struct {
        const char* general;
        bool firstShown;
    } cases[] = {
        {"Grabber=1\nMode=1\n", false},
        {"Grabber=1\nMode=0\n", true},
        {"Grabber=0\nMode=0\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.general);
        startWith(c.general);
        open();
        EXPECT_EQ(enabled(kGeneral, ids::kCaptureWhileTiming), c.firstShown);
        // From now on it follows the capture box alone, in either mode.
        click(kGeneral, ids::kCaptureEnable);
        // Two clicks put the box back where it was, yet the rule has changed. With Grabber=1 and
        // Mode=1 the "while timing" box was disabled at first and is now enabled, as the capture
        // box is checked.
        click(kGeneral, ids::kCaptureEnable);
        EXPECT_EQ(enabled(kGeneral, ids::kCaptureWhileTiming), checked(kGeneral, ids::kCaptureEnable));
        EXPECT_EQ(enabled(kGeneral, ids::kCaptureFile), checked(kGeneral, ids::kCaptureEnable));
        // Neither mode button may bring back the rule of the first showing, so the state still
        // equals that of the capture box after both clicks.
        click(kGeneral, ids::kModeManual);
        click(kGeneral, ids::kModeAuto);
        EXPECT_EQ(enabled(kGeneral, ids::kCaptureWhileTiming), checked(kGeneral, ids::kCaptureEnable));
    }
    // Off and on again, in manual operation.
    startWith("Grabber=0\nMode=1\n");
    // The sheet is opened anew, since the rule of the first showing holds for a new sheet again.
    open();
    for (int id : {ids::kCaptureWhileTiming, ids::kCaptureFileLabel, ids::kCaptureBrowse, ids::kCaptureFile}) {
        EXPECT_FALSE(enabled(kGeneral, id)) << id;
    }
    // One click checks the capture box, and the whole block follows although the mode is manual.
    click(kGeneral, ids::kCaptureEnable);
    for (int id : {ids::kCaptureWhileTiming, ids::kCaptureFileLabel, ids::kCaptureBrowse, ids::kCaptureFile}) {
        EXPECT_TRUE(enabled(kGeneral, id)) << id;
    }
}

TEST_F(Pages, CaptureFileKeepsItsCaseAndComesFromTheChooser) {
    startWith("Grabber=1\n");
    open();
    // Mixed case in the folder and in the extension shows that the field changes neither.
    type(kGeneral, ids::kCaptureFile, "/home/Me/capture.Txt");
    EXPECT_EQ(field(kGeneral, ids::kCaptureFile)->text(), "/home/Me/capture.Txt");
    // The answer is queued before the click that opens the chooser. An empty optional stands for a
    // chooser the user cancelled.
    modal.answerNextFile(std::nullopt);
    click(kGeneral, ids::kCaptureBrowse);
    EXPECT_EQ(field(kGeneral, ids::kCaptureFile)->text(), "/home/Me/capture.Txt") << "a cancelled chooser";
    // An assertion rather than an expectation, because the lines below index the first request.
    ASSERT_EQ(modal.fileRequests.size(), 1u);
    EXPECT_EQ(modal.fileRequests[0].nameFilters, (QStringList{"Text Files (*.TXT)", "All Files (*.*)"}));
    EXPECT_EQ(modal.fileRequests[0].startPath, "*.TXT");
    EXPECT_EQ(modal.fileRequests[0].defaultSuffix, "TXT");
    modal.answerNextFile(QStringLiteral("/data/Clip Board.txt"));
    click(kGeneral, ids::kCaptureBrowse);
    // The chosen path reaches the program's options here, when ok() copies the sheet's values
    // back.
    ASSERT_TRUE(ok());
    EXPECT_EQ(program->options().captureFile, "/data/Clip Board.txt");
}

// The help says an empty name means the default: a field left empty is no file "".
TEST_F(Pages, AnEmptyCaptureFileNameIsTheDefaultAtOk) {
    // The settings name a file first, so that clearing the field is a real change and the default
    // cannot come from an option that was never set.
    startWith("Grabber=1\nGrabName=/data/clip.txt\n");
    open();
    type(kGeneral, ids::kCaptureFile, "");
    ASSERT_TRUE(ok());
    // The default lies in the directory of the settings file and has the executable's name with
    // the extension TXT.
    EXPECT_EQ(program->options().captureFile, path("linkmeter.TXT"));
}

TEST_F(Pages, StartAndDisplayRules) {
    // Minimized=1 and CDExit=1 enable the boxes they govern at first, and FloatIcon=0 disables the
    // float controls. ShowSummary=0 and FDOnTop=1 are there to see that disabled boxes keep either
    // state.
    startWith("Minimized=1\nCDExit=1\nCmdLineExit=1\nShowSummary=0\nFloatIcon=0\nFDOnTop=1\n");
    lastConfigPage = kStart;
    open();
    EXPECT_TRUE(enabled(kStart, ids::kMinimizedOnlyWithParameter));
    // The box was checked, so this click clears it and the one it governs is disabled.
    click(kStart, ids::kStartMinimized);
    EXPECT_FALSE(enabled(kStart, ids::kMinimizedOnlyWithParameter));
    // Clearing this box disables two others: the command-line restriction and the summary.
    click(kStart, ids::kExitOnCarrierDrop);
    EXPECT_FALSE(enabled(kStart, ids::kExitOnlyWithParameter));
    EXPECT_FALSE(enabled(kStart, ids::kShowSummary));
    EXPECT_TRUE(checked(kStart, ids::kExitOnlyWithParameter)) << "disabled boxes keep their state";

    show(kDisplay);
    // FDOnTop=1 does not enable its box; that depends on the float display being selected.
    EXPECT_FALSE(enabled(kDisplay, ids::kFloatFont));
    EXPECT_FALSE(enabled(kDisplay, ids::kFloatOnTop));
    click(kDisplay, ids::kFloatWhenMinimized);
    EXPECT_TRUE(enabled(kDisplay, ids::kFloatFont));
    EXPECT_TRUE(enabled(kDisplay, ids::kFloatOnTop));
    // Back to the plain icon, the state in which the page is then left. The Font button ends up
    // enabled all the same, through the leave step.
    click(kDisplay, ids::kIconWhenMinimized);
    show(kStart);
    // Left: the Start page's governed boxes and the Font button are enabled, "Always On Top" is not.
    for (int id : {ids::kMinimizedOnlyWithParameter, ids::kExitOnlyWithParameter, ids::kShowSummary}) {
        EXPECT_TRUE(enabled(kStart, id)) << id;
    }
    // Controls are looked up by page number, so the Display page can be examined while the Start
    // page is the one shown.
    EXPECT_TRUE(enabled(kDisplay, ids::kFloatFont));
    EXPECT_FALSE(enabled(kDisplay, ids::kFloatOnTop));
    ASSERT_TRUE(ok());
    EXPECT_EQ(program->options().startMinimized, 0);
    EXPECT_EQ(program->options().exitOnCarrierDrop, 0);
    // The options are taken from the check marks, whether the boxes are enabled or not. This one
    // was disabled for a while and never clicked, so it is still 1.
    EXPECT_EQ(program->options().exitOnlyForCommandLine, 1);
    EXPECT_EQ(program->options().showSummary, 0);
    // The box is disabled at this point, and its check mark from FDOnTop=1 is stored nevertheless.
    EXPECT_EQ(program->options().floatOnTop, 1);
}

TEST_F(Pages, LoggingBoxGovernsAllButCallCount) {
    // 255 sets all eight item bits, so an item lost along the way would show in the stored number.
    startWith("LogFile=1\nLogOpt=255\n");
    lastConfigPage = kLog;
    open();
    // The call count is left out on purpose: it is the one log item that stays enabled when
    // logging is off.
    const std::vector<int> governed{ids::kEditLog,      ids::kLogThreeLines, ids::kLogTextLine,   ids::kLogDataLine,
                                    ids::kLogOneFile,   ids::kLogPrimeFiles, ids::kLogEntryFiles, ids::kLogItemsLabel,
                                    ids::kLogDate,      ids::kLogTime,       ids::kLogEntryName,  ids::kLogSessionTotal,
                                    ids::kLogTotalTime, ids::kLogPrimeTotal, ids::kLogDailyTotal};
    for (int id : governed) EXPECT_TRUE(enabled(kLog, id)) << id;
    // Logging was on, so the click turns it off and the whole group is disabled.
    click(kLog, ids::kLogEnable);
    for (int id : governed) EXPECT_FALSE(enabled(kLog, id)) << id;
    EXPECT_TRUE(enabled(kLog, ids::kLogCallCount));
    // Leaving the page enables the group without regard to the logging box, which is still off
    // when the page returns.
    show(kSound);
    show(kLog);
    for (int id : governed) EXPECT_TRUE(enabled(kLog, id)) << id << " enabled by the leave step";
    ASSERT_TRUE(ok());
    EXPECT_EQ(program->options().logSessions, 0);
    // Turning logging off clears no item, so all eight bits come back.
    EXPECT_EQ(program->options().logItems, 255);
}

TEST_F(Pages, EditLogOpensTheFileOfTheModeNowSelected) {
    startWith("LogMode=0\n");
    lastConfigPage = kLog;
    open();
    // absolutePath() gives a path without a slash at its end, so one is added before the file
    // names.
    const QString directory = QDir(QString::fromStdString(path(""))).absolutePath() + QLatin1Char('/');
    click(kLog, ids::kEditLog);
    // The second click on Edit Log must see this choice at once, before the page is left or OK is
    // pressed.
    click(kLog, ids::kLogEntryFiles);
    click(kLog, ids::kEditLog);
    ASSERT_EQ(editor.opened.size(), 2u);
    EXPECT_EQ(QString::fromStdString(editor.opened[0]), directory + "XOQ20.LOG");
    // With a log per entry the name gains the suffix "_01"; the settings hold one entry.
    EXPECT_EQ(QString::fromStdString(editor.opened[1]), directory + "XOQ20_01.LOG");
    // The program's records still go to its own file.
    EXPECT_EQ(QString::fromStdString(program->log().logPath()), directory + "XOQ20.LOG");
    cancel();
    EXPECT_EQ(program->options().logMode, 0);
}

TEST_F(Pages, EditLogWithoutAnEditorSaysWhereTheFileIs) {
    startWith("LogMode=0\n");
    lastConfigPage = kLog;
    open();
    // Set before the click, so that the editor reports that it could not start.
    editor.starts = false;
    click(kLog, ids::kEditLog);
    ASSERT_EQ(modal.informationBoxes.size(), 1u);
    const QString log = QDir(QString::fromStdString(path(""))).absolutePath() + "/XOQ20.LOG";
    // The box must give the full path, since the user then has to find the file without the
    // button's help.
    EXPECT_TRUE(modal.informationBoxes[0].text.contains(log)) << modal.informationBoxes[0].text.toStdString();
    EXPECT_TRUE(sheet->isVisible());
}

TEST_F(Pages, SoundBlocksFollowTheirBoxes) {
    // The warning and stop sounds are off and the start sound is on, so that each rule is seen
    // from both states.
    startWith("EnabWarnSnd=0\nEnabStrtSnd=1\nEnabStopSnd=0\n");
    lastConfigPage = kSound;
    open();
    const struct {
        int box;
        std::vector<int> block;
    } blocks[] = {
        {ids::kWarnSoundEnable,
         {ids::kWarnSoundFile, ids::kWarnSoundBrowse, ids::kWarnSoundTest, ids::kWarnIntervalLabel,
          ids::kWarnInterval}},
        {ids::kStartSoundEnable, {ids::kStartSoundFile, ids::kStartSoundBrowse, ids::kStartSoundTest}},
        {ids::kStopSoundEnable, {ids::kStopSoundFile, ids::kStopSoundBrowse, ids::kStopSoundTest}},
    };
    for (const auto& b : blocks) {
        // Comparing with the box itself fits both starting states; after the click below the same
        // comparison holds for the opposite state.
        for (int id : b.block) EXPECT_EQ(enabled(kSound, id), checked(kSound, b.box)) << id;
        click(kSound, b.box);
        for (int id : b.block) EXPECT_EQ(enabled(kSound, id), checked(kSound, b.box)) << id << " after a click";
    }
    // After one click each, the start sound is off and the other two are on. The start block
    // enabled below therefore comes from leaving the page and not from its box.
    show(kLog);
    show(kSound);
    for (const auto& b : blocks) {
        for (int id : b.block) EXPECT_TRUE(enabled(kSound, id)) << id << " enabled by the leave step";
    }
}

TEST_F(Pages, MinutesMustBeAWholeNumberFrom1To999) {
    // Zero can mark a rejected text because the range starts at 1. Blanks around the number and a
    // plus sign are accepted: " 42 " gives 42 and "+7" gives 7.
    const struct {
        const char* text;
        int stored;  // 0: rejected
    } cases[] = {
        {"0", 0},     {"1000", 0}, {"abc", 0},   {"", 0},      {"12x", 0}, {"-0", 0},
        {"99999", 0}, {"1", 1},    {"999", 999}, {" 42 ", 42}, {"+7", 7},
    };
    startWith("EnabWarnSnd=1\nWarnInt=5\n");
    lastConfigPage = kSound;
    open();
    sheet->activateWindow();
    // Qt reports a focus widget only for the active window, so the focus check below needs the
    // window to be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied for each case, so that the count of one below belongs to this text alone.
        modal.warnings.clear();
        // The focus is put on another field first. The keys are sent straight to the interval
        // field without focusing it, so a refusal has to move the focus there itself.
        field(kSound, ids::kStartSoundFile)->setFocus();
        type(kSound, ids::kWarnInterval, QString::fromLatin1(c.text));
        // Leaving the page runs its check, and the result is false when the sheet stays on it.
        const bool left = show(kLog);
        EXPECT_EQ(left, c.stored != 0);
        if (c.stored == 0) {
            ASSERT_EQ(modal.warnings.size(), 1u);
            EXPECT_TRUE(modal.warnings[0].text.contains("Mins:")) << modal.warnings[0].text.toStdString();
            EXPECT_TRUE(modal.warnings[0].text.contains("999")) << modal.warnings[0].text.toStdString();
            EXPECT_EQ(sheet->currentPage(), kSound);
            EXPECT_EQ(QApplication::focusWidget(), field(kSound, ids::kWarnInterval));
            EXPECT_FALSE(sheet->acceptIfPageValid()) << "OK is refused the same way";
        } else {
            EXPECT_TRUE(modal.warnings.empty());
            // The accepted number is now in the sheet's own values, while the program still has
            // the 5 from its settings.
            EXPECT_EQ(sheet->values().warnInterval, c.stored);
            // A refused text leaves the sheet on the Sound page. After an accepted one the next
            // case has to go back there.
            show(kSound);
        }
    }
    // Nothing reached the program.
    EXPECT_EQ(program->options().warnInterval, 5);
}

TEST_F(Pages, TestPlaysThePagesNameUntilThePageIsLeft) {
    startWith("EnabWarnSnd=1\nEnabStrtSnd=1\nEnabStopSnd=1\nWavFile=/s/old.wav\nStartSound=\nEndSound=/s/end.wav\n");
    lastConfigPage = kSound;
    open();
    // A typed name stays in the field until the page is left, so the Test button below still plays
    // the name the page was opened with.
    type(kSound, ids::kWarnSoundFile, "/s/new.wav");
    click(kSound, ids::kWarnSoundTest);
    click(kSound, ids::kStartSoundTest);  // an empty name plays nothing
    EXPECT_EQ(sound.played, (std::vector<std::string>{"/s/old.wav"}));
    // Leaving the page takes the typed name over, and from then on Test plays /s/new.wav.
    show(kLog);
    show(kSound);
    click(kSound, ids::kWarnSoundTest);
    // A chosen file plays at once.
    modal.answerNextFile(QStringLiteral("/w/Chosen One.WAV"));
    // Unlike a typed name, a chosen one needs no leave step before Test uses it.
    click(kSound, ids::kStopSoundBrowse);
    EXPECT_EQ(field(kSound, ids::kStopSoundFile)->text(), "/w/Chosen One.WAV");
    click(kSound, ids::kStopSoundTest);
    // Three sounds in all: the empty start name added none, and neither did choosing the file.
    EXPECT_EQ(sound.played, (std::vector<std::string>{"/s/old.wav", "/s/new.wav", "/w/Chosen One.WAV"}));
    ASSERT_EQ(modal.fileRequests.size(), 1u);
    EXPECT_EQ(modal.fileRequests[0].nameFilters, (QStringList{"Wave Files (*.WAV)", "All Files (*.*)"}));
    EXPECT_EQ(modal.fileRequests[0].defaultSuffix, "WAV");
    EXPECT_EQ(modal.fileRequests[0].caption, "Stop Sound");
    EXPECT_EQ(program->options().endSound, "/s/end.wav") << "OK not pressed yet";
}

TEST_F(Pages, CarrierSourceIsCheckedBesideItsControls) {
    probe.checkFailure = [](int mode, int port, const std::string& device) -> std::string {
        if (mode == 1) return "COM" + std::to_string(port + 1) + ": no I/O ports.";
        if (device.empty()) return "COM" + std::to_string(port + 1) + ": no such device.";
        return {};
    };
    startWith("Mode=0\nPort=2\nCarrierMode=1\n");
    open();
    // Reads the label anew at each call, since every step below may change it.
    const auto status = [&] { return sheet->page(kGeneral).controlAs<QLabel>(ids::kCarrierStatus)->text(); };
    EXPECT_TRUE(status().startsWith("COM2: no I/O ports. ")) << status().toStdString();
    EXPECT_TRUE(status().contains("Modem Lines")) << "the hint names the other source";
    EXPECT_FALSE(enabled(kGeneral, ids::kComDevice)) << "the device is read by the modem lines only";

    // Changing the source checks again at once, and the modem lines still have no device for COM2.
    click(kGeneral, ids::kCarrierFromDevice);
    EXPECT_TRUE(enabled(kGeneral, ids::kComDevice));
    EXPECT_TRUE(status().startsWith("COM2: no such device. ")) << status().toStdString();
    EXPECT_TRUE(status().contains("COM Device")) << status().toStdString();
    // Typing opens nothing: the device is checked once the field is left, as a whole. A path
    // checked at each keystroke would open whatever its first letters name, with root's rights.
    const std::size_t checksBefore = probe.checks.size();
    type(kGeneral, ids::kComDevice, "/dev/ttyUSB0");
    EXPECT_EQ(probe.checks.size(), checksBefore);
    EXPECT_TRUE(status().startsWith("COM2: no such device. ")) << status().toStdString();
    // Return ends the editing as leaving the field does, which starts the single check counted
    // below.
    QTest::keyClick(field(kGeneral, ids::kComDevice), Qt::Key_Return);
    EXPECT_EQ(probe.checks.size(), checksBefore + 1);
    EXPECT_EQ(status(), "The carrier of COM2 can be read.");
    // The description carries the same text, so that assistive technology gets the status along
    // with the label's fixed name.
    EXPECT_EQ(sheet->page(kGeneral).control(ids::kCarrierStatus)->accessibleDescription(), status());
    ASSERT_FALSE(probe.checks.empty());
    EXPECT_EQ(probe.checks.back().mode, 0);
    // Port=2 in the settings is port 1 for the probe.
    EXPECT_EQ(probe.checks.back().port, 1);
    EXPECT_EQ(probe.checks.back().device, "/dev/ttyUSB0");

    // Each COM port has its own device.
    click(kGeneral, ids::kCom4);
    EXPECT_EQ(field(kGeneral, ids::kComDevice)->text(), "");
    type(kGeneral, ids::kComDevice, "/dev/my modem");
    // Going back to COM2 shows its own path again, and the path typed for COM4 is kept although
    // Return was never pressed. The array after OK confirms both.
    click(kGeneral, ids::kCom2);
    EXPECT_EQ(field(kGeneral, ids::kComDevice)->text(), "/dev/ttyUSB0");
    click(kGeneral, ids::kModeManual);
    EXPECT_EQ(status(), "") << "manual operation reads no carrier";
    EXPECT_FALSE(enabled(kGeneral, ids::kCarrierFromUart));

    // Nothing reaches the probe before OK.
    EXPECT_EQ(probe.devicePaths, (std::array<std::string, 4>{}));
    ASSERT_TRUE(ok());
    // The index is the port number less one: COM2 is at 1 and COM4 at 3.
    EXPECT_EQ(probe.devicePaths, (std::array<std::string, 4>{"", "/dev/ttyUSB0", "", "/dev/my modem"}));
    // Manual operation disables the source buttons but does not reset the source chosen.
    EXPECT_EQ(program->options().carrierMode, 0);
    EXPECT_EQ(program->options().mode, 1);
}

TEST_F(Pages, ANetworkLinkNeedsNoComPortAndIsCheckedByItsInterface) {
    // For a network link (mode 2) the device argument carries the interface name. Only ppp0 passes
    // here.
    probe.checkFailure = [](int mode, int, const std::string& device) -> std::string {
        if (mode == 2 && device != "ppp0") return device + ": no such network interface.";
        return {};
    };
    startWith("Mode=0\nPort=0\nCarrierMode=2\nLinkInterface=ppp0\n");
    open();
    const auto status = [&] {
        return sheet->page(kGeneral).controlAs<QLabel>(ids::kCarrierStatus)->text().toStdString();
    };
    // Port=0 matches none of the four buttons, and a network link can do without one.
    for (int id : kComs) EXPECT_FALSE(checked(kGeneral, id)) << id;
    // The check has passed although no COM port is chosen, as the link depends on its interface
    // alone.
    EXPECT_EQ(status(), "The link state of ppp0 can be read.");
    ASSERT_FALSE(probe.checks.empty());
    EXPECT_EQ(probe.checks.back().mode, 2);
    EXPECT_EQ(probe.checks.back().device, "ppp0");
    EXPECT_TRUE(enabled(kGeneral, ids::kLinkInterface));
    EXPECT_FALSE(enabled(kGeneral, ids::kComDevice)) << "the device is read by the modem lines only";

    // This field is checked as it is typed, without Return, unlike the COM device.
    type(kGeneral, ids::kLinkInterface, "wwan0");
    EXPECT_EQ(probe.checks.back().device, "wwan0");
    // rfind with position 0 looks at the start alone, so this asks whether the text begins with
    // the message.
    EXPECT_EQ(status().rfind("wwan0: no such network interface. ", 0), 0u) << status();
    EXPECT_NE(status().find("(ip link)"), std::string::npos) << "the hint names where to look: " << status();
    type(kGeneral, ids::kLinkInterface, "");
    EXPECT_EQ(status(),
              "No network interface is named for the carrier. Name the link's network interface in "
              "\u201CInterface\u201D as the system lists it (ip link): ppp0, wwan0, usb0, tun0...");
    // The field takes no more than the kernel's 15 bytes of a name.
    type(kGeneral, ids::kLinkInterface, "abcdefghijklmnopqrst");
    // Twenty letters are typed and the first fifteen stay, "a" to "o".
    EXPECT_EQ(field(kGeneral, ids::kLinkInterface)->text().toStdString(), "abcdefghijklmno");
    type(kGeneral, ids::kLinkInterface, "wwan0");

    // The modem lines read a COM port's carrier, and none is chosen.
    click(kGeneral, ids::kCarrierFromDevice);
    EXPECT_FALSE(enabled(kGeneral, ids::kLinkInterface));
    EXPECT_EQ(status(), "Choose the COM port whose carrier is read.");
    click(kGeneral, ids::kCarrierFromLink);

    ASSERT_TRUE(ok());
    EXPECT_EQ(program->options().carrierMode, 2);
    EXPECT_EQ(program->options().linkInterface, "wwan0");
    // Going through the modem lines and back has chosen no port on the way.
    EXPECT_EQ(program->options().port, 0);
}

TEST_F(Pages, EveryControlHasANameForAssistiveTechnology) {
    startWith("");
    open();
    for (int page = 0; page < sheet->pageCount(); ++page) {
        // All pages are searched without being shown, so their controls have to exist and be named
        // as soon as the sheet is open.
        for (QWidget* widget : sheet->page(page).findChildren<QWidget*>()) {
            bool isId = false;
            // A control's object name is its numeric id. Widgets whose name is no number, such as
            // the inner parts of Qt's own widgets, are passed over.
            widget->objectName().toInt(&isId);
            // Separator lines are decoration.
            if (!isId || (widget->inherits("QFrame") && !widget->inherits("QLabel"))) continue;
            EXPECT_FALSE(widget->accessibleName().isEmpty())
                << "page " << page << " control " << widget->objectName().toStdString();
        }
    }
    EXPECT_EQ(control(kGeneral, ids::kComDevice)->accessibleName(), "COM Device:");
    EXPECT_EQ(control(kGeneral, ids::kCarrierStatus)->accessibleName(), "Carrier Source Status");
    EXPECT_EQ(control(kGeneral, ids::kCarrierFromUart)->accessibleName(), "UART Register");
    // "None" would say nothing when read out alone, so the name includes that of the group.
    EXPECT_EQ(control(kDisplay, ids::kTrayIconNone)->accessibleName(), "Tray Icon: None");
    EXPECT_EQ(control(kDisplay, ids::kStartAtLogin)->accessibleName(), "Start at Login");
}

}  // namespace
}  // namespace lm
