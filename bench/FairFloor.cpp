// SPDX-License-Identifier: GPL-3.0-or-later
// The fair floor the program's cost is measured against: a plain Qt dialog of the main window's
// controls (the entry list, nine buttons, three group boxes, the labels and figures, two lamps),
// placed from the main window's template, with the bold figure font and the program's tick timer
// (just under a second) setting the figures. None of the program's own code runs in it: no style
// of its own, no icon, no tray, no settings. bench/program_bench.sh runs it beside the program.
//   fair_floor
// The figures keep their text until SIGUSR1 arrives; from then on both change every second, as
// a running session's session and total times do.
#include "engine/MonitorView.h"
#include "res/DialogTemplate.h"
#include "res/DialogUnits.h"
#include "res/ids/ControlIds.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <csignal>

namespace {

constexpr int kLampPixels = 10;
// The program's figure font: bold, 20 pixels beside a 13-pixel dialog line.
constexpr int kFigurePixels = 20;
constexpr int kReferenceLine = 13;
constexpr const char* kFigureFace = "Helvetica";

volatile std::sig_atomic_t counting = 0;

void startCounting(int) { counting = 1; }

QString clockText(int seconds) {
    return QString::asprintf(" %02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

QWidget* makeControl(const lm::ControlTemplate& control, QWidget& parent) {
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
    case lm::ControlKind::PushButton: return new QPushButton(text, &parent);
    case lm::ControlKind::GroupBox: return new QGroupBox(text, &parent);
    case lm::ControlKind::DropDownList: {
        auto* combo = new QComboBox(&parent);
        combo->addItem(QStringLiteral("Bench"));
        return combo;
    }
    default: {
        auto* label = new QLabel(text, &parent);
        label->setAlignment(control.kind == lm::ControlKind::CenteredStatic ? Qt::AlignCenter : Qt::AlignLeft);
        return label;
    }
    }
}

QLabel* makeLamp(QWidget& parent, const QColor& colour, QPoint at) {
    QPixmap disc(kLampPixels, kLampPixels);
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(200));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(0.5, 0.5, kLampPixels - 1, kLampPixels - 1));
    painter.end();
    auto* lamp = new QLabel(&parent);
    lamp->setPixmap(disc);
    lamp->setGeometry(QRect(at, QSize(kLampPixels, kLampPixels)));
    return lamp;
}

}  // namespace

int main(int argc, char** argv) {
    const lm::DialogTemplate* main = lm::findDialogTemplate(lm::ids::kMainDialog);
    if (argc != 1 || !main) return 2;
    QApplication application(argc, argv);
    std::signal(SIGUSR1, startCounting);

    QDialog window;
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window.setWindowTitle(QStringLiteral("Fair floor"));
    QFont font(QString::fromUtf8(main->fontFace), main->fontPoints);
    font.setStyleHint(QFont::SansSerif);
    window.setFont(font);
    const lm::DialogUnits units(font);
    window.setFixedSize(units.toPixelsX(main->width), units.toPixelsY(main->height));

    QFont figureFont(QString::fromLatin1(kFigureFace));
    figureFont.setStyleHint(QFont::SansSerif);
    figureFont.setBold(true);
    const int line = QFontMetrics(font).height();
    figureFont.setPixelSize((kFigurePixels * line + kReferenceLine / 2) / kReferenceLine);

    QLabel* left = nullptr;
    QLabel* right = nullptr;
    QPoint carrierLabel;
    QPoint primeLabel;
    for (const lm::ControlTemplate& control : main->controls) {
        QWidget* widget = makeControl(control, window);
        QRect place = units.toPixels(control.x, control.y, control.w, control.h);
        if (control.kind == lm::ControlKind::DropDownList) place.setHeight(widget->sizeHint().height());
        widget->setGeometry(place);
        if (control.id == lm::ids::kLeftFigure) left = static_cast<QLabel*>(widget);
        if (control.id == lm::ids::kRightFigure) right = static_cast<QLabel*>(widget);
        if (control.id == lm::ids::kCarrierLabel) carrierLabel = place.topLeft();
        if (control.id == lm::ids::kPrimeLabel) primeLabel = place.topLeft();
    }
    if (!left || !right) return 2;
    for (QLabel* figure : {left, right}) {
        figure->setFont(figureFont);
        figure->setText(clockText(0));
    }
    const int lampLeft = std::min(carrierLabel.x(), primeLabel.x()) - kLampPixels - 2;
    makeLamp(window, QColor(220, 0, 0), {lampLeft, carrierLabel.y()});
    makeLamp(window, QColor(128, 128, 128), {lampLeft, primeLabel.y()});

    int seconds = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &window, [&] {
        if (counting) ++seconds;
        left->setText(clockText(seconds));
        right->setText(clockText(seconds));
    });
    timer.start(lm::kTickPeriodMs);
    window.show();
    return QApplication::exec();
}
