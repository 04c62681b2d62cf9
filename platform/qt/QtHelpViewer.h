// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/HelpViewer.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <string>

namespace lm {

// Opens the HTML help page in the desktop's browser, at the anchor of a help keyword.
class QtHelpViewer : public HelpViewer {
public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    // The default opener hands the URL to QDesktopServices; tests pass one that records it.
    explicit QtHelpViewer(QString pagePath, UrlOpener opener = {});

    bool show(const std::string& keyword) override;
    // The page's absolute path.
    std::string pagePath() const override;
    QUrl urlFor(const std::string& keyword) const;

    // The page's anchor for a keyword: ASCII letters and digits in lower case, every other run
    // of characters one "-", none at either end ("Start / Exit Options" → "start-exit-options").
    static QString anchorFor(const std::string& keyword);
    // The help page beside an executable: its path with the file name's extension (from the
    // last ".") replaced by ".html", or ".html" appended when the name has none.
    static QString pagePathFor(const QString& executablePath);
    // Where the page of an executable is: beside it (a build or a copy of its own), else in the
    // data directory of an install, helpFromBin (say "../share/linkmeter") from the executable's
    // directory. Beside it when it is in neither, for the window to say where it was looked for.
    static QString findPagePath(const QString& executablePath, const QString& helpFromBin);

private:
    QString pagePath_;
    UrlOpener opener_;
};

}  // namespace lm
