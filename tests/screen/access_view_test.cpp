// SPDX-License-Identifier: GPL-3.0-or-later
// The real screen as assistive technology and the keyboard meet it: every control
// Qt's accessibility offers (bar, panel, dialogs, menus) has a name, the sliders
// give their value and range, and the keys move through the bar and the panel
// (F6, Tab, Shift+Tab, Escape) without taking the screen's own keys away.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <set>

#include "screen_view_fixture.h"

namespace {

// The roles of things a user acts on: each needs a name.
const std::set<QAccessible::Role> kNamedRoles = {
    QAccessible::Button,   QAccessible::Slider,      QAccessible::PageTab,  QAccessible::ListItem,
    QAccessible::MenuItem, QAccessible::RadioButton, QAccessible::CheckBox, QAccessible::EditableText,
    QAccessible::List,     QAccessible::Dialog};

struct Node {
  QAccessible::Role role;
  QString name;
  QObject* object;
};

void Collect(QAccessibleInterface* node, std::vector<Node>* out, int depth = 0) {
  if (!node || !node->isValid() || depth > 60) return;
  if (!node->state().invisible) out->push_back({node->role(), node->text(QAccessible::Name), node->object()});
  for (int i = 0; i < node->childCount(); ++i) Collect(node->child(i), out, depth + 1);
}

class AccessViewTest : public ScreenViewTest {
 protected:
  // As when a screen reader is running: the controls give their names from then on.
  void SetUp() override { QAccessible::setActive(true); }
  std::vector<Node> Tree() {
    std::vector<Node> nodes;
    Collect(QAccessible::queryAccessibleInterface(view), &nodes);
    return nodes;
  }
  // Every shown control that a user acts on, by name; the unnamed ones fail.
  std::vector<QString> NamedControls() {
    std::vector<QString> names;
    for (const Node& n : Tree()) {
      if (!kNamedRoles.count(n.role)) continue;
      EXPECT_FALSE(n.name.trimmed().isEmpty())
          << "a control without a name: role " << n.role << " object "
          << (n.object
                  ? n.object->objectName().toStdString() + " (" + n.object->metaObject()->className() + ")"
                  : "none");
      names.push_back(n.name);
    }
    return names;
  }
  bool Has(const std::vector<QString>& names, const QString& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  // Name of the item with the keys, as screen readers are told it (the object's
  // name where it has no accessible one).
  QString FocusedName() {
    QQuickItem* item = view->activeFocusItem();
    if (!item) return "none";
    // The screen's shortcuts have the keys: the screen or an item of it outside
    // the bar and the panel (their key events reach the screen's handler).
    QQuickItem* screen = view->rootObject();
    bool inScreen = item == screen || item->isAncestorOf(screen);
    for (QQuickItem* i = item; i && !inScreen; i = i->parentItem()) inScreen = i == screen;
    bool inControls = false;
    for (QQuickItem* i = item; i; i = i->parentItem())
      inControls = inControls || i->objectName() == "controlBar" || i->objectName() == "playlistPanel";
    if (inScreen && !inControls) return "<screen>";
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    const QString name = iface ? iface->text(QAccessible::Name) : QString();
    return name.isEmpty() ? "<" + item->objectName() + ">" : name;
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(view, key, modifiers);
    Pump(30);
  }
};

TEST_F(AccessViewTest, EveryControlIsNamedAndTheSlidersGiveTheirValues) {
  StartReady();
  ASSERT_NO_FATAL_FAILURE(PlayClip());
  async::detach(state->_togglePlaylist());
  ASSERT_TRUE(WaitFor([&] { return Item("playlistPanel") && Item("playlistPanel")->isVisible(); }));
  ASSERT_TRUE(WaitFor([&] { return Has(NamedControls(), "默认专辑"); }));

  const std::vector<QString> names = NamedControls();
  for (const char* name : {"暂停", "停止", "后退 10 秒", "前进 10 秒", "打开文件", "打开网址", "音轨与字幕",
                           "全屏", "播放列表", "设置", "播放进度", "音量", "默认专辑", "此电脑"})
    EXPECT_TRUE(Has(names, name)) << name;
  // The queue's row: the file's name, its state in the description.
  QAccessibleInterface* row = nullptr;
  for (const Node& n : Tree())
    if (n.role == QAccessible::ListItem && n.name == "view-clip.mp4")
      row = QAccessible::queryAccessibleInterface(n.object);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->text(QAccessible::Description), "正在播放");

