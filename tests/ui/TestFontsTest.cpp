#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace lm {
namespace {

// What the GUI tests measure depends on the font: each test process sees the one family its
// fontconfig file names (LINKMETER_TEST_FONT where a test runs at several), whatever the machine
// has installed, and every face asked for resolves to it.
TEST(TestFonts, EachProcessSeesItsOneFamilyAlone) {
    const QString expected = qEnvironmentVariable("LINKMETER_TEST_FONT", QStringLiteral("DejaVu Sans"));
    QStringList families = QFontDatabase::families();
    // The generic names Qt adds of its own.
    for (const char* generic : {"Monospace", "Sans Serif", "Serif"}) families.removeAll(QString::fromLatin1(generic));
    EXPECT_EQ(families, QStringList{expected});
    for (const char* asked : {"MS Sans Serif", "Helvetica", "Times New Roman"}) {
        QFont font(QString::fromLatin1(asked));
        font.setStyleHint(QFont::SansSerif);
        EXPECT_EQ(QFontInfo(font).family(), expected) << asked;
    }
}

}  // namespace
}  // namespace lm
