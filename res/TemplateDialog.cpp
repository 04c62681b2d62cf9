// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/TemplateDialog.h"

#include <utility>

namespace lm {
namespace {

// Builds a fixed-size dialog from a template: window flags first, then the controls, whose builder
// also settles units and size.
Qt::WindowFlags flagsFor(const DialogTemplate& dialog) {
    // CustomizeWindowHint drops the default title bar buttons, so a close button appears only with
    // systemMenu.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (dialog.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialog.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

}  // namespace

// template_ must stay declared before units_, whose initialiser reads it.
TemplateDialog::TemplateDialog(int templateId, QWidget* parent)
    : QDialog(parent), template_(&templateOrEmpty(templateId)), units_(dialogFont(*template_)) {
    setFont(dialogFont(*template_));
    setWindowFlags(flagsFor(*template_));
    setWindowTitle(QString::fromUtf8(template_->caption));
    BuiltControls built = buildControls(*template_, units_, *this);
    // Replaces the first measurement, so templatePosition scales by the builder's units.
    units_ = built.units;
    controls_ = std::move(built.controls);
    setFixedSize(built.size);
}

QPoint TemplateDialog::templatePosition() const {
    return {units_.toPixelsX(template_->x), units_.toPixelsY(template_->y)};
}

}  // namespace lm
