// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtModalUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

namespace lm {
namespace {

// Hands the modal widget that the next call opens to answer, once its own event loop runs.
template <class Modal>
void whenOpen(std::function<void(Modal&)> answer) {
    // The zero timer fires when an event loop next runs, which is the one inside the modal call,
    // so whenOpen has to come before that call. The answer is captured by value because the timer
    // fires after this function has returned. It must close the modal, since the call under test
    // returns no earlier.
    QTimer::singleShot(0, [answer] {
        auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
        ASSERT_NE(modal, nullptr);
        answer(*modal);
    });
}

// The checks inside the lambda run while chooseOpenFile is blocked further down; the request they
// are compared with is the one given there.
TEST(QtModalUi, FileChooserOffersTheRequestAndReturnsTheFullPath) {
    QTemporaryDir dir;
    const QString chosen = dir.filePath("GRAB.TXT");
    std::ofstream(chosen.toStdString()) << "x";
    QtModalUi ui("Linkmeter");

    whenOpen<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Capture File");
        EXPECT_EQ(dialog.nameFilters(), (QStringList{"Text Files (*.TXT)", "All Files (*.*)"}));
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.defaultSuffix(), "TXT");
        // Both sides are made canonical, since the temporary folder may be reached through a
        // symbolic link and then have two spellings.
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        dialog.selectFile(chosen);
        // QFileDialog declares its accept() protected, while it is public in QDialog. The call
        // through the base class is still virtual and runs the file dialog's own version.
        static_cast<QDialog&>(dialog).accept();
    });
    const auto path = ui.chooseOpenFile({"Capture File", dir.path(), {"Text Files (*.TXT)", "All Files (*.*)"}, "TXT"});
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(QFileInfo(*path).canonicalFilePath(), QFileInfo(chosen).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(*path).isAbsolute());

    // A rejected dialog yields no path, here with a pattern given in the place of the starting
    // folder.
    whenOpen<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(ui.chooseOpenFile({"Capture File", "*.TXT", {"All Files (*.*)"}, "TXT"}).has_value());
}

TEST(QtModalUi, TheProgramFilterListsFoldersAndFilesThatCanBeRun) {
    QTemporaryDir dir;
    std::ofstream(dir.filePath("dial").toStdString()) << "#!/bin/sh\n";
    // A file made by ofstream has no execute permission, so it is set here; this is what sets
    // "dial" apart from "notes.txt" under the program filter.
    QFile::setPermissions(dir.filePath("dial"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    std::ofstream(dir.filePath("notes.txt").toStdString()) << "x";
    QFile::setPermissions(dir.filePath("notes.txt"), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    QtModalUi ui("Linkmeter");

    const QString programs = QStringLiteral("Program Files (*)");
    const QString all = QStringLiteral("All Files (*)");
    QStringList withPrograms;
    QStringList withAll;
    whenOpen<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.selectedNameFilter(), programs);
        // The filter sits in a proxy over the dialog's file system model. The wait below counts
        // rows in the source model, where all three entries appear whatever the proxy hides.
        auto* proxy = qobject_cast<QSortFilterProxyModel*>(dialog.proxyModel());
        ASSERT_NE(proxy, nullptr);
        auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
        ASSERT_NE(files, nullptr);
        const QModelIndex folder = files->index(dir.path());
        // The folder is read in the background.
        const QDeadlineTimer deadline(10000);
        while (files->rowCount(folder) < 3 && !deadline.hasExpired()) QCoreApplication::processEvents();
        // Reads the names as the dialog shows them. The folder's index belongs to the source model
        // and has to be mapped before the proxy can use it; sorting makes the result independent
        // of the view's order.
        const auto listed = [&] {
            QStringList names;
            const QModelIndex shown = proxy->mapFromSource(folder);
            for (int row = 0; row < proxy->rowCount(shown); ++row)
                names << proxy->index(row, 0, shown).data().toString();
            names.sort();
            return names;
        };
        withPrograms = listed();
        // Emitting the signal stands in for the user's choice in the filter list. The names are
        // read again straight away, so the proxy must have filtered anew by the time the signal
        // returns.
        emit dialog.filterSelected(all);
        withAll = listed();
        dialog.reject();
    });
    OpenFileRequest request{"Browse", dir.path(), {programs, all}, ""};
    // Names the entry of the filter list that stands for runnable files; its pattern is "*", the
    // same as that of the other entry, so the pattern cannot tell them apart.
    request.executableFilter = programs;
    EXPECT_FALSE(ui.chooseOpenFile(request).has_value());
    EXPECT_EQ(withPrograms, (QStringList{"dial", "sub"}));
    EXPECT_EQ(withAll, (QStringList{"dial", "notes.txt", "sub"}));
}

