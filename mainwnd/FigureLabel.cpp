// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/FigureLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace lm {
namespace {

constexpr int kTimeFontPixels = 20;  // a 24-pixel character cell beside a 13-pixel dialog line
constexpr int kReferenceDialogLine = 13;
constexpr int kSmallestTimeFontPixels = 8;
constexpr const char* kTimeFontFace = "Helvetica";
constexpr const char* kWidestFigure = "000:00:00";
constexpr const char* kWidestCallCount = "-32768";
constexpr const char* kBackgroundName = "figureBackground";

// Keeps a picture of the frame under the figure and paints it before the figure's text. Made
// again when the figure moves or the frame changes its size or look.
class FigureBackground : public QObject {
public:
    FigureBackground(QLabel& figure, QGroupBox& frame) : QObject(&figure), figure_(figure), frame_(frame) {
        setObjectName(QString::fromLatin1(kBackgroundName));
        figure.setAttribute(Qt::WA_OpaquePaintEvent);
        figure.installEventFilter(this);
        frame.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Paint:
            if (watched == &figure_) paint();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::PaletteChange:
        case QEvent::StyleChange: picture_ = QPixmap(); break;
        default: break;
        }
        return false;
    }

private:
    void paint() {
        // Taken again on a screen of another pixel density, too.
        if (picture_.isNull() || picture_.devicePixelRatio() != figure_.devicePixelRatioF()) takePicture();
        QPainter painter(&figure_);
        painter.drawPixmap(0, 0, picture_);
    }
    void takePicture() {
        const qreal ratio = figure_.devicePixelRatioF();
        picture_ = QPixmap((QSizeF(figure_.size()) * ratio).toSize());
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(figure_.palette().color(QPalette::Window));
        const QRect under(frame_.mapFrom(figure_.parentWidget(), figure_.pos()), figure_.size());
        frame_.render(&picture_, QPoint(), QRegion(under), QWidget::DrawWindowBackground);
    }

    QLabel& figure_;
    QGroupBox& frame_;
    QPixmap picture_;
};

QRect contentsInParent(const QGroupBox& frame) { return frame.contentsRect().translated(frame.pos()); }

int pixelSizeOf(const QFont& font) { return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize(); }

// The largest size from `largestPixels` down to `smallestPixels` at which a face of the present
// font's proportions fits the room: its metrics are loaded already. Ascent and descent are
// rounded each, as the font's whole-pixel metrics round them.
int predictFittingPixels(const QFont& present, QSize room, const QString& widest, int smallestPixels,
                         int largestPixels) {
    const QFontMetricsF metrics(present);
    const double pixels = std::max(1, pixelSizeOf(present));
    const double ascent = metrics.ascent() / pixels;
    const double descent = metrics.descent() / pixels;
    const double advance = metrics.horizontalAdvance(widest) / pixels;
    int size = largestPixels;
    while (size > smallestPixels && (std::lround(ascent * size) + std::lround(descent * size) > room.height() ||
                                     advance * size > room.width())) {
        --size;
    }
    return size;
}

// The height a figure needs to show the ink of `text` whole, as the label centres the font's line
// in it: the line may stand out of the figure by half its excess at either end, as far as the
// ascent and the descent hold nothing of the text there. A face with a large line gap (Nimbus
// Sans) needs less than its line at the smallest sizes.
int heightForInk(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    const QRect ink = metrics.tightBoundingRect(text);
    const int freeAbove = std::max(0, metrics.ascent() + ink.top());
    const int freeBelow = std::max(0, metrics.descent() - ink.bottom() - 1);
    return metrics.height() - 2 * std::min(freeAbove, freeBelow);
}

bool overlapsHorizontally(const QRect& a, const QRect& b) { return a.left() <= b.right() && b.left() <= a.right(); }

// Moves everything that lies wholly below `oldBottom` under the frame down by `by`, and grows the
// window to keep the margin below its lowest control.
void makeRoomBelow(QGroupBox& frame, int oldBottom, int by) {
    QWidget* window = frame.parentWidget();
    if (!window) return;
    int lowest = oldBottom;
    for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget == &frame || widget->isWindow()) continue;
        lowest = std::max(lowest, widget->geometry().bottom());
    }
    const int margin = std::max(0, window->height() - 1 - lowest);
    for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget == &frame || widget->isWindow()) continue;
        if (widget->geometry().top() > oldBottom && overlapsHorizontally(widget->geometry(), frame.geometry()))
            widget->move(widget->x(), widget->y() + by);
    }
    int bottom = frame.geometry().bottom();
    for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow()) bottom = std::max(bottom, widget->geometry().bottom());
    }
    const int height = bottom + 1 + margin;
    if (height <= window->height()) return;
    if (window->minimumHeight() == window->maximumHeight()) {
        window->setFixedHeight(height);
    } else {
        window->resize(window->width(), height);
    }
}

