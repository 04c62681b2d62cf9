// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Options.h"

#include <QFont>

namespace lm {

// The floating display's font from its description: a positive height is the character cell
// in pixels, a negative one the character height, 0 the face's default; a width of 0 keeps
// the face's own, and a weight of 0 is normal.
QFont floatDisplayFont(const FontDescription& description);

// The description of a font chosen for the floating display, as font choosers have always
// given it: the character height as a negative height, the face cut to 31 bytes at a whole
// character, the weight and italic; the width is left to the face (0).
FontDescription floatFontDescription(const QFont& font);

}  // namespace lm
