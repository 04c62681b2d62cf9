// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/PageBinding.h"

#include "tests/ui/ScriptedModalUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace lm {
namespace {

// A model of its own, shaped like the options and entries the sheets edit.
struct Form {
    std::int16_t mode = 1;     // radio, inverted: index 0 is mode 1
    std::int16_t port = 1;     // radio, offset: index 0 is port 1
    std::int16_t level = 0;    // radio, as its index
    std::int16_t capture = 0;  // check box
    std::uint16_t items = 0;   // bits 0..2 in check boxes
    std::string name;          // text, at most 8 bytes
    std::int16_t minutes = 1;  // integer 1..999
    std::int16_t delay = 0;    // integer, any 16-bit value
    struct Inner {
        Tenths limit = 0;  // duration, reached through a nested record
        bool operator==(const Inner&) const = default;
    } inner;

    // Lets a test compare a whole form at once, so a failed store that wrote even one field is
    // noticed. Inner needs its own operator== for this default to compile.
    bool operator==(const Form&) const = default;
};

// The ids 60, 70, 72 and 80 that appear as plain numbers in kControls are the labels of the edit
// fields and have no row of their own.
enum Id {
    kManual = 10,
    kAuto,
    kPort1 = 20,
    kPort2,
    kPort3,
    kPort4,
    kLow = 30,
    kHigh,
    kCapture = 40,
    kItem0 = 50,
    kItem1,
    kItem2,
    kName = 61,
    kMinutes = 71,
    kDelay = 73,
    kLimit = 81,
    kBrowse = 90,
    kAutoCaptureLabel = 91,
    kEitherLabel = 92,
};

using K = ControlKind;
using C = ControlTemplate;

// Keep the buttons of a radio group together and in this order: a bindRadio row names only the
// first one, and the indexes the tests expect follow the order here. kGroupStart stands on the
// first button of each of the three groups.
constexpr std::array kControls{
    C{kManual, K::AutoRadioButton, "Manual", 4, 4, 40, 10, kGroupStart},
    C{kAuto, K::AutoRadioButton, "Auto", 4, 14, 40, 10},
    C{kPort1, K::AutoRadioButton, "1", 50, 4, 15, 10, kGroupStart},
    C{kPort2, K::AutoRadioButton, "2", 65, 4, 15, 10},
    C{kPort3, K::AutoRadioButton, "3", 80, 4, 15, 10},
    C{kPort4, K::AutoRadioButton, "4", 95, 4, 15, 10},
    C{kLow, K::AutoRadioButton, "Low", 50, 14, 30, 10, kGroupStart},
    C{kHigh, K::AutoRadioButton, "High", 80, 14, 30, 10},
    C{kCapture, K::AutoCheckBox, "Capture", 4, 26, 60, 10},
    C{kItem0, K::AutoCheckBox, "Date", 4, 38, 30, 10},
    C{kItem1, K::AutoCheckBox, "Time", 34, 38, 30, 10},
    C{kItem2, K::AutoCheckBox, "Name", 64, 38, 30, 10},
    C{60, K::LeftStatic, "Name:", 4, 52, 30, 8},
    C{kName, K::Edit, "", 34, 50, 60, 12},  // no limit of its own: the row's check is what counts
    C{70, K::LeftStatic, "Mins:", 4, 66, 30, 8},
    C{kMinutes, K::Edit, "", 34, 64, 30, 12},
    C{72, K::LeftStatic, "Delay:", 70, 66, 30, 8},
    C{kDelay, K::Edit, "", 100, 64, 30, 12},
    C{80, K::LeftStatic, "Limit:", 4, 80, 30, 8},
    C{kLimit, K::Edit, "", 34, 78, 50, 12},
    C{kBrowse, K::PushButton, "Browse", 90, 78, 36, 14},
    C{kAutoCaptureLabel, K::LeftStatic, "Captures while timing", 130, 26, 60, 8},
    C{kEitherLabel, K::LeftStatic, "Port or level", 130, 38, 60, 8},
};

// Works for radio buttons and check boxes alike, since both are QAbstractButtons. The result of
// the lookup is dereferenced directly, so id must be a button of the page.
bool checkedOn(const TemplatePage& page, int id) { return page.controlAs<QAbstractButton>(id)->isChecked(); }
// The pages of all tests are built from this template, including those of the SharedField tests,
// which bind only a few of its controls.
constexpr DialogTemplate kFixture{4711, "Fixture", 0, 0, 200, 100, "MS Sans Serif", 8, false, false, kControls};

// The ids in braces are governing buttons: without a rule of its own, a row's controls are enabled
// only while all of these are checked, so the ports need kAuto and kAutoCaptureLabel needs both
// kCapture and kAuto. A row with its own rule still lists its buttons, because their changes
// trigger the evaluation. The duration row uses a lambda, as a plain pointer to member cannot
// reach a field inside the nested record.
std::vector<Binding<Form>> formRows() {
    return {
        bindRadio<Form>(kManual, &Form::mode, RadioMap::Inverted),
        bindRadio<Form>(kPort1, &Form::port, RadioMap::Offset, 1, {kAuto}),
        bindRadio<Form>(kLow, &Form::level),
        bindFlag<Form>(kCapture, &Form::capture),
        bindBit<Form>(kItem0, &Form::items, 0),
        bindBit<Form>(kItem1, &Form::items, 1),
        bindBit<Form>(kItem2, &Form::items, 2),
        bindText<Form>(kName, &Form::name, 8),
        bindInteger<Form>(kMinutes, &Form::minutes, 1, 999),
        bindInteger<Form>(kDelay, &Form::delay, -32768, 32767),
        bindDuration<Form>(
            kLimit, [](Form& form) -> Tenths& { return form.inner.limit; }, 10),
        bindControl<Form>(kBrowse, {kCapture}),
        bindControl<Form>(kAutoCaptureLabel, {kCapture, kAuto}),
        // Enabled while either High or port 4 is chosen.
        bindControl<Form>(kEitherLabel, {kHigh, kPort4},
                          [](const TemplatePage& page) { return checkedOn(page, kHigh) || checkedOn(page, kPort4); }),
    };
}

class PageBindingTest : public ::testing::Test {
protected:
    // The rows are built anew for each test, as GoogleTest constructs a fresh fixture each time,
    // so no test sees the selections or texts of another.
    PageBindingTest() : page(kFixture), binding(page, formRows()) {}

