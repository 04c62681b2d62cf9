#include "TemplatePage.h"

namespace lm {

TemplatePage::TemplatePage(int templateId, QWidget* parent)
    : QWidget(parent), template_(&templateOrEmpty(templateId)), units_(dialogFont(*template_)) {
    setFont(dialogFont(*template_));
    setMinimumSize(units_.toPixelsX(template_->width), units_.toPixelsY(template_->height));
    controls_ = buildControls(*template_, units_, *this);
}

}  // namespace lm
