#pragma once

#include "EntryTable.h"
#include "MonitorSettings.h"

#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace lm {

// The executable's path with the extension of its file name (from its last ".") replaced by
// ext; appended where the name has none.
std::string modulePathWithExt(const std::string& executablePath, const std::string& ext);

// Where the main window stood at save time.
struct WindowPlacement {
    bool minimized = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Owner of the settings file: every option and every total of the program.
class SettingsFile {
public:
    // Beside the executable, or in the per-user configuration directory when the executable's
    // directory cannot be written and holds no settings file. No file is read.
    static SettingsFile forExecutable(const std::string& executablePath);
    SettingsFile(std::string path, std::string executablePath);

    const std::string& path() const { return path_; }
    const std::string& executablePath() const { return executablePath_; }
    // The settings file's directory, ending with its separator.
    std::string directory() const;

    void loadGeneral(MonitorSettings& settings) const;
    void loadFonts(FdFont& font) const;
    std::string version() const;
    int numEntries() const;
    int last() const;
    std::pair<int, int> winPos() const;
    std::pair<int, int> iconPos() const;
    bool writeIconPos(int left, int top);

    // Fills slots 0 .. entryCount-1 and their titles (the current layout).
    void loadEntries(EntryTable& entries, std::vector<std::string>& titles, const std::tm& today) const;
    // Reads an older layout into the same places.
    void importOldLayout(EntryTable& entries, std::vector<std::string>& titles, const std::tm& today) const;
    // The title the older layout kept for entry index ("Ent%d" of section CONNECT).
    std::string legacyTitle(int index) const;

    // The four counters of one entry, written at every session end.
    bool saveEntryTotals(const ConnEntry& entry, int index);
    bool saveSettings(bool generalOnly, const MonitorSettings& settings, const EntryTable& entries,
                      const std::vector<std::string>& titles, const WindowPlacement& window);
    bool fullSaveDone() const { return fullSaveDone_; }

    // Why the last save failed; empty after a save that reached the disk.
    const std::string& lastError() const { return lastError_; }

private:
    std::string path_;
    std::string executablePath_;
    bool fullSaveDone_ = false;
    std::string lastError_;
};

}  // namespace lm
