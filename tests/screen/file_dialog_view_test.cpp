// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own file dialog (where the desktop offers none) in the real screen:
// a dark dialog with Chinese labels, the folder's files in natural order, several
// files chosen with Ctrl-click, the last folder used, and the subtitle filter.
#include <QTemporaryDir>

#include "browser/file_dialog_model.h"
#include "browser/file_picker.h"
#include "history/settings_store.h"
#include "screen_view_fixture.h"

namespace {

class FileDialogViewTest : public ScreenViewTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("config"));
    ASSERT_TRUE(QDir(root.path()).mkpath("season/extras"));
    season = root.path() + "/season";
  }

  void UseSettings() {
    settings = std::make_shared<app::SettingsStore>(QFile::encodeName(root.path() + "/config").toStdString());
    context.settings = settings;
    app::setAppContext(&context);  // which keeps a copy
  }

  QObject* Dialog() const { return view->rootObject()->findChild<QObject*>("playerFileDialog"); }
  app::FileDialogModel* Model() const {
    QObject* dialog = Dialog();
    return dialog ? dialog->property("folderModel").value<app::FileDialogModel*>() : nullptr;
  }
  bool DialogShows(const QString& folder, int rows) const {
    QObject* dialog = Dialog();
    app::FileDialogModel* model = Model();
    return dialog && dialog->property("opened").toBool() && model && !model->loading() &&
           model->currentPath() == folder && model->rowCount() == rows;
  }
  QStringList Names() const {
    QStringList names;
    app::FileDialogModel* model = Model();
    for (int row = 0; row < model->rowCount(); ++row)
      names << model->data(model->index(row), app::FileDialogModel::NameRole).toString();
    return names;
  }
  // The texts of the visible Text items in the window (the dialog's labels among them).
  QStringList VisibleTexts() const {
    QStringList texts;
    for (QQuickItem* item : view->contentItem()->findChildren<QQuickItem*>())
      if (item->isVisible() && item->metaObject()->indexOfProperty("text") >= 0 &&
          QString(item->metaObject()->className()).startsWith("QQuickText"))
        texts << item->property("text").toString();
    return texts;
  }
  QPoint CentreOf(QQuickItem* item) const {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
  }
  QQuickItem* Row(int row) const {
    QQuickItem* list = Item("fileDialogList");
    QQuickItem* item = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, row));
    return item;
  }
  void TypePath(const QString& path) {
    QQuickItem* field = Item("fileDialogPath");
    ASSERT_TRUE(field);
    ASSERT_TRUE(WaitFor([&] { return field->hasActiveFocus(); }));
    QTest::keyClick(view, Qt::Key_L, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    for (QChar ch : path) QTest::keyClick(view, ch.toLatin1());  // temporary folders are ASCII
    QTest::keyClick(view, Qt::Key_Return);
  }

  std::string Describe() const {
    QObject* dialog = Dialog();
    app::FileDialogModel* model = Model();
    if (!dialog) return "no dialog";
    if (!model) return "no model";
    return "opened " + std::to_string(dialog->property("opened").toBool()) + " loading " +
           std::to_string(model->loading()) + " folder " + model->currentPath().toStdString() + " rows " +
           std::to_string(model->rowCount()) + " error " + model->errorText().toStdString();
  }

  QTemporaryDir root;
  QString season;
  std::shared_ptr<app::SettingsStore> settings;
};

// Opens in the remembered folder; a typed folder path is entered; the files show
// in natural order, folders first and other files left out, in a dark dialog with
// Chinese labels; three files Ctrl-clicked and 打开 are queued and the first plays;
// the dialog opens next time in that folder, which the settings keep.
TEST_F(FileDialogViewTest, ChoosesSeveralFilesInNaturalOrderAndReopensInTheLastFolder) {
  const std::string clip =
      service_test::makeClip("dialog-clip.mp4",
                             "-f lavfi -i testsrc=size=320x240:rate=30 -t 5 -pix_fmt yuv420p")
          .string();
  for (const char* name : {"ep10.mp4", "ep2.MKV", "ep1.mp4"})
    ASSERT_TRUE(QFile::copy(QString::fromStdString(clip), season + "/" + name));
  QFile notes(season + "/notes.txt");
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.close();

  StartReady();
  UseSettings();
  settings->setLastFolder(QFile::encodeName(root.path()).toStdString());
  async::detach(state->_openVideoFile());
  ASSERT_TRUE(WaitFor([&] { return DialogShows(root.path(), 2); })) << Describe();
  Pump(300);  // the enter transition
  TypePath(season);
  ASSERT_TRUE(WaitFor([&] { return DialogShows(season, 4); })) << Describe();
  EXPECT_EQ(Names(), (QStringList{"extras", "ep1.mp4", "ep2.MKV", "ep10.mp4"}));

  // Row 0 is the folder; the files are rows 1..3.
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, CentreOf(Row(1)));
  QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, CentreOf(Row(3)));
  QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, CentreOf(Row(2)));
  ASSERT_TRUE(WaitFor([&] { return Model()->selectedCount() == 3; }));
  Pump(200);

  const QImage shot = view->grabWindow();
  shot.save(QString(MORVELO_TEST_ARTIFACTS) + "/file_dialog.png");
  const QStringList texts = VisibleTexts();
  for (const char* label : {"打开文件", "打开", "取消", "上一级"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(label))) << label;
  // Dark: the dialog's face is nearly all dark; the 打开 button is the accent.
  QObject* dialog = Dialog();
  QQuickItem* background = dialog->property("background").value<QQuickItem*>();
  ASSERT_TRUE(background);
  const QRect face =
      background->mapRectToScene(QRectF(0, 0, background->width(), background->height())).toRect();
  int dark = 0, all = 0;
  for (int y = face.top() + 4; y < face.bottom() - 4; y += 3)
    for (int x = face.left() + 4; x < face.right() - 4; x += 3) {
      const QRgb c = shot.pixel(x, y);
      ++all;
      if (qRed(c) < 70 && qGreen(c) < 70 && qBlue(c) < 70) ++dark;
    }
  EXPECT_GT(dark * 100, all * 80) << dark << " of " << all << " pixels dark";
  QQuickItem* open = Item("fileDialogOpen");
  ASSERT_TRUE(open);
  EXPECT_TRUE(IsAccentYellow(shot.pixel(open->mapToScene(QPointF(6, open->height() / 2)).toPoint())));

  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, CentreOf(open));
  ASSERT_TRUE(WaitFor([&] { return state->queue().size() == 3u; })) << state->queue().size();
  const std::string first = QFile::encodeName(season + "/ep1.mp4").toStdString();
  EXPECT_TRUE(WaitFor([&] { return state->session().current().source == first && state->isPlaying(); }))
      << state->session().current().source;
  EXPECT_TRUE(WaitFor([&] { return !dialog->property("visible").toBool(); }));
  EXPECT_EQ(settings->lastFolder(), QFile::encodeName(season).toStdString());

  // The next time, in the folder last used, even for a new run (the settings).
  async::detach(state->_openVideoFile());
  ASSERT_TRUE(WaitFor([&] { return DialogShows(season, 4); })) << Describe();
  EXPECT_EQ(Model()->selectedCount(), 0);
  QTest::keyClick(view, Qt::Key_Escape);
  ASSERT_TRUE(WaitFor([&] { return !dialog->property("visible").toBool(); }));
  EXPECT_FALSE(app::FilePicker::instance()->isOpen());
  EXPECT_EQ(state->queue().size(), 3u) << "Escape added nothing";
}

