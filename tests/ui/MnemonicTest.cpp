// SPDX-License-Identifier: GPL-3.0-or-later
// Alt and a letter reach every button and every labelled field of the main window and of the
// two property sheets, as Linux desktops have them: one letter per caption in a window.
#include "tests/ui/MainWindowFixture.h"

#include "dialogs/PropertySheet.h"
#include "res/CaptionRoom.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lm {
namespace {

// Every button and field label among the controls, with their mnemonics: each has one, and a
// letter belongs to one caption (buttons of one caption, three "Browse" say, may share it; Alt
// then moves between them). A field named by a label is that label's buddy.
void expectMnemonics(const std::vector<QWidget*>& controls, const std::string& where) {
    std::map<QKeySequence, QString> captionOf;
    const auto take = [&](const QString& caption, const std::string& what) {
        const QKeySequence key = QKeySequence::mnemonic(caption);
        EXPECT_FALSE(key.isEmpty()) << where << ": " << what;
        if (key.isEmpty()) return;
        const auto [at, added] = captionOf.emplace(key, shownCaption(caption));
        EXPECT_TRUE(added || at->second == shownCaption(caption))
            << where << ": " << what << " shares its letter with \"" << at->second.toStdString() << '"';
    };
    for (QWidget* control : controls) {
        if (auto* button = qobject_cast<QAbstractButton*>(control); button && !button->text().isEmpty()) {
            take(button->text(), '"' + button->text().toStdString() + '"');
        }
        auto* field = qobject_cast<QLineEdit*>(control);
        if (!field) continue;
        for (QWidget* other : controls) {
            auto* label = qobject_cast<QLabel*>(other);
            if (!label || label->text().isEmpty() || shownCaption(label->text()) != field->accessibleName()) continue;
            take(label->text(), "the label \"" + label->text().toStdString() + '"');
            EXPECT_EQ(label->buddy(), field) << where << ": " << label->text().toStdString();
        }
    }
}

std::vector<QWidget*> childrenOf(QWidget& parent) {
    const QList<QWidget*> found = parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
}

class Mnemonics : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        writeSettings(settingsText("Minimized=0\n", {"Alpha"}));
        start();
    }
    // Each page of the sheet that the button opens, with the sheet's own buttons.
    void expectSheet(int openedBy, const std::string& name) {
        modal.answerNextDialog([&](QDialog& dialog) {
            auto& sheet = static_cast<PropertySheet&>(dialog);
            std::vector<QWidget*> buttons;
            for (int id : {ids::kOk, ids::kCancel, ids::kSheetDelete, ids::kSheetHelp}) {
                if (QPushButton* button = sheet.button(id)) buttons.push_back(button);
            }
            for (int page = 0; page < sheet.pageCount(); ++page) {
                std::vector<QWidget*> controls = childrenOf(sheet.page(page));
                controls.insert(controls.end(), buttons.begin(), buttons.end());
                expectMnemonics(controls, name + " page " + sheet.page(page).caption().toStdString());
            }
            dialog.reject();
        });
        click(openedBy);
    }
};

TEST_F(Mnemonics, EveryButtonAndFieldLabelOfTheMainWindowAndTheSheetsHasOne) {
    expectMnemonics(childrenOf(*window), "main window");
    expectSheet(ids::kEdit, "connection sheet");
    expectSheet(ids::kConfigure, "configuration sheet");
}

TEST_F(Mnemonics, AltAndALabelsLetterPutsTheFocusIntoItsField) {
    modal.answerNextDialog([&](QDialog& dialog) {
        auto& sheet = static_cast<PropertySheet&>(dialog);
        QWidget& page = sheet.page(0);
        auto* title = page.findChild<QLineEdit*>(QString::number(ids::kEntryTitle));
        ASSERT_NE(title, nullptr);
        sheet.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        QTest::keyClick(&sheet, Qt::Key_T, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), title);
        dialog.reject();
    });
    click(ids::kEdit);
}

}  // namespace
}  // namespace lm
