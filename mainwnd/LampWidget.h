// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QWidget>

namespace lm {

// A 10 x 10 indicator lamp showing one of the lamp bitmaps. Clicks pass through it.
class LampWidget : public QWidget {
    Q_OBJECT
public:
    LampWidget(const QString& accessibleName, QWidget* parent);

    int bitmapId() const { return bitmapId_; }
    // Shows the bitmap; when it cannot be loaded the lamp shows nothing and keeps its id.
    void setBitmap(int bitmapId);
    // Forces the next setBitmap to load again.
    void forgetBitmap() { bitmapId_ = 0; }
    void release();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int bitmapId_ = 0;
    QPixmap pixmap_;
};

}  // namespace lm
