// SPDX-License-Identifier: GPL-3.0-or-later
// What the configuration sheet carries into its pages and back, and what OK and Cancel keep.
#include "dialogs/FloatFont.h"
#include "settings/AutostartEntry.h"
#include "tests/dialogs/ConfigSheetFixture.h"

#include <QDir>

#include <QFontMetrics>
#include <QPushButton>

namespace lm {
namespace {

using Sheet = ConfigSheetFixture;
constexpr int kGeneral = ConfigurationSheet::kGeneral;
constexpr int kStart = ConfigurationSheet::kStart;
constexpr int kDisplay = ConfigurationSheet::kDisplay;
constexpr int kLog = ConfigurationSheet::kLog;
constexpr int kSound = ConfigurationSheet::kSound;

// Every option the sheet edits away from its default.
const char* const kEdited =
    "Mode=0\nPort=3\nGrabber=1\nGrabName=/home/me/Grab File.txt\nGrabCarrier=0\n"
    "MinOnStart=1\nStartOnLaunch=0\nMinimized=0\nCDExit=1\nCmdLineMin=0\nCmdLineExit=0\nShowSummary=0\n"
    "Reset=0\nFloatIcon=1\nSaveWinPos=0\nStayOnTop=0\nFDOnTop=0\n"
    "LogFile=1\nLogRecFmt=2\nLogMode=1\nLogOpt=165\n"
    "EnabWarnSnd=1\nEnabStrtSnd=0\nEnabStopSnd=1\nWarnInt=15\n"
    "WavFile=/s/warn.wav\nStartSound=/s/start.wav\nEndSound=/s/end.wav\nCarrierMode=0\n";

TEST_F(Sheet, ShowsTheOptionsAndOkWithNothingChangedKeepsThemAll) {
    startWith(kEdited);
    // A copy, because OK writes into the program's own options and a reference would compare them
    // with themselves.
    const Options before = program->options();
    open();
    EXPECT_EQ(sheet->windowTitle(), "General Configuration");
    EXPECT_TRUE(checked(kGeneral, ids::kModeAuto));
    // Port counts from 1, so Port=3 is the COM3 button.
    EXPECT_TRUE(checked(kGeneral, ids::kCom3));
    EXPECT_TRUE(checked(kGeneral, ids::kCaptureEnable));
    EXPECT_FALSE(checked(kGeneral, ids::kCaptureWhileTiming));
    EXPECT_EQ(field(kGeneral, ids::kCaptureFile)->text(), "/home/me/Grab File.txt");
    EXPECT_TRUE(checked(kGeneral, ids::kCarrierFromDevice));
    EXPECT_TRUE(checked(kStart, ids::kMinimizeOnStart));
    EXPECT_FALSE(checked(kStart, ids::kStartOnLaunch));
    EXPECT_TRUE(checked(kDisplay, ids::kFloatWhenMinimized));
    EXPECT_FALSE(checked(kDisplay, ids::kAutoResetSession));
    EXPECT_TRUE(checked(kLog, ids::kLogDataLine));
    EXPECT_TRUE(checked(kLog, ids::kLogPrimeFiles));
    // 165 = 1 + 4 + 32 + 128.
    const bool items[] = {true, false, true, false, false, true, false, true};
    // The position in kLogItems is the bit number, so the array above reads from bit 0 upward.
    for (std::size_t bit = 0; bit < ids::kLogItems.size(); ++bit) {
        EXPECT_EQ(checked(kLog, ids::kLogItems[bit]), items[bit]) << "bit " << bit;
    }
    EXPECT_EQ(field(kSound, ids::kWarnInterval)->text(), "15");
    EXPECT_EQ(field(kSound, ids::kStopSoundFile)->text(), "/s/end.wav");

    // The sheet opened on General, so this round leaves each page once before OK leaves General
    // again. Any control that reads back differently from what it was given would change an
    // option.
    for (int page : {kStart, kDisplay, kLog, kSound, kGeneral}) ASSERT_TRUE(show(page));
    ASSERT_TRUE(ok());
    EXPECT_EQ(program->options(), before);
}

TEST_F(Sheet, OkStoresWhatThePagesWereChangedTo) {
    startWith(kEdited);
    open();
    // The port is chosen before manual operation, which disables the COM buttons.
    click(kGeneral, ids::kCom4);
    click(kGeneral, ids::kModeManual);
    click(kGeneral, ids::kCarrierFromUart);  // disabled in manual operation: no effect
    // GrabCarrier=0 left this box clear, so the click stores 1 in captureOnlyWithCarrier.
    click(kGeneral, ids::kCaptureWhileTiming);
    type(kGeneral, ids::kCaptureFile, "/tmp/Other.TXT");
    show(kStart);
    click(kStart, ids::kExitOnCarrierDrop);
    click(kStart, ids::kStartOnLaunch);
    show(kDisplay);
    click(kDisplay, ids::kIconWhenMinimized);
    click(kDisplay, ids::kMainOnTop);
    show(kLog);
    click(kLog, ids::kLogThreeLines);
    click(kLog, ids::kLogEntryFiles);
    // Each click flips one bit of 165 = 1 + 4 + 32 + 128. The bits 4 and 32 go and 2 is added,
    // which leaves 131 = 1 + 2 + 128.
    for (int id : {ids::kLogEntryName, ids::kLogPrimeTotal, ids::kLogTime}) click(kLog, id);
    show(kSound);
    // The name field below follows this box, which is off in the settings, so the box is clicked
    // before the name is typed.
    click(kSound, ids::kStartSoundEnable);
    type(kSound, ids::kWarnInterval, "999");
    type(kSound, ids::kStartSoundFile, "/s/other start.wav");
    ASSERT_TRUE(ok());

    const Options& s = program->options();
    EXPECT_EQ(s.mode, 1);
    EXPECT_EQ(s.port, 4);
    // Still the modem lines from the settings, because the click on the disabled button did
    // nothing.
    EXPECT_EQ(s.carrierMode, 0);
    EXPECT_EQ(s.captureOnlyWithCarrier, 1);
    EXPECT_EQ(s.captureFile, "/tmp/Other.TXT");
    EXPECT_EQ(s.exitOnCarrierDrop, 0);
    EXPECT_EQ(s.startOnLaunch, 1);
    EXPECT_EQ(s.floatWhenMinimized, 0);
    EXPECT_EQ(s.stayOnTop, 1);
    EXPECT_EQ(s.logLayout, 0);
    EXPECT_EQ(s.logMode, 2);
    EXPECT_EQ(s.logItems, 1 + 2 + 128);
    EXPECT_EQ(s.startSoundOn, 1);
    EXPECT_EQ(s.warnInterval, 999);
    EXPECT_EQ(s.startSound, "/s/other start.wav");
    // A field nobody touched keeps its name, although the page it stands on was read back.
    EXPECT_EQ(s.warnSound, "/s/warn.wav");
}

TEST_F(Sheet, CancelKeepsEveryOptionAsItWas) {
    startWith(kEdited);
    const Options before = program->options();
    open();
    click(kGeneral, ids::kModeManual);
    show(kLog);
    click(kLog, ids::kLogEnable);
    click(kLog, ids::kLogOneFile);
    show(kSound);
    // A valid number, so that the page can be left and the change gets into the sheet's values.
    // Cancel then has something to drop.
    type(kSound, ids::kWarnInterval, "3");
    show(kGeneral);
    cancel();
    // Comparing the whole set also catches a change to an option that no step above touched.
    EXPECT_EQ(program->options(), before);
}

// Values the pages cannot show as they are.
TEST_F(Sheet, ValuesThePagesCannotShow) {
    // The last two members default to 1, so the cases that do not name TrayIcon or Notify expect
    // both to stay on.
    const struct {
        const char* general;
        int pageShown;  // -1: the General page is never shown
        std::int16_t port;
        std::int16_t mode;
        std::uint16_t logItems;
        std::int16_t trayIcon = 1;
        std::int16_t notify = 1;
    } cases[] = {
        // No COM button for port 7: kept while the page is never shown, 0 (no button) once it was.
        {"Port=7\n", -1, 7, 1, 127},
        {"Port=7\n", kGeneral, 0, 1, 127},
        {"Port=0\nMode=0\n", kGeneral, 0, 0, 127},
        // The log items are eight flags: the bits above them go, shown or not.
        {"LogOpt=65535\n", -1, 1, 1, 255},
        {"LogOpt=768\n", kLog, 1, 1, 0},
        // Any mode but 0 is manual operation.
        {"Mode=5\n", -1, 1, 1, 127},
        {"Mode=-3\n", kGeneral, 1, 1, 127},
        // The program shows an icon for any TrayIcon but 0, and notifies for any Notify but 0.
        {"TrayIcon=7\nNotify=5\n", -1, 1, 1, 127, 1, 1},
        {"TrayIcon=-2\nNotify=-1\n", kDisplay, 1, 1, 127, 1, 1},
        {"TrayIcon=2\nNotify=0\n", kDisplay, 1, 1, 127, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.general);
        startWith(c.general);
        // With -1 the sheet opens on Start, and OK is then pressed without General ever having
        // been shown.
        lastConfigPage = c.pageShown < 0 ? kStart : c.pageShown;
        open();
        // An unknown port checks none of the four buttons, and this is what is read back as 0.
        if (c.pageShown == kGeneral && c.port == 0) {
            for (int id : {ids::kCom1, ids::kCom2, ids::kCom3, ids::kCom4}) EXPECT_FALSE(checked(kGeneral, id)) << id;
        }
        ASSERT_TRUE(ok());
        EXPECT_EQ(program->options().port, c.port);
        EXPECT_EQ(program->options().mode, c.mode);
        // Only the low eight bits stay: 65535 becomes 255, and 768 = 512 + 256 becomes 0.
        EXPECT_EQ(program->options().logItems, c.logItems);
        EXPECT_EQ(program->options().trayIcon, c.trayIcon);
        EXPECT_EQ(program->options().notify, c.notify);
    }
}

TEST_F(Sheet, TheTrayIconIsOneOfThreeButtonsAndNotificationsABox) {
    // The stored numbers are 0 for none, 1 for shown and 2 for minimize. The third case leaves
    // TrayIcon out to see its default, 1.
    const struct {
        const char* general;
        int shown;
        int chosen;
        std::int16_t stored;
    } cases[] = {
        {"TrayIcon=0\nNotify=0\n", ids::kTrayIconNone, ids::kTrayIconMinimize, 2},
        {"TrayIcon=2\nNotify=0\n", ids::kTrayIconMinimize, ids::kTrayIconShown, 1},
        {"Notify=0\n", ids::kTrayIconShown, ids::kTrayIconNone, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.general);
        startWith(c.general);
        lastConfigPage = kDisplay;
        open();
        for (int id : {ids::kTrayIconNone, ids::kTrayIconShown, ids::kTrayIconMinimize}) {
            // Checks all three buttons each time, so that two checked at once would fail as well.
            EXPECT_EQ(checked(kDisplay, id), id == c.shown) << id;
        }
        EXPECT_FALSE(checked(kDisplay, ids::kDesktopNotifications));
        click(kDisplay, c.chosen);
        // Each case starts with Notify=0, so one click always ends at 1.
        click(kDisplay, ids::kDesktopNotifications);
        ASSERT_TRUE(ok());
        EXPECT_EQ(program->options().trayIcon, c.stored);
        EXPECT_EQ(program->options().notify, 1);
    }
}

// The box shows whether the autostart file starts the program at login; the sheet writes
// nothing there itself.
TEST_F(Sheet, StartAtLoginShowsTheAutostartFile) {
    QTemporaryDir config;
    // The entry points into a temporary folder, which keeps the test away from the user's real
    // autostart files.
    const AutostartEntry entry(config.filePath("autostart").toStdString(), {"Linkmeter", "io.example.meter", "lm"});
    const struct {
        const AutostartEntry* autostart;
        const char* file;  // nullptr: none
        bool shown;
        bool enabled;
        std::int16_t afterClick;
    } cases[] = {
        {nullptr, nullptr, false, false, 0},
        {&entry, nullptr, false, true, 1},
        {&entry, "[Desktop Entry]\nExec=linkmeter\n", true, true, 0},
        // Switched off the XDG way: it starts nothing.
        {&entry, "[Desktop Entry]\nExec=linkmeter\nHidden=true\n", false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        QDir().mkpath(config.filePath("autostart"));
        // Removes what the case before has written, so that "no file" is true for a case that
        // names none.
        QFile::remove(QString::fromStdString(entry.path()));
        if (c.file) {
            QFile file(QString::fromStdString(entry.path()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.file);
        }
        // Set before open(), which hands the pointer to the sheet. Null stands for an environment
        // without an autostart folder.
        autostart = c.autostart;
        startWith("");
        lastConfigPage = kDisplay;
        open();
        EXPECT_EQ(checked(kDisplay, ids::kStartAtLogin), c.shown);
        EXPECT_EQ(enabled(kDisplay, ids::kStartAtLogin), c.enabled);
        // In the first case the box is disabled, so the click does nothing and 0 is stored. In the
        // others it turns the shown state round.
        click(kDisplay, ids::kStartAtLogin);
        ASSERT_TRUE(ok());
        EXPECT_EQ(program->options().startAtLogin, c.afterClick);
        // The file is there exactly when the case wrote it: OK has stored the wish in the options
        // but neither created nor removed the file.
        EXPECT_EQ(QFile::exists(QString::fromStdString(entry.path())), c.file != nullptr);
    }
}

// A network link is a carrier source of its own: opened as it was set, and chosen on the page.
TEST_F(Sheet, ANetworkLinkAsCarrierIsShownKeptAndChosen) {
    startWith("Mode=0\nCarrierMode=2\nLinkInterface=ppp0\n");
    open();
    EXPECT_TRUE(checked(kGeneral, ids::kCarrierFromLink));
    EXPECT_EQ(field(kGeneral, ids::kLinkInterface)->text(), "ppp0");
    EXPECT_TRUE(enabled(kGeneral, ids::kLinkInterface));
    EXPECT_FALSE(enabled(kGeneral, ids::kComDevice));
    ASSERT_TRUE(ok());
    EXPECT_EQ(program->options().carrierMode, 2);
    EXPECT_EQ(program->options().linkInterface, "ppp0");

    // A second program starts from the UART source, to see the link chosen by hand rather than
    // loaded.
    startWith("Mode=0\nCarrierMode=1\n");
    open();
    EXPECT_FALSE(enabled(kGeneral, ids::kLinkInterface));
    // The interface field is disabled until the link is the source, so this click comes before the
    // typing.
    click(kGeneral, ids::kCarrierFromLink);
    EXPECT_TRUE(enabled(kGeneral, ids::kLinkInterface));
    type(kGeneral, ids::kLinkInterface, "usb0");
    ASSERT_TRUE(ok());
    EXPECT_EQ(program->options().carrierMode, 2);
    EXPECT_EQ(program->options().linkInterface, "usb0");
}

TEST_F(Sheet, LogItemsAreStoredAsTheirBitsAndShownAgain) {
    startWith("");
    lastConfigPage = kLog;
    open();
    // The default of 127 has bits 0 to 6 set. Clearing bits 1 to 6 leaves 1, and the call count
    // adds 128.
    for (std::size_t bit = 1; bit < 7; ++bit) click(kLog, ids::kLogItems[bit]);  // 127 leaves System Date
    click(kLog, ids::kLogCallCount);
    ASSERT_TRUE(ok());
    EXPECT_EQ(program->options().logItems, 1 + 128);
    // A new sheet over the same program, so the boxes are filled from the number just stored.
    open();
    for (std::size_t bit = 0; bit < ids::kLogItems.size(); ++bit) {
        EXPECT_EQ(checked(kLog, ids::kLogItems[bit]), bit == 0 || bit == 7) << "bit " << bit;
    }
}

TEST_F(Sheet, AChosenFontIsTheProgramsAtOnceAndStaysAfterCancel) {
    startWith("FloatIcon=1\n");
    lastConfigPage = kDisplay;
    open();
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPixelSize(30);
    chosen.setWeight(QFont::Normal);
    chosen.setItalic(true);
    // Queued before the click, as the chooser's answer is needed while the click is handled.
    modal.answerNextFont(chosen);
    click(kDisplay, ids::kFloatFont);

    ASSERT_EQ(modal.fontRequests.size(), 1u);
    EXPECT_EQ(modal.fontRequests[0].family(), "MS SANS SERIF");
    // The default height of 24 is the whole character cell.
    EXPECT_GT(modal.fontRequests[0].pixelSize(), 0);
    // The cell includes the room above and below the letters, so the whole font height and not the
    // pixel size is held against 24.
    EXPECT_LE(QFontMetrics(modal.fontRequests[0]).height(), 24);
    EXPECT_EQ(modal.fontRequests[0].weight(), QFont::Bold);
    // The character height, as a negative height.
    const FontDescription expected{1, 400, 0, -30, "DejaVu Serif"};
    // Checked before OK or Cancel: the font goes straight to the program and not through the
    // sheet's values.
    EXPECT_EQ(program->options().floatFont, expected);
    cancel();
    // Cancel drops what the sheet holds, and the font is no longer among that.
    EXPECT_EQ(program->options().floatFont, expected);

    // A chooser cancelled changes nothing; OK keeps the font chosen before.
    open();
    click(kDisplay, ids::kFloatFont);
    ASSERT_TRUE(ok());
    EXPECT_EQ(program->options().floatFont, expected);
}

TEST_F(Sheet, AFaceNameIsCutToWhatTheSettingsKeep) {
    QFont font(QString(40, QLatin1Char('F')));
    font.setPixelSize(12);
    const FontDescription description = floatFontDescription(font);
    // The limit is 31 bytes, so 31 of the 40 letters stay.
    EXPECT_EQ(description.face, std::string(31, 'F'));
    EXPECT_EQ(description.height, -12);
    EXPECT_EQ(floatDisplayFont(description).pixelSize(), 12) << "the display reads it back as it was chosen";
    // Two-byte characters are not cut in half.
    font.setFamily(QString(20, QChar(0x00E9)));
    // Each of these characters takes two bytes in UTF-8. The limit of 31 would split the
    // sixteenth, so fifteen whole ones stay, which is 30 bytes.
    EXPECT_EQ(floatFontDescription(font).face.size(), 30u);
}

TEST_F(Sheet, OpensOnThePageLastShownAndHelpFollowsIt) {
    startWith("");
    open();
    EXPECT_EQ(sheet->currentPage(), kGeneral);
    sheet->button(ids::kSheetHelp)->click();
    show(kLog);
    cancel();
    // Cancel keeps the page number too; it belongs to the window and not to the options.
    EXPECT_EQ(lastConfigPage, kLog);
    open();
    EXPECT_EQ(sheet->currentPage(), kLog);
    sheet->button(ids::kSheetHelp)->click();
    EXPECT_EQ(help.keywords, (std::vector<std::string>{"Port Configuration", "Log File Options"}));

    // A page that cannot be shown: the user is told where it is, and the sheet stays open.
    help.opens = false;
    help.page = "/opt/lm/linkmeter.html";
    sheet->button(ids::kSheetHelp)->click();
    ASSERT_EQ(modal.informationBoxes.size(), 1u);
    EXPECT_TRUE(modal.informationBoxes[0].text.contains("/opt/lm/linkmeter.html"));
    EXPECT_TRUE(sheet->isVisible());

    const char* const keywords[] = {"Port Configuration", "Start / Exit Options", "Display Configuration",
                                    "Log File Options",   "Sound Options",        "Sound Options"};
    // The sheet has five pages, 0 to 4. Number 5 is asked for as well and gives the keyword of the
    // Sound page.
    for (int page = 0; page < 6; ++page) EXPECT_EQ(ConfigurationSheet::helpKeyword(page), keywords[page]) << page;
}

TEST_F(Sheet, HasOkCancelAndHelpOnly) {
    startWith("");
    open();
    QStringList captions;
    // Direct children only, since the pages have push buttons of their own, such as those for
    // browsing.
    for (const QPushButton* b : sheet->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) captions << b->text();
    // The ampersands mark the keyboard shortcuts and are part of the text that Qt returns.
    EXPECT_EQ(captions, (QStringList{"&OK", "&Cancel", "&Help"}));
    QStringList tabs;
    for (int i = 0; i < sheet->tabs().count(); ++i) tabs << sheet->tabs().tabText(i);
    EXPECT_EQ(tabs, (QStringList{"General", "Start", "Display", "Log", "Sound"}));
}

}  // namespace
}  // namespace lm
