// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/TemplatePage.h"

#include <QDialog>

#include <functional>
#include <vector>

class QPushButton;
class QTabWidget;

namespace lm {

// A modal sheet of template pages in tabs, with a row of OK, Cancel, optionally Delete, and Help.
// A page's first-display step runs the first time it is shown; its leave step runs before another
// tab is shown and before OK closes the sheet, and a leave step that fails keeps the page.
// Buttons are found by their ids (ids::kOk, kCancel, kSheetDelete, kSheetHelp).
class PropertySheet : public QDialog {
    Q_OBJECT
public:
    struct PageSteps {
        std::function<void()> firstDisplay;  // once per sheet, when the page is first shown
        std::function<bool()> leave;         // reads the page back; false keeps the user on it
    };

    PropertySheet(const QString& caption, bool withDelete, QWidget* parent = nullptr);

    // Adds a page built from its template, titled by the template's caption; returns it.
    TemplatePage& addPage(int templateId, PageSteps steps = {});
    // A page of a template held elsewhere, which must outlive the sheet.
    TemplatePage& addPage(const DialogTemplate& pageTemplate, PageSteps steps = {});
    void setPageSteps(int index, PageSteps steps);
    TemplatePage& page(int index) const;
    int pageCount() const { return static_cast<int>(pages_.size()); }

    // The page the sheet opens on; an index outside the pages opens the first one.
    void openOn(int index);
    // The page shown, -1 before the sheet is first shown.
    int currentPage() const { return current_; }
    bool pageWasShown(int index) const;
    // Shows another page after the current one's leave step; false when that step failed.
    bool showPage(int index);
    // OK: the current page's leave step, then the sheet closes as accepted. False when the step failed.
    bool acceptIfPageValid();

    QPushButton* button(int id) const;
    QTabWidget& tabs() const { return *tabs_; }

signals:
    // Each time a page is shown, before its first-display step.
    void pageShown(int index);
    void helpRequested();
    void deleteRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Page {
        TemplatePage* widget;
        PageSteps steps;
        bool shown = false;
    };

    void onTabChanged(int index);
    void activate(int index);
    bool leave(int index);
    void setTabQuietly(int index);

    QTabWidget* tabs_;
    std::vector<Page> pages_;
    std::vector<std::pair<int, QPushButton*>> buttons_;
    int openIndex_ = 0;
    int current_ = -1;
    bool switching_ = false;
};

}  // namespace lm