// Without the pointer: Down from the path field goes into the list, Enter on a
// folder enters it and Backspace goes back up, Down selects a file, Shift+Down
// adds the next, and Enter opens the selection.
TEST_F(FileDialogViewTest, TheListIsDrivenByKeys) {
  const std::string clip =
      service_test::makeClip("dialog-clip.mp4",
                             "-f lavfi -i testsrc=size=320x240:rate=30 -t 5 -pix_fmt yuv420p")
          .string();
  for (const char* name : {"ep10.mp4", "ep2.MKV", "ep1.mp4"})
    ASSERT_TRUE(QFile::copy(QString::fromStdString(clip), season + "/" + name));
  StartReady();
  UseSettings();
  settings->setLastFolder(QFile::encodeName(season).toStdString());
  async::detach(state->_openVideoFile());
  ASSERT_TRUE(WaitFor([&] { return DialogShows(season, 4); })) << Describe();
  Pump(300);  // the enter transition
  ASSERT_TRUE(WaitFor([&] { return Item("fileDialogPath")->hasActiveFocus(); }));

  QTest::keyClick(view, Qt::Key_Down);  // row 0: the folder
  EXPECT_TRUE(Item("fileDialogList")->hasActiveFocus());
  EXPECT_EQ(Model()->selectedCount(), 0);
  QTest::keyClick(view, Qt::Key_Return);
  ASSERT_TRUE(WaitFor([&] { return DialogShows(season + "/extras", 0); })) << Describe();
  QTest::keyClick(view, Qt::Key_Backspace);
  ASSERT_TRUE(WaitFor([&] { return DialogShows(season, 4); })) << Describe();

  QTest::keyClick(view, Qt::Key_Down);  // the folder again
  QTest::keyClick(view, Qt::Key_Down);  // ep1
  EXPECT_EQ(Model()->selectedCount(), 1);
  QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);  // and ep2
  EXPECT_EQ(Model()->selectedCount(), 2);
  QTest::keyClick(view, Qt::Key_Return);
  ASSERT_TRUE(WaitFor([&] { return state->queue().size() == 2u; })) << state->queue().size();
  const std::string first = QFile::encodeName(season + "/ep1.mp4").toStdString();
  EXPECT_TRUE(WaitFor([&] { return state->session().current().source == first && state->isPlaying(); }))
      << state->session().current().source;
}

// The subtitle filter lists only subtitle files (in any letter case); a typed full
// path to one and Enter chooses it.
TEST_F(FileDialogViewTest, SubtitleFilterListsOnlySubtitleFiles) {
  for (const char* name : {"b.ASS", "a.srt", "c.mp4", "d.txt", "e.vtt"}) {
    QFile file(season + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  StartReady();
  UseSettings();
  settings->setLastFolder(QFile::encodeName(season).toStdString());
  async::detach(state->pickSubtitleFile());
  ASSERT_TRUE(WaitFor([&] { return DialogShows(season, 4); })) << Describe();
  EXPECT_EQ(Names(), (QStringList{"extras", "a.srt", "b.ASS", "e.vtt"}));
  Pump(300);
  TypePath(season + "/a.srt");
  QObject* dialog = Dialog();
  EXPECT_TRUE(WaitFor([&] { return !dialog->property("visible").toBool(); }));
  EXPECT_FALSE(app::FilePicker::instance()->isOpen());
}

}  // namespace

int main(int argc, char** argv) { return RunViewTests(argc, argv); }
