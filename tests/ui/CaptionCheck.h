// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/CaptionRoom.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOption>
#include <QTextLayout>

#include <string>

namespace lm::test {

// The room the style leaves a button's caption: beside the indicator of a check box or radio
// button, inside the bevel of a push button.
inline int captionRoom(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = button.rect();
    option.text = button.text();
    const QStyle::SubElement contents = qobject_cast<const QCheckBox*>(&button)      ? QStyle::SE_CheckBoxContents
                                        : qobject_cast<const QRadioButton*>(&button) ? QStyle::SE_RadioButtonContents
                                                                                     : QStyle::SE_PushButtonContents;
    return button.style()->subElementRect(contents, &option, &button).width();
}

// The lines a word-wrapped label breaks its text into at its width.
inline int wrappedLines(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

// What is cut off of a control's caption at its size: empty where it all shows.
inline std::string clipped(const QWidget& control) {
    const QFontMetrics metrics(control.font());
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        const QString text = shownCaption(button->text());
        const int needed = metrics.horizontalAdvance(text);
        const int room = captionRoom(*button);
        if (needed > room) return "needs " + std::to_string(needed) + " px, has " + std::to_string(room);
        return {};
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(&control)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.rect = box->rect();
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        const int needed = metrics.horizontalAdvance(shownCaption(box->title()));
        if (needed > label.width() || !box->rect().contains(label)) {
            return "needs " + std::to_string(needed) + " px from " + std::to_string(label.left()) + ", has " +
                   std::to_string(box->width());
        }
        return {};
    }
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->text().isEmpty() || !label->pixmap().isNull()) return {};
        const QString text = shownCaption(label->text());
        // Wrapped at words; a word longer than the line runs out of the label.
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (metrics.horizontalAdvance(word) > label->width()) {
                return "the word \"" + word.toStdString() + "\" needs " +
                       std::to_string(metrics.horizontalAdvance(word)) + " px, has " + std::to_string(label->width());
            }
        }
        // Each line but the last takes its spacing; the last its ascent and descent.
        const int lines = wrappedLines(text, label->font(), label->width());
        const int needed = (lines - 1) * metrics.lineSpacing() + metrics.height();
        if (needed > label->height()) {
            return std::to_string(lines) + " lines need " + std::to_string(needed) + " px, it has " +
                   std::to_string(label->height());
        }
    }
    return {};
}
}  // namespace lm::test
