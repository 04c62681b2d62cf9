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

QWidget* makeControl(const ControlTemplate& control, QWidget& parent) {
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(text, &parent);
        button->setAutoDefault(false);
        button->setDefault(control.kind == ControlKind::DefaultPushButton);
        return button;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(text, &parent);
    case ControlKind::LeftStatic:
    case ControlKind::CenteredStatic: {
        auto* label = new QLabel(text, &parent);
        label->setWordWrap(true);
        label->setAlignment(control.kind == ControlKind::CenteredStatic ? Qt::AlignHCenter | Qt::AlignTop
                                                                     : Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::DropDownList: {
        auto* combo = new QComboBox(&parent);
        combo->setMaxVisibleItems(std::max(1, control.h / kComboRowUnits - 1));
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

QRect placement(const ControlTemplate& control, const DialogUnits& units, const QWidget& widget) {
    QRect rect = units.toPixels(control.x, control.y, control.w, control.h);
    if (control.kind == ControlKind::DropDownList) rect.setHeight(widget.sizeHint().height());
    if (control.kind == ControlKind::Icon) rect.setSize({kIconPixels, kIconPixels});
    if (control.kind == ControlKind::BlackLine) rect.setHeight(1);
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
    for (const ControlTemplate& control : dialog.controls) {
        QWidget* widget = makeControl(control, parent);
        widget->setGeometry(placement(control, units, *widget));
        if (control.id != ids::kNoId) {
            widget->setObjectName(QString::number(control.id));
            map.add(control.id, widget);
        }
    }
    return map;
}

}  // namespace lm
