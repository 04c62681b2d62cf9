// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtHelpViewer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace lm {
namespace {

TEST(QtHelpViewer, AnchorForKeyword) {
    const struct {
        const char* keyword;
        const char* anchor;
    } cases[] = {
        {"Port Configuration", "port-configuration"},
        {"Start / Exit Options", "start-exit-options"},
        {"DLE", "dle"},
        {"  Elapsed  Time Totals!", "elapsed-time-totals"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e 2",
         "gr-e-2"},  // non-ASCII letters are separators too
        {"", ""},
        {" / ", ""},
    };
    // Each run of characters other than ASCII letters and digits becomes one hyphen, and none is
    // left at either end. "  Elapsed  Time Totals!" loses its outer blanks and the exclamation
    // mark, and its double blank gives a single hyphen.
    for (const auto& c : cases)
        EXPECT_EQ(QtHelpViewer::anchorFor(c.keyword), QString::fromLatin1(c.anchor)) << c.keyword;
}

TEST(QtHelpViewer, PagePathBesideTheExecutable) {
    const struct {
        const char* executable;
        const char* page;
    } cases[] = {
        {"/opt/lm/linkmeter", "/opt/lm/linkmeter.html"},
        {"/opt/lm/linkmeter.bin", "/opt/lm/linkmeter.html"},
        {"/opt/lm.d/linkmeter", "/opt/lm.d/linkmeter.html"},
        {"/opt/lm/link.meter.x", "/opt/lm/link.meter.html"},
        {"linkmeter", "linkmeter.html"},
    };
    // Just the last suffix of the file name is replaced: link.meter.x becomes link.meter.html,
    // while the dot in the folder lm.d is no suffix and stays.
    for (const auto& c : cases)
        EXPECT_EQ(QtHelpViewer::pagePathFor(QString::fromLatin1(c.executable)), QString::fromLatin1(c.page))
            << c.executable;
}

// An installed program has its page in the data directory; a build or a copy has it beside itself.
TEST(QtHelpViewer, FindsThePageBesideTheExecutableOrInTheInstalledDataDirectory) {
    // The page beside the executable wins when both exist. When neither does, the path beside the
    // executable is still returned, so the caller gets a path and not an empty string.
    const struct {
        bool beside;
        bool installed;
        const char* found;  // below the prefix
    } cases[] = {
        {true, false, "bin/linkmeter.html"},
        {false, true, "share/linkmeter/linkmeter.html"},
        {true, true, "bin/linkmeter.html"},
        {false, false, "bin/linkmeter.html"},
    };
    for (const auto& c : cases) {
        QTemporaryDir prefix;
        ASSERT_TRUE(prefix.isValid());
        // Both folders exist in every row, so the outcome depends on the page files alone.
        ASSERT_TRUE(QDir(prefix.path()).mkpath("bin") && QDir(prefix.path()).mkpath("share/linkmeter"));
        // Opening for writing creates an empty file, and the temporary QFile closes it at the end
        // of the statement.
        if (c.beside) QFile(prefix.filePath("bin/linkmeter.html")).open(QIODevice::WriteOnly);
        if (c.installed) QFile(prefix.filePath("share/linkmeter/linkmeter.html")).open(QIODevice::WriteOnly);
        // The data directory is given relative to the executable's folder: from bin,
        // "../share/linkmeter" leads to share/linkmeter below the prefix. The expected path holds
        // no "..", so the result must be cleaned.
        EXPECT_EQ(QtHelpViewer::findPagePath(prefix.filePath("bin/linkmeter"), "../share/linkmeter"),
                  prefix.filePath(c.found))
            << "beside " << c.beside << ", installed " << c.installed;
    }
}

// Replaces the desktop's opener with one that records each URL and gives a chosen answer. The
// lambda touches the two members declared after the viewer when it is called, not while the viewer
// is built.
class QtHelpViewerShow : public ::testing::Test {
protected:
    QtHelpViewer viewer{QStringLiteral("/opt/lm/linkmeter.html"), [this](const QUrl& url) {
                            opened.push_back(url);
                            return openerAnswer;
                        }};
    std::vector<QUrl> opened;
    bool openerAnswer = true;
};

TEST_F(QtHelpViewerShow, KeywordOpensItsAnchor) {
    EXPECT_TRUE(viewer.show("Log File Options"));
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("file:///opt/lm/linkmeter.html#log-file-options"));
}

TEST_F(QtHelpViewerShow, EmptyKeywordOpensTheContents) {
    EXPECT_TRUE(viewer.show(""));
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("file:///opt/lm/linkmeter.html"));
    // QUrl tells an empty fragment from an absent one; the contents page must have no fragment at
    // all.
    EXPECT_FALSE(opened[0].hasFragment());
}

TEST_F(QtHelpViewerShow, ReportsTheOpenersFailure) {
    openerAnswer = false;
    EXPECT_FALSE(viewer.show("DLE"));
    // The failure is passed on after a single attempt, without a second call of the opener.
    EXPECT_EQ(opened.size(), 1U);
}

TEST(QtHelpViewer, PathWithSpacesAndRelativePathsGiveAbsoluteFileUrls) {
    const QtHelpViewer spaced(QStringLiteral("/opt/my tools/linkmeter.html"), [](const QUrl&) { return true; });
    EXPECT_EQ(
        spaced.urlFor("DLE").toString(QUrl::FullyEncoded), QStringLiteral("file:///opt/my%20tools/linkmeter.html#dle"));

    // A relative path put into a file URL as it stands would lack the leading slash, so it has to
    // be made absolute first.
    const QtHelpViewer relative(QStringLiteral("linkmeter.html"), [](const QUrl&) { return true; });
    const QUrl url = relative.urlFor("");
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_TRUE(url.toLocalFile().startsWith(QLatin1Char('/')));
}

// What the window tells a user whose desktop cannot open the page.
TEST(QtHelpViewer, PagePathIsAbsolute) {
    const QtHelpViewer absolute(QStringLiteral("/opt/my tools/linkmeter.html"), [](const QUrl&) { return false; });
    EXPECT_EQ(absolute.pagePath(), "/opt/my tools/linkmeter.html");

    // A relative page is resolved against the current directory of the process.
    const QtHelpViewer relative(QStringLiteral("linkmeter.html"), [](const QUrl&) { return false; });
    EXPECT_EQ(relative.pagePath(), QDir::current().absoluteFilePath(QStringLiteral("linkmeter.html")).toStdString());
}

}  // namespace
}  // namespace lm
