// SPDX-License-Identifier: GPL-3.0-or-later
// Shuffle and saving the queue in the real screen: the R key, the panel's
// "随机" button and the right-click item turn shuffle on and off, each showing
// it; Ctrl+S opens the player's own dialog in its save mode, offering a name,
// and what is typed there is written as an .m3u8. No QML warning on the way.
#include <QTemporaryDir>
#include <fstream>

#include "browser/file_dialog_model.h"
#include "screen_view_fixture.h"

namespace {

class PlaylistsViewTest : public ScreenViewTest {
 protected:
  void Click(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton) {
    ASSERT_TRUE(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(view, button, {}, centre.toPoint());
  }
  bool Shown(const char* name) {
    QQuickItem* item = nullptr;
    return WaitFor([&] { return (item = Item(name)) && item->isVisible() && item->width() > 0; });
  }
  bool Shuffled() const { return state->opener().shuffle(); }
  // The label of the panel's shuffle button is in the accent colour while shuffle is on.
  bool ShuffleButtonLit() {
    QQuickItem* button = Item("queueShuffle");
    return button && button->property("lit").toBool();
  }
  QObject* Dialog() const { return view->rootObject()->findChild<QObject*>("playerFileDialog"); }

  QTemporaryDir root;
};

TEST_F(PlaylistsViewTest, ShuffleFromTheKeyThePanelAndTheMenu) {
  QmlWarnings warnings;
  StartReady();
  PlayClip();
  state->selectPlaylistTab(0);
  async::detach(state->_togglePlaylist());
  ASSERT_TRUE(Shown("queueShuffle"));
  Pump(300);
  view->grabWindow().save(QString(MORVELO_TEST_ARTIFACTS) + "/queue_header.png");

  QTest::keyClick(view, Qt::Key_R);
  EXPECT_TRUE(WaitFor([&] { return Shuffled() && ShuffleButtonLit(); }));
  EXPECT_TRUE(WaitFor([&] { return state->chrome().notice().value_or("").find("随机播放") == 0; }));
  Click(Item("queueShuffle"));
  EXPECT_TRUE(WaitFor([&] { return !Shuffled() && !ShuffleButtonLit(); }));
  Pump(200);
  EXPECT_TRUE(view->activeFocusItem() && view->activeFocusItem()->objectName() == "root")
      << "the button kept the keys";

  Click(Item("videoArea"), Qt::RightButton);
  ASSERT_TRUE(Shown("menuShuffle"));
  EXPECT_FALSE(Item("menuShuffle")->property("checked").toBool());
  Pump(300);
  Click(Item("menuShuffle"));
  EXPECT_TRUE(WaitFor([&] { return Shuffled() && ShuffleButtonLit(); }));
  Pump(500);
  Click(Item("videoArea"), Qt::RightButton);
  ASSERT_TRUE(Shown("menuShuffle"));
  EXPECT_TRUE(WaitFor([&] { return Item("menuShuffle")->property("checked").toBool(); }));
  QMetaObject::invokeMethod(view->rootObject()->findChild<QObject*>("contextMenu"), "close");
  Pump(500);
  EXPECT_EQ(warnings.text(), "");
}

// Ctrl+S: the save mode of the player's dialog, with the name offered in the
// folder shown; a typed name without extension gets ".m3u8"; the file has the queue.
TEST_F(PlaylistsViewTest, CtrlSSavesTheQueueThroughTheDialogsSaveMode) {
  QmlWarnings warnings;
  ASSERT_TRUE(root.isValid());
  StartReady();
  PlayClip();
  QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
  QObject* dialog = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (dialog = Dialog()) && dialog->property("opened").toBool(); }));
  EXPECT_TRUE(dialog->property("saving").toBool());
  QQuickItem* field = Item("fileDialogPath");
  ASSERT_TRUE(field);
  EXPECT_TRUE(field->property("text").toString().endsWith("/播放列表.m3u8"))
      << field->property("text").toString().toStdString();
  Pump(300);
  ASSERT_TRUE(WaitFor([&] { return field->hasActiveFocus(); }));
  QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
  const QString target = root.path() + "/mine";
  for (QChar ch : target) QTest::keyClick(view, ch.toLatin1());  // temporary folders are ASCII
  QTest::keyClick(view, Qt::Key_Return);
  const std::string saved = (target + ".m3u8").toStdString();
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(saved); }))
      << state->chrome().notice().value_or("");
  std::ifstream in(saved);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.rfind("#EXTM3U\n#EXTINF:", 0), 0u) << text;
  EXPECT_NE(text.find(LongClip()), std::string::npos) << text;
  EXPECT_TRUE(
      WaitFor([&] { return state->chrome().notice().value_or("").find("mine.m3u8") != std::string::npos; }));
  EXPECT_TRUE(WaitFor([&] { return !dialog->property("visible").toBool(); }));

  // Saving over that file asks first: the first Return says it exists, the second replaces it.
  std::ofstream(saved) << "#EXTM3U\nold.mp4\n";
  QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(WaitFor([&] { return dialog->property("opened").toBool(); }));
  Pump(300);
  ASSERT_TRUE(WaitFor([&] { return field->hasActiveFocus(); }));
  QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
  for (QChar ch : target + ".m3u8") QTest::keyClick(view, ch.toLatin1());
  QTest::keyClick(view, Qt::Key_Return);
  QQuickItem* message = Item("fileDialogError");
  ASSERT_TRUE(WaitFor([&] { return message && message->isVisible(); }));
  EXPECT_TRUE(message->property("text").toString().contains("mine.m3u8"));
  Pump(300);
  EXPECT_TRUE(dialog->property("visible").toBool());
  EXPECT_NE(std::ifstream(saved).peek(), EOF);
  {
    std::ifstream old(saved);
    std::string before((std::istreambuf_iterator<char>(old)), {});
    EXPECT_EQ(before, "#EXTM3U\nold.mp4\n") << "replaced without asking";
  }
  QTest::keyClick(view, Qt::Key_Return);
  ASSERT_TRUE(WaitFor([&] {
    std::ifstream now(saved);
    std::string after((std::istreambuf_iterator<char>(now)), {});
    return after.find(LongClip()) != std::string::npos;
  }));
  EXPECT_TRUE(WaitFor([&] { return !dialog->property("visible").toBool(); }));

  // The open mode afterwards is the open mode again, with playlists beside the videos.
  async::detach(state->_openVideoFile());
  ASSERT_TRUE(WaitFor([&] { return dialog->property("opened").toBool(); }));
  EXPECT_FALSE(dialog->property("saving").toBool());
  auto* folderModel = dialog->property("folderModel").value<app::FileDialogModel*>();
  ASSERT_TRUE(folderModel);
  folderModel->openFolder(root.path());
  ASSERT_TRUE(WaitFor([&] { return !folderModel->loading() && folderModel->rowCount() == 1; }));
  EXPECT_EQ(folderModel->data(folderModel->index(0), app::FileDialogModel::NameRole).toString(), "mine.m3u8");
  QMetaObject::invokeMethod(dialog, "close");
  Pump(500);
  EXPECT_EQ(warnings.text(), "");
}

}  // namespace

int main(int argc, char** argv) { return RunViewTests(argc, argv); }
