// SPDX-License-Identifier: GPL-3.0-or-later
// Writes every icon size and lamp ratio as PNG into a directory, to look at them:
//   art_preview DIR
#include "res/art/Artwork.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

// Renders five icons at seven sizes and three lamps at three ratios, 44 files in all. The exit
// code is 2 for wrong usage, 1 if the directory or a file could not be written, and 0 otherwise.
int main(int argc, char** argv) {
    // Must exist before lampPixmap is called, as a QPixmap needs the application object.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: art_preview DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) return 1;

    // Gathered with &=, which does not short-circuit, so one failed save does not stop the others.
    bool saved = true;
    using lm::ProgramIconId;
    for (const auto id : {ProgramIconId::Application, ProgramIconId::OutsidePrime, ProgramIconId::InsidePrime,
                          ProgramIconId::WarningReached, ProgramIconId::NoPrimeSchedule}) {
        const int iconId = static_cast<int>(id);
        for (const int size : lm::kProgramIconSizes)
            saved &= lm::programIconImage(iconId, size)
                         .save(dir.filePath(QStringLiteral("icon-%1-%2.png").arg(iconId).arg(size)));
    }
    using lm::LampBitmapId;
    for (const auto lamp : {LampBitmapId::On, LampBitmapId::Off, LampBitmapId::Unused}) {
        const int id = static_cast<int>(lamp);
        for (const int ratio : {1, 2, 4})
            saved &= lm::lampPixmap(id, ratio).save(dir.filePath(QStringLiteral("lamp-%1@%2x.png").arg(id).arg(ratio)));
    }
    return saved ? 0 : 1;
}
