#include "QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace lm {
namespace {

TEST(QtClipboard, TextRoundTripsAsUtf8Bytes) {
    QtClipboard clipboard;
    const std::string text = "Gr\xC3\xBC\xC3\x9F" "e\r\nline two";  // "Grüße" and a line break
    clipboard.setText(text);
    EXPECT_EQ(clipboard.text(), text);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Grüße\r\nline two"));
}

TEST(QtClipboard, NoTextWhenTheClipboardHoldsOnlyOtherData) {
    QtClipboard clipboard;
    auto* image = new QMimeData;
    image->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    QGuiApplication::clipboard()->setMimeData(image);
    EXPECT_EQ(clipboard.text(), std::nullopt);

    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(clipboard.text(), std::nullopt);
}

TEST(QtClipboard, EmptyTextIsTextNotAbsence) {
    QtClipboard clipboard;
    auto* empty = new QMimeData;
    empty->setText(QString());
    QGuiApplication::clipboard()->setMimeData(empty);
    EXPECT_EQ(clipboard.text(), std::optional<std::string>(""));
}

}  // namespace
}  // namespace lm
