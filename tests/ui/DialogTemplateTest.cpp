// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/DialogTemplate.h"
#include "res/TemplateDialog.h"
#include "res/TemplatePage.h"
#include "res/ids/ControlIds.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <set>
#include <vector>

namespace lm {
namespace {

// Checks the dialog and page templates both as raw data and as the widgets built from them: ids,
// kinds, texts, geometry, accessible names, tab order and radio groups. Raw checks go through
// findDialogTemplate; the others build a TemplateDialog or TemplatePage from an id and look its
// controls up by number. Expected pixel sizes of built widgets are computed with the widget's own
// units(), because the size of a dialog unit depends on the font. The list declared here drives
// the tests that walk over the pages, and an id added to it also needs an entry in namedControls.
// Each test builds its own widgets, so their order does not matter.
constexpr std::array kPageIds{ids::kConfigGeneralPage, ids::kConfigStartPage, ids::kConfigDisplayPage,
                              ids::kConfigLogPage,     ids::kConfigSoundPage, ids::kEntryGeneralPage,
                              ids::kEntryWarningPage,  ids::kEntryPrimePage,  ids::kEntryResetsPage,
                              ids::kEntryValuesPage};

// Puts the five dialogs before the ten pages, so a test that walks the result covers 15 templates.
std::vector<int> everyTemplateId() {
    std::vector<int> all{
        ids::kMainDialog, ids::kResetDialog, ids::kAboutDialog, ids::kFloatDialog, ids::kEstimateDialog};
    all.insert(all.end(), kPageIds.begin(), kPageIds.end());
    return all;
}

TEST(DialogTemplates, IdsAreUniqueWithinEachTemplate) {
    for (int id : everyTemplateId()) {
        const DialogTemplate* dialog = findDialogTemplate(id);
        // A null pointer has to end the test here, because the loop below dereferences it.
        ASSERT_NE(dialog, nullptr) << id;
        std::set<int> seen;
        for (const ControlTemplate& control : dialog->controls) {
            // Controls that are never looked up share kNoId, so it may occur more than once in a
            // template.
            if (control.id == ids::kNoId) continue;
            // insert() reports false in second when the id is already in the set. The set is new
            // for each template, so an id may still occur on two different pages, as 1094 does on
            // the display and log pages.
            EXPECT_TRUE(seen.insert(control.id).second) << id << ": " << control.id;
        }
    }
    // An id without a template must give null, not some default template.
    EXPECT_EQ(findDialogTemplate(4711), nullptr);
}

TEST(DialogTemplates, MainWindowControlsAreFoundByIdWithTheirKinds) {
    TemplateDialog dialog(ids::kMainDialog);
    EXPECT_NE(dialog.controlAs<QComboBox>(ids::kEntryList), nullptr);
    EXPECT_NE(dialog.controlAs<QGroupBox>(ids::kLeftBox), nullptr);
    EXPECT_EQ(dialog.controlAs<QLabel>(ids::kLeftFigure)->text(), "00:00:00");
    EXPECT_EQ(dialog.controlAs<QLabel>(ids::kCallCount)->text(), "Static");
    EXPECT_EQ(dialog.controlAs<QAbstractButton>(ids::kConfigure)->text(), "&Configure");
    // The main window has neither an OK nor a Cancel control, and a lookup of an absent id has to
    // answer null.
    EXPECT_EQ(dialog.control(ids::kOk), nullptr);
    EXPECT_EQ(dialog.control(ids::kCancel), nullptr);
    // A control's object name is its id in decimal, so a search by name and a lookup by id must
    // reach the same widget.
    EXPECT_EQ(dialog.findChild<QWidget*>("1040"), dialog.control(ids::kStart));
}

TEST(DialogUnits, ConvertWithAQuarterOfTheWidthAndAnEighthOfTheHeight) {
    // A font 6 pixels wide on average and 13 high: 1.5 pixels a unit across, 1.625 down, truncated.
    const DialogUnits units(6, 13);
    EXPECT_EQ(units.toPixelsX(4), 6);
    EXPECT_EQ(units.toPixelsX(187), 280);  // 280.5
    EXPECT_EQ(units.toPixelsY(8), 13);
    EXPECT_EQ(units.toPixelsY(78), 126);  // 126.75
    // Each of the four values is converted and truncated by itself: 214.5, 29.25, 54 and 22.75
    // become 214, 29, 54 and 22. The bottom edge therefore lands at 29 + 22 = 51, although 32
    // units converted in one go would be 52.
    EXPECT_EQ(units.toPixels(143, 18, 36, 14), QRect(214, 29, 54, 22));
    // One unit is 1.5 by 1.625 pixels here and is cut to a single pixel, so the smallest control
    // does not vanish.
    EXPECT_EQ(units.toPixels(0, 0, 1, 1), QRect(0, 0, 1, 1));

    const DialogUnits wide(7, 16);
    // With 1.75 pixels a unit across and 2 down, only the left edge has a fraction to lose: 143
    // units are 250.25 pixels.
    EXPECT_EQ(wide.toPixels(143, 18, 36, 14), QRect(250, 36, 63, 28));
}

TEST(DialogUnits, TheAverageWidthIsTheLettersMeanRoundedToAPixel) {
    struct Case {
        int alphabetAdvance;  // 52 letters
        int average;
    };
    // 337 / 52 is 6.48 and goes down to 6, while 338 / 52 is exactly 6.5 and goes up to 7, as 390
    // / 52 = 7.5 goes up to 8. A font that reports no width gives 0.
    for (const Case& c : {Case{312, 6}, Case{337, 6}, Case{338, 7}, Case{364, 7}, Case{390, 8}, Case{0, 0}}) {
        EXPECT_EQ(DialogUnits::averageCharWidth(c.alphabetAdvance), c.average) << c.alphabetAdvance;
    }
}

TEST(DialogTemplates, GeometryFollowsDialogUnits) {
    TemplateDialog dialog(ids::kResetDialog);
    const DialogUnits& units = dialog.units();
    EXPECT_EQ(dialog.size(), QSize(units.toPixelsX(187), units.toPixelsY(78)));
    // The numbers are the button's place and size in dialog units; converting them with the
    // dialog's own units keeps the check independent of the font in use.
    EXPECT_EQ(dialog.control(ids::kOk)->geometry(), units.toPixels(143, 18, 36, 14));
    EXPECT_EQ(dialog.controlAs<QCheckBox>(ids::kResetCalls)->text(), "Reset Total Calls");
    EXPECT_EQ(dialog.windowTitle(), "Reset Timers");
    // Right and bottom neighbours do not overlap: the boxes are 14 units apart, 10 high.
    EXPECT_LT(
        dialog.control(ids::kResetSession)->geometry().bottom(), dialog.control(ids::kResetToday)->geometry().top());
}

TEST(DialogTemplates, FloatingDisplayIsOneFigureInALargeFont) {
    TemplateDialog dialog(ids::kFloatDialog);
    // This figure has three hour digits, one more than the left figure of the main window.
    EXPECT_EQ(dialog.controlAs<QLabel>(ids::kFloatFigure)->text(), "000:00:00");
    // pointSize() is -1 for a font whose size was set in pixels, so this also requires the size to
    // be given in points.
    EXPECT_EQ(dialog.font().pointSize(), 72);
    EXPECT_EQ(dialog.windowTitle(), "");
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowSystemMenuHint));
}

