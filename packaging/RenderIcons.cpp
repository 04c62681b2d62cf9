// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's icon as the PNG files of the hicolor icon theme, one per size:
//   render_icons DIR NAME   writes DIR/<size>x<size>/apps/NAME.png
#include "res/art/Artwork.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_icons DIR NAME\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (const int size : lm::kProgramIconSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = root.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        const QImage image = lm::programIconImage(static_cast<int>(lm::ProgramIconId::Application), size);
        if (!root.mkpath(folder) || image.isNull() || !image.save(path, "PNG")) {
            std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
