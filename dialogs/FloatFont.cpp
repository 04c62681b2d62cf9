#include "FloatFont.h"

#include "DialogText.h"
#include "ProfileText.h"

#include <QFontInfo>

#include <algorithm>
#include <cstdlib>

namespace lm {
namespace {

constexpr std::size_t kFaceBytes = 31;
constexpr int kLightestWeight = 1;
constexpr int kHeaviestWeight = 1000;

}  // namespace

QFont floatFont(const FdFont& description) {
    QFont font(fieldText(description.fdFace));
    font.setStyleHint(QFont::SansSerif);
    if (description.fdHeight != 0) font.setPixelSize(std::abs(description.fdHeight));
    if (description.fdWeight > 0) {
        font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(description.fdWeight, kLightestWeight, kHeaviestWeight)));
    }
    font.setItalic(description.fdItalic != 0);
    return font;
}

FdFont floatFontDescription(const QFont& font) {
    FdFont description;
    const std::string face = font.family().toStdString();
    description.fdFace = std::string(prefixOfCharacters(face, kFaceBytes));
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    description.fdHeight = static_cast<std::int16_t>(std::clamp(pixels, 0, 32767));
    description.fdWidth = 0;
    description.fdWeight = static_cast<std::int16_t>(font.weight());
    description.fdItalic = font.italic() ? 1 : 0;
    return description;
}

}  // namespace lm