TEST(DialogTemplates, EstimatorFieldsTakeTheirLengthsAndAreNamedByTheirLabels) {
    TemplateDialog dialog(ids::kEstimateDialog);
    EXPECT_EQ(dialog.windowTitle(), "Download Estimator");
    EXPECT_EQ(dialog.size(), QSize(dialog.units().toPixelsX(187), dialog.units().toPixelsY(125)));
    // One input field: its id, the most characters it takes, and the label text that serves as its
    // accessible name.
    struct Field {
        int id;
        int maxLength;
        const char* name;
    };
    for (const Field& field : {Field{ids::kPortionSize, 8, "Size of Portion Downloaded:"},
                               Field{ids::kTotalSize, 8, "Total Size of Download:"},
                               Field{ids::kPortionTime, 10, "Time to Download Portion:"}}) {
        auto* edit = dialog.controlAs<QLineEdit>(field.id);
        // Stops before the pointer is used below, and names the field that is missing.
        ASSERT_NE(edit, nullptr) << field.id;
        EXPECT_EQ(edit->maxLength(), field.maxLength) << field.id;
        EXPECT_EQ(edit->accessibleName(), field.name) << field.id;
        // Eleven characters are one more than the longest limit of 10, so the text is cut in all
        // three fields: to 8, 8 and 10 characters.
        edit->setText(QStringLiteral("12345678901"));
        EXPECT_EQ(edit->text().size(), field.maxLength) << field.id;
    }
    // The results keep their placeholder text but are named after the label beside them.
    EXPECT_EQ(dialog.controlAs<QLabel>(ids::kRateFigure)->text(), "Static");
    EXPECT_EQ(dialog.control(ids::kRateFigure)->accessibleName(), "KBytes per Second:");
    EXPECT_EQ(dialog.control(ids::kFinishFigure)->accessibleName(), "Should Finish At:");
    EXPECT_EQ(dialog.control(ids::kEstimateHelp)->accessibleName(), "Help");
    // The default button is the one that Enter presses in a dialog.
    EXPECT_TRUE(dialog.controlAs<QPushButton>(ids::kEstimateOk)->isDefault());

    // The caption is found by its text among all labels of the dialog, since the check concerns
    // the label beside the figure and not the figure itself.
    const auto labels = dialog.findChildren<QLabel*>();
    const auto caption =
        std::find_if(labels.begin(), labels.end(), [](QLabel* label) { return label->text() == "Should Finish At:"; });
    // find_if returns the end iterator when no label matches, and that must not be dereferenced
    // below.
    ASSERT_NE(caption, labels.end());
    EXPECT_TRUE((*caption)->alignment().testFlag(Qt::AlignRight));
}

