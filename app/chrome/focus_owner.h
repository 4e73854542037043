// SPDX-License-Identifier: GPL-3.0-or-later
// Who holds the keyboard: the screen's shortcuts, or a dialog or menu open over
// the screen. Every request for the keys goes through here, and none takes them
// from an open dialog; as the last dialog starts to close the screen has them again.
#pragma once

#include <functional>
#include <set>
#include <string>

namespace app {

class FocusOwner {
 public:
  // How the keys reach the screen (the view does it; none in tests without a view).
  void setScreen(std::function<void()> giveToScreen) { give_ = std::move(giveToScreen); }
  // How the keys go back to the control that held them (see enterControls).
  void setControls(std::function<void()> giveToControls) { giveControls_ = std::move(giveToControls); }
  // Follows every change the view reports (the native video host hides under its
  // dialogs); a dialog's run is followed by its caller, which waits for the host.
  void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

  // Something happened that the keys should follow (an open, the queue moving on,
  // a call from the desktop): the screen takes them unless a dialog or a menu holds them.
  void requestFocus();
  // The view hands the keys back to the screen after a click in its panel or as
  // one of its menus closes: only an open dialog keeps them.
  void returnFocus();

  // A dialog's run as the screen's code sees it: from before it shows until its
  // answer, which comes as it starts to close. Ending the last one gives the
  // screen the keys.
  void dialogStarted();
  void dialogEnded();
  // What the view reports: a dialog shown that has not started to close; menus open.
  void setDialogShown(bool shown);
  void setMenuOpen(bool open);
  // A menu or popup of the view, by name, from when it is about to show until it
  // starts to hide: it holds the keys meanwhile. As it hides (and again once it
  // has closed, when the toolkit hands the keys to the window) the screen takes
  // them, unless a dialog or another menu holds them: a popup opened by the press
  // that closed this one keeps them.
  void menuOpening(const std::string& name);
  void menuClosing(const std::string& name);

  // Keyboard navigation of the screen's controls (F6 into the control bar or the
  // side panel): while one of them holds the keys, events that hand the keys to
  // the screen leave them there, and a menu opened from one gives them back to it
  // as it closes. A dialog still takes them; the screen has them after it.
  // Entering gives false (and changes nothing) while a dialog is open.
  bool enterControls();
  // Escape, or F6 past the last group: the screen takes the keys.
  void leaveControls();
  bool controlsHaveKeys() const { return controls_; }

  bool dialogOpen() const { return dialogRuns_ > 0 || dialogShown_; }
  bool menuOpen() const { return menuOpen_ || !menusShown_.empty(); }

 private:
  void give();
  // After a change: the host follows, and when the last dialog went the screen takes the keys.
  void changed(bool dialogWasOpen);

  std::function<void()> give_;
  std::function<void()> onChange_;
  std::function<void()> giveControls_;
  bool controls_ = false;
  int dialogRuns_ = 0;
  bool dialogShown_ = false;
  bool menuOpen_ = false;
  std::set<std::string> menusShown_;
};

}  // namespace app
