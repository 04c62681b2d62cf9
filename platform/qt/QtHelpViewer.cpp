// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtHelpViewer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace lm {

namespace {

// Turns a help keyword into a file URL whose fragment is the keyword's anchor, and hands it to the
// opener. The static functions work out where the page lies from the executable's path;
// findPagePath alone asks the disk whether a page exists.
constexpr char kPageExtension[] = ".html";

// Plain ranges keep the result independent of the locale. The bytes of a non-ASCII UTF-8 letter
// fall outside all three and so act as separators.
bool isAsciiAlphanumeric(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

QtHelpViewer::QtHelpViewer(QString pagePath, UrlOpener opener)
    : pagePath_(std::move(pagePath)), opener_(std::move(opener)) {
    // Calling an empty std::function would throw, so show() relies on opener_ being set here.
    if (!opener_) opener_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

bool QtHelpViewer::show(const std::string& keyword) { return opener_(urlFor(keyword)); }

std::string QtHelpViewer::pagePath() const {
    return QDir::toNativeSeparators(QFileInfo(pagePath_).absoluteFilePath()).toStdString();
}

QUrl QtHelpViewer::urlFor(const std::string& keyword) const {
    QUrl url = QUrl::fromLocalFile(QFileInfo(pagePath_).absoluteFilePath());
    const QString anchor = anchorFor(keyword);
    if (!anchor.isEmpty()) url.setFragment(anchor);
    return url;
}

QString QtHelpViewer::anchorFor(const std::string& keyword) {
    QString anchor;
    bool dashPending = false;
    for (const char c : keyword) {
        if (!isAsciiAlphanumeric(c)) {
            // Stays false until the anchor has a character, so no dash can lead; a dash still
            // pending at the end is dropped. "(A) b!" gives "a", then "-b", hence "a-b".
            dashPending = !anchor.isEmpty();
            continue;
        }
        if (dashPending) anchor.append(QLatin1Char('-'));
        anchor.append(QLatin1Char(asciiLower(c)));
        dashPending = false;
    }
    return anchor;
}

QString QtHelpViewer::pagePathFor(const QString& executablePath) {
    const QString path = QDir::fromNativeSeparators(executablePath);
    // Without a slash lastIndexOf gives -1, so the name starts at 0.
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot in a directory name does not count: in "/opt/app.d/tool" the dot is at 8 and the name
    // starts at 11, giving "/opt/app.d/tool.html".
    const QString stem = dot >= nameStart ? path.left(dot) : path;
    return stem + QLatin1String(kPageExtension);
}

QString QtHelpViewer::findPagePath(const QString& executablePath, const QString& helpFromBin) {
    const QString beside = pagePathFor(executablePath);
    if (QFileInfo::exists(beside) || helpFromBin.isEmpty()) return beside;
    const QFileInfo page(beside);
    // cleanPath folds the "..": "/usr/bin/tool.html" with "../share/linkmeter" becomes
    // "/usr/share/linkmeter/tool.html".
    const QString installed =
        QDir::cleanPath(page.path() + QLatin1Char('/') + helpFromBin + QLatin1Char('/') + page.fileName());
    return QFileInfo::exists(installed) ? installed : beside;
}

}  // namespace lm
