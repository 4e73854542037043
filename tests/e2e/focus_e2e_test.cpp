// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs over items that arrive on their own, end to end under a private session
// bus and Xvfb with openbox: the URL dialog keeps the keyboard while the queue
// moves on under it, and on the native backend an item that arrives while an
// error text shows leaves the open dialog on top of the video and usable.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e_support.h"
#include "session_bus.h"

namespace {

using namespace e2e;

const Rgb kBlue{30, 80, 220};
const Rgb kPurple{180, 60, 200};

// The middle of the client, where the URL dialog sits.
Rect Middle(const Player& p) {
  const Rect c = p.client();
  return {c.x + c.w / 2 - 400, c.y + c.h / 2 - 300, 800, 600};
}

// The dialog's Play button, while the dialog shows.
std::optional<Rect> PlayButton(const Player& p, const Shot& shot) {
  return FindButton(shot, IsAccent, Middle(p));
}

bool DialogShown(const Player& p) { return PlayButton(p, Grab()).has_value(); }

void OpenDialogByKey(const Player& p) {
  Key("ctrl+l");
  ASSERT_TRUE(WaitUntil([&] { return DialogShown(p); }, 5000))
      << "no dialog, see " << Grab().save("no_dialog");
  Sleep(200);  // the field takes the keys once the dialog is open
}

// Types `text` into the open dialog's field in place of what it holds and clicks Play.
void TypeAndPlay(const Player& p, const std::string& text) {
  Key("ctrl+a");
  Type(text);
  Sleep(150);
  const std::optional<Rect> play = PlayButton(p, Grab());
  ASSERT_TRUE(play.has_value()) << "see " << Grab().save("no_play_button");
  Click(play->x + play->w / 2, play->y + play->h / 2);
  EXPECT_TRUE(WaitUntil([&] { return !DialogShown(p); }, 5000)) << "see " << Grab().save("dialog_stays");
}

std::string TypedClip() {
  const std::string dir = MediaDir() + "/focus";
  std::filesystem::create_directories(dir);
  return MakeClip(dir + "/typed.mp4", "0xB43CC8", 30);
}

class FocusE2E : public SessionTest {
 protected:
  void SetUp() override { StartSession("focus"); }
};

// Each clip is sent to its last seconds while the dialog is open: the queue
// moves on under it; then a second start hands a clip over and raises the
// window. The dialog stays, Escape still closes it and typed text still goes
// into its field.
TEST_F(FocusE2E, TheUrlDialogKeepsTheKeysWhileTheQueueMovesOn) {
  const Clips& clips = TestClips();
  const std::string typed = TypedClip();
  auto p = start("focus_queue", {clips.blueAudio, clips.orangeMute, clips.greenAudio});
  ASSERT_TRUE(p->waitTitle("Morvelo | blue_audio.mp4", 15000)) << p->title();
  ASSERT_TRUE(WaitStatus("Playing"));
  auto nextRowUnderTheDialog = [&](const std::string& next) {
    OpenDialogByKey(*p);
    Ctl("position " + std::to_string(kClipSeconds - 2));
    ASSERT_TRUE(p->waitTitle("Morvelo | " + next, 15000)) << p->title();
    ASSERT_TRUE(WaitStatus("Playing"));
    ASSERT_TRUE(DialogShown(*p)) << "the dialog went, see " << Grab().save("dialog_gone_after_next_row");
  };

  nextRowUnderTheDialog("orange_mute.mp4");
  if (HasFatalFailure()) return;
  Key("Escape");
  ASSERT_TRUE(WaitUntil([&] { return !DialogShown(*p); }, 5000))
      << "Escape did not close the dialog, see " << Grab().save("escape_after_next_row");

  nextRowUnderTheDialog("green_audio.mp4");
  if (HasFatalFailure()) return;
  Player second("focus_second", env(), {clips.blueAudio});
  EXPECT_EQ(second.waitExit(15000), std::optional<int>(0)) << second.stdoutText();
  ASSERT_TRUE(p->waitTitle("Morvelo | blue_audio.mp4", 15000)) << p->title();
  ASSERT_TRUE(WaitStatus("Playing"));
  Sleep(300);  // the window manager's answer to the activation
  ASSERT_TRUE(DialogShown(*p)) << "the dialog went, see " << Grab().save("dialog_gone_after_hand_off");
  TypeAndPlay(*p, typed);
  EXPECT_TRUE(p->waitTitle(AddressTitle(typed))) << "the typed text did not reach the field: " << p->title();
  EXPECT_TRUE(p->waitColour(kPurple));
  EXPECT_EQ(p->qmlWarnings(), std::vector<std::string>{});
  EXPECT_EQ(p->close(true), 0);
}

// Native backend (the start-up choice): an item handed over by the desktop
// while the error text and the URL dialog show keeps the video host hidden
// under the dialog, and the dialog takes keys and clicks. Closed by Escape, the
// item that came shows its picture; typed into, the dialog plays what it got.
TEST_F(FocusE2E, AnItemArrivingOverAnErrorLeavesTheDialogOnTop) {
  const Clips& clips = TestClips();
  const std::string typed = TypedClip();
  const std::string missing = MediaDir() + "/focus/missing.mp4";
  auto p = start("focus_error", {missing});
  // The host exists (native) and is hidden for the error.
  ASSERT_TRUE(WaitUntil([&] { return p->showsErrorText(Grab()); }, 15000))
      << "see " << Grab().save("no_error");
  ASSERT_GE(p->children().size(), 2u) << "no native video host";
  ASSERT_FALSE(p->videoHostShown());

  auto arriveUnderTheDialog = [&](const std::string& clip, const std::string& title) {
    OpenDialogByKey(*p);
    Ctl("open " + FileUri(clip));
    ASSERT_TRUE(p->waitTitle(title, 15000)) << p->title();
    ASSERT_TRUE(WaitStatus("Playing"));
    Sleep(300);  // the host's answer to what it was sent
    const Shot shot = Grab();
    shot.save("item_over_error_under_dialog");
    EXPECT_FALSE(p->videoHostShown()) << "the video host covers the dialog";
    EXPECT_TRUE(PlayButton(*p, shot).has_value()) << "the dialog is not on top";
  };

  // Closed by Escape: the item that came plays with its picture.
  arriveUnderTheDialog(clips.blueAudio, "Morvelo | blue_audio.mp4");
  if (HasFatalFailure()) return;
  Key("Escape");
  ASSERT_TRUE(WaitUntil([&] { return !DialogShown(*p); }, 5000)) << "see " << Grab().save("escape_over_item");
  EXPECT_TRUE(WaitUntil([&] { return p->videoHostShown(); }, 5000));
  EXPECT_TRUE(p->waitColour(kBlue)) << "see " << Grab().save("item_after_dialog");

  // The error again (an address that cannot be opened), then an item under the
  // dialog, and the dialog used by keys and a click.
  OpenDialogByKey(*p);
  if (HasFatalFailure()) return;
  TypeAndPlay(*p, missing);
  ASSERT_TRUE(WaitUntil([&] { return p->showsErrorText(Grab()); }, 15000))
      << "see " << Grab().save("no_error");
  arriveUnderTheDialog(clips.greenAudio, "Morvelo | green_audio.mp4");
  if (HasFatalFailure()) return;
  TypeAndPlay(*p, typed);
  EXPECT_TRUE(p->waitTitle(AddressTitle(typed))) << p->title();
  EXPECT_TRUE(p->waitColour(kPurple)) << "see " << Grab().save("typed_after_item");
  EXPECT_EQ(p->qmlWarnings(), std::vector<std::string>{});
  EXPECT_EQ(p->close(true), 0);
}

}  // namespace

int main(int argc, char** argv) { return e2e::RunWithXServer(argc, argv, true); }
