// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/SoundPage.h"

#include "platform/SoundPlayer.h"
#include "platform/ui/ModalUi.h"
#include "program/Program.h"
#include "res/ids/ControlIds.h"
#include "settings/GeneralKeys.h"

#include <QLineEdit>

namespace lm {
namespace {

using S = Options;

// Ties the controls of three sounds and the warning interval to the options being edited.
// soundRows pairs control ids with option fields for the base class, while the constructor
// connects each sound's browse and test buttons. Both buttons work on the same string in
// context_.values: chooseSound writes it and testSound plays it, so a newly chosen file can be
// heard without leaving the page.
constexpr int kNameLength = static_cast<int>(kSoundNameBytes);
constexpr int kFewestMinutes = 1;
constexpr int kMostMinutes = 999;

// A row that belongs to a sound carries that sound's enable id in braces. The constructor's id
// list names these same eleven rows, so a row added or dropped here needs the same change there.
ConfigRows soundRows() {
    return {
        bindFlag<S>(ids::kWarnSoundEnable, &S::warnSoundOn),
        bindText<S>(ids::kWarnSoundFile, &S::warnSound, kNameLength, {ids::kWarnSoundEnable}),
        bindControl<S>(ids::kWarnSoundBrowse, {ids::kWarnSoundEnable}),
        bindControl<S>(ids::kWarnSoundTest, {ids::kWarnSoundEnable}),
        bindControl<S>(ids::kWarnIntervalLabel, {ids::kWarnSoundEnable}),
        bindInteger<S>(ids::kWarnInterval, &S::warnInterval, kFewestMinutes, kMostMinutes, {ids::kWarnSoundEnable}),
        bindFlag<S>(ids::kStartSoundEnable, &S::startSoundOn),
        bindText<S>(ids::kStartSoundFile, &S::startSound, kNameLength, {ids::kStartSoundEnable}),
        bindControl<S>(ids::kStartSoundBrowse, {ids::kStartSoundEnable}),
        bindControl<S>(ids::kStartSoundTest, {ids::kStartSoundEnable}),
        bindFlag<S>(ids::kStopSoundEnable, &S::endSoundOn),
        bindText<S>(ids::kStopSoundFile, &S::endSound, kNameLength, {ids::kStopSoundEnable}),
        bindControl<S>(ids::kStopSoundBrowse, {ids::kStopSoundEnable}),
        bindControl<S>(ids::kStopSoundTest, {ids::kStopSoundEnable}),
    };
}

}  // namespace

SoundPage::SoundPage(PropertySheet& sheet, ConfigContext& context)
    : ConfigPage(sheet, templateOrEmpty(ids::kConfigSoundPage), context, soundRows(),
                 {ids::kWarnSoundFile, ids::kWarnSoundBrowse, ids::kWarnSoundTest, ids::kWarnIntervalLabel,
                  ids::kWarnInterval, ids::kStartSoundFile, ids::kStartSoundBrowse, ids::kStartSoundTest,
                  ids::kStopSoundFile, ids::kStopSoundBrowse, ids::kStopSoundTest}) {
    // A Block holds a member pointer to its option string, which lets one pair of methods serve
    // all three sounds.
    for (const Block& block :
         {Block{ids::kWarnSoundBrowse, ids::kWarnSoundTest, ids::kWarnSoundFile, &S::warnSound, "Warning Sound"},
          Block{ids::kStartSoundBrowse, ids::kStartSoundTest, ids::kStartSoundFile, &S::startSound, "Start Sound"},
          Block{ids::kStopSoundBrowse, ids::kStopSoundTest, ids::kStopSoundFile, &S::endSound, "Stop Sound"}}) {
        // The block is captured by copy, because the list it comes from is gone once the loop
        // ends, long before a click.
        onClicked(block.browse, [this, block] { chooseSound(block); });
        onClicked(block.test, [this, block] { testSound(block); });
    }
}

void SoundPage::chooseSound(const Block& block) {
    const OpenFileRequest request{QString::fromLatin1(block.caption),
                                  QStringLiteral("*.WAV"),
                                  {QStringLiteral("Wave Files (*.WAV)"), QStringLiteral("All Files (*.*)")},
                                  QStringLiteral("WAV")};
    const std::optional<QString> chosen = context_.modal.chooseOpenFile(request);
    // Without a choice, both the stored name and the field stay as they were.
    if (!chosen) return;
    // The member access binds before .*, so this reads as (context_.values).*(block.name).
    // toStdString stores the path as UTF-8.
    context_.values.*block.name = chosen->toStdString();
    edit(block.field)->setText(*chosen);
}

void SoundPage::testSound(const Block& block) {
    // The page's own value: what the sheet opened with, the last file chosen, or the field as
    // read when the page was last left. Text typed since then is not played yet.
    const std::string& name = context_.values.*block.name;
    // An empty name never reaches the player.
    if (!name.empty()) context_.program.sound().play(name);
}

}  // namespace lm
