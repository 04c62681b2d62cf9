// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/FigureText.h"

#include "engine/Duration.h"

namespace lm {

std::string figureText(Tenths tenths) {
    std::string text = formatDuration(tenths);
    if (!text.empty() && text.front() == '-') text.erase(0, 1);
    return text;
}

std::string shownDuration(Tenths tenths) {
    std::string text = figureText(tenths);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

std::string shownMinutes(Tenths tenths) {
    std::string text = shownDuration(tenths);
    text.erase(text.rfind(':'));
    return text;
}

}  // namespace lm
