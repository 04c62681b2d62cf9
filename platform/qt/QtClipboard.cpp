#include "QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace lm {

std::optional<std::string> QtClipboard::text() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText())
        return std::nullopt;
    return data->text().toStdString();
}

void QtClipboard::setText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void QtClipboard::clear() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A clear alone gives up only what this program put there: under X11 it leaves another
    // program's text in place. Taking the clipboard over with nothing first makes the clear
    // take it from whoever held it.
    clipboard->setMimeData(new QMimeData);
    clipboard->clear();
}

}  // namespace lm