  // Value, range: the seek bar's range is the clip's, the volume's 0 to 100.
  for (const auto& [name, maximum] :
       std::vector<std::pair<const char*, double>>{{"seekSlider", 30}, {"volumeSlider", 100}}) {
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(Item(name));
    ASSERT_TRUE(slider && slider->valueInterface()) << name;
    EXPECT_EQ(slider->valueInterface()->minimumValue().toDouble(), 0) << name;
    EXPECT_NEAR(slider->valueInterface()->maximumValue().toDouble(), maximum, 0.5) << name;
    EXPECT_GT(slider->valueInterface()->currentValue().toDouble(), 0) << name;
  }

  // Pause by the accessible press: the button's name follows what a press does.
  QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Item("playPauseButton"));
  ASSERT_TRUE(button && button->actionInterface());
  button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_TRUE(WaitFor([&] { return state->session().isPaused(); }));
  EXPECT_TRUE(WaitFor([&] { return button->text(QAccessible::Name) == "播放"; }));

  // The dialogs: their fields, buttons and options.
  async::detach(state->_openSettings());
  ASSERT_TRUE(WaitFor([&] { return Has(NamedControls(), "关闭"); }));
  for (const char* name : {"SW RGBA（当前）", "进度条预览（指针停在进度条上时显示该处画面）"})
    EXPECT_TRUE(Has(NamedControls(), name)) << name;
  Key(Qt::Key_Escape);
  ASSERT_TRUE(WaitFor([&] { return !model->dialogOpen(); }));
  model->openUrl();
  ASSERT_TRUE(WaitFor([&] { return Has(NamedControls(), "视频 URL"); }));
  for (const char* name : {"取消", "播放"}) EXPECT_TRUE(Has(NamedControls(), name)) << name;
  Key(Qt::Key_Escape);
  ASSERT_TRUE(WaitFor([&] { return !model->dialogOpen(); }));
}

// F6 and Tab through the bar and the panel, one row a key: where the keys are
// after it. "<screen>": the screen's own keys have them.
TEST_F(AccessViewTest, F6AndTabMoveThroughTheBarAndThePanelAndEscapeGivesTheKeysBack) {
  StartReady();
  ASSERT_NO_FATAL_FAILURE(PlayClip());
  async::detach(state->_togglePlaylist());
  ASSERT_TRUE(WaitFor([&] { return Item("playlistPanel") && Item("playlistPanel")->isVisible(); }));
  ASSERT_TRUE(WaitFor([&] { return FocusedName() == "<screen>"; })) << FocusedName().toStdString();

  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* focused;
  };
  const std::vector<Step> steps = {
      {Qt::Key_F6, Qt::NoModifier, "播放进度"},
      {Qt::Key_Tab, Qt::NoModifier, "暂停"},
      {Qt::Key_Tab, Qt::NoModifier, "停止"},
      {Qt::Key_Backtab, Qt::ShiftModifier, "暂停"},
      {Qt::Key_Backtab, Qt::ShiftModifier, "播放进度"},
      {Qt::Key_Backtab, Qt::ShiftModifier, "设置"},  // round to the last
      {Qt::Key_Tab, Qt::NoModifier, "播放进度"},
      {Qt::Key_F6, Qt::NoModifier, "默认专辑"},  // the panel's selected tab
      {Qt::Key_Right, Qt::NoModifier, "此电脑"},
      {Qt::Key_Left, Qt::NoModifier, "默认专辑"},
      {Qt::Key_Tab, Qt::NoModifier, "view-clip.mp4"},  // the queue's row that plays
      {Qt::Key_Escape, Qt::NoModifier, "<screen>"},
      {Qt::Key_F6, Qt::NoModifier, "播放进度"},
      {Qt::Key_F6, Qt::NoModifier, "默认专辑"},
      {Qt::Key_F6, Qt::NoModifier, "<screen>"},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    Key(steps[i].key, steps[i].modifiers);
    EXPECT_TRUE(WaitFor([&] { return FocusedName() == QString::fromUtf8(steps[i].focused); }, 3000))
        << "step " << i << ": " << FocusedName().toStdString() << " instead of " << steps[i].focused;
  }
  EXPECT_FALSE(state->focus().controlsHaveKeys());
}