    bool isChecked(int id) const { return page.controlAs<QAbstractButton>(id)->isChecked(); }
    QLineEdit* field(int id) const { return page.controlAs<QLineEdit>(id); }
    // Goes through Qt's click(), which emits the signals that a user's click does but has no
    // effect on a disabled button. A test that clicks a port must therefore have kAuto checked
    // first.
    void click(int id) { page.controlAs<QAbstractButton>(id)->click(); }

    // Loads form, stores it back untouched, and returns what was stored.
    Form roundTrip(Form form) {
        binding.load(form);
        // An ASSERT would not compile here, because it returns without a value and this method
        // returns a Form.
        EXPECT_TRUE(binding.store(form, modal));
        return form;
    }

    // Must stay declared before binding: members are constructed in this order and destroyed in
    // reverse, so the page exists for as long as the binding that refers to it.
    TemplatePage page;
    PageBinding<Form> binding;
    ScriptedModalUi modal;
};

TEST_F(PageBindingTest, EveryRowFindsItsControl) {
    EXPECT_TRUE(binding.unboundIds().empty());
    PageBinding<Form> wrong(page, {bindFlag<Form>(999, &Form::capture), bindText<Form>(kCapture, &Form::name, 0),
                                   bindFlag<Form>(kCapture, &Form::capture)});
    // No control has the id 999, and kCapture is a check box that cannot take a text row. The
    // third row suits the same check box and is bound, so kCapture is listed only once.
    EXPECT_EQ(wrong.unboundIds(), (std::vector<int>{999, kCapture}));
}

// With the offset of 1, port 5 becomes index 4, but the four buttons have the indexes 0 to 3, so
// none is checked. Storing then reads index -1 and gives -1 + 1 = 0. A value out of range is thus
// not preserved by an untouched load and store.
TEST_F(PageBindingTest, RadioGroupsMapTheirIndexAndSelectNothingOutOfRange) {
    struct Case {
        std::int16_t mode, port, level;
        std::vector<int> checked;  // buttons shown checked, of all eight
        std::int16_t storedMode, storedPort, storedLevel;
    };
    for (const Case& c : {
             Case{0, 1, 0, {kAuto, kPort1, kLow}, 0, 1, 0},
             Case{1, 4, 1, {kManual, kPort4, kHigh}, 1, 4, 1},
             Case{7, 3, 1, {kManual, kPort3, kHigh}, 1, 3, 1},  // any mode but 0 is manual
             Case{0, 0, -1, {kAuto}, 0, 0, -1},                 // nothing selected: port 0, level -1
             Case{0, 5, 2, {kAuto}, 0, 0, -1},
         }) {
        Form form;
        form.mode = c.mode;
        form.port = c.port;
        form.level = c.level;
        // The page is reused for all cases, so load must also clear the selection the previous
        // case left: port 0 comes after port 3 and has to end with no port button checked.
        binding.load(form);
        for (int id : {kManual, kAuto, kPort1, kPort2, kPort3, kPort4, kLow, kHigh}) {
            const bool expected = std::find(c.checked.begin(), c.checked.end(), id) != c.checked.end();
            EXPECT_EQ(isChecked(id), expected) << "port " << c.port << ", button " << id;
        }
        ASSERT_TRUE(binding.store(form, modal));
        EXPECT_EQ(form.mode, c.storedMode) << c.mode;
        EXPECT_EQ(form.port, c.storedPort) << c.port;
        EXPECT_EQ(form.level, c.storedLevel) << c.level;
    }
}

TEST_F(PageBindingTest, ARadioPickedByTheUserIsStoredThroughItsTransform) {
    page.show();
    Form form;
    form.mode = 1;
    // Port 9 is index 8, outside the group, so no port is selected at first and the 3 stored below
    // can only come from the click: index 2 plus 1.
    form.port = 9;
    binding.load(form);
    // Has to come before the port click: in manual mode the port buttons are disabled and would
    // ignore it.
    click(kAuto);
    click(kPort3);
    click(kHigh);
    ASSERT_TRUE(binding.store(form, modal));
    EXPECT_EQ(form.mode, 0);
    EXPECT_EQ(form.port, 3);
    EXPECT_EQ(form.level, 1);
}

// Only 1 and 2 count as checked; it is no test for non-zero, as 3, -1 and 256 show. An untouched
// load and store therefore turns 2 into 1 and 3 into 0.
TEST_F(PageBindingTest, FlagsShowOneAndTwoCheckedAndStoreZeroOrOne) {
    struct Case {
        std::int16_t value;
        bool shown;
        std::int16_t stored;
    };
    for (const Case& c : {Case{0, false, 0}, Case{1, true, 1}, Case{2, true, 1}, Case{3, false, 0}, Case{-1, false, 0},
                          Case{256, false, 0}}) {
        Form form;
        form.capture = c.value;
        binding.load(form);
        EXPECT_EQ(isChecked(kCapture), c.shown) << c.value;
        ASSERT_TRUE(binding.store(form, modal));
        EXPECT_EQ(form.capture, c.stored) << c.value;
    }
}

TEST_F(PageBindingTest, BitsRebuildTheWholeWord) {
    Form form;
    form.items = 0xFF05;  // bits 0 and 2, and bits no box shows
    binding.load(form);
    EXPECT_TRUE(isChecked(kItem0));
    EXPECT_FALSE(isChecked(kItem1));
    EXPECT_TRUE(isChecked(kItem2));
    ASSERT_TRUE(binding.store(form, modal));
    // The word is built from the three boxes alone: 1 + 4 = 5. The upper bits in 0xFF are dropped,
    // not carried over.
    EXPECT_EQ(form.items, 0x0005);

    page.show();
    click(kItem1);
    click(kItem0);
    ASSERT_TRUE(binding.store(form, modal));
    // Bit 1 was switched on and bit 0 off, which leaves 2 + 4 = 6.
    EXPECT_EQ(form.items, 0x0006);
}

TEST_F(PageBindingTest, FieldsShowTheirValuesAndStoreWhatIsTyped) {
    Form form;
    form.name = "Home";
    form.minutes = 15;
    form.delay = -3;
    form.inner.limit = 36000;
    binding.load(form);
    EXPECT_EQ(field(kName)->text(), "Home");
    EXPECT_EQ(field(kMinutes)->text(), "15");
    EXPECT_EQ(field(kDelay)->text(), "-3");
    // 36000 tenths are 3600 seconds, one hour. A duration that is not negative is shown with a
    // blank in front, where a negative one has its minus.
    EXPECT_EQ(field(kLimit)->text(), " 01:00:00");

    field(kName)->setText("Office");
    field(kMinutes)->setText(" 999 ");
    field(kDelay)->setText("-32768");
    // Minus 90 seconds, stored as -900 tenths.
    field(kLimit)->setText("-00:01:30");
    ASSERT_TRUE(binding.store(form, modal));
    EXPECT_EQ(form.name, "Office");
    EXPECT_EQ(form.minutes, 999);
    EXPECT_EQ(form.delay, -32768);
    EXPECT_EQ(form.inner.limit, -900);

    // An empty duration is accepted and means 0, unlike an empty integer field, which fails its
    // check.
    field(kLimit)->setText("");
    ASSERT_TRUE(binding.store(form, modal));
    EXPECT_EQ(form.inner.limit, 0);
    EXPECT_TRUE(modal.warnings.empty());
}

// The lone byte E9 is shown as a Latin-1 character. Storing the text as shown gives back that
// byte, but after an edit the whole text is encoded as UTF-8, so the same character becomes C3 A9.
TEST_F(PageBindingTest, ATextThatIsNotUtf8KeepsItsBytesUnlessEdited) {
    Form form;
    form.name = "Caf\xE9";
    EXPECT_EQ(roundTrip(form).name, "Caf\xE9");
    binding.load(form);
    field(kName)->setText(field(kName)->text() + "s");
    ASSERT_TRUE(binding.store(form, modal));
    EXPECT_EQ(form.name, "Caf\xC3\xA9s");
}

// The settings file holds bytes, and its keys read back at most so many of them: a limit of
// characters let a non-ASCII text be saved longer than it is read back.
TEST_F(PageBindingTest, TextLimitsCountTheUtf8BytesTheFileHolds) {
    const struct {
        QString typed;
        bool accepted;
    } cases[] = {
        {QStringLiteral("12345678"), true},
        {QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"), true},           // 4 characters, 8 bytes
        {QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"), false},  // 5 characters, 10 bytes
        {QString::fromUtf8("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"), false},      // 3 characters, 9 bytes
        {QString::fromUtf8("1234567\xC3\xA9"), false},                           // 8 characters, 9 bytes
    };
    for (const auto& c : cases) {
        Form form;
        binding.load(form);
        field(kName)->setText(c.typed);
        // The recorder is shared by all cases, and the count below is meant for this store alone.
        modal.warnings.clear();
        EXPECT_EQ(binding.store(form, modal), c.accepted) << c.typed.toStdString();
        EXPECT_EQ(form.name, c.accepted ? c.typed.toStdString() : std::string()) << c.typed.toStdString();
        EXPECT_EQ(modal.warnings.size(), c.accepted ? 0u : 1u) << c.typed.toStdString();
    }
    // Bytes that are not UTF-8, left as they were shown, are the bytes counted.
    Form latin1;
    // Encoded as UTF-8, the eight characters shown would take 16 bytes and exceed the limit of 8.
    // They pass because the text was not edited and its original eight bytes are counted.
    latin1.name = std::string(8, '\xE9');
    modal.warnings.clear();
    EXPECT_EQ(roundTrip(latin1).name, latin1.name);
    EXPECT_TRUE(modal.warnings.empty());
}

// The duration case has eleven bytes, nine for the time and one for the blank on either side, so
// blanks count towards the limit of 10. The text -0 fails although 0 lies within the range,
// because it is not accepted as a number.
TEST_F(PageBindingTest, AFailedCheckNamesTheFieldAndItsLimitAndChangesNothing) {
    struct Case {
        int id;
        const char* text;
        const char* named;
        const char* limit;
    };
    for (const Case& c : {
             Case{kMinutes, "0", "Mins:", "1 to 999"},
             Case{kMinutes, "1000", "Mins:", "1 to 999"},
             Case{kMinutes, "", "Mins:", "1 to 999"},
             Case{kMinutes, "ten", "Mins:", "1 to 999"},
             Case{kDelay, "-0", "Delay:", "-32768 to 32767"},
             Case{kDelay, "40000", "Delay:", "-32768 to 32767"},
             Case{kName, "123456789", "Name:", "8 bytes"},
             Case{kLimit, " 100:00:00 ", "Limit:", "10 bytes"},
         }) {
        Form form;
        binding.load(form);
        click(kCapture);  // a change elsewhere on the page that must not be stored either
        field(c.id)->setText(QString::fromLatin1(c.text));
        modal.warnings.clear();
        EXPECT_FALSE(binding.store(form, modal)) << c.text;
        // The row of kCapture stands before those of the fields under test, so a store that wrote
        // each row as soon as it was checked would already have set capture to 1 here. The checks
        // have to be finished before anything is written.
        EXPECT_EQ(form, Form{}) << c.text;
        // Stops the test if there is no warning, since the lines below access the first one.
        ASSERT_EQ(modal.warnings.size(), 1u) << c.text;
        EXPECT_TRUE(modal.warnings[0].text.contains(c.named)) << modal.warnings[0].text.toStdString();
        EXPECT_TRUE(modal.warnings[0].text.contains(c.limit)) << modal.warnings[0].text.toStdString();
    }
}

TEST_F(PageBindingTest, AFailedCheckPutsTheFocusBackIntoTheField) {
    page.show();
    page.activateWindow();
    // QApplication::focusWidget() reports a widget only in the active window, so the focus check
    // below would be meaningless before activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    Form form;
    binding.load(form);
    // The focus starts in another field, which proves that the failed store moved it.
    field(kName)->setFocus();
    field(kMinutes)->setText("0");
    EXPECT_FALSE(binding.store(form, modal));
    EXPECT_EQ(QApplication::focusWidget(), field(kMinutes));
    // The rejected text is selected as well, so that typing replaces it.
    EXPECT_EQ(field(kMinutes)->selectedText(), "0");
}

TEST_F(PageBindingTest, EnablingFollowsTheGoverningButtonsOnly) {
    page.show();
    Form form;
    form.mode = 1;  // manual
    binding.load(form);
    EXPECT_FALSE(page.control(kBrowse)->isEnabled());
    EXPECT_FALSE(page.control(kAutoCaptureLabel)->isEnabled());
    for (int id : {kPort1, kPort2, kPort3, kPort4}) EXPECT_FALSE(page.control(id)->isEnabled()) << id;

    click(kCapture);
    EXPECT_TRUE(page.control(kBrowse)->isEnabled());
    EXPECT_FALSE(page.control(kAutoCaptureLabel)->isEnabled());
    click(kAuto);
    EXPECT_TRUE(page.control(kAutoCaptureLabel)->isEnabled());
    for (int id : {kPort1, kPort2, kPort3, kPort4}) EXPECT_TRUE(page.control(id)->isEnabled()) << id;

    // A control is only set again when one of its own governing buttons changes.
    page.control(kBrowse)->setEnabled(false);
    click(kManual);
    EXPECT_FALSE(page.control(kBrowse)->isEnabled());
    EXPECT_FALSE(page.control(kAutoCaptureLabel)->isEnabled());
    // The first click unchecks kCapture and the second checks it again, which brings the row's
    // rule back into effect.
    click(kCapture);
    click(kCapture);
    EXPECT_TRUE(page.control(kBrowse)->isEnabled());
}

TEST_F(PageBindingTest, ARuleOfItsOwnIsEvaluatedWhenItsButtonsChange) {
    Form form;
    // Mode 0 checks kAuto and so enables the port buttons; otherwise the clicks on them below
    // would do nothing.
    form.mode = 0;
    form.port = 1;
    binding.load(form);
    EXPECT_FALSE(page.control(kEitherLabel)->isEnabled());
    click(kHigh);
    EXPECT_TRUE(page.control(kEitherLabel)->isEnabled());
    // kLow is not among the rule's buttons. Clicking it unchecks kHigh, which is, and that change
    // triggers the evaluation.
    click(kLow);
    EXPECT_FALSE(page.control(kEitherLabel)->isEnabled());
    click(kPort4);
    EXPECT_TRUE(page.control(kEitherLabel)->isEnabled());
    click(kPort2);
    EXPECT_FALSE(page.control(kEitherLabel)->isEnabled());
}

// Enabling affects only what the user can operate. In manual mode the chosen port stays checked
// though disabled, so it is not lost when the form is stored.
TEST_F(PageBindingTest, DisabledControlsAreStoredAsTheyStand) {
    Form form;
    form.mode = 1;
    form.port = 2;
    binding.load(form);
    ASSERT_FALSE(page.control(kPort2)->isEnabled());
    ASSERT_TRUE(binding.store(form, modal));
    EXPECT_EQ(form.port, 2);
}

// One field for the choice of a radio group: each button's row shows its own text there.
struct Devices {
    std::int16_t level = 1;
    std::string low;
    std::string high;
};

TEST(SharedField, ShowsTheCheckedButtonsFieldAndKeepsTheTextOfTheButtonLeft) {
    TemplatePage page(kFixture);
    // Two rows share the one edit field, and the checked button decides which of them shows and
    // stores its text. The level is a plain index, so 1 stands for kHigh.
    PageBinding<Devices> binding(page, {bindRadio<Devices>(kLow, &Devices::level),
                                        whileChecked(kLow, bindText<Devices>(kName, &Devices::low, 8)),
                                        whileChecked(kHigh, bindText<Devices>(kName, &Devices::high, 8))});
    ASSERT_TRUE(binding.unboundIds().empty());
    QLineEdit* field = page.controlAs<QLineEdit>(kName);
    const auto click = [&](int id) { page.controlAs<QAbstractButton>(id)->click(); };
    Devices devices{1, "caf\xe9", "/dev/b"};  // Latin-1, not UTF-8
    // The record must outlive the clicks that follow: leaving a button writes its text into
    // devices at once, before any store.
    binding.load(devices);
    EXPECT_EQ(field->text(), "/dev/b");

    field->setText("/dev/c");
    // First the typed text goes to high, whose button is being left, and then the field shows low.
    click(kLow);
    EXPECT_EQ(field->text(), QString::fromLatin1("caf\xe9"));
    EXPECT_EQ(devices.high, "/dev/c") << "kept when its button was left";
    click(kHigh);
    EXPECT_EQ(field->text(), "/dev/c");
    click(kLow);
    EXPECT_EQ(devices.low, "caf\xe9") << "a text left as shown keeps its bytes";

    field->setText("/dev/d");
    ScriptedModalUi modal;
    // Only low, whose button is checked, takes the text now in the field; high keeps what was
    // written when its button was left.
    ASSERT_TRUE(binding.store(devices, modal));
    EXPECT_EQ(devices.level, 0);
    EXPECT_EQ(devices.low, "/dev/d");
    EXPECT_EQ(devices.high, "/dev/c");
}

// The edit field itself exists, but the row depends on button 4242, which does not. It is reported
// under the id of the field, not that of the button.
TEST(SharedField, ARowOfAButtonThePageLacksIsLeftUnbound) {
    TemplatePage page(kFixture);
    PageBinding<Devices> binding(page, {whileChecked(4242, bindText<Devices>(kName, &Devices::low, 8))});
    EXPECT_EQ(binding.unboundIds(), std::vector<int>{kName});
}

}  // namespace
}  // namespace lm
