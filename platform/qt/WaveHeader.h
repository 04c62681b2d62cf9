// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace lm {

// Whether the first bytes of a file describe a wave file the sound effect can decode: a RIFF
// (or RIFX) WAVE container with a PCM or float "fmt " chunk ahead of its "data" chunk. Checked
// beforehand because the decoder complains on the console about anything else.
bool isPlayableWaveHeader(const QByteArray& head);

}  // namespace lm