// Follows Qt's focus chain from the first field and records the widgets at which Tab would stop,
// then compares them with the expected order.
TEST(DialogTemplates, EstimatorTabsThroughTheThreeFieldsThenOkAndHelp) {
    TemplateDialog dialog(ids::kEstimateDialog);
    std::vector<QWidget*> order;
    QWidget* widget = dialog.control(ids::kPortionSize);
    // Five steps record five widgets. The widget reached after the fifth is not recorded, so
    // nothing is said about where Tab goes after Help.
    for (int step = 0; step < 5; ++step) {
        order.push_back(widget);
        // The chain is a ring that also holds widgets Tab passes over, such as labels, so these
        // are skipped. Reaching the dialog itself ends the search, which keeps the loop finite
        // even if no tab stop is left; the dialog would then be recorded and the comparison would
        // fail.
        do {
            widget = widget->nextInFocusChain();
        } while (widget != &dialog && !(widget->focusPolicy() & Qt::TabFocus));
    }
    const std::vector<QWidget*> expected{dialog.control(ids::kPortionSize), dialog.control(ids::kTotalSize),
                                         dialog.control(ids::kPortionTime), dialog.control(ids::kEstimateOk),
                                         dialog.control(ids::kEstimateHelp)};
    EXPECT_EQ(order, expected);
}

// Builds two pages from one template at the same time to show that they share no widgets.
TEST(TemplatePages, APageIsAWidgetOfTheTemplatesSizeWithItsOwnControls) {
    TemplatePage first(ids::kEstimateDialog);
    TemplatePage second(ids::kEstimateDialog);
    // The template's size is expected as the page's minimum size, where the dialog tests above
    // compare the actual size.
    EXPECT_EQ(first.minimumSize(), QSize(first.units().toPixelsX(187), first.units().toPixelsY(125)));
    EXPECT_EQ(first.templateId(), ids::kEstimateDialog);
    ASSERT_NE(first.controlAs<QLineEdit>(ids::kTotalSize), nullptr);
    // The same id on two pages must lead to two widgets, or text typed on one page would show up
    // on the other.
    EXPECT_NE(first.control(ids::kTotalSize), second.control(ids::kTotalSize));
    // The control is a direct child of the page, so Qt deletes it together with the page.
    EXPECT_EQ(first.control(ids::kTotalSize)->parentWidget(), &first);
    EXPECT_EQ(first.control(4711), nullptr);
}

