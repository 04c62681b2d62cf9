// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/WaveHeader.h"

#include <cstdint>

namespace lm {

namespace {

constexpr qsizetype kRiffHeaderSize = 12;
constexpr qsizetype kChunkHeaderSize = 8;
constexpr qsizetype kMinFormatSize = 16;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the number from its most significant byte down, so a little-endian field is read from its
// last byte backwards: the bytes 10 00 (hex) with size 2 give 16. Nothing is bounds-checked here;
// the caller must know that at + size lies within bytes, and size may be 4 at most.
std::uint32_t readUnsigned(const QByteArray& bytes, qsizetype at, int size, bool bigEndian) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[at + (bigEndian ? i : size - 1 - i)]);
        value = (value << 8) | byte;
    }
    return value;
}

// Takes the offset of the chunk's body, not of its header, and reads up to body offset 15, so the
// caller must first make sure that kMinFormatSize bytes are there.
bool isDecodableFormat(const QByteArray& head, qsizetype at, bool bigEndian) {
    const auto format = static_cast<std::uint16_t>(readUnsigned(head, at, 2, bigEndian));
    const auto channels = readUnsigned(head, at + 2, 2, bigEndian);
    const auto sampleRate = readUnsigned(head, at + 4, 4, bigEndian);
    const auto bitsPerSample = readUnsigned(head, at + 14, 2, bigEndian);
    const bool knownFormat = format == kFormatPcm || format == kFormatFloat || format == kFormatExtensible;
    const bool knownWidth = bitsPerSample == 8 || bitsPerSample == 16 || bitsPerSample == 24 || bitsPerSample == 32;
    return knownFormat && knownWidth && channels > 0 && sampleRate > 0;
}

}  // namespace

bool isPlayableWaveHeader(const QByteArray& head) {
    if (head.size() < kRiffHeaderSize || head.mid(8, 4) != "WAVE") return false;
    const QByteArray container = head.left(4);
    if (container != "RIFF" && container != "RIFX") return false;
    const bool bigEndian = container == "RIFX";

    bool formatSeen = false;
    qsizetype at = kRiffHeaderSize;
    while (at + kChunkHeaderSize <= head.size()) {
        const QByteArray id = head.mid(at, 4);
        const std::uint32_t size = readUnsigned(head, at + 4, 4, bigEndian);
        const qsizetype body = at + kChunkHeaderSize;
        // The samples themselves need not be in head; the chunk's header is enough to end the
        // walk.
        if (id == "data") return formatSeen;
        if (id == "fmt ") {
            // The declared size and the bytes at hand are checked apart, since head may end inside
            // a chunk that declares enough.
            if (size < kMinFormatSize || body + kMinFormatSize > head.size() ||
                !isDecodableFormat(head, body, bigEndian))
                return false;
            formatSeen = true;
        }
        // Chunks are padded to an even size.
        const qsizetype next = body + static_cast<qsizetype>(size) + static_cast<qsizetype>(size & 1U);
        // Where qsizetype has 32 bits, a huge size can turn negative; the walk must move forward
        // to end.
        if (next <= at) return false;
        at = next;
    }
    return false;
}

}  // namespace lm
