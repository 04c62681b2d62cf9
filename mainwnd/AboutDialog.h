// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/TemplateDialog.h"

#include <QRect>

namespace lm {

// The About box, placed over the main window and kept above the bottom of the screen.
class AboutDialog : public TemplateDialog {
    Q_OBJECT
public:
    explicit AboutDialog(const QRect& ownerRect, QWidget* parent = nullptr);

    // Where the box goes for an owner rectangle on a screen of the given height.
    static QRect placement(const QRect& ownerRect, int ownHeight, int screenHeight);
};

}  // namespace lm