// The kinds of control that the table below tells apart; hasKind decides which widget classes
// belong to each.
enum class Is { Button, Check, Radio, Edit, Label, Line };

// Tests the widget's class with qobject_cast, which also accepts derived classes and gives null
// for a null pointer, so a null widget has none of the kinds.
bool hasKind(QWidget* widget, Is kind) {
    switch (kind) {
    case Is::Button: return qobject_cast<QPushButton*>(widget) != nullptr;
    case Is::Check: return qobject_cast<QCheckBox*>(widget) != nullptr;
    case Is::Radio: return qobject_cast<QRadioButton*>(widget) != nullptr;
    case Is::Edit: return qobject_cast<QLineEdit*>(widget) != nullptr;
    case Is::Label: return qobject_cast<QLabel*>(widget) != nullptr;
    // QLabel is derived from QFrame, so without the second condition every label would pass as a
    // line.
    case Is::Line: return qobject_cast<QFrame*>(widget) != nullptr && !qobject_cast<QLabel*>(widget);
    }
    // Every enumerator returns from the switch, so this is reached only with a value outside the
    // enumeration.
    return false;
}

struct Named {
    int id;
    Is kind;
};

// Every numbered control that the pages' descriptions name, with its kind.
const std::map<int, std::vector<Named>>& namedControls() {
    using I = Is;
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid. The key is the page because an id is unique only within its page: 1094 is
    // listed under both the display and the log page. The control numbers are literals, so a
    // changed constant in ids does not move the expectation along with it.
    static const std::map<int, std::vector<Named>> kNamed{
        {ids::kConfigGeneralPage,
         {{1134, I::Radio},
          {1135, I::Radio},
          {1136, I::Radio},
          {1137, I::Radio},
          {1138, I::Radio},
          {1139, I::Radio},
          {1096, I::Check},
          {1192, I::Check},
          {1197, I::Label},
          {1190, I::Button},
          {1191, I::Edit}}},
        {ids::kConfigStartPage,
         {{1140, I::Check},
          {1141, I::Check},
          {1143, I::Check},
          {1144, I::Check},
          {1146, I::Check},
          {1181, I::Check},
          {1095, I::Check},
          {1142, I::Line},
          {1145, I::Line}}},
        {ids::kConfigDisplayPage,
         {{1125, I::Radio},
          {1126, I::Radio},
          {1127, I::Button},
          {1094, I::Check},
          {1128, I::Check},
          {1129, I::Check},
          {1130, I::Check},
          {1131, I::Line}}},
        {ids::kConfigLogPage,
         {{1147, I::Check},
          {1188, I::Button},
          {1149, I::Radio},
          {1148, I::Radio},
          {1058, I::Radio},
          {1100, I::Radio},
          {1022, I::Radio},
          {1027, I::Radio},
          {1187, I::Label},
          {1097, I::Check},
          {1020, I::Check},
          {1025, I::Check},
          {1030, I::Check},
          {1033, I::Check},
          {1185, I::Check},
          {1186, I::Check},
          {1094, I::Check},
          {1175, I::Line},
          {1176, I::Line}}},
        {ids::kConfigSoundPage,
         {{1098, I::Check},
          {1116, I::Edit},
          {1115, I::Button},
          {1110, I::Button},
          {1151, I::Label},
          {1150, I::Edit},
          {1021, I::Check},
          {1120, I::Edit},
          {1119, I::Button},
          {1111, I::Button},
          {1026, I::Check},
          {1124, I::Edit},
          {1123, I::Button},
          {1112, I::Button},
          {1117, I::Line},
          {1121, I::Line}}},
        {ids::kEntryGeneralPage,
         {{1045, I::Label},
          {1204, I::Edit},
          {1207, I::Check},
          {1203, I::Edit},
          {1202, I::Label},
          {1018, I::Check},
          {1047, I::Edit},
          {1090, I::Button}}},
        {ids::kEntryWarningPage,
         {{1017, I::Check},
          {1067, I::Label},
          {1052, I::Edit},
          {1068, I::Label},
          {1069, I::Edit},
          {1200, I::Label},
          {1201, I::Edit},
          {1184, I::Label},
          {1183, I::Edit}}},
        {ids::kEntryPrimePage,
         {{1177, I::Label}, {1178, I::Label}, {1179, I::Label}, {1028, I::Check}, {1031, I::Check}, {1034, I::Check},
          {1076, I::Check}, {1077, I::Check}, {1078, I::Check}, {1079, I::Check}, {1055, I::Edit},  {1057, I::Edit},
          {1174, I::Edit},  {1160, I::Edit},  {1162, I::Edit},  {1164, I::Edit},  {1166, I::Edit},  {1167, I::Edit},
          {1168, I::Edit},  {1169, I::Edit},  {1170, I::Edit},  {1171, I::Edit},  {1172, I::Edit},  {1173, I::Edit},
          {1023, I::Check}, {1099, I::Check}, {1180, I::Label}}},
        {ids::kEntryResetsPage,
         {{1070, I::Radio},
          {1071, I::Radio},
          {1072, I::Radio},
          {1073, I::Radio},
          {1157, I::Label},
          {1075, I::Edit},
          {1158, I::Label}}},
        {ids::kEntryValuesPage,
         {{1036, I::Edit},
          {1198, I::Edit},
          {1063, I::Label},
          {1060, I::Edit},
          {1199, I::Edit},
          {1189, I::Edit},
          {1205, I::Edit},
          {1054, I::Edit},
          {1206, I::Edit},
          {1046, I::Edit},
          {1053, I::Edit},
          {1056, I::Edit}}},
    };
    return kNamed;
}

