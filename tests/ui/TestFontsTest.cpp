// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace lm {
namespace {

// A family's name without the foundry Qt adds where files of one family name different ones
// ("Nimbus Sans [UKWN]").
QString withoutFoundry(QString family) {
    if (const qsizetype bracket = family.indexOf(QLatin1String(" [")); bracket >= 0) family.truncate(bracket);
    return family;
}

// What the GUI tests measure depends on the font: each test process sees only the fonts its
// fontconfig file names, whatever the machine has installed, and every face asked for resolves
// to one family: DejaVu Sans, or the one named by LINKMETER_TEST_FONT where a test runs at several.
TEST(TestFonts, EachProcessSeesTheFamiliesItsFileNames) {
    const QString dejaVu = QStringLiteral("DejaVu Sans");
    const QString expected = qEnvironmentVariable("LINKMETER_TEST_FONT", dejaVu);
    QStringList named{dejaVu, expected};
    named.removeDuplicates();
    named.sort();
    QStringList families;
    for (const QString& family : QFontDatabase::families()) families << withoutFoundry(family);
    families.removeDuplicates();
    // The generic names Qt adds of its own.
    for (const char* generic : {"Monospace", "Sans Serif", "Serif"}) families.removeAll(QString::fromLatin1(generic));
    EXPECT_EQ(families, named);
    for (const char* asked : {"MS Sans Serif", "Helvetica", "Times New Roman"}) {
        QFont font(QString::fromLatin1(asked));
        font.setStyleHint(QFont::SansSerif);
        EXPECT_EQ(withoutFoundry(QFontInfo(font).family()), expected) << asked;
    }
}

}  // namespace
}  // namespace lm
