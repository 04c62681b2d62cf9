// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace lm {

namespace {

// U+FFFD in UTF-8: what a decoder puts in place of bytes that are not UTF-8.
constexpr const char* kReplacementCharacter = "\xEF\xBF\xBD";

// UTF-8 survives its decoding unchanged; other bytes do not.
bool isUtf8(const QByteArray& bytes) { return QString::fromUtf8(bytes).toUtf8() == bytes; }

}  // namespace

std::optional<ClipboardText> QtClipboard::text() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText()) return std::nullopt;
    // The holder's own bytes where it offers text/plain as such; otherwise the UTF-8 of what Qt
    // decoded from the form it offers (UTF8_STRING on X11, say).
    const QByteArray bytes = data->data(QStringLiteral("text/plain"));
    // Bytes that are not UTF-8 came as they were; a valid text with U+FFFD may be a decoder's.
    const bool exact = !isUtf8(bytes) || !bytes.contains(kReplacementCharacter);
    return ClipboardText{bytes.toStdString(), exact};
}

void QtClipboard::setText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void QtClipboard::clear() {
    // Gives the clipboard up, whoever filled it: an empty text instead would still be text.
    QGuiApplication::clipboard()->clear();
}

}  // namespace lm