TEST(PageTemplates, EachPageHasTheControlsItsDescriptionNames) {
    for (int pageId : kPageIds) {
        TemplatePage page(pageId);
        ASSERT_EQ(page.templateId(), pageId);
        // at() throws for a page without an entry, so a page added to kPageIds but not to the
        // table fails the test instead of being passed over.
        for (const Named& named : namedControls().at(pageId)) {
            QWidget* control = page.control(named.id);
            // A missing control ends the whole test, whereas a wrong kind is only recorded and the
            // remaining controls are still checked.
            ASSERT_NE(control, nullptr) << pageId << ": " << named.id;
            EXPECT_TRUE(hasKind(control, named.kind)) << pageId << ": " << named.id;
        }
    }
}

TEST(PageTemplates, PagesHaveTheirTabTitlesAndSizes) {
    // One page with its tab title and its size; width and height are in dialog units and become
    // pixels only in the comparison.
    struct Expected {
        int id;
        const char* caption;
        int width, height;
    };
    // The widths of the configuration pages are not all equal: Start and Display are 186 units
    // wide, the other three 187. Two pages have the title General, which is why failures print the
    // id.
    for (const Expected& expected :
         {Expected{ids::kConfigGeneralPage, "General", 187, 93}, Expected{ids::kConfigStartPage, "Start", 186, 93},
          Expected{ids::kConfigDisplayPage, "Display", 186, 93}, Expected{ids::kConfigLogPage, "Log", 187, 93},
          Expected{ids::kConfigSoundPage, "Sound", 187, 93}, Expected{ids::kEntryGeneralPage, "General", 215, 114},
          Expected{ids::kEntryWarningPage, "Warning", 215, 114}, Expected{ids::kEntryPrimePage, "Prime", 215, 114},
          Expected{ids::kEntryResetsPage, "Resets", 215, 114}, Expected{ids::kEntryValuesPage, "Values", 215, 114}}) {
        TemplatePage page(expected.id);
        EXPECT_EQ(page.caption(), expected.caption) << expected.id;
        EXPECT_EQ(
            page.minimumSize(), QSize(page.units().toPixelsX(expected.width), page.units().toPixelsY(expected.height)))
            << expected.id;
    }
}

