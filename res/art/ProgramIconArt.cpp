// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/art/Artwork.h"

#include <QCoreApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lm {

namespace {

// The drawing is laid out on a 32 × 32 grid and scaled to the size asked for.
constexpr qreal kGrid = 32.0;
constexpr qreal kFrameWidth = 1.0;

constexpr QColor kInk(24, 24, 24);
constexpr QColor kPhoneBody(40, 40, 40);
constexpr QColor kDialFace(200, 200, 200);
constexpr QColor kWatchFace(255, 255, 255);
constexpr QColor kWatchHand(200, 0, 0);

constexpr QPointF kWatchCentre(22.0, 11.5);
constexpr qreal kWatchRadius = 7.5;
constexpr qreal kCordSpan = 12.0;
constexpr int kSmallestFineCord = 48;

QColor backgroundOf(ProgramIconId id) {
    switch (id) {
    case ProgramIconId::Application: return {255, 255, 255};
    case ProgramIconId::OutsidePrime: return {220, 30, 30};
    case ProgramIconId::InsidePrime: return {30, 170, 60};
    case ProgramIconId::WarningReached: return {250, 215, 20};
    case ProgramIconId::NoPrimeSchedule: return {30, 80, 210};
    }
    return {};
}

bool isKnown(int iconId) { return backgroundOf(static_cast<ProgramIconId>(iconId)).isValid(); }

void paintBackground(QPainter& painter, const QColor& colour) {
    painter.fillRect(QRectF(0, 0, kGrid, kGrid), colour);
    // A darker edge keeps the white icon visible on a white panel.
    painter.setPen(QPen(colour.darker(150), kFrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = kFrameWidth / 2;
    painter.drawRect(QRectF(inset, inset, kGrid - kFrameWidth, kGrid - kFrameWidth));
}

void paintStopwatch(QPainter& painter) {
    // Crown and its stem above the dial.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    painter.drawRoundedRect(QRectF(kWatchCentre.x() - 2.0, 1.6, 4.0, 1.6), 0.6, 0.6);
    painter.drawRect(QRectF(kWatchCentre.x() - 0.8, 3.0, 1.6, 1.4));
    // Side button at "two o'clock".
    painter.save();
    painter.translate(kWatchCentre);
    painter.rotate(45);
    painter.drawRect(QRectF(-0.9, -kWatchRadius - 1.6, 1.8, 1.8));
    painter.restore();

    painter.setPen(QPen(kInk, 1.3));
    painter.setBrush(kWatchFace);
    painter.drawEllipse(kWatchCentre, kWatchRadius, kWatchRadius);

    painter.setPen(QPen(kInk, 0.9, Qt::SolidLine, Qt::FlatCap));
    for (int quarter = 0; quarter < 4; ++quarter) {
        const qreal angle = quarter * std::numbers::pi / 2;
        const QPointF direction(std::sin(angle), -std::cos(angle));
        painter.drawLine(
            kWatchCentre + direction * (kWatchRadius - 2.2), kWatchCentre + direction * (kWatchRadius - 0.8));
    }

    const qreal handAngle = std::numbers::pi / 3;  // the hand at "two o'clock": time is running
    painter.setPen(QPen(kWatchHand, 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(
        kWatchCentre, kWatchCentre + QPointF(std::sin(handAngle), -std::cos(handAngle)) * (kWatchRadius - 1.8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    painter.drawEllipse(kWatchCentre, 0.9, 0.9);
}

void paintTelephone(QPainter& painter, int pixelSize) {
    // The cord, drawn first so that it leaves from under the body, coils to the lower right;
    // small renderings get fewer, wider coils that stay apart.
    const int coils = pixelSize < kSmallestFineCord ? 2 : 4;
    const qreal pitch = kCordSpan / coils;
    QPainterPath cord(QPointF(17.5, 26.0));
    for (int coil = 0; coil < coils; ++coil) {
        const qreal x = 18.5 + coil * pitch;
        const qreal drop = coil * 4.0 / coils;
        cord.cubicTo(QPointF(x + pitch / 6, 22.5 + drop), QPointF(x + pitch * 5 / 6, 22.5 + drop),
                     QPointF(x + pitch / 2, 26.0 + drop));
        cord.cubicTo(
            QPointF(x + pitch / 3, 28.5 + drop), QPointF(x + pitch, 28.5 + drop), QPointF(x + pitch, 27.0 + drop));
    }
    painter.setPen(QPen(kInk, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cord);

    // The body: a trapezoid standing on the bottom edge, with the dial on its front.
    const QPolygonF body{QPointF(2.5, 29.5), QPointF(19.5, 29.5), QPointF(16.5, 20.5), QPointF(5.5, 20.5)};
    painter.setPen(QPen(kInk, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(kPhoneBody);
    painter.drawPolygon(body);
    painter.setBrush(kDialFace);
    painter.drawEllipse(QPointF(11.0, 25.3), 2.9, 2.9);
    painter.setBrush(kPhoneBody);
    painter.drawEllipse(QPointF(11.0, 25.3), 1.0, 1.0);

    // The handset resting across the top: a bowed grip between two cups.
    QPainterPath handset(QPointF(1.5, 19.5));
    handset.lineTo(1.5, 17.0);
    handset.quadTo(11.0, 11.0, 20.5, 17.0);
    handset.lineTo(20.5, 19.5);
    handset.lineTo(15.5, 19.5);
    handset.lineTo(15.5, 17.5);
    handset.quadTo(11.0, 15.5, 6.5, 17.5);
    handset.lineTo(6.5, 19.5);
    handset.closeSubpath();
    painter.setBrush(kPhoneBody);
    painter.drawPath(handset);
}

}  // namespace

QColor programIconBackground(int iconId) { return backgroundOf(static_cast<ProgramIconId>(iconId)); }

QImage programIconImage(int iconId, int size) {
    if (!isKnown(iconId) || size <= 0) return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / kGrid, size / kGrid);
    paintBackground(painter, programIconBackground(iconId));
    paintStopwatch(painter);
    paintTelephone(painter, size);
    return image;
}

namespace {

// Every rendering made so far, by icon and size, shared by all icons of the program: a change of
// the minimised icon back to one shown before draws nothing. Emptied with the application, as
// pixmaps belong to it.
QHash<quint64, QPixmap>& renderings() {
    static QHash<quint64, QPixmap> cache;
    static bool clearedAtExit = false;
    if (!clearedAtExit) {
        clearedAtExit = true;
        qAddPostRoutine([] { renderings().clear(); });
    }
    return cache;
}

QPixmap renderingOf(int iconId, int size) {
    const quint64 key = (static_cast<quint64>(static_cast<quint32>(iconId)) << 32) | static_cast<quint32>(size);
    QHash<quint64, QPixmap>& cache = renderings();
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) found = cache.insert(key, QPixmap::fromImage(programIconImage(iconId, size)));
    return *found;
}

// Draws a size when it is first asked for, not every size up front: a size the platform never
// asks for is never drawn.
class ProgramIconEngine : public QIconEngine {
public:
    explicit ProgramIconEngine(int iconId) : iconId_(iconId) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int side = std::min(size.width(), size.height());
        if (side <= 0) return {};
        const QPixmap normal = renderingOf(iconId_, side);
        if (mode == QIcon::Normal || mode == QIcon::Active) return normal;
        // Disabled and selected looks come from the application's style, as for any icon.
        return QIcon(normal).pixmap(normal.size(), mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap image = pixmap(rect.size() * ratio, mode, state);
        image.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, image);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int size : kOfferedIconSizes) sizes.append(QSize(size, size));
        return sizes;
    }
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new ProgramIconEngine(iconId_); }
    QString key() const override { return QStringLiteral("linkmeter-program-icon"); }

private:
    int iconId_;
};

}  // namespace

qsizetype programIconRenderingsKept() { return renderings().size(); }

QIcon programIcon(int iconId) {
    if (!isKnown(iconId)) return {};
    return QIcon(new ProgramIconEngine(iconId));
}

}  // namespace lm
