// SPDX-License-Identifier: GPL-3.0-or-later
// The installed-layout player picks its screen's language at start: the
// session's (Chinese under zh_CN, English under en_US) unless the settings file
// holds a choice, which wins over the session's. Seen in the right-click menu's
// pixels: the menu of a start with a choice looks as the menu of a session of
// that language does. Under Xvfb with openbox.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "e2e_support.h"

namespace {

using namespace e2e;

XServer* g_server = nullptr;

class LanguageE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!g_server->windowManager()) GTEST_SKIP() << "runs with openbox";
    char pattern[] = "/tmp/morvelo_language_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
  }
  void TearDown() override {
    if (!home_.empty()) e2e::Run({"rm", "-rf", home_});
  }

  // The right-click menu of a fresh start under `lang`, with `choice` ("" for
  // none) as the remembered language, once it stands still.
  Shot MenuOf(const std::string& tag, const std::string& lang, const std::string& choice) {
    const std::string config = home_ + "/" + tag + "/config";
    e2e::Run({"mkdir", "-p", config + "/morvelo"});
    if (!choice.empty()) WriteText(config + "/morvelo/morvelo.conf", "[ui]\nlanguage=" + choice + "\n");
    Player p("language_" + tag,
             {{"LANG", lang}, {"XDG_CONFIG_HOME", config}, {"XDG_STATE_HOME", home_ + "/" + tag}});
    EXPECT_NE(p.findWindow(20000), 0u) << p.stdoutText();
    ResizeClient(p.window(), 60, 60, 1280, 720);
    EXPECT_TRUE(WaitUntil([&] { return p.client().w == 1280 && p.client().h == 720; }, 5000));
    EXPECT_TRUE(WaitUntil(
        [&] {
          return Grab().share({p.client().x, p.barTop() + 30, 300, 30}, IsPanel) > 0.5;
        },
        10000))
        << "no control bar; see " << Grab().save("language_no_bar_" + tag);
    Sleep(500);
    const Rect area = p.videoArea();
    // The menu from its third row down: the first two end in "…", which the CJK
    // font draws centred where the session's locale is Chinese, whatever the language.
    menu_ = {area.x + 30, area.y + 30 + 90, 320, 430};
    Click(area.x + 30, area.y + 30, 3);
    // Shown, and its enter transition over: two grabs alike.
    Shot shot;
    EXPECT_TRUE(WaitUntil(
        [&] {
          Shot now = Grab();
          const bool still = shot.valid() && now.difference(shot, menu_) < 0.05 &&
                             now.share(menu_, [](Rgb c) { return !IsBlack(c); }) > 0.2;
          shot = std::move(now);
          return still;
        },
        10000, 300))
        << "no menu; see " << Grab().save("language_no_menu_" + tag);
    shot.save("language_menu_" + tag);
    Key("Escape");
    EXPECT_EQ(p.close(true), 0);
    return shot;
  }

  std::string home_;
  Rect menu_;
};

TEST_F(LanguageE2E, TheSessionsLanguageShowsUnlessTheSettingsChoseOne) {
  const Shot chinese = MenuOf("zh", "zh_CN.UTF-8", "");
  const Shot english = MenuOf("en", "en_US.UTF-8", "");
  ASSERT_GT(chinese.difference(english, menu_), 1.0) << "the menus of zh_CN and en_US look alike";
  EXPECT_LT(MenuOf("zh_chose_en", "zh_CN.UTF-8", "en").difference(english, menu_), 0.5)
      << "English chosen in a Chinese session does not show";
  EXPECT_LT(MenuOf("en_chose_zh", "en_US.UTF-8", "zh").difference(chinese, menu_), 0.5)
      << "Chinese chosen in an English session does not show";
  EXPECT_LT(MenuOf("c", "C", "").difference(chinese, menu_), 0.5) << "the C locale is not Chinese";
}

}  // namespace

int main(int argc, char** argv) { return e2e::RunWithXServer(argc, argv, true, &g_server); }
