#include "res/TemplateDialog.h"

namespace lm {
namespace {

Qt::WindowFlags flagsFor(const DialogTemplate& dialog) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (dialog.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialog.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

}  // namespace

TemplateDialog::TemplateDialog(int templateId, QWidget* parent)
    : QDialog(parent), template_(&templateOrEmpty(templateId)), units_(dialogFont(*template_)) {
    setFont(dialogFont(*template_));
    setWindowFlags(flagsFor(*template_));
    setWindowTitle(QString::fromUtf8(template_->caption));
    setFixedSize(units_.toPixelsX(template_->width), units_.toPixelsY(template_->height));
    controls_ = buildControls(*template_, units_, *this);
}

QPoint TemplateDialog::templatePosition() const {
    return {units_.toPixelsX(template_->x), units_.toPixelsY(template_->y)};
}

}  // namespace lm
