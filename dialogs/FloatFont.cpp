// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/FloatFont.h"

#include "settings/GeneralKeys.h"
#include "settings/ProfileText.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>

namespace lm {
namespace {

constexpr int kSmallestPixels = 1;
constexpr int kLargestWeight = 1000;
constexpr int kLargestStretch = 4000;
constexpr int kNormalStretch = 100;
constexpr int kLargestHeight = 32767;

}  // namespace

QFont floatDisplayFont(const FontDescription& description) {
    QFont font(QString::fromUtf8(description.face));
    font.setStyleHint(QFont::SansSerif);
    font.setItalic(description.italic != 0);
    font.setWeight(description.weight <= 0
                       ? QFont::Normal
                       : static_cast<QFont::Weight>(std::min<int>(description.weight, kLargestWeight)));
    const int height = description.height;
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height > 0) {
        // The largest face whose whole cell fits the height asked for.
        for (int pixels = height; pixels >= kSmallestPixels; --pixels) {
            font.setPixelSize(pixels);
            if (QFontMetrics(font).height() <= height) break;
        }
    }
    if (description.width > 0) {
        const int natural = std::max(1, QFontMetrics(font).averageCharWidth());
        font.setStretch(std::clamp(kNormalStretch * description.width / natural, 1, kLargestStretch));
    }
    return font;
}

FontDescription floatFontDescription(const QFont& font) {
    FontDescription description;
    const std::string face = font.family().toStdString();
    description.face = std::string(prefixOfCharacters(face, kFaceNameBytes));
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    description.height = static_cast<std::int16_t>(-std::clamp(pixels, 0, kLargestHeight));
    description.width = 0;
    description.weight = static_cast<std::int16_t>(font.weight());
    description.italic = font.italic() ? 1 : 0;
    return description;
}

}  // namespace lm
