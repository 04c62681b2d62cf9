// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/install/InstallSupport.h"

#include <QDateTime>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>

namespace lm {
namespace {

using test::CommandResult;
using test::readAll;
using test::runCommand;

using InstalledDocs = test::InstalledTree;

// What gzip -9n writes before the data: its magic, deflate, no flags (so no file name), a time
// of 0, the extra flag of the slowest compression (2), and Unix.
const QByteArray kReproducibleGzipHeader("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03", 10);

CommandResult gunzipped(const QString& path) {
    const QString gzip = QStandardPaths::findExecutable("gzip");
    if (gzip.isEmpty()) return {};
    return runCommand(gzip, {"-dc", path});
}

TEST_F(InstalledDocs, AreCompressedWithoutNameOrTimeAndHoldTheirSourceText) {
    const struct {
        const char* path;
        const char* source;
    } docs[] = {
        {"share/doc/linkmeter/changelog.gz", LINKMETER_SOURCE_DIR "/packaging/changelog"},
        {"share/man/man1/linkmeter.1.gz", LINKMETER_BUILD_DIR "/packaging/linkmeter.1"},
    };
    for (const auto& doc : docs) {
        const QString path = installed(doc.path);
        EXPECT_EQ(readAll(path).left(kReproducibleGzipHeader.size()).toHex(' ').toStdString(),
                  kReproducibleGzipHeader.toHex(' ').toStdString())
            << doc.path;
        const CommandResult text = gunzipped(path);
        ASSERT_TRUE(text.succeeded()) << doc.path << ": " << text.output.toStdString();
        const QByteArray source = readAll(doc.source);
        EXPECT_FALSE(source.isEmpty()) << doc.source;
        EXPECT_EQ(text.output, source) << doc.path;
    }
}

// The first entry is this release: the changelog's version is the project's, and its date, with
// the right day of the week, the metainfo's release date.
TEST_F(InstalledDocs, TheChangelogBeginsWithThisReleaseOnTheMetainfosDate) {
    const CommandResult changelog = gunzipped(installed("share/doc/linkmeter/changelog.gz"));
    ASSERT_TRUE(changelog.succeeded()) << changelog.output.toStdString();
    const QStringList lines = QString::fromUtf8(changelog.output).split('\n');
    EXPECT_TRUE(lines.front().startsWith("linkmeter (" LINKMETER_VERSION ") ")) << lines.front().toStdString();

    // " -- Name <address>  Tue, 22 Dec 2026 12:00:00 +0000" ends an entry.
    const auto trailer =
        std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith(" -- "); });
    ASSERT_NE(trailer, lines.end());
    const QString date = trailer->section("  ", 1);
    const QDateTime released = QDateTime::fromString(date, Qt::RFC2822Date);
    ASSERT_TRUE(released.isValid()) << trailer->toStdString();
    EXPECT_EQ(date.left(3), QLocale::c().dayName(released.date().dayOfWeek(), QLocale::ShortFormat))
        << date.toStdString();

    const QString metainfo = QString::fromUtf8(readAll(installed("share/metainfo/" + test::appId() + ".metainfo.xml")));
    const QRegularExpressionMatch release =
        QRegularExpression(QStringLiteral("<release version=\"" LINKMETER_VERSION "\" date=\"([0-9-]+)\""))
            .match(metainfo);
    ASSERT_TRUE(release.hasMatch()) << metainfo.toStdString();
    EXPECT_EQ(released.date().toString(Qt::ISODate), release.captured(1));
}

// As lintian reads it, with every warning groff has (-ww), at 80 columns, in a locale and an
// environment of the test's own.
TEST_F(InstalledDocs, TheManualPageRendersWithoutAWarning) {
    const QString man = QStandardPaths::findExecutable("man");
    ASSERT_FALSE(man.isEmpty()) << "no man (package man-db)";
    QProcessEnvironment environment;
    environment.insert("PATH", QProcessEnvironment::systemEnvironment().value("PATH"));
    environment.insert("LC_ALL", "C.UTF-8");
    environment.insert("MANWIDTH", "80");
    environment.insert("MANROFFSEQ", "");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(man, {"--warnings=w", "-E", "UTF-8", "-l", installed("share/man/man1/linkmeter.1.gz")});
    ASSERT_TRUE(process.waitForFinished(test::kCommandTimeoutMs));
    const QString page = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_EQ(process.readAllStandardError().toStdString(), "");
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(page.startsWith("LINKMETER(1)")) << page.toStdString();
    EXPECT_TRUE(page.contains("linkmeter - time how long a modem connection is up")) << page.toStdString();
    const QStringList lines = page.split('\n');
    EXPECT_TRUE(std::all_of(lines.begin(), lines.end(), [](const QString& l) { return l.size() <= 80; }))
        << page.toStdString();
}

}  // namespace
}  // namespace lm
