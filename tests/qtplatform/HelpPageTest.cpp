// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtHelpViewer.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace lm {
namespace {

// Every keyword a Help button of the program asks for: the configuration sheet's five pages,
// the connection sheet's five pages and the download estimator.
constexpr const char* kHelpKeywords[] = {
    "Port Configuration",
    "Start / Exit Options",
    "Display Configuration",
    "Log File Options",
    "Sound Options",
    "Launch Program Setup",
    "Warning Setup",
    "Prime Time Setup",
    "Reset Configuration",
    "Elapsed Time Totals",
    "DLE",
};

// Loads the help page's source afresh for each test and gathers its id attributes, against which
// keywords and links are then checked.
class HelpPage : public ::testing::Test {
protected:
    void SetUp() override {
        QFile file(QStringLiteral(LINKMETER_HELP_PAGE_SOURCE));
        // A fatal failure in SetUp keeps the test body from running on an empty page.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << LINKMETER_HELP_PAGE_SOURCE;
        page = QString::fromUtf8(file.readAll());
        // The pattern itself contains a parenthesis followed by a quote, which would end an
        // undelimited raw string; hence the "re" delimiter.
        const QRegularExpression idPattern(QStringLiteral(R"re(\bid="([^"]*)")re"));
        for (auto it = idPattern.globalMatch(page); it.hasNext();) {
            const QString id = it.next().captured(1);
            // Ids must be unique, or a link to one would be ambiguous.
            EXPECT_FALSE(ids.contains(id)) << "anchor twice: " << id.toStdString();
            ids.insert(id);
        }
    }

    QString page;
    QSet<QString> ids;
};

TEST_F(HelpPage, EveryHelpKeywordHasItsAnchor) {
    for (const char* keyword : kHelpKeywords) {
        const QString anchor = QtHelpViewer::anchorFor(keyword);
        // An empty anchor means the keyword has no mapping, a different failure from an id lacking
        // in the page.
        ASSERT_FALSE(anchor.isEmpty()) << keyword;
        EXPECT_TRUE(ids.contains(anchor)) << keyword << " needs id=\"" << anchor.toStdString() << '"';
    }
}

TEST_F(HelpPage, EveryLinkInsideThePageLeadsSomewhere) {
    const QRegularExpression linkPattern(QStringLiteral(R"re(href="#([^"]*)")re"));
    int links = 0;
    for (auto it = linkPattern.globalMatch(page); it.hasNext(); ++links) {
        const QString target = it.next().captured(1);
        EXPECT_TRUE(ids.contains(target)) << "broken link #" << target.toStdString();
    }
    // Without this, a pattern that matches nothing would let the loop pass unnoticed.
    EXPECT_GT(links, 0);
}

TEST_F(HelpPage, StandsAloneWithoutScriptsOrOutsideResources) {
    EXPECT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    // The lookahead lets through only values that begin with #: href="#top" is accepted, while
    // href="style.css" and src="a.png" are reported.
    EXPECT_FALSE(page.contains(QRegularExpression(QStringLiteral(R"re(\b(src|href)="(?!#))re"))))
        << "every link stays inside the page";
    EXPECT_FALSE(page.contains(QStringLiteral("url("), Qt::CaseInsensitive));
    EXPECT_FALSE(page.contains(QStringLiteral("@import"), Qt::CaseInsensitive));
}

}  // namespace
}  // namespace lm
