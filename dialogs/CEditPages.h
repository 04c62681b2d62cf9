#pragma once

#include "EntrySheet.h"
#include "PageBinding.h"

#include <array>

class QLabel;

namespace lm {

class ModalUi;

// What every page of the connection sheet has: its binding table over the sheet's values,
// loaded at its first display and read back and checked when it is left.
class CEditPage {
public:
    CEditPage(TemplatePage& page, EntrySheetValues& values, ModalUi& modal,
              std::vector<Binding<EntrySheetValues>> rows);
    virtual ~CEditPage() = default;
    CEditPage(const CEditPage&) = delete;
    CEditPage& operator=(const CEditPage&) = delete;

    virtual void firstDisplay();
    bool leave();
    TemplatePage& page() const { return binding_.page(); }

protected:
    PageBinding<EntrySheetValues> binding_;
    EntrySheetValues& values_;
    ModalUi& modal_;
};

// "General": number, title, carrier delay and the program to launch, with its chooser.
class CEditPg1 : public CEditPage {
public:
    CEditPg1(TemplatePage& page, EntrySheetValues& values, ModalUi& modal);
    void firstDisplay() override;
    void OnBrowse();
};

// "Warning": the four thresholds.
class CEditPg2 : public CEditPage {
public:
    CEditPg2(TemplatePage& page, EntrySheetValues& values, ModalUi& modal);
};

// "Prime": the weekly schedule. With all days the same, a time typed for one checked day is
// copied into the other checked days.
class CEditPg3 : public CEditPage {
public:
    CEditPg3(TemplatePage& page, EntrySheetValues& values, ModalUi& modal);
    void firstDisplay() override;

private:
    void copyTime(int day, bool start);

    bool busy_ = false;
};

// "Resets": the reset mode, with labels that follow it, and its time, weekday or day.
class CEditPg4 : public CEditPage {
public:
    CEditPg4(TemplatePage& page, EntrySheetValues& values, ModalUi& modal);
    void firstDisplay() override;

private:
    // The labels and the field as the selected mode (-1: none) wants them.
    void applyMode(int mode);
};

// "Values": the counters, their reset values, the calls and the round-up.
class CEditPg5 : public CEditPage {
public:
    CEditPg5(TemplatePage& page, EntrySheetValues& values, ModalUi& modal);
};

}  // namespace lm
