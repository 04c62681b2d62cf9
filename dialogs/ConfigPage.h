// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/PageBinding.h"
#include "dialogs/PropertySheet.h"
#include "engine/Options.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QAbstractButton;
class QLineEdit;

namespace lm {

class AutostartEntry;
class CarrierProbe;
class ModalUi;
class Program;
class TextEditor;

// What the pages of the configuration sheet work on: the sheet's copy of the options, the
// program (its font, its log and its sound player) and the services that wait for the user or
// reach outside; the autostart file, where the environment names its folder.
struct ConfigContext {
    Program& program;
    Options& values;
    ModalUi& modal;
    TextEditor& editor;
    CarrierProbe& probe;
    const AutostartEntry* autostart;
};

using ConfigRows = std::vector<Binding<Options>>;

// One page of the sheet: its template page, its table of rows, and the steps the sheet runs.
// The table fills the page from the sheet's copy when the page is made; the copy changes only
// when the page is left (and a field that shows the choice of a radio group, when its button
// is left), so a page never shown keeps the values it was given.
class ConfigPage {
public:
    ConfigPage(const ConfigPage&) = delete;
    ConfigPage& operator=(const ConfigPage&) = delete;
    virtual ~ConfigPage() = default;

    TemplatePage& page() const { return page_; }
    // The fields of the page's rows from the sheet's copy into settings: what OK writes back.
    void copyRowsInto(Options& settings) const;

protected:
    // enabledOnLeave: the controls the leave step enables before it reads the page back.
    ConfigPage(PropertySheet& sheet, const DialogTemplate& pageTemplate, ConfigContext& context, ConfigRows rows,
               std::vector<int> enabledOnLeave);

    // The enabling that the page's own rules add at its first display.
    virtual void firstDisplay() {}
    // Enables the page's governed controls, then reads and checks everything back.
    virtual bool leave();

    QAbstractButton* button(int id) const;
    QLineEdit* edit(int id) const;
    void setEnabled(std::initializer_list<int> ids, bool enabled) const;
    void onClicked(int id, std::function<void()> handler) const;

    ConfigContext& context_;
    TemplatePage& page_;
    ConfigRows rows_;
    PageBinding<Options> binding_;
    std::vector<int> enabledOnLeave_;
};

}  // namespace lm
