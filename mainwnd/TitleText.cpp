// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/TitleText.h"

#include <QByteArray>

namespace lm {

// Tests for UTF-8 by a round trip: a lone byte E9 comes back as EF BF BD, so Latin-1 is used.
QString displayTitle(const std::string& bytes) {
    const QByteArray raw = QByteArray::fromStdString(bytes);
    const QString text = QString::fromUtf8(raw);
    return text.toUtf8() == raw ? text : QString::fromLatin1(raw);
}

}  // namespace lm
