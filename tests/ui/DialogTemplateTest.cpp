#include "ControlIds.h"
#include "DialogTemplate.h"
#include "TemplateDialog.h"
#include "TemplatePage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <QPushButton>

#include <algorithm>
#include <set>
#include <vector>

namespace lm {
namespace {

TEST(DialogTemplates, IdsAreUniqueWithinEachTemplate) {
    for (int id : {ids::kMainDialog, ids::kResetDialog, ids::kAboutDialog, ids::kFloatDialog, ids::kEstimateDialog}) {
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

TEST(DialogTemplates, FloatingDisplayIsOneFigureInALargeFont) {
    TemplateDialog dialog(ids::kFloatDialog);
    EXPECT_EQ(dialog.controlAs<QLabel>(ids::kFloatFigure)->text(), "000:00:00");
    EXPECT_EQ(dialog.font().pointSize(), 72);
    EXPECT_EQ(dialog.windowTitle(), "");
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowSystemMenuHint));
}

TEST(DialogTemplates, EstimatorFieldsTakeTheirLengthsAndAreNamedByTheirLabels) {
    TemplateDialog dialog(ids::kEstimateDialog);
    EXPECT_EQ(dialog.windowTitle(), "Download Estimator");
    EXPECT_EQ(dialog.size(), QSize(dialog.units().toPixelsX(187), dialog.units().toPixelsY(125)));
    struct Field {
        int id;
        int maxLength;
        const char* name;
    };
    for (const Field& field : {Field{ids::kPortionSize, 8, "Size of Portion Downloaded:"},
                               Field{ids::kTotalSize, 8, "Total Size of Download:"},
                               Field{ids::kPortionTime, 10, "Time to Download Portion:"}}) {
        auto* edit = dialog.controlAs<QLineEdit>(field.id);
        ASSERT_NE(edit, nullptr) << field.id;
        EXPECT_EQ(edit->maxLength(), field.maxLength) << field.id;
        EXPECT_EQ(edit->accessibleName(), field.name) << field.id;
        edit->setText(QStringLiteral("12345678901"));
        EXPECT_EQ(edit->text().size(), field.maxLength) << field.id;
    }
    // The results keep their placeholder text but are named after the label beside them.
    EXPECT_EQ(dialog.controlAs<QLabel>(ids::kRateFigure)->text(), "Static");
    EXPECT_EQ(dialog.control(ids::kRateFigure)->accessibleName(), "KBytes per Second:");
    EXPECT_EQ(dialog.control(ids::kFinishFigure)->accessibleName(), "Should Finish At:");
    EXPECT_EQ(dialog.control(ids::kEstimateHelp)->accessibleName(), "Help");
    EXPECT_TRUE(dialog.controlAs<QPushButton>(ids::kEstimateOk)->isDefault());

    const auto labels = dialog.findChildren<QLabel*>();
    const auto caption = std::find_if(labels.begin(), labels.end(),
                                      [](QLabel* label) { return label->text() == "Should Finish At:"; });
    ASSERT_NE(caption, labels.end());
    EXPECT_TRUE((*caption)->alignment().testFlag(Qt::AlignRight));
}

TEST(DialogTemplates, EstimatorTabsThroughTheThreeFieldsThenOkAndHelp) {
    TemplateDialog dialog(ids::kEstimateDialog);
    std::vector<QWidget*> order;
    QWidget* widget = dialog.control(ids::kPortionSize);
    for (int step = 0; step < 5; ++step) {
        order.push_back(widget);
        do {
            widget = widget->nextInFocusChain();
        } while (widget != &dialog && !(widget->focusPolicy() & Qt::TabFocus));
    }
    const std::vector<QWidget*> expected{dialog.control(ids::kPortionSize), dialog.control(ids::kTotalSize),
                                         dialog.control(ids::kPortionTime), dialog.control(ids::kEstimateOk),
                                         dialog.control(ids::kEstimateHelp)};
    EXPECT_EQ(order, expected);
}

TEST(TemplatePages, APageIsAWidgetOfTheTemplatesSizeWithItsOwnControls) {
    TemplatePage first(ids::kEstimateDialog);
    TemplatePage second(ids::kEstimateDialog);
    EXPECT_EQ(first.minimumSize(), QSize(first.units().toPixelsX(187), first.units().toPixelsY(125)));
    EXPECT_EQ(first.templateId(), ids::kEstimateDialog);
    ASSERT_NE(first.controlAs<QLineEdit>(ids::kTotalSize), nullptr);
    EXPECT_NE(first.control(ids::kTotalSize), second.control(ids::kTotalSize));
    EXPECT_EQ(first.control(ids::kTotalSize)->parentWidget(), &first);
    EXPECT_EQ(first.control(4711), nullptr);
}

}  // namespace
}  // namespace lm
