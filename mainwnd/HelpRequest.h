// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace lm {

class HelpViewer;
class ModalUi;

// Opens the help page at keyword (its contents when empty). When no viewer takes it, the user
// is told where the page lies, so that it can still be opened by hand.
void showHelp(HelpViewer& help, ModalUi& modal, const std::string& keyword);

}  // namespace lm
