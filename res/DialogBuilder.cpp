#include "DialogBuilder.h"

#include "Artwork.h"
#include "ControlIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

namespace lm {
namespace {

constexpr int kIconPixels = 32;
constexpr int kComboRowUnits = 10;

QWidget* makeControl(const ControlTemplate& spec, QWidget& parent) {
    const QString text = QString::fromUtf8(spec.text);
    switch (spec.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(text, &parent);
        button->setAutoDefault(false);
        button->setDefault(spec.kind == ControlKind::DefaultPushButton);
        return button;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(text, &parent);
    case ControlKind::LeftStatic:
    case ControlKind::CenteredStatic: {
        auto* label = new QLabel(text, &parent);
        label->setWordWrap(true);
        label->setAlignment(spec.kind == ControlKind::CenteredStatic ? Qt::AlignHCenter | Qt::AlignTop
                                                                     : Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::DropDownList: {
        auto* combo = new QComboBox(&parent);
        combo->setMaxVisibleItems(std::max(1, spec.h / kComboRowUnits - 1));
        return combo;
    }
    case ControlKind::AutoCheckBox:
        return new QCheckBox(text, &parent);
    case ControlKind::Icon: {
        auto* label = new QLabel(&parent);
        label->setPixmap(programIcon(text.toInt()).pixmap(kIconPixels, kIconPixels));
        return label;
    }
    case ControlKind::BlackFrame: {
        auto* frame = new QFrame(&parent);
        frame->setFrameShape(QFrame::Box);
        frame->setStyleSheet(QStringLiteral("QFrame { border: 1px solid black; }"));
        return frame;
    }
    case ControlKind::BlackLine: {
        auto* line = new QFrame(&parent);
        line->setStyleSheet(QStringLiteral("QFrame { background: black; }"));
        return line;
    }
    }
    return nullptr;
}

QRect placement(const ControlTemplate& spec, const DialogUnits& units, const QWidget& widget) {
    QRect rect = units.toPixels(spec.x, spec.y, spec.w, spec.h);
    if (spec.kind == ControlKind::DropDownList) rect.setHeight(widget.sizeHint().height());
    if (spec.kind == ControlKind::Icon) rect.setSize({kIconPixels, kIconPixels});
    if (spec.kind == ControlKind::BlackLine) rect.setHeight(1);
    return rect;
}

}  // namespace

QWidget* ControlMap::find(int id) const {
    for (const auto& [controlId, widget] : controls_) {
        if (controlId == id) return widget;
    }
    return nullptr;
}

QFont dialogFont(const DialogTemplate& dialog) {
    QFont font(QString::fromUtf8(dialog.fontFace), dialog.fontPoints);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

ControlMap buildControls(const DialogTemplate& dialog, const DialogUnits& units, QWidget& parent) {
    ControlMap map;
    for (const ControlTemplate& spec : dialog.controls) {
        QWidget* widget = makeControl(spec, parent);
        widget->setGeometry(placement(spec, units, *widget));
        if (spec.id != ids::kNoId) {
            widget->setObjectName(QString::number(spec.id));
            map.add(spec.id, widget);
        }
    }
    return map;
}

}  // namespace lm
