// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/FloatingDisplay.h"

#include "dialogs/FloatFont.h"
#include "engine/Options.h"
#include "mainwnd/WindowPosition.h"
#include "res/DialogBuilder.h"
#include "res/ids/ControlIds.h"
#include "settings/SettingsFile.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <limits>
#include <utility>

namespace lm {
namespace {

constexpr int kFrameWidth = 2;
constexpr const char* kWidestText = "000:00:00 ";
// Without a screen, nothing is pulled back.
constexpr int kNoScreenEdge = std::numeric_limits<int>::max() / 4;

// The display's own caption bar: it names the figure and drags the window; clicks on it
// neither close the display nor hide the bar, as on a caption bar of the desktop's.
class CaptionBar : public QWidget {
public:
    // onMoveStart: the user takes the display by its bar to move it.
    CaptionBar(QWidget* parent, std::function<void()> onMoveStart)
        : QWidget(parent), onMoveStart_(std::move(onMoveStart)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Highlight));
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(rect().adjusted(kFrameWidth, 0, -kFrameWidth, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         window()->windowTitle());
    }
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        if (event->button() != Qt::LeftButton) return;
        onMoveStart_();
        // The window manager moves it where it can; elsewhere (or offscreen) the bar does.
        QWindow* handle = window()->windowHandle();
        dragging_ = !(handle && handle->startSystemMove());
        grabOffset_ = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        event->accept();
        if (dragging_) window()->move(event->globalPosition().toPoint() - grabOffset_);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        dragging_ = false;
    }

private:
    std::function<void()> onMoveStart_;
    bool dragging_ = false;
    QPoint grabOffset_;
};

}  // namespace

FloatingDisplay::FloatingDisplay(SettingsFile& settingsFile, Options& settings, std::function<void()> onClosed)
    : ColouredDialog(ids::kFloatDialog),
      settingsFile_(settingsFile),
      options_(settings),
      onClosed_(std::move(onClosed)),
      caption_(new CaptionBar(this, [this] { movedByUser_ = true; })),
      figure_(controlAs<QLabel>(ids::kFloatFigure)) {
    caption_->setObjectName(QStringLiteral("captionBar"));
    // The template's 72 points are the figure's; the bar speaks in the dialogs' font.
    caption_->setFont(dialogFont(templateOrEmpty(ids::kMainDialog)));
    // Clicks on the figure are the window's.
    figure_->setAttribute(Qt::WA_TransparentForMouseEvents);
    figure_->setWordWrap(false);
    figure_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

FloatingDisplay::~FloatingDisplay() = default;

QSize FloatingDisplay::screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(kNoScreenEdge, kNoScreenEdge);
}

void FloatingDisplay::showDisplay() {
    const auto [x, y] = settingsFile_.iconPos();
    const QFont font = floatDisplayFont(options_.floatFont);
    figure_->setFont(font);
    const QFontMetrics extent(font);
    metrics_ = {extent.horizontalAdvance(QString::fromLatin1(kWidestText)), extent.height(), kFrameWidth,
                style()->pixelMetric(QStyle::PM_TitleBarHeight)};

    // Always frameless: the frame and the caption bar are drawn here. A tool window, as it
    // stands for a minimised window and needs no task-bar entry of its own.
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint;
    if (options_.floatOnTop != 0) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setAttribute(Qt::WA_ShowWithoutActivating);

    applyRect(placement({x, y}, metrics_, captionShown(), screenSize()));
    show();
}

bool FloatingDisplay::captionShown() const { return options_.floatCaptionBar != 0; }

WindowRect FloatingDisplay::windowRect() const {
    const QRect frame = frameGeometry();
    return {frame.x(), frame.y(), frame.x() + frame.width(), frame.y() + frame.height()};
}

void FloatingDisplay::applyRect(const WindowRect& rect) {
    const int caption = captionShown() ? metrics_.captionHeight : 0;
    setFixedSize(rect.width(), rect.height());
    move(rect.left, rect.top);
    caption_->setVisible(caption > 0);
    caption_->setGeometry(metrics_.frameWidth, metrics_.frameWidth, rect.width() - 2 * metrics_.frameWidth, caption);
    figure_->setGeometry(metrics_.frameWidth, metrics_.frameWidth + caption, rect.width() - 2 * metrics_.frameWidth,
                         rect.height() - 2 * metrics_.frameWidth - caption);
}

