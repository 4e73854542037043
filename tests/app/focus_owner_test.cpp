// SPDX-License-Identifier: GPL-3.0-or-later
// Who gets the keyboard: requests for the screen against open dialogs and menus,
// the hand-back as the last dialog starts to close, and keyboard navigation of
// the screen's controls.
#include "chrome/focus_owner.h"

#include <gtest/gtest.h>

namespace {

class FocusOwnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner.setScreen([this] { ++given; });
    owner.setOnChange([this] { ++changes; });
    owner.setControls([this] { ++toControls; });
  }
  app::FocusOwner owner;
  int given = 0;
  int changes = 0;
  int toControls = 0;
};

TEST_F(FocusOwnerTest, RequestsNeverTakeTheKeysFromAnOpenDialog) {
  owner.requestFocus();
  EXPECT_EQ(given, 1);

  // The code's run of a dialog (from before it shows) and the view's report of it.
  owner.dialogStarted();
  owner.setDialogShown(true);
  owner.requestFocus();  // the queue moves on, the desktop opens an item
  owner.returnFocus();   // a menu of the view closing under it
  EXPECT_EQ(given, 1);
  EXPECT_TRUE(owner.dialogOpen());

  // It starts to close: the view no longer counts it, then its answer comes; the
  // keys go back to the screen once, when both have happened.
  owner.setDialogShown(false);
  EXPECT_EQ(given, 1);
  owner.dialogEnded();
  EXPECT_EQ(given, 2);
  EXPECT_FALSE(owner.dialogOpen());

  // The other order (an answer before the view sees it close: a chosen file).
  owner.dialogStarted();
  owner.setDialogShown(true);
  owner.dialogEnded();
  EXPECT_EQ(given, 2);
  owner.setDialogShown(false);
  EXPECT_EQ(given, 3);
}

TEST_F(FocusOwnerTest, AnOpenMenuKeepsTheKeysFromEventsButNotFromItsOwnClosing) {
  owner.setMenuOpen(true);
  EXPECT_EQ(changes, 1);
  owner.requestFocus();
  EXPECT_EQ(given, 0);
  owner.returnFocus();  // the menu starts to close and hands the keys back
  EXPECT_EQ(given, 1);
  owner.setMenuOpen(false);
  EXPECT_EQ(changes, 2);
  owner.requestFocus();
  EXPECT_EQ(given, 2);
}

// A press that closes one popup can open another (a right-click while the bar's
// track popup is open): the first one's late hand-back must not take the keys
// from the second, and a submenu closing leaves them to its parent.
TEST_F(FocusOwnerTest, APopupOpenedWhileAnotherClosesKeepsTheKeys) {
  owner.menuOpening("trackMenu");
  owner.requestFocus();  // the queue moves on under it
  EXPECT_EQ(given, 0);
  owner.menuClosing("trackMenu");  // starts to hide
  EXPECT_EQ(given, 1);
  owner.menuOpening("contextMenu");
  owner.menuClosing("trackMenu");  // has closed, after the other opened
  EXPECT_EQ(given, 1);
  owner.menuOpening("menuLoop");
  owner.menuClosing("menuLoop");  // the submenu closes, its parent stays
  EXPECT_EQ(given, 1);
  owner.returnFocus();  // a click in the panel while the menu is open
  EXPECT_EQ(given, 1);
  owner.menuClosing("contextMenu");
  EXPECT_EQ(given, 2);
  // A dialog opened from the menu keeps the keys through the menu's closing.
  owner.menuOpening("contextMenu");
  owner.dialogStarted();
  owner.menuClosing("contextMenu");
  EXPECT_EQ(given, 2);
  owner.dialogEnded();
  EXPECT_EQ(given, 3);
}

TEST_F(FocusOwnerTest, OverlappingDialogsHandBackOnlyAfterTheLast) {
  owner.dialogStarted();
  owner.dialogStarted();  // one opened from another
  owner.dialogEnded();
  EXPECT_EQ(given, 0);
  EXPECT_TRUE(owner.dialogOpen());
  owner.dialogEnded();
  EXPECT_EQ(given, 1);
  owner.dialogEnded();  // an extra end changes nothing
  EXPECT_EQ(given, 1);
  owner.requestFocus();
  EXPECT_EQ(given, 2);
}

// F6 put the keys on a control of the bar: what hands them to the screen on its
// own (an open, the queue moving on, the desktop) leaves them there; a menu opened
// from the control gives them back to it; a dialog takes them, and after it (and
// after Escape) the screen has them.
TEST_F(FocusOwnerTest, AControlKeepsTheKeysUntilADialogOrEscape) {
  ASSERT_TRUE(owner.enterControls());
  EXPECT_TRUE(owner.controlsHaveKeys());
  owner.requestFocus();
  EXPECT_EQ(given, 0);
  EXPECT_EQ(toControls, 0);

  owner.menuOpening("trackMenu");  // Enter on the tracks button
  owner.menuClosing("trackMenu");
  EXPECT_EQ(toControls, 1);
  EXPECT_EQ(given, 0);

  owner.dialogStarted();  // Enter on the open-file button
  EXPECT_FALSE(owner.controlsHaveKeys());
  EXPECT_FALSE(owner.enterControls());  // F6 in the dialog moves nothing
  owner.dialogEnded();
  EXPECT_EQ(given, 1);
  EXPECT_EQ(toControls, 1);

  // A dialog the view opens on its own (the settings) takes them too.
  ASSERT_TRUE(owner.enterControls());
  owner.setDialogShown(true);
  EXPECT_FALSE(owner.controlsHaveKeys());
  owner.setDialogShown(false);
  EXPECT_EQ(given, 2);

  ASSERT_TRUE(owner.enterControls());
  owner.leaveControls();  // Escape
  EXPECT_FALSE(owner.controlsHaveKeys());
  EXPECT_EQ(given, 3);
  owner.requestFocus();
  EXPECT_EQ(given, 4);
  EXPECT_EQ(toControls, 1);
}

}  // namespace
