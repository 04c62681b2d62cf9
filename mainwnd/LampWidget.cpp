// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/LampWidget.h"

#include "engine/MonitorView.h"
#include "res/art/Artwork.h"

#include <QPainter>

namespace lm {
namespace {

constexpr int kLampPixels = 10;

QString stateText(int bitmapId) {
    switch (bitmapId) {
    case ids::kLampOn: return QStringLiteral("on");
    case ids::kLampOff: return QStringLiteral("off");
    case ids::kLampUnused: return QStringLiteral("not used");
    default: return {};
    }
}

}  // namespace

LampWidget::LampWidget(const QString& accessibleName, QWidget* parent) : QWidget(parent) {
    setFixedSize(kLampPixels, kLampPixels);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(accessibleName);
}

void LampWidget::setBitmap(int bitmapId) {
    // An id already held skips the load; release and forgetBitmap set it to 0 to get past this.
    if (bitmapId == bitmapId_) return;
    pixmap_ = lampPixmap(bitmapId, devicePixelRatioF());
    // bitmapId_ is left alone here, so asking for the failed id again retries the load.
    if (pixmap_.isNull()) {
        setAccessibleDescription({});
        update();
        return;
    }
    bitmapId_ = bitmapId;
    setAccessibleDescription(stateText(bitmapId));
    update();
}

void LampWidget::release() {
    pixmap_ = QPixmap();
    bitmapId_ = 0;
}

void LampWidget::paintEvent(QPaintEvent*) {
    if (pixmap_.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(rect(), pixmap_);
}

}  // namespace lm