TEST(QtModalUi, QuestionIsAnsweredYesOrNo) {
    QtModalUi ui("Linkmeter");
    for (const auto& [button, expected] : {std::pair{QMessageBox::Yes, true}, std::pair{QMessageBox::No, false}}) {
        // The init-capture copies the button, because C++17 does not let a lambda capture a
        // structured binding directly.
        whenOpen<QMessageBox>([button = button](QMessageBox& box) {
            EXPECT_EQ(box.windowTitle(), "DELETE ENTRY");
            EXPECT_EQ(box.text(), "Are You SURE You Want To Delete This Entry");
            EXPECT_EQ(box.icon(), QMessageBox::Question);
            box.button(button)->click();
        });
        EXPECT_EQ(ui.askYesNo("DELETE ENTRY", "Are You SURE You Want To Delete This Entry"), expected);
    }
}

TEST(QtModalUi, WarningShowsItsTextWithAnOkButton) {
    QtModalUi ui("Linkmeter");
    // showWarning returns nothing, so this flag is what proves that the box opened and the checks
    // ran.
    bool seen = false;
    whenOpen<QMessageBox>([&](QMessageBox& box) {
        seen = true;
        EXPECT_EQ(box.windowTitle(), "Linkmeter V2.8.6");
        EXPECT_EQ(box.text(), "Too long");
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        ASSERT_NE(box.button(QMessageBox::Ok), nullptr);
        box.button(QMessageBox::Ok)->click();
    });
    ui.showWarning("Linkmeter V2.8.6", "Too long");
    EXPECT_TRUE(seen);
}

// The notices that wait for nobody: shown at once without a modal loop, each kind in one box of
// its own, a later text of the kind a line more in its box.
TEST(QtModalUi, NoticesOpenOneBoxOfTheirKindWithoutWaiting) {
    QtModalUi ui("Linkmeter V2.8.6");
    // Three notices of two kinds make two boxes: the third text joins the first box although a
    // failure came between them.
    ui.notifyInformation("Recovered");
    ui.notifyFailure("Not saved");
    ui.notifyInformation("Recovered too");
    std::vector<QMessageBox*> boxes;
    // The application's list may also hold widgets that are hidden, so just the visible message
    // boxes are counted.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) boxes.push_back(box);
    }
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    for (QMessageBox* box : boxes) {
        EXPECT_EQ(box->windowTitle(), "Linkmeter V2.8.6");
        if (box->icon() == QMessageBox::Information) {
            EXPECT_EQ(box->text(), "Recovered\nRecovered too");
        } else {
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            EXPECT_EQ(box->text(), "Not saved");
        }
        // The boxes are not modal and stay open until closed; one left visible would be counted by
        // a later search like the one above.
        box->close();
    }
}

TEST(QtModalUi, FontChooserStartsFromTheGivenFont) {
    QtModalUi ui("Linkmeter");
    QFont initial("DejaVu Sans", 24);
    initial.setBold(true);
    // The size goes in as 24 and comes back as 12, which shows both that the dialog starts from
    // the given font and that the choice made in it is returned.
    whenOpen<QFontDialog>([&](QFontDialog& dialog) {
        EXPECT_EQ(dialog.currentFont().pointSize(), 24);
        EXPECT_TRUE(dialog.currentFont().bold());
        QFont other = dialog.currentFont();
        other.setPointSize(12);
        dialog.setCurrentFont(other);
        static_cast<QDialog&>(dialog).accept();
    });
    const auto font = ui.chooseFont(initial);
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->pointSize(), 12);

    whenOpen<QFontDialog>([](QFontDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(ui.chooseFont(initial).has_value());
}

// The floating display's stored face is often not installed ("MS SANS SERIF"): the chooser opens
// on the face and style that draw it, and offers no underline or strike-out, which nothing keeps.
TEST(QtModalUi, FontChooserOpensOnTheFaceThatDrawsTheFontAndOffersNoEffects) {
    QtModalUi ui("Linkmeter");
    QFont stored(QStringLiteral("No Such Face Anywhere"));
    stored.setStyleHint(QFont::SansSerif);
    stored.setWeight(QFont::Bold);
    stored.setPixelSize(24);
    // QFontInfo describes the face that is really used to draw, whereas QFont gives back the
    // family that was asked for. The test is skipped where that face has no bold style, since the
    // dialog could not open on one.
    const QFontInfo drawn(stored);
    if (!drawn.bold()) GTEST_SKIP() << "no bold face of " << drawn.family().toStdString() << " is installed";
    bool seen = false;
    whenOpen<QFontDialog>([&](QFontDialog& dialog) {
        seen = true;
        EXPECT_EQ(dialog.currentFont().family(), drawn.family());
        EXPECT_TRUE(dialog.currentFont().bold()) << dialog.currentFont().styleName().toStdString();
        EXPECT_FALSE(dialog.currentFont().italic());
        // isVisibleTo tells whether the box would show whenever the dialog does, so it also
        // catches one hidden through its parent. The search covers nested children.
        for (const QCheckBox* effect : dialog.findChildren<QCheckBox*>()) {
            EXPECT_FALSE(effect->isVisibleTo(&dialog)) << effect->text().toStdString();
        }
        dialog.reject();
    });
    EXPECT_FALSE(ui.chooseFont(stored).has_value());
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace lm
