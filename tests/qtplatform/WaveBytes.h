// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <cstdint>

namespace lm::test {

// Builds WAVE files in memory for the sound tests, from the inside out: littleEndian makes the
// numbers, chunk puts an id and a length before a body, formatChunk fills the format fields, and
// riff wraps the finished chunks.
inline QByteArray littleEndian(std::uint32_t value, int size) {
    QByteArray bytes;
    for (int i = 0; i < size; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xFFU));
    return bytes;
}

inline QByteArray chunk(const char* id, const QByteArray& body) {
    QByteArray bytes = QByteArray(id, 4) + littleEndian(static_cast<std::uint32_t>(body.size()), 4) + body;
    // The padding byte is not counted in the size field: a body of 5 bytes gives size 5 and 14
    // bytes in all.
    if (body.size() % 2 != 0) bytes.append('\0');
    return bytes;
}

inline QByteArray formatChunk(std::uint16_t format = 1, std::uint16_t channels = 1, std::uint32_t rate = 8000,
                              std::uint16_t bits = 16) {
    const std::uint32_t blockAlign = channels * bits / 8U;
    return chunk("fmt ", littleEndian(format, 2) + littleEndian(channels, 2) + littleEndian(rate, 4) +
                             littleEndian(rate * blockAlign, 4) + littleEndian(blockAlign, 2) + littleEndian(bits, 2));
}

inline QByteArray riff(const QByteArray& chunks) {
    return "RIFF" + littleEndian(static_cast<std::uint32_t>(chunks.size() + 4), 4) + "WAVE" + chunks;
}

// A short, quiet 16-bit mono tone.
inline QByteArray playableWave() {
    QByteArray samples;
    // 64536 is -1000 as a signed 16-bit sample, which makes a square wave of 40 samples a period.
    for (int i = 0; i < 800; ++i) samples += littleEndian(static_cast<std::uint16_t>((i % 40 < 20) ? 1000 : 64536), 2);
    return riff(formatChunk() + chunk("data", samples));
}

}  // namespace lm::test
