#pragma once

#include "ConnEntry.h"
#include "ProfileDocument.h"
#include "WriteBatch.h"

#include <ctime>
#include <string>

namespace lm {

// "CONNECT%d" with index + 1: the section of the entry at table index `index`.
std::string entrySectionName(int index);

// Every key of an entry section, from the file or its default.
void loadEntryKeys(const ProfileDocument& document, int index, ConnEntry& entry, std::string& title,
                   const std::tm& today);

// The four counters written at the end of every session, then TodayDOY and ResetDay.
void addEntryTotalsWrites(WriteBatch& batch, const ConnEntry& entry, int index);
// The whole section: the four counters, the title, then every other key.
void addEntryWrites(WriteBatch& batch, const ConnEntry& entry, const std::string& title, int index);

}  // namespace lm