// Compares the raw template numbers without building a widget, so neither the font nor the
// truncation to pixels can affect the result.
TEST(PageTemplates, EveryControlLiesInsideItsPage) {
    for (int pageId : kPageIds) {
        const DialogTemplate* page = findDialogTemplate(pageId);
        ASSERT_NE(page, nullptr);
        for (const ControlTemplate& control : page->controls) {
            EXPECT_GE(control.x, 0) << pageId << ": " << control.id;
            EXPECT_GE(control.y, 0) << pageId << ": " << control.id;
            // A control may touch the right edge, since x + w is the first column beyond it. The
            // text is printed as well because controls with kNoId cannot be told apart by their
            // id.
            EXPECT_LE(control.x + control.w, page->width) << pageId << ": " << control.id << " " << control.text;
            EXPECT_LE(control.y + control.h, page->height) << pageId << ": " << control.id << " " << control.text;
        }
    }
}

TEST(PageTemplates, EveryControlButDecorationsHasAnAccessibleName) {
    for (int templateId : everyTemplateId()) {
        if (templateId == ids::kMainDialog) continue;  // the main window names its list and figures itself
        // The dialogs' templates are built as pages too, so one loop serves both sorts.
        TemplatePage page(templateId);
        // findChildren searches at every depth, so a widget nested inside a control needs a name
        // as well.
        for (QWidget* widget : page.findChildren<QWidget*>()) {
            // Lines, frames and icons only draw.
            const auto* label = qobject_cast<QLabel*>(widget);
            const auto* box = qobject_cast<QGroupBox*>(widget);
            // A label without text or a group box without a title has nothing to be read out;
            // those that do show text must have a name.
            if (hasKind(widget, Is::Line) || (label && label->text().isEmpty()) || (box && box->title().isEmpty()))
                continue;
            EXPECT_FALSE(widget->accessibleName().isEmpty())
                << templateId << ": " << widget->objectName().toStdString();
        }
    }
}

// The rows cover the different sources of a name: a label before the field, such as "Mins:", a
// button's own caption, such as "Test", and names that tell similar controls apart, such as
// "Tuesday End Time".
TEST(PageTemplates, FieldsAreNamedByTheLabelBeforeThemAndButtonsByTheirCaptions) {
    struct Expected {
        int page;
        int id;
        const char* name;
    };
    // Index 6 is Saturday and index 2 is Tuesday, so both day arrays count from Sunday as 0. "Call
    // Count" belongs to a check box whose text is "Call Co&unt": the ampersand that marks the
    // shortcut key is left out of the name.
    for (const Expected& expected : {
             Expected{ids::kConfigSoundPage, ids::kWarnInterval, "Mins:"},
             Expected{ids::kConfigSoundPage, ids::kStopSoundFile, "Stop Sound File"},
             Expected{ids::kConfigSoundPage, ids::kStartSoundTest, "Test"},
             Expected{ids::kConfigGeneralPage, ids::kCaptureFile, "Clipboard Capture File Name"},
             Expected{ids::kConfigGeneralPage, ids::kModeAuto, "AutoDetect Using COM:"},
             Expected{ids::kConfigGeneralPage, ids::kCom3, "COM 3"},
             Expected{ids::kConfigLogPage, ids::kLogCallCount, "Call Count"},
             Expected{ids::kEntryGeneralPage, ids::kEntryTitle, "Title"},
             Expected{ids::kEntryWarningPage, ids::kWarnPrime, "Prime Time Warning Value:"},
             Expected{ids::kEntryPrimePage, ids::kPrimeEnable, "Enable Prime Time Monitoring"},
             Expected{ids::kEntryPrimePage, ids::kAllDaysSame, "All Days Have The Same Times"},
             Expected{ids::kEntryPrimePage, ids::kPrimeDayBoxes[6], "Saturday"},
             Expected{ids::kEntryPrimePage, ids::kPrimeEnds[2], "Tuesday End Time"},
             Expected{ids::kEntryResetsPage, ids::kResetText, "Reset On The"},
             Expected{ids::kEntryValuesPage, ids::kPrimeValue, "Total Prime:"},
             Expected{ids::kEntryValuesPage, ids::kCallsValueReset, "Total Calls: Reset Value"},
             Expected{ids::kEntryValuesPage, ids::kRoundupSecs, "Round-Up Time in Seconds"},
         }) {
        TemplatePage page(expected.page);
        ASSERT_NE(page.control(expected.id), nullptr) << expected.id;
        EXPECT_EQ(page.control(expected.id)->accessibleName(), expected.name) << expected.page << ": " << expected.id;
    }
}