// While a control has the keys: the screen's own keys still work where the
// control takes no such key, events that hand the keys to the screen leave them,
// the focused volume slider steps by Left and Right, Space presses the focused
// button; after Escape, Tab is the statistics overlay again and Space plays and
// pauses; a click on the picture gives the keys back as Escape does.
TEST_F(AccessViewTest, AControlKeepsTheKeysAndTheScreensKeysStillWork) {
  StartReady();
  ASSERT_NO_FATAL_FAILURE(PlayClip());
  Key(Qt::Key_F6);
  ASSERT_EQ(FocusedName(), "播放进度");
  for (int i = 0; i < 7; ++i) Key(Qt::Key_Tab);
  ASSERT_EQ(FocusedName(), "音量");
  const double volume = state->session().volume();
  Key(Qt::Key_Left);
  EXPECT_TRUE(WaitFor([&] { return std::abs(state->session().volume() - (volume - 5)) < 0.5; }))
      << state->session().volume();
  Key(Qt::Key_Down);  // not the slider's: the screen's volume key
  EXPECT_TRUE(WaitFor([&] { return std::abs(state->session().volume() - (volume - 10)) < 0.5; }))
      << state->session().volume();
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  EXPECT_TRUE(WaitFor([&] { return std::abs(state->session().volume() - volume) < 0.5; }))
      << state->session().volume();

  state->focus().requestFocus();  // as when the queue moves on or the desktop opens an item
  Pump(100);
  EXPECT_EQ(FocusedName(), "音量");

  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(FocusedName(), "打开文件");
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(FocusedName(), "暂停");
  Key(Qt::Key_Space);
  ASSERT_TRUE(WaitFor([&] { return state->session().isPaused(); }));
  EXPECT_EQ(FocusedName(), "播放");  // the same button, named for what a press does now
  Key(Qt::Key_Return);
  ASSERT_TRUE(WaitFor([&] { return !state->session().isPaused(); }));

  Key(Qt::Key_Escape);
  ASSERT_EQ(FocusedName(), "<screen>");
  Key(Qt::Key_Tab);
  EXPECT_TRUE(WaitFor([&] { return state->chrome().showDebugInfo(); }));
  EXPECT_EQ(FocusedName(), "<screen>");
  Key(Qt::Key_Tab);
  Key(Qt::Key_Space);
  EXPECT_TRUE(WaitFor([&] { return state->session().isPaused(); }));

  // A click on the picture gives the keys back to the screen too.
  Key(Qt::Key_F6);
  ASSERT_EQ(FocusedName(), "播放进度");
  QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(kWidth / 2, 150));
  EXPECT_TRUE(WaitFor([&] { return FocusedName() == "<screen>"; })) << FocusedName().toStdString();
  EXPECT_FALSE(state->focus().controlsHaveKeys());
}

