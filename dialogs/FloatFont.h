#pragma once

#include "MonitorSettings.h"

#include <QFont>

namespace lm {

// The floating display's font as the settings keep it and as Qt draws it. The height is the
// font's pixel size; a width of 0 and a weight of 0 leave the face's own.
QFont floatFont(const FdFont& description);
// The description of a chosen font: face (at most 31 bytes, cut at a whole character), pixel
// height, weight and italic; the width is left to the face (0).
FdFont floatFontDescription(const QFont& font);

}  // namespace lm
