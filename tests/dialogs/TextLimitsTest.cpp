// SPDX-License-Identifier: GPL-3.0-or-later
// Every text a sheet stores reads back whole from the settings file: each page refuses a text
// longer, in UTF-8 bytes, than its key reads back. Non-ASCII text counts two bytes a letter here.
#include "tests/dialogs/ConfigSheetFixture.h"

#include "dialogs/ConnectionSheet.h"

namespace lm {
namespace {

using TextLimits = ConfigSheetFixture;

// A text of exactly `bytes` bytes of UTF-8, mostly two-byte letters.
QString textOfBytes(int bytes) { return QString(bytes / 2, QChar(0x00E9)) + QString(bytes % 2, QLatin1Char('a')); }

struct Field {
    const char* name;
    int page;
    int id;
    int bytes;  // what the key reads back, worked out from the key tables by hand
    std::string Options::*option;
    const char* enable;  // the GENERAL lines that enable the field
};

const Field kConfigurationFields[] = {
    {"GrabName", ConfigurationSheet::kGeneral, ids::kCaptureFile, 253, &Options::captureFile, "Grabber=1\n"},
    {"COM1Device", ConfigurationSheet::kGeneral, ids::kComDevice, 254, &Options::com1Device,
     "Mode=0\nPort=1\nCarrierMode=0\n"},
    {"LinkInterface", ConfigurationSheet::kGeneral, ids::kLinkInterface, 15, &Options::linkInterface,
     "Mode=0\nCarrierMode=2\n"},
    {"WavFile", ConfigurationSheet::kSound, ids::kWarnSoundFile, 254, &Options::warnSound, "EnabWarnSnd=1\n"},
    {"StartSound", ConfigurationSheet::kSound, ids::kStartSoundFile, 254, &Options::startSound, "EnabStrtSnd=1\n"},
    {"EndSound", ConfigurationSheet::kSound, ids::kStopSoundFile, 254, &Options::endSound, "EnabStopSnd=1\n"},
};

TEST_F(TextLimits, TheGeneralConfigurationKeepsWhatItsKeysReadBack) {
    for (const Field& f : kConfigurationFields) {
        SCOPED_TRACE(f.name);
        // One byte more is refused, with the limit named.
        startWith(f.enable);
        lastConfigPage = f.page;
        open();
        field(f.page, f.id)->setText(textOfBytes(f.bytes + 1));
        modal.warnings.clear();
        EXPECT_FALSE(ok());
        ASSERT_EQ(modal.warnings.size(), 1u);
        EXPECT_TRUE(modal.warnings[0].text.contains(QString::number(f.bytes) + " bytes"))
            << modal.warnings[0].text.toStdString();
        cancel();

        // The longest text taken is read back whole by the next start.
        open();
        field(f.page, f.id)->setText(textOfBytes(f.bytes));
        ASSERT_TRUE(ok());
        ASSERT_TRUE(program->save(false, WindowPlacement{}));
        sheet.reset();
        program->load();
        EXPECT_EQ(program->options().*f.option, textOfBytes(f.bytes).toStdString());
    }
}

// The entry's title was saved up to 63 bytes and read back at 30. Its program is read whole: the
// sheet takes what its field holds.
TEST_F(TextLimits, AnEntryKeepsTheTitleAndProgramItsKeysReadBack) {
    const struct {
        const char* name;
        int page;
        int id;
        int bytes;
    } fields[] = {
        {"Title", 0, ids::kEntryTitle, 30},
        {"LaunchProgram", 0, ids::kLaunchProgram, 32767},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        startWith("");
        int lastPage = f.page;
        for (int extra : {1, 0}) {
            program->entries().entry().launchEnabled = 1;
            ConnectionSheet edit(program->editSheetValues(), lastPage, {modal, help});
            edit.show();
            edit.page(f.page).controlAs<QLineEdit>(f.id)->setText(textOfBytes(f.bytes + extra));
            modal.warnings.clear();
            ASSERT_EQ(edit.acceptIfPageValid(), extra == 0);
            EXPECT_EQ(modal.warnings.size(), extra == 0 ? 0u : 1u);
            if (extra != 0) continue;
            program->storeEditSheet(edit.values());
        }
        ASSERT_TRUE(program->save(false, WindowPlacement{}));
        program->load();
        const std::string expected = textOfBytes(f.bytes).toStdString();
        EXPECT_EQ(f.id == ids::kEntryTitle ? program->entries().title(0) : program->entries().entry().launchProgram,
                  expected);
    }
}

}  // namespace
}  // namespace lm
