// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/FigureLabel.h"
#include "tests/ui/MainWindowFixture.h"

#include "res/DialogBuilder.h"

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>

#include <vector>

namespace lm {
namespace {

// Both pointers are borrowed from the window. The frame may be null when it was not found, which
// expectLaidOut reports.
struct FigureInFrame {
    QLabel* figure;
    QGroupBox* frame;
};

// contentsRect() counts from the frame's own corner, while a figure's geometry counts from the
// parent's. Adding the frame's position makes the two comparable: contents starting at (3, 15) in
// a frame at (10, 20) start at (13, 35) in the parent.
QRect contentsInParent(const QGroupBox& frame) { return frame.contentsRect().translated(frame.pos()); }

// The frame of the call count has no id of its own.
QGroupBox* callsFrame(const QWidget& window) {
    for (auto* box : window.findChildren<QGroupBox*>()) {
        if (box->title() == QStringLiteral("Total Calls")) return box;
    }
    // The null is caught by the assertion in expectLaidOut.
    return nullptr;
}

// Where the figure's text leaves ink, from its top to its bottom: the label centres the font's
// line in it, and the glyphs lie around the line's baseline.
std::pair<qreal, qreal> inkRows(const QLabel& figure) {
    const QFontMetrics metrics(figure.font());
    const qreal baseline = (figure.height() - metrics.height()) / 2.0 + metrics.ascent();
    const QRect ink = metrics.tightBoundingRect(figure.text());
    return {baseline + ink.top(), baseline + ink.bottom() + 1};
}

// Every figure within its frame's contents and wide enough for its text, the text's ink whole
// inside it, and every frame within the window and clear of the other frames.
void expectLaidOut(const QWidget& window, const std::vector<FigureInFrame>& figures, const QString& context) {
    for (const auto& [figure, frame] : figures) {
        ASSERT_NE(frame, nullptr) << context.toStdString();
        const std::string where = (context + QLatin1Char(' ') + figure->objectName()).toStdString();
        EXPECT_TRUE(contentsInParent(*frame).contains(figure->geometry())) << where;
        EXPECT_LE(QFontMetrics(figure->font()).horizontalAdvance(figure->text()), figure->width()) << where;
        // Less than half a pixel cut off is never seen.
        const auto [inkTop, inkBottom] = inkRows(*figure);
        EXPECT_GE(inkTop, -0.5) << where;
        EXPECT_LE(inkBottom, figure->height() + 0.5) << where;
        EXPECT_TRUE(window.rect().contains(frame->geometry())) << where;
        for (const auto& other : figures) {
            if (other.frame == frame) continue;
            EXPECT_FALSE(other.frame->geometry().intersects(frame->geometry())) << where;
        }
    }
}

// The main dialog's controls built at the dialog font of another screen resolution or face, as
// the window builds them from its template. The figures' face is the one the test process
// answers for Helvetica; the dialog's is the template's, or another sans beside it.
struct FontCase {
    const char* dialogFace;
    int pixels;
};

void PrintTo(const FontCase& c, std::ostream* out) { *out << c.dialogFace << " at " << c.pixels << " px"; }

class FigureLayoutAtFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(FigureLayoutAtFont, FiguresLieInsideTheirFrames) {
    QWidget window;
    QFont font(QString::fromLatin1(GetParam().dialogFace));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(GetParam().pixels);
    window.setFont(font);
    const DialogTemplate& dialog = *findDialogTemplate(ids::kMainDialog);
    const BuiltControls built = buildControls(dialog, DialogUnits(font), window);
    window.setFixedSize(built.size);
    const DialogUnits& units = built.units;
    const ControlMap& controls = built.controls;
    auto* left = qobject_cast<QLabel*>(controls.find(ids::kLeftFigure));
    auto* right = qobject_cast<QLabel*>(controls.find(ids::kRightFigure));
    auto* calls = qobject_cast<QLabel*>(controls.find(ids::kCallCount));
    left->setText(QStringLiteral("000:00:00"));
    right->setText(QStringLiteral("000:00:00"));
    calls->setText(QStringLiteral("-32768"));

