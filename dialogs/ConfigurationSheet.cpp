// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ConfigurationSheet.h"

#include "dialogs/DisplayPage.h"
#include "dialogs/GeneralPage.h"
#include "dialogs/LogPage.h"
#include "dialogs/SheetHelp.h"
#include "dialogs/SoundPage.h"
#include "dialogs/StartPage.h"
#include "platform/CarrierProbe.h"
#include "program/Program.h"
#include "res/StringTable.h"
#include "settings/AutostartEntry.h"

namespace lm {
namespace {

constexpr std::uint16_t kLogItemBits = 0x00FF;

}  // namespace

ConfigurationSheet::ConfigurationSheet(Program& program, ConfigServices services, int& lastConfigPage, QWidget* parent)
    : PropertySheet(QStringLiteral("General Configuration"), false, parent),
      program_(program),
      services_(services),
      lastConfigPage_(lastConfigPage),
      values_(program.options()),
      context_{program, values_, services.modal, services.editor, services.probe, services.autostart} {
    // The pages hold what their controls can show, as the program takes it: the mode as one of
    // two buttons, the log items as eight flags, the tray icon as one of three buttons and the
    // notifications as a flag, so OK stores them that way even from a page never shown.
    values_.mode = values_.mode != 0 ? 1 : 0;
    values_.logItems &= kLogItemBits;
    if (values_.trayIcon != 0 && values_.trayIcon != kTrayIconAndMinimize) values_.trayIcon = 1;
    values_.notify = values_.notify != 0 ? 1 : 0;
    values_.startAtLogin = services.autostart && services.autostart->look().startsAtLogin() ? 1 : 0;

    openOn(lastConfigPage_);
    pages_.push_back(std::make_unique<GeneralPage>(*this, context_));
    pages_.push_back(std::make_unique<StartPage>(*this, context_));
    pages_.push_back(std::make_unique<DisplayPage>(*this, context_));
    pages_.push_back(std::make_unique<LogPage>(*this, context_));
    pages_.push_back(std::make_unique<SoundPage>(*this, context_));
    connect(this, &PropertySheet::pageShown, this, [this](int index) { lastConfigPage_ = index; });
    connect(this, &PropertySheet::helpRequested, this, &ConfigurationSheet::openHelp);
}

ConfigurationSheet::~ConfigurationSheet() = default;

std::string ConfigurationSheet::helpKeyword(int page) {
    switch (page) {
    case kGeneral: return "Port Configuration";
    case kStart: return "Start / Exit Options";
    case kDisplay: return "Display Configuration";
    case kLog: return "Log File Options";
    default: return "Sound Options";
    }
}

void ConfigurationSheet::copyBack() const {
    Options& settings = program_.options();
    for (const auto& page : pages_) page->copyRowsInto(settings);
    for (std::size_t port = 0; port < kComDeviceFields.size(); ++port) {
        services_.probe.setDevicePath(static_cast<int>(port), settings.*kComDeviceFields[port]);
    }
}

void ConfigurationSheet::openHelp() const {
    showSheetHelp(services_.help, services_.modal, helpKeyword(lastConfigPage_));
}

}  // namespace lm
