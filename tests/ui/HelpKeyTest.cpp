// SPDX-License-Identifier: GPL-3.0-or-later
// F1, as on every desktop, does what the Help button of the window it is pressed in does.
#include "tests/ui/MainWindowFixture.h"

#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace lm {
namespace {

class HelpKey : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        writeSettings(settingsText("Minimized=0\n", {"Alpha"}));
        start();
        window->show();
    }
    // F1 where the focus is in that window.
    static void pressF1(QWidget& shown) {
        QWidget* focus = shown.focusWidget() ? shown.focusWidget() : &shown;
        QTest::keyClick(focus, Qt::Key_F1);
    }
    // The help the window's Help button asks for, then the help F1 asks for there.
    std::vector<std::string> helpThenKey(QWidget& shown, int helpButtonId) {
        help.keywords.clear();
        shown.findChild<QAbstractButton*>(QString::number(helpButtonId))->click();
        pressF1(shown);
        return help.keywords;
    }
    // Opens a dialog of the window by its button and works it with `step`.
    void inDialogOf(int buttonId, const std::function<void(QDialog&)>& step) {
        modal.answerNextDialog([&](QDialog& dialog) {
            step(dialog);
            dialog.reject();
        });
        click(buttonId);
    }
};

TEST_F(HelpKey, F1OpensTheHelpTheHelpButtonOpens) {
    std::vector<std::string> mainWindow = helpThenKey(*window, ids::kHelp);
    ASSERT_EQ(mainWindow.size(), 2U);
    EXPECT_EQ(mainWindow[1], mainWindow[0]);

    struct Dialog {
        const char* name;
        int openedBy;
        int helpButton;
    };
    for (const Dialog& d : {Dialog{"connection sheet", ids::kEdit, ids::kSheetHelp},
                            Dialog{"configuration sheet", ids::kConfigure, ids::kSheetHelp}}) {
        std::vector<std::string> asked;
        inDialogOf(d.openedBy, [&](QDialog& dialog) { asked = helpThenKey(dialog, d.helpButton); });
        ASSERT_EQ(asked.size(), 2U) << d.name;
        EXPECT_EQ(asked[1], asked[0]) << d.name;
    }
    // The estimator opens at the second press of its button.
    click(ids::kEstimateDownload);
    std::vector<std::string> estimator;
    inDialogOf(ids::kEstimateDownload, [&](QDialog& dialog) { estimator = helpThenKey(dialog, ids::kEstimateHelp); });
    ASSERT_EQ(estimator.size(), 2U);
    EXPECT_EQ(estimator[1], estimator[0]);
}

}  // namespace
}  // namespace lm
