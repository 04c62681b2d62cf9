// SPDX-License-Identifier: GPL-3.0-or-later
// The Configure button: the sheet over the running program, and what OK applies and saves.
#include "tests/ui/MainWindowFixture.h"

#include "dialogs/ConfigurationSheet.h"
#include "mainwnd/FloatingDisplay.h"

#include <QPushButton>

#include <functional>

namespace lm {
namespace {

// Every key a general save writes, in its order, as it writes them; CarrierMode left out.
const std::string kGeneralSaved =
    "[GENERAL]\n"
    "NumEntries=1\nLast=0\nPort=2\nMode=1\nReset=0\nMinimized=0\nCDExit=0\nCmdLineMin=0\nCmdLineExit=0\n"
    "ShowSummary=0\nIconMode=0\nDisplayMode=1\nSessMode=1\nVersion=3.0\nWavFile=/s/warn.wav\nEnabWarnSnd=1\n"
    "StartSound=\nEnabStrtSnd=0\nEndSound=/s/Stop Here.wav\nEnabStopSnd=1\nSaveWinPos=0\nStayOnTop=0\n"
    "FDOnTop=0\nFloatIcon=1\nLogFile=1\nLogRecFmt=1\nLogMode=2\nLogOpt=131\nMinOnStart=1\nAllDaysSame=0\n"
    "FDTitle=0\nStartOnLaunch=0\nWarnInt=7\nGrabber=1\nGrabName=/home/me/Grab.txt\nGrabCarrier=0\n"
    "WinPos=10,20,357,162\n";
// The height is positive here, while a font chosen in the sheet is saved with a negative one; a
// save that leaves the font alone has to keep this text as it is.
const std::string kFontsSaved = "[FONTS]\nFDitalic=1\nFDweight=400\nFDheight=18\nFDwidth=0\nFDface=Serif\n";
// With its id, so that the start writes nothing.
const std::string kEntry = "[CONNECT1]\nTitle=Home\nEntryId=000000000000c0de\n";

class Configure : public MainWindowFixture {
protected:
    // Runs the sheet from the Configure button; step works it and ends it.
    void configure(std::function<void(ConfigurationSheet&)> step) {
        // The answer is queued before the click because the sheet is run and ended within it; when
        // configure() returns, the tests can check the results at once. The lambda owns step, so
        // nothing refers back to this call's argument.
        modal.answerNextDialog([step = std::move(step)](QDialog& dialog) {
            auto* sheet = dynamic_cast<ConfigurationSheet*>(&dialog);
            // A failed ASSERT returns from this lambda only, so step is skipped but the test goes
            // on.
            ASSERT_NE(sheet, nullptr);
            step(*sheet);
        });
        click(ids::kConfigure);
    }
    // Acts as a user's click does: a check box toggles, a radio button becomes the chosen one, and
    // a disabled button ignores it. A test that presses a check box therefore has to know its
    // state beforehand.
    static void press(ConfigurationSheet& sheet, int page, int id) {
        sheet.showPage(page);
        sheet.page(page).controlAs<QAbstractButton>(id)->click();
    }
    static void pressOk(ConfigurationSheet& sheet) { ASSERT_TRUE(sheet.acceptIfPageValid()); }
};

TEST_F(Configure, OkWithNothingChangedRewritesTheSameGeneralSettings) {
    writeSettings(kGeneralSaved + kFontsSaved + kEntry);
    start();
    configure([](ConfigurationSheet& sheet) {
        // Every page is shown before OK, so a page that altered a setting merely by being shown
        // would spoil the comparison of the whole file below.
        for (int page = 0; page < sheet.pageCount(); ++page) sheet.showPage(page);
        pressOk(sheet);
    });
    EXPECT_EQ(modal.dialogsRun, 1);
    // Only the keys the file lacked are new.
    EXPECT_EQ(readSettings(), kGeneralSaved + "CarrierMode=1\nTrayIcon=1\nNotify=1\n" + kFontsSaved + kEntry);
}

TEST_F(Configure, CancelSavesNothingButKeepsANewFont) {
    writeSettings(kGeneralSaved + kFontsSaved + kEntry);
    start();
    QFont font(QStringLiteral("Mono"));
    font.setPixelSize(40);
    font.setWeight(QFont::Bold);
    // Queued ahead of the sheet, since the font is asked for while the sheet is still open, when
    // kFloatFont is pressed.
    modal.answerNextFont(font);
    configure([](ConfigurationSheet& sheet) {
        press(sheet, ConfigurationSheet::kDisplay, ids::kFloatFont);
        // A second change, which unlike the font must be dropped by the cancel: the caption stays
        // "Start" and Mode is still 1 after the later save.
        press(sheet, ConfigurationSheet::kGeneral, ids::kModeAuto);
        sheet.reject();
    });
    EXPECT_EQ(readSettings(), kGeneralSaved + kFontsSaved + kEntry);
    EXPECT_EQ(text(ids::kStart), "Start");
    // The next save writes the font.
    window->exitProgram();
    EXPECT_EQ(iniValue("FONTS", "FDface"), "Mono");
    // The pixel size is saved negated, 40 as -40, replacing the 18 the file started with.
    EXPECT_EQ(iniValue("FONTS", "FDheight"), "-40");
    EXPECT_EQ(iniValue("FONTS", "FDweight"), "700");
    EXPECT_EQ(iniValue("FONTS", "FDitalic"), "0");
    EXPECT_EQ(iniValue("GENERAL", "Mode"), "1");
}

TEST_F(Configure, OkAfterANewFontSavesItWithTheOptions) {
    writeSettings(kGeneralSaved + kFontsSaved + kEntry);
    start();
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(16);
    font.setWeight(QFont::Normal);
    modal.answerNextFont(font);
    configure([](ConfigurationSheet& sheet) {
        press(sheet, ConfigurationSheet::kDisplay, ids::kFloatFont);
        // The file has StayOnTop=0, so this click turns it on; the same click in the second sheet
        // turns it off again.
        press(sheet, ConfigurationSheet::kDisplay, ids::kMainOnTop);
        pressOk(sheet);
    });
    EXPECT_EQ(iniValue("FONTS", "FDface"), "Sans");
    EXPECT_EQ(iniValue("FONTS", "FDheight"), "-16");
    // The file started with FDitalic=1; the chosen font is upright, so the old value must not
    // survive.
    EXPECT_EQ(iniValue("FONTS", "FDitalic"), "0");
    EXPECT_EQ(iniValue("GENERAL", "StayOnTop"), "1");
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt hides a widget when its window flags are changed, so the window has to be shown again
    // after the hint is set, and likewise after it is cleared.
    EXPECT_TRUE(window->isVisible());

    configure([](ConfigurationSheet& sheet) {
        EXPECT_TRUE(sheet.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "above a window on top";
        press(sheet, ConfigurationSheet::kDisplay, ids::kMainOnTop);
        pressOk(sheet);
    });
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(Configure, TheFloatingDisplayOpensWithTheFontChosen) {
    writeSettings(settingsText("Minimized=0\nFloatIcon=1\n", {"Home"}));
    start();
    QFont font(QStringLiteral("Serif"));
    font.setPixelSize(33);
    font.setItalic(true);
    modal.answerNextFont(font);
    configure([](ConfigurationSheet& sheet) {
        press(sheet, ConfigurationSheet::kDisplay, ids::kFloatFont);
        // Cancelled on purpose: the floating display must take the new font from the running
        // program, without an OK having saved it.
        sheet.reject();
    });
    window->windowCommand(SysCommand::Minimize);
    // Lets events posted by the minimizing run before the floating display is looked up.
    QCoreApplication::processEvents();
    ASSERT_NE(window->floatingDisplay(), nullptr);
    const QFont shown = window->floatingDisplay()->controlAs<QLabel>(ids::kFloatFigure)->font();
    EXPECT_EQ(shown.pixelSize(), 33);
    EXPECT_TRUE(shown.italic());
}

TEST_F(Configure, TheModeChangesTheStartCaptionAtOnce) {
    writeSettings(settingsText("Minimized=0\nMode=1\nPort=1\n", {"Home"}));
    start();
    finishDeferredStart();
    EXPECT_EQ(text(ids::kStart), "Start");
    EXPECT_FALSE(enabled(ids::kCarrierLabel));
    configure([](ConfigurationSheet& sheet) {
        press(sheet, ConfigurationSheet::kGeneral, ids::kModeAuto);
        // press() has already brought up the General page, so its other controls can be clicked
        // directly.
        sheet.page(ConfigurationSheet::kGeneral).controlAs<QAbstractButton>(ids::kCom3)->click();
        pressOk(sheet);
    });
    EXPECT_EQ(text(ids::kStart), "Auto");
    EXPECT_EQ(window->control(ids::kStart)->accessibleName(), "Auto") << "what a screen reader says";
    EXPECT_TRUE(enabled(ids::kCarrierLabel));
    // The probe counts ports from 0 and the file from 1, so the third port is 2 here and Port=3
    // below.
    EXPECT_EQ(probe.lastPort, 2) << "the lamp reads the port chosen";
    EXPECT_EQ(iniValue("GENERAL", "Mode"), "0");
    EXPECT_EQ(iniValue("GENERAL", "Port"), "3");

    // The way back is checked too, so the caption is seen to follow the mode in both directions
    // within one run.
    configure([](ConfigurationSheet& sheet) {
        press(sheet, ConfigurationSheet::kGeneral, ids::kModeManual);
        pressOk(sheet);
    });
    EXPECT_EQ(text(ids::kStart), "Start");
    EXPECT_EQ(iniValue("GENERAL", "Mode"), "1");
}

TEST_F(Configure, ReopensOnThePageLastShownWithItsHelp) {
    writeSettings(settingsText("Minimized=0\n", {"Home"}));
    start();
    configure([](ConfigurationSheet& sheet) {
        EXPECT_EQ(sheet.currentPage(), ConfigurationSheet::kGeneral);
        // Left by cancelling, so the page to reopen on is remembered without an OK.
        sheet.showPage(ConfigurationSheet::kLog);
        sheet.reject();
    });
    configure([](ConfigurationSheet& sheet) {
        EXPECT_EQ(sheet.currentPage(), ConfigurationSheet::kLog);
        sheet.button(ids::kSheetHelp)->click();
        sheet.reject();
    });
    // Comparing the whole list also shows that help was asked for just once, and for the page
    // shown rather than the first one.
    EXPECT_EQ(help.keywords, std::vector<std::string>{"Log File Options"});
}

TEST_F(Configure, ACarrierSourceTakesEffectOnOkAndIsSaved) {
    writeSettings(settingsText("Minimized=0\nMode=0\nPort=2\nCarrierMode=1\nCOM1Device=/dev/ttyACM0\n", {"Home"}));
    start();
    configure([](ConfigurationSheet& sheet) {
        press(sheet, ConfigurationSheet::kGeneral, ids::kCarrierFromDevice);
        auto* device = sheet.page(ConfigurationSheet::kGeneral).controlAs<QLineEdit>(ids::kComDevice);
        // The path belongs to the port selected, here Port=2, so it lands in the second slot of
        // devicePaths and under COM2Device. The first slot keeps the path read from the file.
        device->setText(QStringLiteral("/dev/ttyUSB1"));
        pressOk(sheet);
    });
    EXPECT_EQ(probe.devicePaths, (std::array<std::string, 4>{"/dev/ttyACM0", "/dev/ttyUSB1", "", ""}));
    EXPECT_EQ(probe.lastMode, 0);
    EXPECT_EQ(iniValue("GENERAL", "CarrierMode"), "0");
    EXPECT_EQ(iniValue("GENERAL", "COM2Device"), "/dev/ttyUSB1");
    EXPECT_EQ(iniValue("GENERAL", "COM1Device"), "/dev/ttyACM0");
    // A port without a path gets no key at all, rather than one with an empty value.
    EXPECT_EQ(iniValue("GENERAL", "COM3Device"), "<no key>");
}

TEST_F(Configure, IsLockedWhileASessionIsTimed) {
    writeSettings(settingsText("Minimized=0\nMode=1\nMinOnStart=0\n", {"Home"}));
    start();
    finishDeferredStart();
    click(ids::kStart);
    EXPECT_FALSE(enabled(ids::kConfigure));
    // Clicked although disabled, to show that no sheet opens; no answer is queued for one.
    click(ids::kConfigure);
    EXPECT_EQ(modal.dialogsRun, 0);
}

}  // namespace
}  // namespace lm
