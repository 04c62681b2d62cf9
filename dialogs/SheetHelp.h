// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace lm {

class HelpViewer;
class ModalUi;

// A sheet's Help: the help page at keyword, or, when no viewer takes it, a box that tells the
// user where the page lies, so that it can still be opened by hand.
void showSheetHelp(HelpViewer& help, ModalUi& modal, const std::string& keyword);

}  // namespace lm