    layOutFigures(font, *left, *right, *calls);
    const QString context = QStringLiteral("%1 at %2 px").arg(QFontInfo(font).family()).arg(GetParam().pixels);
    const std::vector<FigureInFrame> figures{{left, qobject_cast<QGroupBox*>(controls.find(ids::kLeftBox))},
                                             {right, qobject_cast<QGroupBox*>(controls.find(ids::kRightBox))},
                                             {calls, callsFrame(window)}};
    expectLaidOut(window, figures, context);
    // The buttons beside the call count stay where the template put them, clear of the frames.
    for (int id : {ids::kEstimateDownload, ids::kResets, ids::kExit}) {
        const QRect button = controls.find(id)->geometry();
        const std::string where = std::to_string(id) + ' ' + context.toStdString();
        EXPECT_EQ(button.top(), units.toPixelsY(61)) << where;
        EXPECT_TRUE(window.rect().contains(button)) << where;
        for (const auto& placed : figures) EXPECT_FALSE(placed.frame->geometry().intersects(button)) << where;
    }
}

// The dialog's 8 points from 72 to 192 dots per inch, in either face.
std::vector<FontCase> fontCases() {
    std::vector<FontCase> cases;
    for (const char* face : {"MS Sans Serif", "DejaVu Sans"}) {
        for (int pixels : {8, 11, 13, 16, 21}) cases.push_back({face, pixels});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(DialogFontPixels, FigureLayoutAtFont, ::testing::ValuesIn(fontCases()),
                         [](const ::testing::TestParamInfo<FontCase>& param) {
                             std::string face = param.param.dialogFace;
                             std::erase(face, ' ');
                             return face + "_" + std::to_string(param.param.pixels) + "px";
                         });

class FigureLabelTest : public MainWindowFixture {
protected:
    QLabel& figure(int id) const { return *window->controlAs<QLabel>(id); }
    void showWindow() {
        window->show();
        // Delivers the events pending after show(), so the window is laid out and painted before a
        // test goes on.
        QCoreApplication::processEvents();
    }
};

TEST_F(FigureLabelTest, WindowLaysItsFiguresInsideTheirFrames) {
    // The total is in seconds: 999 * 3600 + 59 * 60 + 59 = 3599999, the largest time with three
    // hour digits.
    writeSettings(settingsText("Minimized=0\n", {"Alpha"}, "TotalTime=3599999\nTotalCalls=32000\n"));
    start();
    expectLaidOut(*window,
                  {{&figure(ids::kLeftFigure), window->controlAs<QGroupBox>(ids::kLeftBox)},
                   {&figure(ids::kRightFigure), window->controlAs<QGroupBox>(ids::kRightBox)},
                   {&figure(ids::kCallCount), callsFrame(*window)}},
                  QStringLiteral("main window"));
    EXPECT_EQ(text(ids::kRightFigure), "999:59:59");
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    // The counter must live as long as counting is wanted. Qt drops the filter by itself when the
    // counter is destroyed.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // Returning false passes the event on, so the widget still paints.
        return false;
    }
    int paints = 0;
};

TEST_F(FigureLabelTest, ChangingFigureRepaintsTheFigureAloneWithTheFramesLook) {
    writeSettings(settingsText("Minimized=0\nSessMode=1\n", {"Alpha"}));
    start();
    showWindow();
    click(ids::kStart);
    QCoreApplication::processEvents();

    QLabel& left = figure(ids::kLeftFigure);
    QGroupBox& frame = *window->controlAs<QGroupBox>(ids::kLeftBox);
    PaintCounter framePaints(frame);
    PaintCounter figurePaints(left);
    tick(1000);
    EXPECT_EQ(text(ids::kLeftFigure), " 00:00:01");
    EXPECT_GE(figurePaints.paints, 1);
    EXPECT_EQ(framePaints.paints, 0) << "the frame and its caption drawn again for a figure";

    // The figure's background is the frame's: a pixel of the figure beside its text is the
    // colour of the frame's inside just outside the figure.
    const QImage shot = window->grab().toImage();
    // In the picture's own pixels, which a scaled screen makes more than the window's.
    const auto pixel = [&](int x, int y) {
        const qreal ratio = shot.devicePixelRatio();
        return shot.pixelColor(qRound(x * ratio), qRound(y * ratio));
    };
    const int row = left.geometry().center().y();
    const QColor inFigure = pixel(left.geometry().left() + 1, row);
    const QColor inFrame = pixel(contentsInParent(frame).left() + 2, row);
    EXPECT_EQ(inFigure.name().toStdString(), inFrame.name().toStdString());
}

TEST_F(FigureLabelTest, ScreenReaderGetsCaptionAsNameAndFigureAsDescription) {
    writeSettings(settingsText("Minimized=0\nSessMode=1\n", {"Alpha"}, "TotalTime=600\nTotalCalls=4\n"));
    start();
    QAccessibleInterface* left = QAccessible::queryAccessibleInterface(&figure(ids::kLeftFigure));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->text(QAccessible::Description), "00:00:00");
    click(ids::kStart);
    // Starting adds one call to the 4 stored, and three seconds added to the 600 stored make
    // 00:10:03.
    tick(3000);

    const struct {
        int id;
        const char* name;
        const char* value;
    } expected[] = {{ids::kLeftFigure, "Session Time", " 00:00:03"},
                    {ids::kRightFigure, "Total Time", " 00:10:03"},
                    {ids::kCallCount, "Total Calls", "5"}};
    for (const auto& e : expected) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&figure(e.id));
        ASSERT_NE(face, nullptr) << e.id;
        EXPECT_EQ(face->text(QAccessible::Name), QString::fromLatin1(e.name)) << e.id;
        // The description leaves out the leading blank that the label itself shows, so just this
        // comparison trims it.
        EXPECT_EQ(face->text(QAccessible::Description), QString::fromLatin1(e.value).trimmed()) << e.id;
        EXPECT_EQ(text(e.id), QString::fromLatin1(e.value)) << e.id;
    }
}

}  // namespace
}  // namespace lm
