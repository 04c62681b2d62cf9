// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/MainWindowFixture.h"

namespace lm {
namespace {

class HelpFailure : public MainWindowFixture {};

// Without a browser opener the help page cannot be shown: the user learns where the file is,
// instead of nothing happening.
TEST_F(HelpFailure, TheWindowTellsWhereTheHelpFileIs) {
    writeSettings(settingsText("Minimized=0\n", {"Alpha"}));
    start();
    help.opens = false;
    help.page = "/opt/my tools/linkmeter.html";
    click(ids::kHelp);
    ASSERT_EQ(help.keywords, std::vector<std::string>{""});
    ASSERT_EQ(modal.informationBoxes.size(), 1U);
    EXPECT_TRUE(modal.informationBoxes[0].text.contains(QStringLiteral("/opt/my tools/linkmeter.html")))
        << modal.informationBoxes[0].text.toStdString();

    help.opens = true;
    click(ids::kHelp);
    EXPECT_EQ(modal.informationBoxes.size(), 1U) << "a page that opens needs no box";
    EXPECT_TRUE(modal.failures.empty());
}

}  // namespace
}  // namespace lm
