// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/WaveHeader.h"

#include "tests/qtplatform/WaveBytes.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

using namespace lm::test;

// Runs isPlayableWaveHeader over byte strings built with the helpers of WaveBytes.h, with one
// table of headers it has to accept and one it has to refuse. Each row has a name that is printed
// when its check fails, and a failed row does not stop the rows after it.
TEST(WaveHeader, AcceptsWhatTheDecoderPlays) {
    const QByteArray data = chunk("data", QByteArray(16, '\0'));
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"16-bit PCM", riff(formatChunk() + data)},
        {"8-bit stereo", riff(formatChunk(1, 2, 22050, 8) + data)},
        {"32-bit float", riff(formatChunk(3, 1, 44100, 32) + data)},
        {"extensible", riff(formatChunk(0xFFFE, 2, 48000, 24) + data)},
        {"odd-sized metadata ahead", riff(chunk("LIST", QByteArray(5, 'x')) + formatChunk() + data)},
        {"header alone, samples cut off", riff(formatChunk()) + QByteArray("data", 4) + littleEndian(1000, 4)},
        {"whole tone", playableWave()},
    };
    for (const auto& c : cases) EXPECT_TRUE(isPlayableWaveHeader(c.bytes)) << c.what;
}

TEST(WaveHeader, RejectsWhatTheDecoderWouldComplainAbout) {
    const QByteArray data = chunk("data", QByteArray(16, '\0'));
    QByteArray notWave = riff(formatChunk() + data);
    // The form type stands at offset 8, after RIFF and the 4-byte size. The rest stays valid, so
    // only the type can cause the refusal.
    notWave.replace(8, 4, "AVI ");
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("This is not a sound at all, just some words.")},
        {"other RIFF type", notWave},
        {"no format chunk", riff(data)},
        {"format after data", riff(data + formatChunk())},
        {"compressed", riff(formatChunk(2, 1, 8000, 4) + data)},
        {"12-bit samples", riff(formatChunk(1, 1, 8000, 12) + data)},
        {"no channels", riff(formatChunk(1, 0, 8000, 16) + data)},
        {"no sample rate", riff(formatChunk(1, 1, 0, 16) + data)},
        {"short format chunk", riff(chunk("fmt ", QByteArray(8, '\1')) + data)},
        {"truncated inside format", riff(formatChunk()).left(20)},
        {"chunk size past the end",
         riff(chunk("LIST", QByteArray(4, 'x')).replace(4, 4, littleEndian(0xFFFFFFF0U, 4)) + data)},
    };
    // In the last row the LIST body starts at offset 20, and 20 + 0xFFFFFFF0 is 4 in 32 bits: a
    // sum that wraps would point back into the file.
    for (const auto& c : cases) EXPECT_FALSE(isPlayableWaveHeader(c.bytes)) << c.what;
}

}  // namespace
}  // namespace lm