// The bold figure font, in proportion to the dialog's font; laying the figures out makes it
// smaller where it does not fit its frame.
QFont makeTimeFont(const QFont& dialogFont) {
    QFont font(QString::fromLatin1(kTimeFontFace));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    const int line = QFontMetrics(dialogFont).height();
    font.setPixelSize(
        std::max(kSmallestTimeFontPixels, (kTimeFontPixels * line + kReferenceDialogLine / 2) / kReferenceDialogLine));
    return font;
}

}  // namespace

QGroupBox* frameOf(const QLabel& figure) {
    QWidget* parent = figure.parentWidget();
    if (!parent) return nullptr;
    // The frame drawn last under the figure's centre.
    QGroupBox* found = nullptr;
    for (QObject* child : parent->children()) {
        auto* box = qobject_cast<QGroupBox*>(child);
        if (box && box->geometry().contains(figure.geometry().center())) found = box;
    }
    return found;
}

void setUpFigure(QLabel& figure) {
    QGroupBox* frame = frameOf(figure);
    if (!frame || figure.findChild<QObject*>(QString::fromLatin1(kBackgroundName), Qt::FindDirectChildrenOnly)) return;
    new FigureBackground(figure, *frame);
}

void showFigureText(QLabel& figure, const QString& text) {
    figure.setText(text);
    figure.setAccessibleDescription(text.trimmed());
}

void fitFigureIntoFrame(QLabel& figure, QFont largest, int smallestPixels, const QString& widest) {
    QGroupBox* frame = frameOf(figure);
    if (!frame) return;
    QRect contents = contentsInParent(*frame);
    const int left = std::max(figure.x(), contents.left());
    const int right = std::min(figure.geometry().right(), contents.right());
    const int width = std::max(0, right - left + 1);

    // Each size tried loads a font of its own, and loading one costs more than the rest of the
    // layout: the first size tried is the one the present font's proportions predict.
    QFont font = largest;
    const auto fits = [&](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        return metrics.height() <= contents.height() && metrics.horizontalAdvance(widest) <= width;
    };
    const int largestPixels = pixelSizeOf(largest);
    int pixels = predictFittingPixels(figure.font(), {width, contents.height()}, widest, smallestPixels, largestPixels);
    if (pixels < largestPixels) font.setPixelSize(pixels);
    if (pixels > smallestPixels && !fits(font)) {
        // Another face, larger than the prediction: its own metrics at the size tried scale it.
        const QFontMetrics metrics(font);
        const double scale = std::min(double(contents.height()) / std::max(1, metrics.height()),
                                      double(width) / std::max(1, metrics.horizontalAdvance(widest)));
        pixels = std::clamp(int(std::lround(pixels * scale)), smallestPixels, pixels - 1);
        font.setPixelSize(pixels);
        while (pixels > smallestPixels && !fits(font)) font.setPixelSize(--pixels);
    }
    const int needed = heightForInk(font, widest) - contents.height();
    if (needed > 0) {
        const int oldBottom = frame->geometry().bottom();
        frame->resize(frame->width(), frame->height() + needed);
        makeRoomBelow(*frame, oldBottom, needed);
        contents = contentsInParent(*frame);
    }
    figure.setFont(font);
    figure.setAlignment(Qt::AlignCenter);
    figure.setGeometry(left, contents.top(), width, contents.height());
}

void layOutFigures(const QFont& dialogFont, QLabel& left, QLabel& right, QLabel& calls) {
    const QFont timeFont = makeTimeFont(dialogFont);
    fitFigureIntoFrame(left, timeFont, kSmallestTimeFontPixels, QString::fromLatin1(kWidestFigure));
    fitFigureIntoFrame(right, timeFont, kSmallestTimeFontPixels, QString::fromLatin1(kWidestFigure));
    // The count keeps the dialog's font; its frame grows instead.
    fitFigureIntoFrame(calls, calls.font(), QFontInfo(calls.font()).pixelSize(), QString::fromLatin1(kWidestCallCount));
}

}  // namespace lm
