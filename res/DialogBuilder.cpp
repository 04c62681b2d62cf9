// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/DialogBuilder.h"

#include "res/CaptionRoom.h"
#include "res/art/Artwork.h"
#include "res/ids/ControlIds.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <QWidget>

#include <algorithm>

namespace lm {
namespace {

// Builds a dialog's widgets from its template. buildControls makes every control first, because
// unitsForCaptions measures the captions with the widgets' own font and style; then it places them
// in the widened units, and makeRoomForCaptions shifts and grows what is still too tight. A last
// pass gives out accessible names, radio groups, object names and label buddies. Throughout,
// widgets[i] belongs to dialog.controls[i], so neither list may be filtered or reordered alone.
constexpr int kIconPixels = 32;
constexpr int kComboRowUnits = 10;

// Turns whatever reaches the field, typed, pasted or set, into capitals.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The text is changed in place and is acceptable in every case, so the field never refuses a
    // key for its case.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// The name a screen reader gives the control: its own caption, or for a field without one the
// static text that stands before it in the template. Decorations get none.
QString accessibleNameFor(const ControlTemplate& control, const ControlTemplate* previous) {
    // A name in the template comes first: a figure whose text is only the placeholder "Static"
    // would otherwise be announced by it.
    if (control.accessibleName) return QString::fromUtf8(control.accessibleName);
    switch (control.kind) {
    case ControlKind::Icon:
    case ControlKind::BlackFrame:
    case ControlKind::BlackLine:
    case ControlKind::EtchedLine: return {};
    // The text of a field is its content, not a caption, so these kinds go on to the static before
    // them.
    case ControlKind::Edit:
    case ControlKind::DropDownList: break;
    default:
        if (*control.text != '\0') return shownCaption(control.text);
        break;
    }
    // Only the entry directly before counts, so a caption must stand right before its field in the
    // template. The first control has no previous one.
    if (previous && isStatic(previous->kind)) return shownCaption(previous->text);
    return {};
}

// The parent owns the widget, which has no place yet. A new ControlKind needs a case here, since
// buildControls uses the result without a null check.
QWidget* makeControl(const ControlTemplate& control, QWidget& parent) {
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(text, &parent);
        // In a QDialog a push button would otherwise become the default as it gets the focus, and
        // Enter would press it instead of the template's default button.
        button->setAutoDefault(false);
        button->setDefault(control.kind == ControlKind::DefaultPushButton);
        return button;
    }
    case ControlKind::GroupBox: return new QGroupBox(text, &parent);
    case ControlKind::LeftStatic:
    case ControlKind::CenteredStatic:
    case ControlKind::RightStatic: {
        auto* label = new QLabel(text, &parent);
        // Wrapping gives the label a height for its width, which makeRoomForCaptions asks for; the
        // top alignment below keeps the first line in place when the label grows down.
        label->setWordWrap(true);
        const Qt::Alignment horizontal = control.kind == ControlKind::CenteredStatic ? Qt::AlignHCenter
                                         : control.kind == ControlKind::RightStatic  ? Qt::AlignRight
                                                                                     : Qt::AlignLeft;
        label->setAlignment(horizontal | Qt::AlignTop);
        return label;
    }
    case ControlKind::DropDownList: {
        auto* combo = new QComboBox(&parent);
        // A drop-down's template height covers the open list and its closed row: 70 units give 70
        // / 10 - 1 = 6 visible entries. Small heights still show one.
        combo->setMaxVisibleItems(std::max(1, control.h / kComboRowUnits - 1));
        return combo;
    }
    case ControlKind::AutoCheckBox: {
        auto* box = new QCheckBox(text, &parent);
        // Reversing the layout puts the box right of its text; growthOf matches this by letting
        // such a caption grow to the left.
        if (control.style & kTextLeft) box->setLayoutDirection(Qt::RightToLeft);
        return box;
    }
    case ControlKind::AutoRadioButton: return new QRadioButton(text, &parent);
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(text, &parent);
        // 0 stands for no limit and must not reach setMaxLength, which would then take no
        // characters at all.
        if (control.maxLength > 0) edit->setMaxLength(control.maxLength);
        if (control.style & kUpperCase) edit->setValidator(new UpperCaseValidator(edit));
        return edit;
    }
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
    case ControlKind::EtchedLine: {
        auto* line = new QFrame(&parent);
        // The longer side gives the direction, a square counting as horizontal; placement makes
        // the same test, and the two must agree.
        line->setFrameShape(control.w >= control.h ? QFrame::HLine : QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    }
    }
    return nullptr;
}