// The table above lists 1094 for both pages. Each lookup stays within its own page, so both pages
// can exist at once and still return their own check box.
TEST(PageTemplates, AnIdOnTwoPagesOfOneSheetIsFoundOnEach) {
    TemplatePage display(ids::kConfigDisplayPage);
    TemplatePage log(ids::kConfigLogPage);
    EXPECT_EQ(display.controlAs<QCheckBox>(ids::kFloatOnTop)->text(), "&Always On Top");
    EXPECT_EQ(log.controlAs<QCheckBox>(ids::kLogCallCount)->text(), "Call Co&unt");
}

// The id must belong to a button on the page, because the result of the lookup is used without a
// check for null.
bool checked(const TemplatePage& page, int id) { return page.controlAs<QAbstractButton>(id)->isChecked(); }

TEST(PageTemplates, EachRadioGroupIsExclusiveOnItsOwn) {
    TemplatePage log(ids::kConfigLogPage);
    // The page is shown first so that the simulated clicks go to visible controls.
    log.show();
    QTest::mouseClick(log.control(ids::kLogTextLine), Qt::LeftButton);
    // This button belongs to another group than the one clicked before, so both must stay on.
    QTest::mouseClick(log.control(ids::kLogEntryFiles), Qt::LeftButton);
    EXPECT_TRUE(checked(log, ids::kLogTextLine));
    EXPECT_TRUE(checked(log, ids::kLogEntryFiles));
    // The data line is in the same group as the text line and switches it off, while the choice in
    // the other group must survive.
    QTest::mouseClick(log.control(ids::kLogDataLine), Qt::LeftButton);
    EXPECT_FALSE(checked(log, ids::kLogTextLine));
    EXPECT_TRUE(checked(log, ids::kLogDataLine));
    EXPECT_TRUE(checked(log, ids::kLogEntryFiles));

    TemplatePage general(ids::kConfigGeneralPage);
    general.show();
    QTest::mouseClick(general.control(ids::kModeAuto), Qt::LeftButton);
    QTest::mouseClick(general.control(ids::kCom2), Qt::LeftButton);
    // COM 4 replaces COM 2 within the port group; the mode chosen first is in a group of its own
    // and stays on.
    QTest::mouseClick(general.control(ids::kCom4), Qt::LeftButton);
    EXPECT_TRUE(checked(general, ids::kModeAuto));
    EXPECT_FALSE(checked(general, ids::kCom2));
    EXPECT_TRUE(checked(general, ids::kCom4));
}

TEST(PageTemplates, CaptureFileFieldKeepsTheCaseTyped) {
    TemplatePage page(ids::kConfigGeneralPage);
    page.show();
    auto* field = page.controlAs<QLineEdit>(ids::kCaptureFile);
    field->setFocus();
    // Key clicks pass through the field's input handling and setText does not, so both ways are
    // tried with mixed case.
    QTest::keyClicks(field, "/home/me/Grab.txt");
    EXPECT_EQ(field->text(), "/home/me/Grab.txt");
    field->setText("/data/Log.txt");
    EXPECT_EQ(field->text(), "/data/Log.txt");
    EXPECT_EQ(field->maxLength(), 254);
    // Other fields keep what is typed.
    TemplatePage entry(ids::kEntryGeneralPage);
    entry.show();
    QTest::keyClicks(entry.control(ids::kEntryTitle), "Home");
    EXPECT_EQ(entry.controlAs<QLineEdit>(ids::kEntryTitle)->text(), "Home");
}

TEST(PageTemplates, WarningSwitchHasItsTextOnTheLeft) {
    TemplatePage page(ids::kEntryWarningPage);
    // The right-to-left direction puts the check mark to the right of its text.
    EXPECT_EQ(page.control(ids::kWarnEnable)->layoutDirection(), Qt::RightToLeft);
    // The title field is on the general page of the entry, and a lookup does not reach across to
    // another page.
    EXPECT_EQ(page.control(ids::kEntryTitle), nullptr);
    EXPECT_EQ(page.controlAs<QLineEdit>(ids::kWarnSession)->maxLength(), 10);
}

}  // namespace
}  // namespace lm
