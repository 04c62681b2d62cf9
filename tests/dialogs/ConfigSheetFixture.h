// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ConfigurationSheet.h"
#include "platform/fake/FakeCarrierProbe.h"
#include "platform/fake/FakeLocalClock.h"
#include "platform/fake/FakeMillisecondCounter.h"
#include "platform/fake/FakeRegionalSettings.h"
#include "platform/fake/FakeSoundPlayer.h"
#include "platform/fake/FakeTextEditor.h"
#include "program/Program.h"
#include "res/ids/ControlIds.h"
#include "tests/ui/RecordingHelpViewer.h"
#include "tests/ui/ScriptedModalUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lm {

// The configuration sheet over a program read from a private settings file, every service faked.
class ConfigSheetFixture : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a directory for its files.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    void TearDown() override {
        // The sheet goes first, because it was built over the program.
        sheet.reset();
        program.reset();
    }

    std::string path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)).toStdString(); }

    // A program whose settings file holds these GENERAL lines and one entry, "Home".
    void startWith(const std::string& general) {
        // The given lines stand between the GENERAL keys and the next section, so each must end in
        // a line break, or the section header would join the last one.
        const std::string text = "[GENERAL]\nVersion=3.0\nNumEntries=1\n" + general + "[CONNECT1]\nTitle=Home\n";
        QFile file(QString::fromStdString(path("linkmeter.INI")));
        // A fatal assertion returns from this helper alone; the test that called it goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        file.close();
        // The file must be complete by now, as load() reads it. After a second startWith() call
        // open() before using the sheet, since the old one was built over the former program.
        program = std::make_unique<Program>(
            Program::Services{counter, clock, probe, sound, regional}, SettingsFile::forExecutable(path("linkmeter")));
        program->load();
    }
    // Opens the sheet as the window does and shows it.
    ConfigurationSheet& open() {
        // The page number serves both ways: the sheet opens on it and leaves the page last shown
        // in it, so tests set it before opening.
        sheet = std::make_unique<ConfigurationSheet>(
            *program, ConfigServices{modal, help, editor, probe, autostart}, lastConfigPage);
        sheet->show();
        // Handles the pending show and layout events, so that tests see the sheet as displayed.
        QCoreApplication::processEvents();
        return *sheet;
    }
    bool ok() {
        const bool accepted = sheet->acceptIfPageValid();
        // The program's options change here and not before. A page that refuses leaves them as
        // they were.
        if (accepted) sheet->copyBack();
        return accepted;
    }
    void cancel() { sheet->reject(); }
    bool show(int page) { return sheet->showPage(page); }

    QWidget* control(int page, int id) const { return sheet->page(page).control(id); }
    QAbstractButton* button(int page, int id) const { return sheet->page(page).controlAs<QAbstractButton>(id); }
    QLineEdit* field(int page, int id) const { return sheet->page(page).controlAs<QLineEdit>(id); }
    void click(int page, int id) {
        QAbstractButton* b = button(page, id);
        ASSERT_NE(b, nullptr) << id;
        // Qt ignores click() on a disabled button, so a test can click one to show that nothing
        // happens.
        b->click();
        QCoreApplication::processEvents();
    }
    void type(int page, int id, const QString& text) {
        QLineEdit* f = field(page, id);
        ASSERT_NE(f, nullptr) << id;
        // Everything is selected, so that the first key replaces the old text instead of adding to
        // it.
        f->selectAll();
        if (text.isEmpty()) {
            // An empty string would send no key at all and leave the old text in place, so Delete
            // removes the selection.
            QTest::keyClick(f, Qt::Key_Delete);
        } else {
            QTest::keyClicks(f, text);
        }
    }
    bool checked(int page, int id) const { return button(page, id)->isChecked(); }
    bool enabled(int page, int id) const { return control(page, id)->isEnabled(); }

    // The fakes are declared before the program and the sheet that use them and so are destroyed
    // after them.
    FakeMillisecondCounter counter{1000};
    FakeLocalClock clock;
    FakeCarrierProbe probe;
    FakeSoundPlayer sound;
    FakeRegionalSettings regional;
    RecordingHelpViewer help;
    ScriptedModalUi modal;
    FakeTextEditor editor;
    int lastConfigPage = 0;
    const AutostartEntry* autostart = nullptr;  // none: the environment names no autostart folder
    std::unique_ptr<Program> program;
    std::unique_ptr<ConfigurationSheet> sheet;

private:
    QTemporaryDir dir_;
};

}  // namespace lm
