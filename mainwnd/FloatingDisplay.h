// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mainwnd/ColouredDialog.h"

#include <QString>

#include <functional>
#include <string>

class QLabel;

namespace lm {

struct Options;
class SettingsFile;

// A window's rectangle on the screen, with the right and bottom edges exclusive.
struct WindowRect {
    int left, top, right, bottom;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const WindowRect&) const = default;
};

// The floating display: the minimised figure in a large font, in a small window of its own
// that takes the main window's place while it is minimised. A left click closes it; a right
// click shows or hides its caption bar. Its frame and caption bar are its own, so that their
// sizes, which its placement relies on, are the same on every desktop.
class FloatingDisplay : public ColouredDialog {
    Q_OBJECT
public:
    // The sizes the placement works with, in pixels.
    struct Metrics {
        int textWidth;  // of "000:00:00 " in the display's font
        int textHeight;
        int frameWidth;  // of each of the four frame edges
        int captionHeight;
    };

    // onClosed runs once the display has closed and saved its position.
    FloatingDisplay(SettingsFile& settingsFile, Options& settings, std::function<void()> onClosed);
    ~FloatingDisplay() override;

    // Font, size and place from the settings; then shown on top when asked, without taking
    // the focus.
    void showDisplay();
    void showFigure(const std::string& text, bool warning);
    void setTitle(const QString& title);
    void leftButtonReleased();
    void rightButtonReleased();
    // Hides the display, saves the position the user moved it to and tells the main window;
    // once only.
    void closeDisplay();

    int captionHeight() const { return metrics_.captionHeight; }
    bool captionShown() const;
    // Where the window is now.
    WindowRect windowRect() const;

    // Opening: the rectangle for the position saved, pulled back inside the right and bottom
    // screen edges, and without the caption bar where it is hidden.
    static WindowRect placement(QPoint iconPos, const Metrics& metrics, bool captionShown, QSize screen);
    // The right click: a window in the upper half keeps its top edge, one in the lower half
    // its bottom edge.
    static WindowRect withCaptionToggled(const WindowRect& rect, bool captionShown, int captionHeight,
                                         int screenHeight);
    // The position saved: the one the window would have with its caption bar.
    static QPoint savedPosition(const WindowRect& rect, bool captionShown, int captionHeight, int screenHeight);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyRect(const WindowRect& rect);
    static QSize screenSize();

    SettingsFile& settingsFile_;
    Options& options_;
    std::function<void()> onClosed_;
    Metrics metrics_{};
    QWidget* caption_;
    QLabel* figure_;
    std::string shownText_;
    bool destroyed_ = false;
    bool movedByUser_ = false;  // by its caption bar
};

}  // namespace lm
