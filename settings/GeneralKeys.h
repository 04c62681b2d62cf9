// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Options.h"
#include "platform/NetworkInterfaceName.h"
#include "settings/ProfileDocument.h"
#include "settings/WindowPlacement.h"
#include "settings/WriteBatch.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace lm {

inline constexpr const char* kGeneralSection = "GENERAL";
inline constexpr const char* kFontsSection = "FONTS";
inline constexpr const char* kCurrentVersion = "3.0";

// The longest texts, in bytes, that the text keys of GENERAL and FONTS read back. A page takes no
// longer text, so that what is saved is what the next start reads.
inline constexpr std::size_t kDeviceNameBytes = 254;                        // COM1Device .. COM4Device
inline constexpr std::size_t kSoundNameBytes = 254;                         // WavFile, StartSound, EndSound
inline constexpr std::size_t kCaptureNameBytes = 253;                       // GrabName
inline constexpr std::size_t kLinkInterfaceBytes = kMaxInterfaceNameBytes;  // LinkInterface
inline constexpr std::size_t kFaceNameBytes = 31;                           // FDface

// GENERAL keys that the settings file reads or writes on their own, besides the table.
inline constexpr const char* kVersionKey = "Version";
inline constexpr const char* kNumEntriesKey = "NumEntries";
inline constexpr const char* kLastKey = "Last";
inline constexpr const char* kWinPosKey = "WinPos";
inline constexpr const char* kIconPosKey = "IconPos";
inline constexpr const char* kEnabWarnSndKey = "EnabWarnSnd";
inline constexpr const char* kEnabStrtSndKey = "EnabStrtSnd";
inline constexpr const char* kEnabStopSndKey = "EnabStopSnd";
// Version as the file holds it, "xxxxx" where it holds none.
std::string storedVersion(const ProfileDocument& document);
// NumEntries brought into 0 .. kMaxEntries by the number its text spells.
int storedEntryCount(const ProfileDocument& document);
// WinPos as the file holds it, or its default.
std::string storedWinPos(const ProfileDocument& document);

// What a save of GENERAL writes besides the options.
struct GeneralSaveState {
    std::int16_t entryCount = 0;
    std::int16_t currentEntry = 0;
    WindowPlacement window;
    bool writeVersion = true;
    // The file as it stands: keys that only some files use (LinkInterface) are written when
    // they differ from it, so that a file which never used them does not gain them.
    const ProfileDocument* stored = nullptr;
};

// Every option key of GENERAL, with the defaults of a fresh Options; captureFile stays
// empty when the key is absent or empty.
void loadGeneralKeys(const ProfileDocument& document, Options& settings);
void loadFontKeys(const ProfileDocument& document, FontDescription& font);

// GENERAL in its saving order, then FONTS.
void addGeneralWrites(WriteBatch& batch, const Options& settings, const GeneralSaveState& state);

}  // namespace lm
