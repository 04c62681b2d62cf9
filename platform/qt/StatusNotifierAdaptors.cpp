// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/StatusNotifierAdaptors.h"

#include <QDBusMetaType>
#include <QImage>
#include <QtEndian>

#include <array>

namespace lm::sni {

namespace {

// Panels from 16 to 64 pixels; the images are made once per change of the icon.
constexpr std::array kPixmapSizes{16, 22, 24, 32, 48, 64};

}  // namespace

// The order of the fields is the D-Bus signature (iiay). This operator and its reader must change
// together, as must each pair below.
QDBusArgument& operator<<(QDBusArgument& argument, const Pixmap& pixmap) {
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.argb;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Pixmap& pixmap) {
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.argb;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const ToolTip& tip) {
    argument.beginStructure();
    // The pixmaps are written through Pixmap's own operator, so a change there alters this type's
    // signature too.
    argument << tip.iconName << tip.pixmaps << tip.title << tip.text;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ToolTip& tip) {
    argument.beginStructure();
    argument >> tip.iconName >> tip.pixmaps >> tip.title >> tip.text;
    argument.endStructure();
    return argument;
}

// Calls itself for each child through the variant, so a root with two leaf items runs it three
// times. Children travel as variants because a D-Bus signature cannot contain itself.
QDBusArgument& operator<<(QDBusArgument& argument, const MenuLayout& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    // The element type is stated up front so that an item without children still writes a typed,
    // empty array.
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    for (const MenuLayout& child : item.children) argument << QDBusVariant(QVariant::fromValue(child));
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MenuLayout& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.beginArray();
    // Children are appended, so the item passed in should start with none.
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        // The variant holds the child still in marshalled form; the cast runs this operator again
        // one level down.
        item.children.append(qdbus_cast<MenuLayout>(child.variant()));
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const MenuItem& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MenuItem& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const MenuItemRemoved& item) {
    argument.beginStructure();
    argument << item.id << item.names;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MenuItemRemoved& item) {
    argument.beginStructure();
    argument >> item.id >> item.names;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const MenuEvent& event) {
    argument.beginStructure();
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MenuEvent& event) {
    argument.beginStructure();
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

Pixmaps pixmapsOf(const QIcon& icon) {
    Pixmaps pixmaps;
    if (icon.isNull()) return pixmaps;
    for (const int size : kPixmapSizes) {
        // The conversion makes each pixel one 32-bit value with alpha in the top byte, which the
        // size and the quint32 reads below depend on.
        const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) continue;
        // Takes the image's real size, since QIcon may return a smaller pixmap than was asked for.
        Pixmap pixmap{image.width(), image.height(), QByteArray()};
        // Four bytes a pixel without row padding: 64 by 64 takes 16384 bytes. The cast comes first
        // so that the product is not computed in int.
        pixmap.argb.resize(static_cast<qsizetype>(image.width()) * image.height() * 4);
        auto* out = reinterpret_cast<quint32*>(pixmap.argb.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            // Big-endian order puts alpha first on any machine: 0x80FF0000 is stored as the bytes
            // 80 FF 00 00.
            for (int x = 0; x < image.width(); ++x) *out++ = qToBigEndian(row[x]);
        }
        pixmaps.append(pixmap);
    }
    return pixmaps;
}

void registerTypes() {
    // The static's initialiser runs once, even with several threads calling; later calls do
    // nothing.
    static const bool registered = [] {
        // Parts come before what contains them, Pixmap before Pixmaps and Pixmaps before ToolTip,
        // because Qt builds a type's signature from those of its parts.
        qDBusRegisterMetaType<Pixmap>();
        qDBusRegisterMetaType<Pixmaps>();
        qDBusRegisterMetaType<ToolTip>();
        qDBusRegisterMetaType<MenuLayout>();
        qDBusRegisterMetaType<MenuItem>();
        qDBusRegisterMetaType<MenuItems>();
        qDBusRegisterMetaType<MenuItemRemoved>();
        qDBusRegisterMetaType<MenuItemsRemoved>();
        qDBusRegisterMetaType<MenuEvent>();
        qDBusRegisterMetaType<MenuEvents>();
        return true;
    }();
    Q_UNUSED(registered);
}

}  // namespace lm::sni
