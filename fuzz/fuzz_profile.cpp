// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes parse; the text survives unchanged; program writes read back after a reparse.
#include "settings/ProfileDocument.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Drives ProfileDocument with any bytes: an untouched document must serialize to its input, and
// reads of absent or odd keys must not crash. It then writes a value under every pair of section
// and key, removes a key and a section, and checks that the saved text parses to a document that
// answers alike. Any mismatch aborts, which the fuzzer reports.
constexpr std::size_t kBuffer = 4096;
const char* const kSections[] = {"GENERAL", "FONTS", "CONNECT1", "CONNECT", "PRIME0"};
const char* const kKeys[] = {"Version", "NumEntries", "Title", "Ent0", "SUN", "FDface"};

void check(bool condition) {
    if (!condition) std::abort();
}

// A value the program could write, taken from the input: letters only, so that no quote or
// blank changes what reads back.
std::string valueFrom(std::string_view bytes) {
    std::string value;
    // The cast keeps bytes above 127 from giving a negative remainder, which would leave the range
    // a to z. Empty input gives an empty value.
    for (const char c : bytes.substr(0, 40)) value += static_cast<char>('a' + static_cast<unsigned char>(c) % 26);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    lm::ProfileDocument document = lm::ProfileDocument::parse(bytes);
    check(document.serialize() == bytes);

    for (const char* section : kSections) {
        for (const char* key : kKeys) {
            (void)document.readString(section, key, "default ", kBuffer);
            (void)document.readInt(section, key, -1);
        }
    }

    std::size_t written = 0;
    for (const char* section : kSections) {
        for (const char* key : kKeys) {
            // Each write starts 7 bytes further into the input, the third at 14. The minimum
            // matters because substr throws when it starts past the end.
            const std::string value = valueFrom(bytes.substr(std::min(size, written * 7)));
            document.write(section, key, value);
            check(document.readString(section, key, "", kBuffer) == value);
            ++written;
        }
    }
    // Both were written above, so the save that follows has real removals to carry.
    document.removeKey("CONNECT1", "Title");
    document.removeSection("PRIME0");

    const std::string saved = document.serialize();
    const lm::ProfileDocument reread = lm::ProfileDocument::parse(saved);
    check(reread.serialize() == saved);
    for (const char* key : kKeys) {
        check(reread.readString("GENERAL", key, "", kBuffer) == document.readString("GENERAL", key, "", kBuffer));
    }
    // The default "absent" differs from any value written, which holds at most 40 letters from the
    // input, unless those spell it; both documents are asked alike.
    check(reread.readString("PRIME0", "SUN", "absent", kBuffer) ==
          document.readString("PRIME0", "SUN", "absent", kBuffer));
    return 0;
}
