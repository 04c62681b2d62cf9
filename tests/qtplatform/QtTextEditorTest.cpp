// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtTextEditor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace lm {
namespace {

using Command = QtTextEditor::Command;

// Checks how a text editor is chosen and started for a file. The first test hands Exec lines
// straight to execArguments and compares the resulting word lists. The others use a fixture that
// builds configuration and data folders under a temporary root, gives them to QtTextEditor as its
// Places, and replaces the real program start with a callback that records each Command in
// started. A test writes its choice lists and desktop entries before it calls open. As started
// keeps growing over several opens, its indexes follow the order of the attempts.
TEST(QtTextEditorExec, FieldCodesQuotesAndEscapes) {
    const QString file = QStringLiteral("/logs/my \"odd\" file.LOG");
    const struct {
        const char* exec;
        QStringList expected;
    } cases[] = {
        {"gedit %U", {"gedit", file}},
        {"\"/opt/my editor/bin/edit\" --new-window %f", {"/opt/my editor/bin/edit", "--new-window", file}},
        // Without a code for the file, the file comes last.
        {"kate -b", {"kate", "-b", file}},
        // One file, however many codes ask for it.
        {"edit %F %U", {"edit", file}},
        {"edit --title=%c %k %i %f", {"edit", "--title=My Editor", "/apps/edit.desktop", "--icon", "pen", file}},
        {"edit 100%% %d %f", {"edit", "100%", file}},
        {"edit\\s--wait %f", {"edit", "--wait", file}},
        {"edit \"a \\\"quoted\\\" word\" %f", {"edit", "a \"quoted\" word", file}},
        // A code inside a word stands for nothing; the file still comes last.
        {"edit \"%f\"", {"edit", file}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile entry(dir.filePath(QStringLiteral("edit.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    // The values expected for %c and %i, "My Editor" and "--icon pen", come from the Name and Icon
    // keys written here.
    entry.write("[Desktop Entry]\nName=My Editor\nIcon=pen\n");
    // Closing flushes the buffered bytes, so the entry is complete on disk before the loop has it
    // read by name.
    entry.close();
    for (const auto& c : cases) {
        QStringList words = QtTextEditor::execArguments(QString::fromUtf8(c.exec), file, entry.fileName());
        // %k names the entry file itself; compare it in a fixed form.
        words.replaceInStrings(entry.fileName(), QStringLiteral("/apps/edit.desktop"));
        EXPECT_EQ(words, c.expected) << c.exec;
    }
}

// A desktop in a private directory: its choice lists and its installed applications.
class QtTextEditorDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // The user's directory stands ahead of the system's; the test of precedence relies on this
        // order.
        places.configDirs = {root.filePath(QStringLiteral("config")), root.filePath(QStringLiteral("etc"))};
        places.dataDirs = {root.filePath(QStringLiteral("share"))};
        // This name is the prefix of config/mydesk-mimeapps.list, the list that has to win over
        // the plain mimeapps.list beside it.
        places.desktops = {QStringLiteral("mydesk")};
    }
    void write(const QString& name, const QByteArray& bytes) {
        const QString path = root.filePath(name);
        // QFile makes no folders, so the parent is made first. mkpath also succeeds when the
        // folder is already there, which lets a test write several files into one place.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        // WriteOnly truncates: writing a name a second time replaces the earlier content, as the
        // fallback test does with config/mimeapps.list.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void install(const QString& id, const QByteArray& exec) {
        write(QStringLiteral("share/applications/") + id, "[Desktop Entry]\nType=Application\nExec=" + exec + "\n");
    }
    // Opens the file with a starter that records each attempt and fails for the programs in failing.
    bool open(const std::string& file, const QStringList& failing = {}) {
        QtTextEditor editor(places, [&](const Command& command) {
            started.push_back(command);
            // A false result stands for a program that could not be started and sends the editor
            // on to its next candidate.
            return !failing.contains(command.program);
        });
        return editor.openFile(file);
    }

    QTemporaryDir root;
    QtTextEditor::Places places;
    std::vector<Command> started;
};

TEST_F(QtTextEditorDesktop, StartsTheDesktopsTextEditorWithTheFileAsOneArgument) {
    install(QStringLiteral("writer.desktop"), "writer --new %F");
    // Only writer.desktop is installed, so missing.desktop, named ahead of it for text/plain, has
    // to be passed over.
    write(QStringLiteral("config/mimeapps.list"),
          "[Added Associations]\ntext/plain=other.desktop\n[Default Applications]\ntext/html=web.desktop\n"
          "text/plain=missing.desktop;writer.desktop;\n");
    const std::string file = "/logs/with space 'and' \"quotes\".LOG";
    EXPECT_TRUE(open(file));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, QStringLiteral("writer"));
    EXPECT_EQ(started[0].arguments, (QStringList{"--new", QString::fromStdString(file)}));
}

TEST_F(QtTextEditorDesktop, TheDesktopsOwnListAndTheUsersListComeFirst) {
    install(QStringLiteral("system.desktop"), "system-edit");
    install(QStringLiteral("user.desktop"), "user-edit");
    // The entry lies in a subfolder, and the list below names it vendor-desk.desktop: the slash of
    // the path becomes a dash in the id.
    install(QStringLiteral("vendor/desk.desktop"), "desk-edit");
    write(QStringLiteral("etc/mimeapps.list"), "[Default Applications]\ntext/plain=system.desktop\n");
    write(QStringLiteral("config/mimeapps.list"), "[Default Applications]\ntext/plain=user.desktop\n");
    open("/a.LOG");
    write(QStringLiteral("config/mydesk-mimeapps.list"), "[Default Applications]\ntext/plain=vendor-desk.desktop\n");
    open("/a.LOG");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].program, QStringLiteral("user-edit"));
    EXPECT_EQ(started[1].program, QStringLiteral("desk-edit"));
}

TEST_F(QtTextEditorDesktop, FallsBackToTheFixedEditor) {
    // No choice at all, a hidden entry, and a chosen editor that cannot be started.
    open("/a.LOG");
    // Hidden=true makes the entry count as deleted, so gone is not even attempted and started[1]
    // is already the fallback.
    write(QStringLiteral("share/applications/gone.desktop"), "[Desktop Entry]\nHidden=true\nExec=gone %f\n");
    write(QStringLiteral("config/mimeapps.list"), "[Default Applications]\ntext/plain=gone.desktop\n");
    open("/b.LOG");
    install(QStringLiteral("broken.desktop"), "broken %f");
    write(QStringLiteral("config/mimeapps.list"), "[Default Applications]\ntext/plain=broken.desktop\n");
    // This open makes two attempts, broken and then the fallback, and returns false because both
    // fail. With one attempt from each of the two opens before it, started holds four commands.
    EXPECT_FALSE(open("/c.LOG", {QStringLiteral("broken"), QString::fromLatin1(QtTextEditor::kFallbackEditor)}));

    const QString fallback = QString::fromLatin1(QtTextEditor::kFallbackEditor);
    ASSERT_EQ(started.size(), 4u);
    EXPECT_EQ(started[0].program, fallback);
    EXPECT_EQ(started[0].arguments, QStringList{"/a.LOG"});
    EXPECT_EQ(started[1].program, fallback);
    EXPECT_EQ(started[2].program, QStringLiteral("broken"));
    EXPECT_EQ(started[3].program, fallback);
    EXPECT_EQ(started[3].arguments, QStringList{"/c.LOG"});
}

}  // namespace
}  // namespace lm
