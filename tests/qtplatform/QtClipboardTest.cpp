#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace lm {
namespace {

void putOnClipboard(const QByteArray& format, const QByteArray& bytes, const QString& text = QString()) {
    auto* data = new QMimeData;
    if (!format.isEmpty()) data->setData(QString::fromLatin1(format), bytes);
    if (!text.isNull()) data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
}

TEST(QtClipboard, TextRoundTripsAsUtf8Bytes) {
    QtClipboard clipboard;
    const std::string text = "Gr\xC3\xBC\xC3\x9F" "e\r\nline two";  // "Grüße" and a line break
    clipboard.setText(text);
    EXPECT_EQ(clipboard.text(), text);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Grüße\r\nline two"));
}

TEST(QtClipboard, TextIsFoundBesideOtherFormatsAndNotWithoutIt) {
    QtClipboard clipboard;
    putOnClipboard("image/png", QByteArray("\x89PNG", 4), QStringLiteral("caption"));
    EXPECT_EQ(clipboard.text(), std::optional<std::string>("caption"));

    putOnClipboard("image/png", QByteArray("\x89PNG", 4));
    EXPECT_EQ(clipboard.text(), std::nullopt);

    putOnClipboard({}, {}, QString(""));
    EXPECT_EQ(clipboard.text(), std::optional<std::string>("")) << "an empty text is still text";
}

TEST(QtClipboard, ClearLeavesNoTextAndNoOtherFormat) {
    QtClipboard clipboard;
    putOnClipboard("image/png", QByteArray("\x89PNG", 4), QStringLiteral("caption"));
    clipboard.clear();
    EXPECT_EQ(clipboard.text(), std::nullopt);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(data == nullptr || data->formats().isEmpty());

    // Where an empty text would still be text, the clear leaves none.
    clipboard.setText("");
    clipboard.clear();
    EXPECT_EQ(clipboard.text(), std::nullopt);
}

}  // namespace
}  // namespace lm
