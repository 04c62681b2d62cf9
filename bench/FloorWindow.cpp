// SPDX-License-Identifier: GPL-3.0-or-later
// The bare floor the program's cost is measured against: a Qt Widgets window with two labels
// and a 1 s timer that updates one of them. bench/program_bench.sh runs it beside the program.
//   floor_window
// The label keeps its text until SIGUSR1 arrives; from then on it changes every second, as a
// running session's figure does.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <csignal>

namespace {

constexpr int kTickMs = 1000;
volatile std::sig_atomic_t counting = 0;

void startCounting(int) { counting = 1; }

QString clockText(int seconds) {
    return QString::asprintf(" %02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 1) return 2;
    QApplication application(argc, argv);
    std::signal(SIGUSR1, startCounting);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* caption = new QLabel(QStringLiteral("Session Time"), &window);
    auto* figure = new QLabel(clockText(0), &window);
    layout->addWidget(caption);
    layout->addWidget(figure);

    int seconds = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &window, [&] {
        if (counting) ++seconds;
        figure->setText(clockText(seconds));
    });
    timer.start(kTickMs);
    window.show();
    return QApplication::exec();
}
