// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace lm {
namespace {

// A null text leaves the text format out, while QString("") is empty but not null and so is set.
// The clipboard takes ownership of the mime data, so nothing is deleted here.
void putOnClipboard(const QByteArray& format, const QByteArray& bytes, const QString& text = QString()) {
    auto* data = new QMimeData;
    if (!format.isEmpty()) data->setData(QString::fromLatin1(format), bytes);
    if (!text.isNull()) data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
}

ClipboardText exact(const std::string& bytes) { return {bytes, true}; }

TEST(QtClipboard, TextRoundTripsAsUtf8Bytes) {
    QtClipboard clipboard;
    const std::string text =
        "Gr\xC3\xBC\xC3\x9F"
        "e\r\nline two";  // "Grüße" and a line break
    clipboard.setText(text);
    EXPECT_EQ(clipboard.text(), exact(text));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Grüße\r\nline two"));
}

TEST(QtClipboard, TextIsFoundBesideOtherFormatsAndNotWithoutIt) {
    QtClipboard clipboard;
    putOnClipboard("image/png", QByteArray("\x89PNG", 4), QStringLiteral("caption"));
    EXPECT_EQ(clipboard.text(), exact("caption"));

    putOnClipboard("image/png", QByteArray("\x89PNG", 4));
    EXPECT_EQ(clipboard.text(), std::nullopt);

    putOnClipboard({}, {}, QString(""));
    EXPECT_EQ(clipboard.text(), exact("")) << "an empty text is still text";
}

// The holder's own text/plain bytes are taken as they are; a text that reached Qt as characters
// and holds U+FFFD may have lost bytes on its way there.
TEST(QtClipboard, RawTextBytesAreExactAndADecodedReplacementCharacterIsNot) {
    QtClipboard clipboard;
    const struct {
        QByteArray rawText;  // offered as text/plain bytes
        QString text;        // offered as characters
        std::optional<ClipboardText> expected;
    } cases[] = {
        {QByteArray("caf\xE9 \xFF\xFE", 7), {}, exact("caf\xE9 \xFF\xFE")},
        {{}, QString::fromUtf8("caf\xEF\xBF\xBD"), ClipboardText{"caf\xEF\xBF\xBD", false}},
        {{}, QString::fromUtf8("caf\xC3\xA9"), exact("caf\xC3\xA9")},
    };
    for (const auto& c : cases) {
        if (c.rawText.isNull()) {
            putOnClipboard({}, {}, c.text);
        } else {
            putOnClipboard("text/plain", c.rawText);
        }
        EXPECT_EQ(clipboard.text(), c.expected) << c.rawText.toStdString() << c.text.toStdString();
    }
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
