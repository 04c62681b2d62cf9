// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/DisplayPage.h"
#include "dialogs/GeneralPage.h"
#include "res/GroupFrameStyle.h"
#include "res/TemplatePage.h"
#include "res/ids/ControlIds.h"
#include "tests/ui/CaptionCheck.h"

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lm {
namespace {

// Every template the program builds, with the rows the General and Display pages add below their own.
std::vector<const DialogTemplate*> everyTemplate() {
    std::vector<const DialogTemplate*> all;
    for (int id : {ids::kMainDialog, ids::kResetDialog, ids::kAboutDialog, ids::kFloatDialog, ids::kEstimateDialog,
                   ids::kConfigStartPage, ids::kConfigLogPage, ids::kConfigSoundPage, ids::kEntryGeneralPage,
                   ids::kEntryWarningPage, ids::kEntryPrimePage, ids::kEntryResetsPage, ids::kEntryValuesPage}) {
        all.push_back(findDialogTemplate(id));
    }
    all.push_back(&GeneralPage::pageTemplate());
    all.push_back(&DisplayPage::pageTemplate());
    return all;
}

// Each template built as the program builds it, in the font the test process answers for the
// template's face, at the scale it runs at: no caption wider than its control.
TEST(CaptionWidth, EveryCaptionFitsItsControl) {
    QApplication::setStyle(new GroupFrameStyle);
    for (const DialogTemplate* dialog : everyTemplate()) {
        ASSERT_NE(dialog, nullptr);
        // The float dialog's one figure is placed and sized by the floating display itself.
        if (dialog->id == ids::kFloatDialog) continue;
        TemplatePage page(*dialog);
        const std::string where = std::to_string(dialog->id) + " in " + QFontInfo(page.font()).family().toStdString() +
                                  " at " + std::to_string(page.devicePixelRatio()) + "x: ";
        for (const ControlTemplate& control : dialog->controls) {
            if (*control.text == '\0' || control.kind == ControlKind::Icon) continue;
            const QWidget* widget = page.control(control.id);
            // Controls without an id are the template's statics and frames, in template order.
            if (!widget) {
                for (QWidget* child : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    const auto* label = qobject_cast<const QLabel*>(child);
                    const auto* box = qobject_cast<const QGroupBox*>(child);
                    if ((label && label->text() == QString::fromUtf8(control.text)) ||
                        (box && box->title() == QString::fromUtf8(control.text))) {
                        widget = child;
                        break;
                    }
                }
            }
            ASSERT_NE(widget, nullptr) << where << control.text;
            const std::string cut = test::clipped(*widget);
            EXPECT_TRUE(cut.empty()) << where << '"' << control.text << "\" (" << control.id << "): " << cut;
        }
    }
}

}  // namespace
}  // namespace lm
