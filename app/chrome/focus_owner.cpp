// SPDX-License-Identifier: GPL-3.0-or-later
#include "chrome/focus_owner.h"

namespace app {

// Passes the keyboard on by calling a callback; the methods below decide whether that may happen
// now. A dialog counts as open while either the run count or the shown flag says so, so
// overlapping reports hand the keys back once, when both have cleared. A control keeps its claim
// while a menu is open, but a starting dialog drops it.
void FocusOwner::give() {
  if (controls_ && giveControls_)
    giveControls_();
  else if (give_)
    give_();
}

void FocusOwner::requestFocus() {
  if (!dialogOpen() && !menuOpen() && !controls_) give();
}

bool FocusOwner::enterControls() {
  if (dialogOpen()) return false;
  controls_ = true;
  return true;
}

void FocusOwner::leaveControls() {
  // Cleared first, or give() would hand the keys straight back to the control.
  controls_ = false;
  if (!dialogOpen() && menusShown_.empty()) give();
}

void FocusOwner::returnFocus() {
  if (!dialogOpen() && menusShown_.empty()) give();
}

void FocusOwner::menuOpening(const std::string& name) { menusShown_.insert(name); }

void FocusOwner::menuClosing(const std::string& name) {
  menusShown_.erase(name);
  returnFocus();
}

void FocusOwner::changed(bool dialogWasOpen) {
  if (dialogWasOpen && !dialogOpen()) give();
  if (onChange_) onChange_();
}

void FocusOwner::dialogStarted() {
  ++dialogRuns_;
  controls_ = false;
}

void FocusOwner::dialogEnded() {
  const bool was = dialogOpen();
  if (dialogRuns_ > 0) --dialogRuns_;
  if (was && !dialogOpen()) give();
}

void FocusOwner::setDialogShown(bool shown) {
  if (shown == dialogShown_) return;
  const bool was = dialogOpen();
  dialogShown_ = shown;
  if (shown) controls_ = false;
  if (was != dialogOpen()) changed(was);
}

void FocusOwner::setMenuOpen(bool open) {
  if (open == menuOpen_) return;
  menuOpen_ = open;
  if (onChange_) onChange_();
}

}  // namespace app
