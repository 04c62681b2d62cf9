// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/TemplateDialog.h"

#include <utility>
#include <vector>

namespace lm {

enum class ControlColour { Standard, Red, Blue, Black };

// Base of the windows that colour some of their own controls. Qt palettes stand in for the
// colour message: a control keeps the dialog's palette until it is given a colour of its own.
class ColouredDialog : public TemplateDialog {
    Q_OBJECT
public:
    explicit ColouredDialog(int templateId, QWidget* parent = nullptr) : TemplateDialog(templateId, parent) {}

    ControlColour controlColour(int id) const;

protected:
    // Changes the control's text colour only when it differs from the one it has.
    void colourControl(int id, ControlColour colour);

private:
    std::vector<std::pair<int, ControlColour>> colours_;
};

}  // namespace lm
