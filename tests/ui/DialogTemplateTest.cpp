#include "ControlIds.h"
#include "DialogTemplate.h"
#include "TemplateDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <set>

namespace lm {
namespace {

TEST(DialogTemplates, IdsAreUniqueWithinEachTemplate) {
    for (int id : {ids::kMainDialog, ids::kResetDialog, ids::kAboutDialog}) {
        const DialogTemplate* dialog = findDialogTemplate(id);
        ASSERT_NE(dialog, nullptr) << id;
        std::set<int> seen;
        for (const ControlTemplate& control : dialog->controls) {
            if (control.id == ids::kNoId) continue;
            EXPECT_TRUE(seen.insert(control.id).second) << id << ": " << control.id;
        }
    }
    EXPECT_EQ(findDialogTemplate(4711), nullptr);
}

TEST(DialogTemplates, MainWindowControlsAreFoundByIdWithTheirKinds) {
    TemplateDialog dialog(ids::kMainDialog);
    EXPECT_NE(dialog.controlAs<QComboBox>(ids::kEntryList), nullptr);
    EXPECT_NE(dialog.controlAs<QGroupBox>(ids::kLeftBox), nullptr);
    EXPECT_EQ(dialog.controlAs<QLabel>(ids::kLeftFigure)->text(), "00:00:00");
    EXPECT_EQ(dialog.controlAs<QLabel>(ids::kCallCount)->text(), "Static");
    EXPECT_EQ(dialog.controlAs<QAbstractButton>(ids::kConfigure)->text(), "Configure");
    EXPECT_EQ(dialog.control(ids::kOk), nullptr);
    EXPECT_EQ(dialog.control(ids::kCancel), nullptr);
    EXPECT_EQ(dialog.findChild<QWidget*>("1040"), dialog.control(ids::kStart));
}

TEST(DialogTemplates, GeometryFollowsDialogUnits) {
    TemplateDialog dialog(ids::kResetDialog);
    const DialogUnits& units = dialog.units();
    EXPECT_EQ(dialog.size(), QSize(units.toPixelsX(187), units.toPixelsY(78)));
    EXPECT_EQ(dialog.control(ids::kOk)->geometry(), units.toPixels(143, 18, 36, 14));
    EXPECT_EQ(dialog.controlAs<QCheckBox>(ids::kResetCalls)->text(), "Reset Total Calls");
    EXPECT_EQ(dialog.windowTitle(), "Reset Timers");
    // Right and bottom neighbours do not overlap: the boxes are 14 units apart, 10 high.
    EXPECT_LT(dialog.control(ids::kResetSession)->geometry().bottom(), dialog.control(ids::kResetToday)->geometry().top());
}

}  // namespace
}  // namespace lm