WindowRect FloatingDisplay::placement(QPoint iconPos, const Metrics& m, bool captionShown, QSize screen) {
    int x = iconPos.x();
    int y = iconPos.y();
    WindowRect rect{x, y, x + m.textWidth + 2 * m.frameWidth, y + m.textHeight + 2 * m.frameWidth + m.captionHeight};
    const int width = rect.width();
    const int height = rect.height();
    // Pulled back over the right and bottom edges only; a position beyond the left or top stays.
    if (x + width > screen.width()) x = screen.width() - width - 1;
    if (y + height > screen.height()) y = screen.height() - height - 1;
    if (!captionShown) {
        // Where the caption bar would be: the top in the upper half, the bottom edge in the lower.
        if (rect.top > screen.height() / 2) {
            y += m.captionHeight;
            rect.top += m.captionHeight;
        } else {
            rect.bottom -= m.captionHeight;
        }
    }
    return {x, y, x + rect.width(), y + rect.height()};
}

WindowRect FloatingDisplay::withCaptionToggled(const WindowRect& rect, bool captionShown, int captionHeight,
                                               int screenHeight) {
    const int half = screenHeight / 2;
    WindowRect toggled = rect;
    const int change = captionShown ? -captionHeight : captionHeight;
    if (rect.top < half) {
        toggled.bottom += change;
    } else {
        toggled.top -= change;
    }
    return toggled;
}

QPoint FloatingDisplay::savedPosition(const WindowRect& rect, bool captionShown, int captionHeight, int screenHeight) {
    const int top = !captionShown && rect.top > screenHeight / 2 ? rect.top - captionHeight : rect.top;
    return {rect.left, top};
}

void FloatingDisplay::showFigure(const std::string& text, bool warning) {
    colourControl(ids::kFloatFigure, warning ? ControlColour::Red : ControlColour::Standard);
    if (text == shownText_) return;
    shownText_ = text;
    const QString shown = QString::fromStdString(text);
    figure_->setText(shown);
    figure_->setAccessibleDescription(shown);
}

void FloatingDisplay::setTitle(const QString& title) {
    if (windowTitle() == title) return;
    setWindowTitle(title);
    figure_->setAccessibleName(title);
    caption_->setAccessibleName(title);
    caption_->update();
}

void FloatingDisplay::leftButtonReleased() { closeDisplay(); }

void FloatingDisplay::rightButtonReleased() {
    const bool shown = captionShown();
    const WindowRect rect = withCaptionToggled(windowRect(), shown, metrics_.captionHeight, screenSize().height());
    options_.floatCaptionBar = shown ? 0 : 1;
    applyRect(rect);
}

void FloatingDisplay::closeDisplay() {
    if (destroyed_) return;
    destroyed_ = true;
    // Saved only where the user moved it: else the stored place stays, which it opened at. A
    // window's place is not the platform's to tell under Wayland, where Qt reports 0,0, and X11
    // reports 0,0 for a moment while the window manager frames a window.
    const bool save = movedByUser_ && windowPositionsReported();
    const QPoint saved = savedPosition(windowRect(), captionShown(), metrics_.captionHeight, screenSize().height());
    hide();
    // A position that cannot be written is not worth a box: the display opens where it can.
    if (save) settingsFile_.writeIconPos(saved.x(), saved.y());
    if (onClosed_) onClosed_();
}

void FloatingDisplay::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) {
        leftButtonReleased();
    } else if (event->button() == Qt::RightButton) {
        rightButtonReleased();
    }
}

void FloatingDisplay::closeEvent(QCloseEvent* event) {
    // Closed by the desktop (a key or a task list): the same as the left click, so that the
    // main window comes back instead of the program going on without a window.
    event->ignore();
    closeDisplay();
}

void FloatingDisplay::keyPressEvent(QKeyEvent* event) {
    // Enter and Esc would end a dialog; this one ends only by a click or its close.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: event->accept(); return;
    default: ColouredDialog::keyPressEvent(event);
    }
}

void FloatingDisplay::paintEvent(QPaintEvent* event) {
    ColouredDialog::paintEvent(event);
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Dark));
    pen.setWidth(metrics_.frameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    const qreal half = metrics_.frameWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

}  // namespace lm