// The focused control goes (a narrow window hides the volume): the screen's
// shortcuts have the keys again, and F6 starts over.
TEST_F(AccessViewTest, WhenTheFocusedControlGoesTheScreenHasTheKeys) {
  StartReady();
  ASSERT_NO_FATAL_FAILURE(PlayClip());
  Key(Qt::Key_F6);
  for (int i = 0; i < 7; ++i) Key(Qt::Key_Tab);
  ASSERT_EQ(FocusedName(), "音量");
  view->resize(560, kHeight);
  ASSERT_TRUE(WaitFor([&] { return !Item("volumeSlider")->isVisible(); }));
  EXPECT_TRUE(WaitFor([&] { return FocusedName() == "<screen>"; }, 3000)) << FocusedName().toStdString();
  EXPECT_FALSE(state->focus().controlsHaveKeys());
  Key(Qt::Key_Space);
  EXPECT_TRUE(WaitFor([&] { return state->session().isPaused(); }));
  Key(Qt::Key_F6);
  EXPECT_EQ(FocusedName(), "播放进度");
  view->resize(kWidth, kHeight);
}

// Enter on the focused tracks button opens its popup with the keys on the current
// row; Up and Down move over the rows that can be picked; Escape closes it and
// the keys are on the button again.
TEST_F(AccessViewTest, ThePopupOpenedByKeysTakesTheKeysAndGivesThemBackToItsButton) {
  StartReady();
  ASSERT_NO_FATAL_FAILURE(PlayClip());
  Key(Qt::Key_F6);
  for (int i = 0; i < 8; ++i) Key(Qt::Key_Tab);
  ASSERT_EQ(FocusedName(), "音轨与字幕");
  Key(Qt::Key_Return);
  // The clip has no sound: "无" is no choice; subtitles are off.
  ASSERT_TRUE(WaitFor([&] { return FocusedName() == "关闭"; }, 3000)) << FocusedName().toStdString();
  Key(Qt::Key_Down);
  EXPECT_EQ(FocusedName(), "加载字幕文件…");
  Key(Qt::Key_Down);  // the last row stays
  EXPECT_EQ(FocusedName(), "加载字幕文件…");
  Key(Qt::Key_Up);
  EXPECT_EQ(FocusedName(), "关闭");
  Key(Qt::Key_Escape);
  EXPECT_TRUE(WaitFor([&] { return FocusedName() == "音轨与字幕"; }, 3000)) << FocusedName().toStdString();
  EXPECT_TRUE(state->focus().controlsHaveKeys());
}

// In fullscreen the bar hides after a while; F6 brings it back, and it stays while
// one of its controls has the keys. Escape then gives the keys back first, and
// leaves fullscreen only when pressed again.
TEST_F(AccessViewTest, InFullscreenTheBarStaysWhileAControlHasTheKeys) {
  StartReady();
  ASSERT_NO_FATAL_FAILURE(PlayClip());
  async::detach(state->_toggleFullscreen());
  ASSERT_TRUE(WaitFor([&] { return state->chrome().isFullscreen(); }));
  ASSERT_TRUE(WaitFor([&] { return !state->chrome().showControls(); }, 8000));

  Key(Qt::Key_F6);
  EXPECT_TRUE(state->chrome().showControls());
  ASSERT_TRUE(WaitFor([&] { return FocusedName() == "播放进度"; }, 3000)) << FocusedName().toStdString();
  Pump(4500);  // longer than the bar's countdown
  EXPECT_TRUE(state->chrome().showControls());
  EXPECT_EQ(FocusedName(), "播放进度");

  Key(Qt::Key_Escape);
  EXPECT_EQ(FocusedName(), "<screen>");
  EXPECT_TRUE(state->chrome().isFullscreen());
  EXPECT_TRUE(WaitFor([&] { return !state->chrome().showControls(); }, 8000));
  Key(Qt::Key_Escape);
  EXPECT_TRUE(WaitFor([&] { return !state->chrome().isFullscreen(); }));
}

}  // namespace

int main(int argc, char** argv) { return RunViewTests(argc, argv); }
