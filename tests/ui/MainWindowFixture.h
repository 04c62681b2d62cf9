// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Duration.h"
#include "mainwnd/MainWindow.h"
#include "platform/fake/FakeCarrierProbe.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeLocalClock.h"
#include "platform/fake/FakeMillisecondCounter.h"
#include "platform/fake/FakeProcessLauncher.h"
#include "platform/fake/FakeRegionalSettings.h"
#include "platform/fake/FakeSoundPlayer.h"
#include "platform/fake/FakeTextEditor.h"
#include "program/Program.h"
#include "res/CaptionRoom.h"
#include "res/ids/ControlIds.h"
#include "tests/ui/RecordingHelpViewer.h"
#include "tests/ui/ScriptedModalUi.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace lm {

// A current-layout file with the given GENERAL lines and titled entries.
inline std::string settingsText(const std::string& general, std::initializer_list<const char*> titles,
                                const std::string& eachEntry = "") {
    // The general lines follow the header as they are and eachEntry is repeated under every title,
    // so both must end with a newline when not empty. One title gives NumEntries=1 and the section
    // CONNECT1.
    std::string text = "[GENERAL]\nVersion=3.0\nNumEntries=" + std::to_string(titles.size()) + "\n" + general;
    int n = 1;
    for (const char* title : titles) {
        text += "[CONNECT" + std::to_string(n++) + "]\nTitle=" + title + "\n" + eachEntry;
    }
    return text;
}

// A main window over a private settings file, with every service faked.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // A Wednesday at 10:00. The day is fixed because tests rely on it, for example with prime
        // times set for that weekday.
        clock.setLocal(2026, 3, 11, 10, 0, 0);
    }
    // Ends the window before the program it was built on. Left to the destructors, dir_ would go
    // first, as the member declared last, while both still existed.
    void TearDown() override {
        window.reset();
        program.reset();
    }

    QString filePath(const QString& name) const { return dir_.filePath(name); }
    // Its base name must match the linkmeter.INI that the helpers below read and write, since the
    // settings file is derived from this path.
    std::string executablePath() const { return filePath(QStringLiteral("linkmeter")).toStdString(); }

    // Replaces the whole file. A failed assertion leaves only this helper, not the test that
    // called it.
    void writeSettings(const std::string& text) {
        QFile file(filePath(QStringLiteral("linkmeter.INI")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    std::string readSettings() const { return readFile(QStringLiteral("linkmeter.INI")); }
    std::string readFile(const QString& name) const {
        QFile file(filePath(name));
        // A file that can't be opened reads as empty, so iniValue() then answers "<no section>".
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll().toStdString();
    }
    // An entry line that makes the stored today's counter belong to the fake clock's day.
    std::string todayLine() const { return "TodayDOY=" + std::to_string(dayNumber(clock.now())) + "\n"; }
    bool settingsExist() const { return QFile::exists(filePath(QStringLiteral("linkmeter.INI"))); }

    // The value of key in section, from the settings file as written.
    std::string iniValue(const std::string& section, const std::string& key) const {
        const std::string text = readSettings();
        // The closing bracket is part of the search, so CONNECT1 does not find CONNECT10.
        const std::string header = "[" + section + "]";
        std::size_t at = text.find(header);
        if (at == std::string::npos) return "<no section>";
        at = text.find('\n', at);
        while (at != std::string::npos && at + 1 < text.size()) {
            const std::size_t begin = at + 1;
            // The next section's header ends the search, so a key missing here is not taken from a
            // later entry.
            if (text[begin] == '[') break;
            at = text.find('\n', begin);
            // The last line may lack a newline; the rest of the text is taken then.
            std::string line = text.substr(begin, at == std::string::npos ? std::string::npos : at - begin);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // The equals sign is part of the match, so a key that only begins another key is not
            // found: Total does not match TotalTime=.
            if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
        }
        return "<no key>";
    }

    // Call it after writeSettings(). For a second start in one test, reset the window and then the
    // program first: assigning the new program would destroy the old one under a window that still
    // exists.
    MainWindow& start(const std::string& commandLine = "") {
        program = std::make_unique<Program>(
            Program::Services{counter, clock, probe, sound, regional}, SettingsFile::forExecutable(executablePath()));
        window = std::make_unique<MainWindow>(
            *program, MainWindowServices{probe, help, modal, *launcher, clipboard, editor, nullptr, {}});
        window->start(program->start(commandLine));
        return *window;
    }
    // Runs the posted start-up step and the 500 ms delay it asks for.
    void finishDeferredStart() {
        QCoreApplication::processEvents();
        // Called directly, so the test does not wait for the real delay.
        window->onDeferredStart();
        QCoreApplication::processEvents();
    }
    // Moves both time sources and then runs the tick by hand, without a real timer. The clock
    // takes whole seconds only: 2500 ms move the counter by 2500 but the clock by 2 seconds.
    void tick(std::uint32_t ms = kTickPeriodMs) {
        counter.advance(ms);
        clock.advanceSeconds(static_cast<long>(ms / 1000));
        window->onTick();
        QCoreApplication::processEvents();
    }
    void click(int id) {
        auto* button = window->controlAs<QAbstractButton>(id);
        ASSERT_NE(button, nullptr) << id;
        // Does nothing on a disabled button, as for a user.
        button->click();
        QCoreApplication::processEvents();
    }
    // The text a control shows: a button's without the ampersand of its mnemonic.
    QString text(int id) const {
        QWidget* widget = window->control(id);
        if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) return shownCaption(button->text());
        if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
        // Other kinds of control, such as the group boxes, give an empty string; their titles are
        // read through controlAs().
        return {};
    }
    bool enabled(int id) const { return window->control(id)->isEnabled(); }
    QComboBox& entryList() const { return *window->controlAs<QComboBox>(ids::kEntryList); }
    QStringList entryLines() const {
        QStringList lines;
        // Includes the New Entry line when the list has one.
        for (int i = 0; i < entryList().count(); ++i) lines << entryList().itemText(i);
        return lines;
    }

    // The counter and the fakes are declared before program and window, which receive them, and so
    // are destroyed after them.
    FakeMillisecondCounter counter{1000};
    FakeLocalClock clock;
    FakeCarrierProbe probe;
    FakeSoundPlayer sound;
    RecordingHelpViewer help;
    FakeRegionalSettings regional;
    ScriptedModalUi modal;
    FakeProcessLauncher fakeLauncher;
    ProcessLauncher* launcher = &fakeLauncher;  // a test may put the real one in before start()
    FakeClipboard clipboard;
    FakeTextEditor editor;
    std::unique_ptr<Program> program;
    std::unique_ptr<MainWindow> window;

private:
    QTemporaryDir dir_;
};

}  // namespace lm
