#include "res/TemplatePage.h"

namespace lm {

TemplatePage::TemplatePage(int templateId, QWidget* parent) : TemplatePage(templateOrEmpty(templateId), parent) {}

TemplatePage::TemplatePage(const DialogTemplate& pageTemplate, QWidget* parent)
    : QWidget(parent), template_(&pageTemplate), units_(dialogFont(*template_)) {
    setFont(dialogFont(*template_));
    setMinimumSize(units_.toPixelsX(template_->width), units_.toPixelsY(template_->height));
    controls_ = buildControls(*template_, units_, *this);
}

}  // namespace lm