QRect placement(const ControlTemplate& control, const DialogUnits& units, const QWidget& widget) {
    QRect rect = units.toPixels(control.x, control.y, control.w, control.h);
    // The template's height includes the open list, so the closed box takes the height its style
    // asks for.
    if (control.kind == ControlKind::DropDownList) rect.setHeight(widget.sizeHint().height());
    if (control.kind == ControlKind::Icon) rect.setSize({kIconPixels, kIconPixels});
    if (control.kind == ControlKind::BlackLine) rect.setHeight(1);
    if (control.kind == ControlKind::EtchedLine) {
        // Two pixels of etching, centred on the line the template draws.
        if (control.w >= control.h) {
            // The middle is taken while the rectangle still has its full height: top 100 and
            // height 8 give 100 + 4 - 1 = 103, so rows 103 and 104 are etched. Setting the height
            // first would lose the middle.
            rect.setTop(rect.top() + rect.height() / 2 - 1);
            rect.setHeight(2);
        } else {
            rect.setLeft(rect.left() + rect.width() / 2 - 1);
            rect.setWidth(2);
        }
    }
    return rect;
}

// Presses a window's Help button at the help key that no control in the window took: the key
// comes up from the focused control to its window.
class HelpKey : public QObject {
public:
    // The filter goes on the window the button is in at this moment, so the button must already be
    // in its final window. As the button's child, this object goes when the button does.
    explicit HelpKey(QAbstractButton& help) : QObject(&help), help_(help) { help.window()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::HelpContents)) {
            return false;
        }
        help_.click();
        return true;
    }

private:
    QAbstractButton& help_;
};

}  // namespace

void pressOnHelpKey(QAbstractButton& help) { new HelpKey(help); }

// Returns null for an id that was not added, and the first widget where an id was added twice.
QWidget* ControlMap::find(int id) const {
    for (const auto& [controlId, widget] : controls_) {
        if (controlId == id) return widget;
    }
    return nullptr;
}

const DialogTemplate& templateOrEmpty(int id) {
    // Static, so the returned reference stays valid; without controls and with zero size it still
    // passes through buildControls.
    static const DialogTemplate kEmpty{0, "", 0, 0, 0, 0, "MS Sans Serif", 8, true, false, {}};
    const DialogTemplate* found = findDialogTemplate(id);
    return found ? *found : kEmpty;
}

QFont dialogFont(const DialogTemplate& dialog) {
    QFont font(QString::fromUtf8(dialog.fontFace), dialog.fontPoints);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

BuiltControls buildControls(const DialogTemplate& dialog, const DialogUnits& fontUnits, QWidget& parent) {
    std::vector<QWidget*> widgets;
    widgets.reserve(dialog.controls.size());
    for (const ControlTemplate& control : dialog.controls) widgets.push_back(makeControl(control, parent));
    BuiltControls built{{}, unitsForCaptions(dialog, widgets, fontUnits), {}};
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        widgets[i]->setGeometry(placement(dialog.controls[i], built.units, *widgets[i]));
    }
    // Must follow the placement above, as it compares each caption's need with the geometry the
    // widget has now.
    built.size = makeRoomForCaptions(dialog, widgets, built.units);

    ControlMap& map = built.controls;
    QButtonGroup* radioGroup = nullptr;
    const ControlTemplate* previous = nullptr;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const ControlTemplate& control = dialog.controls[i];
        QWidget* widget = widgets[i];
        if (const QString name = accessibleNameFor(control, previous); !name.isEmpty()) {
            widget->setAccessibleName(name);
        }
        if (control.kind == ControlKind::AutoRadioButton) {
            // Each group is exclusive on its own, though all share one parent; a button's id in its
            // group is its index there, in template order.
            if (!radioGroup || (control.style & kGroupStart)) radioGroup = new QButtonGroup(&parent);
            auto* button = static_cast<QRadioButton*>(widget);
            radioGroup->addButton(button, static_cast<int>(radioGroup->buttons().size()));
        } else {
            radioGroup = nullptr;
        }
        // Controls without an id, such as captions and frames, are built but cannot be found
        // through the map.
        if (control.id != ids::kNoId) {
            widget->setObjectName(QString::number(control.id));
            map.add(control.id, widget);
        }
        // A static's mnemonic moves the focus into the control after it, its field.
        if (auto* label = qobject_cast<QLabel*>(widget); label && isStatic(control.kind) && i + 1 < widgets.size() &&
                                                         QKeySequence::mnemonic(label->text()).count()) {
            label->setBuddy(widgets[i + 1]);
        }
        previous = &control;
    }
    return built;
}

}  // namespace lm
