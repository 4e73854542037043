// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's language in the real screen: the session's language picks
// Chinese (the screen's own texts, as they always were) or English for the bar's
// tooltips, the right-click menu, the panel, the settings, the URL and file
// dialogs and the notices; a choice in the settings changes the open screen at
// once and is there at the next start; and no English text is cut off.
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "../tools/qml_warnings.h"
#include "history/settings_store.h"
#include "screen_view_fixture.h"
#include "settings/language_switch.h"
#include "timeline/chapter_list_model.h"
#include "tracks/track_list_model.h"

namespace {

// A text of the screen in both languages.
struct Shown {
  const char* zh;
  const char* en;
};

// What each part of the screen shows with nothing playing (the Chinese as the
// screen showed it before it had a translation).
const Shown kBar[] = {
    {"播放/暂停 (空格)", "Play/Pause (Space)"},
    {"停止", "Stop"},
    {"后退 10 秒 (←)", "Back 10 s (←)"},
    {"前进 10 秒 (→)", "Forward 10 s (→)"},
    {"打开文件 (Ctrl+O)", "Open File (Ctrl+O)"},
    {"打开网址 (Ctrl+L)", "Open URL (Ctrl+L)"},
    {"音轨与字幕 (# / J)", "Audio & Subtitles (# / J)"},
    {"全屏 (F)", "Fullscreen (F)"},
    {"播放列表 (P)", "Playlist (P)"},
    {"设置", "Settings"},
};
const Shown kMenu[] = {
    {"打开文件… (Ctrl+O)", "Open File… (Ctrl+O)"},
    {"打开网址… (Ctrl+L)", "Open URL… (Ctrl+L)"},
    {"音轨 (#)", "Audio (#)"},
    {"字幕 (J)", "Subtitles (J)"},
    {"关闭", "Off"},
    {"加载字幕文件…", "Load Subtitle File…"},
    {"速度 ([ ])", "Speed ([ ])"},
    {"循环 (L)", "Loop (L)"},
    {"不循环", "No Loop"},
    {"单个循环", "Loop File"},
    {"列表循环", "Loop List"},
    {"章节 (Ctrl+←/→)", "Chapters (Ctrl+←/→)"},
    {"设置 A 点 (B)", "Set Point A (B)"},  // made in C++
    {"截图 (S)", "Screenshot (S)"},
    {"逐帧 (, .)", "Frame Step (, .)"},
    {"下一帧 (.)", "Next Frame (.)"},
    {"上一帧 (,)", "Previous Frame (,)"},
    {"隐藏列表 (P)", "Hide List (P)"},
};
const Shown kPanel[] = {
    {"默认专辑", "Queue"},        {"此电脑", "Computer"}, {"暂无播放列表", "The queue is empty"},
    {"最近播放", "Recent"},       {"清空", "Clear"},      {"暂无", "None"},
    {"文件浏览", "Browse Files"}, {"主目录", "Home"},     {"视频", "Videos"},
    {"下载", "Downloads"},        {"桌面", "Desktop"},
};
const Shown kSettings[] = {
    {"渲染后端", "Render backend"},
    {"SW RGBA（当前）", "SW RGBA (current)"},
    {"Native GPU（wid 嵌入，推荐）", "Native GPU (wid embedding, recommended)"},
    {"进度条预览（指针停在进度条上时显示该处画面）", "Seek bar previews (the picture under the pointer)"},
    {"跟随系统", "System"},
    {"关闭", "Close"},
};
const Shown kUrlDialog[] = {
    {"播放网络视频", "Play Network Video"},
    {"输入视频 URL\n支持 http/https/rtsp/rtmp/m3u8 等",
     "Enter a video URL\nhttp, https, rtsp, rtmp, m3u8 and more"},
    {"提示：粘贴链接后点击\"播放\"即可开始", "Tip: paste a link, then click \"Play\""},
    {"取消", "Cancel"},
    {"播放", "Play"},
};
const Shown kFileDialog[] = {
    {"打开文件", "Open File"},   {"上一级", "Up"},
    {"输入路径", "Type a path"}, {"视频", "Videos"},  // the filter's name, made in C++
    {"取消", "Cancel"},          {"打开", "Open"},
};
// Shown in every language as they are: the language choice's heading and the
// name of Chinese in Chinese.
const QStringList kBothLanguages = {"语言 / Language", "中文"};

const QRegularExpression kChinese(QStringLiteral("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));

// The session's locale for one test: the variables the language is read from.
class SessionLocale {
 public:
  explicit SessionLocale(const char* lang) {
    for (const char* name : kNames) saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    for (const char* name : kNames) qunsetenv(name);
    if (lang) qputenv("LANG", lang);
  }
  ~SessionLocale() {
    for (const auto& [name, value, set] : saved_) {
      if (set)
        qputenv(name, value);
      else
        qunsetenv(name);
    }
  }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
  std::vector<std::tuple<const char*, QByteArray, bool>> saved_;
};

// The QML warnings printed meanwhile: each one is a fault of the view (a binding
// that a change of language broke among them).
std::vector<std::string> g_qmlWarnings;
QtMessageHandler g_previousHandler = nullptr;
void KeepQmlWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (qmlcheck::IsQmlWarning(message.toStdString())) g_qmlWarnings.push_back(message.toStdString());
  if (g_previousHandler) g_previousHandler(type, context, message);
}

class LanguageViewTest : public ScreenViewTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(config.isValid());
    settings = NewSettings();
    g_qmlWarnings.clear();
    g_previousHandler = qInstallMessageHandler(KeepQmlWarnings);
  }
  void TearDown() override {
    app::LanguageSwitch::instance().stop();
    ScreenViewTest::TearDown();
    qInstallMessageHandler(g_previousHandler);
    for (const std::string& warning : g_qmlWarnings) ADD_FAILURE() << "QML warning: " << warning;
  }

  std::shared_ptr<app::SettingsStore> NewSettings() const {
    return std::make_shared<app::SettingsStore>(QFile::encodeName(config.path()).toStdString());
  }

  // The screen with its language as the player applies it at start (there before
  // the screen loads; here the engine exists once the view does, and the start
  // retranslates what is loaded).
  void StartScreen() {
    context.settings = settings;
    Start();
    ASSERT_FALSE(HasFatalFailure());
    app::LanguageSwitch::instance().start(QStringLiteral(MORVELO_DATA_DIR "/translations"), settings,
                                          view->engine());
    ASSERT_TRUE(WaitFor([&] { return state->isInitialized(); }));
    Pump(100);
  }

  // Every text the screen's objects hold now: labels, titles, tooltips and
  // placeholders, of the window and of its popups.
  QStringList Texts() const {
    QStringList texts;
    QList<QObject*> objects = view->rootObject()->findChildren<QObject*>();
    objects += view->contentItem()->findChildren<QObject*>();
    // Items a Repeater or a view made hang in the item tree only.
    QList<QQuickItem*> items{view->contentItem()};
    while (!items.isEmpty()) {
      QQuickItem* item = items.takeLast();
      objects << item;
      objects += item->findChildren<QObject*>(Qt::FindDirectChildrenOnly);
      items += item->childItems();
    }
    for (QObject* object : objects)
      for (const char* name : {"text", "title", "tip", "placeholderText"}) {
        const QVariant value = object->property(name);
        if (value.typeId() == QMetaType::QString && !value.toString().isEmpty()) texts << value.toString();
      }
    texts.removeDuplicates();
    return texts;
  }

  // An item of the scene by name, those a Repeater made among them.
  QQuickItem* SceneItem(const QString& name) const {
    QList<QQuickItem*> items{view->contentItem()};
    while (!items.isEmpty()) {
      QQuickItem* item = items.takeLast();
      if (item->objectName() == name) return item;
      items += item->childItems();
    }
    return nullptr;
  }

  QObject* Popup(const char* name) const { return view->rootObject()->findChild<QObject*>(name); }
  bool Opened(const char* name) const {
    QObject* popup = Popup(name);
    return popup && popup->property("opened").toBool();
  }
  void Close(const char* name) {
    QMetaObject::invokeMethod(Popup(name), "close");
    ASSERT_TRUE(WaitFor([&] { return !Popup(name)->property("visible").toBool(); })) << name;
    Pump(100);
  }

  // The side panel shown on `tab` (0 the queue, 1 this computer).
  void ShowPanelTab(int tab) {
    model->selectPlaylistTab(tab);
    const QString content = tab == 0 ? "queueTab" : "fileBrowser";
    ASSERT_TRUE(WaitFor([&] {
      QQuickItem* shown = SceneItem(content);
      return shown && shown->isVisible() && shown->width() > 0;
    })) << "panel tab "
        << tab;
  }

  // The texts of each part of the screen, each part opened in turn.
  QStringList TextsOfEveryPart() {
    QStringList texts = Texts();
    model->togglePlaylist();
    for (int tab : {0, 1}) {
      ShowPanelTab(tab);
      texts += Texts();
    }
    QQuickItem* area = Item("videoArea");
    const QPointF inside = area->mapToScene(QPointF(area->width() / 3, area->height() / 3));
    QTest::mouseClick(view, Qt::RightButton, {}, inside.toPoint());
    EXPECT_TRUE(WaitFor([&] { return Opened("contextMenu"); }));
    texts += Texts();
    Close("contextMenu");
    model->openSettings();
    EXPECT_TRUE(WaitFor([&] { return Opened("settingsDialog"); }));
    texts += Texts();
    Close("settingsDialog");
    model->openUrl();
    EXPECT_TRUE(WaitFor([&] { return Opened("urlDialog"); }));
    texts += Texts();
    Close("urlDialog");
    model->openFile();
    EXPECT_TRUE(WaitFor([&] { return Opened("playerFileDialog"); }));
    texts += Texts();
    Close("playerFileDialog");
    // A notice: a screenshot with nothing playing.
    model->takeScreenshot();
    EXPECT_TRUE(WaitFor([&] { return !model->chrome()->property("notice").toString().isEmpty(); }));
    texts += Texts();
    texts.removeDuplicates();
    return texts;
  }

  QTemporaryDir config;
  std::shared_ptr<app::SettingsStore> settings;
};

std::vector<Shown> EveryExpectedText() {
  std::vector<Shown> all;
  const auto add = [&](const auto& part) { all.insert(all.end(), std::begin(part), std::end(part)); };
  add(kBar);
  add(kMenu);
  add(kPanel);
  add(kSettings);
  add(kUrlDialog);
  add(kFileDialog);
  return all;
}

struct LocaleCase {
  const char* lang;  // nullptr: no language set at all
  bool english;
};

class SessionLanguageView : public LanguageViewTest, public ::testing::WithParamInterface<LocaleCase> {};

// Each part of the screen in the session's language: every text of it is in
// that language, the notice too; in English nothing Chinese is left.
TEST_P(SessionLanguageView, EveryPartOfTheScreenSpeaksTheSessionsLanguage) {
  SessionLocale locale(GetParam().lang);
  const bool english = GetParam().english;
  StartScreen();
  const QStringList texts = TextsOfEveryPart();
  for (const Shown& shown : EveryExpectedText()) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(english ? shown.en : shown.zh)))
        << (english ? shown.en : shown.zh) << " is not shown";
    // A text the same in both ("SW RGBA" alone) would prove nothing; none is.
    EXPECT_FALSE(texts.contains(QString::fromUtf8(english ? shown.zh : shown.en)))
        << (english ? shown.zh : shown.en) << " is shown in the other language";
  }
  const QString notice = model->chrome()->property("notice").toString();
  EXPECT_EQ(notice, english ? QStringLiteral("Screenshot failed: nothing is playing")
                            : QStringLiteral("截图失败：没有正在播放的视频"));
  if (english)
    for (const QString& text : texts)
      EXPECT_TRUE(kBothLanguages.contains(text) || !text.contains(kChinese))
          << "left in Chinese: " << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sessions, SessionLanguageView,
                         ::testing::Values(LocaleCase{"zh_CN.UTF-8", false}, LocaleCase{"en_US.UTF-8", true},
                                           LocaleCase{"de_DE.UTF-8", true}, LocaleCase{"C", false},
                                           LocaleCase{nullptr, false}),
                         [](const ::testing::TestParamInfo<LocaleCase>& info) {
                           std::string name = info.param.lang ? info.param.lang : "unset";
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// The settings' choice changes the open screen (QML texts and those made in
// C++), and the next start shows the chosen language whatever the session's.
TEST_F(LanguageViewTest, TheSettingsChoiceAppliesAtOnceAndIsThereAtTheNextStart) {
  SessionLocale locale("zh_CN.UTF-8");
  StartScreen();
  QQuickItem* stop = Item("stopButton");
  ASSERT_TRUE(stop);
  auto* timeline = model->timeline();
  EXPECT_EQ(stop->property("tip").toString(), "停止");
  EXPECT_EQ(timeline->property("loopStepText").toString(), "设置 A 点 (B)");

  model->openSettings();
  ASSERT_TRUE(WaitFor([&] { return Opened("settingsDialog"); }));
  QQuickItem* english = SceneItem("languageOption2");
  ASSERT_TRUE(english);
  EXPECT_TRUE(SceneItem("languageOption0")->property("current").toBool());
  QTest::mouseClick(view, Qt::LeftButton, {},
                    english->mapToScene(QPointF(english->width() / 2, english->height() / 2)).toPoint());
  EXPECT_TRUE(WaitFor([&] { return stop->property("tip").toString() == "Stop"; }))
      << stop->property("tip").toString().toStdString();
  EXPECT_EQ(timeline->property("loopStepText").toString(), "Set Point A (B)");
  EXPECT_TRUE(english->property("current").toBool());
  EXPECT_TRUE(Texts().contains("Render backend")) << "the open dialog stays Chinese";
  EXPECT_EQ(app::SettingsStore(QFile::encodeName(config.path()).toStdString()).language(),
            app::LanguageChoice::english);
  Close("settingsDialog");

  // The next start: a new screen with the settings read afresh.
  app::LanguageSwitch::instance().stop();
  view->setSource({});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  settings = NewSettings();
  app::LanguageSwitch::instance().start(QStringLiteral(MORVELO_DATA_DIR "/translations"), settings,
                                        view->engine());
  context.settings = settings;
  app::setAppContext(&context);
  view->setSource(QUrl::fromLocalFile(g_controller->engine().assetsPath() + "/main.qml"));
  ASSERT_EQ(view->status(), QQuickView::Ready);
  model = view->rootObject()->property("model").value<app::VideoPlayerScreenModel*>();
  state = model->state();
  ASSERT_TRUE(WaitFor([&] { return Item("stopButton") != nullptr; }));
  EXPECT_EQ(Item("stopButton")->property("tip").toString(), "Stop");

  // And back to the session's language, Chinese here, at once.
  app::LanguageSwitch::instance().choose(0);
  EXPECT_EQ(Item("stopButton")->property("tip").toString(), "停止");
  EXPECT_EQ(model->timeline()->property("loopStepText").toString(), "设置 A 点 (B)");
}

// Without its translation file (a broken install) English cannot show: the
// screen stays in its own language, says so once, and keeps the choice.
TEST_F(LanguageViewTest, AMissingTranslationLeavesTheScreenChineseAndTheChoiceKept) {
  SessionLocale locale("en_US.UTF-8");
  context.settings = settings;
  Start();
  ASSERT_FALSE(HasFatalFailure());
  const QString missing = config.path() + "/no_translations";
  app::LanguageSwitch::instance().start(missing, settings, view->engine());
  ASSERT_TRUE(WaitFor([&] { return state->isInitialized() && Item("stopButton"); }));
  EXPECT_EQ(app::LanguageSwitch::instance().shown(), "zh");
  EXPECT_EQ(Item("stopButton")->property("tip").toString(), "停止");
  app::LanguageSwitch::instance().choose(2);
  EXPECT_EQ(app::LanguageSwitch::instance().shown(), "zh");
  EXPECT_EQ(app::LanguageSwitch::instance().choice(), 2);
  EXPECT_EQ(NewSettings()->language(), app::LanguageChoice::english);
  EXPECT_EQ(Item("stopButton")->property("tip").toString(), "停止");
}

// Rows C++ names itself (tracks and chapters without a name of their own) are
// named anew when the language changes, without a new list from the core.
TEST_F(LanguageViewTest, RowsNamedInCppFollowTheLanguage) {
  SessionLocale locale("zh_CN.UTF-8");
  StartScreen();
  app::TrackListModel audio(app::TrackKind::audio);
  app::TrackListModel subtitles(app::TrackKind::subtitle);
  const std::vector<app::MediaTrack> tracks = {{1, app::TrackKind::audio, "", "", "aac"},
                                               {2, app::TrackKind::audio, "", "Director", "aac"},
                                               {1, app::TrackKind::subtitle, "", "", "srt"}};
  audio.follow(tracks);
  subtitles.follow(tracks);
  app::ChapterListModel chapters;
  chapters.setChapters({{0, ""}, {10, "Opening"}});
  const auto title = [&](int row) {
    return chapters.data(chapters.index(row), app::ChapterListModel::TitleRole).toString();
  };
  EXPECT_EQ(audio.value(0, "label").toString(), "音轨 1");
  EXPECT_EQ(subtitles.value(0, "label").toString(), "字幕 1");
  EXPECT_EQ(title(0), "第 1 章");

  app::LanguageSwitch::instance().choose(2);
  EXPECT_EQ(audio.value(0, "label").toString(), "Audio 1");
  EXPECT_EQ(audio.value(1, "label").toString(), "Director");
  EXPECT_EQ(subtitles.value(0, "label").toString(), "Subtitle 1");
  EXPECT_EQ(title(0), "Chapter 1");
  EXPECT_EQ(title(1), "Opening");

  app::LanguageSwitch::instance().choose(1);
  EXPECT_EQ(audio.value(0, "label").toString(), "音轨 1");
  EXPECT_EQ(title(0), "第 1 章");
}

// Texts that shorten a name from outside to their width, as designed.
const QStringList kMeantToElide = {"browserPath"};

// Every text of the scene that does not fit: cut (elided), wider than its box,
// out of its parent's bounds or out of the window. `where` names the scene.
QStringList CutTexts(QQuickView* view, const QString& where) {
  QStringList faults;
  QList<QQuickItem*> items{view->contentItem()};
  while (!items.isEmpty()) {
    QQuickItem* item = items.takeLast();
    items += item->childItems();
    // Text items, the controls' own labels (a QQuickText underneath) among them.
    if (!item->isVisible() || item->opacity() <= 0 || !item->inherits("QQuickText")) continue;
    const QString text = item->property("text").toString();
    if (text.isEmpty()) continue;
    const bool wraps = item->property("wrapMode").toInt() != 0;
    const double drawn = wraps ? item->width() : std::max(item->width(), item->implicitWidth());
    const QString named = where + ": \"" + text + "\" ";
    // A path is meant to lose its start where it is long.
    if (item->property("truncated").toBool() && !kMeantToElide.contains(item->objectName()))
      faults << named + "is cut";
    if (!wraps && item->width() > 0 && item->implicitWidth() > item->width() + 1)
      faults << named + QString("needs %1 px, has %2").arg(item->implicitWidth()).arg(item->width());
    if (QQuickItem* parent = item->parentItem(); parent && parent->width() > 0) {
      const QRectF in = item->mapRectToItem(parent, QRectF(0, 0, drawn, item->height()));
      if (in.left() < -1 || in.right() > parent->width() + 1)
        faults << named + QString("crosses its parent (%1..%2 of %3)")
                              .arg(in.left())
                              .arg(in.right())
                              .arg(parent->width());
    }
    // Under a clipping (scrolling) item the clip bounds it, not the window.
    bool clipped = false;
    for (QQuickItem* up = item->parentItem(); up && !clipped; up = up->parentItem()) clipped = up->clip();
    const QRectF inScene = item->mapRectToScene(QRectF(0, 0, drawn, item->height()));
    if (!clipped &&
        (inScene.left() < -1 || inScene.right() > view->width() + 1 || inScene.bottom() > view->height() + 1))
      faults << named + "leaves the window";
  }
  return faults;
}

// 20 s of a dark picture with a sine tone, two chapters and an audio track,
// none of them named: the bar's chapter button and the track menu name them.
std::string UnnamedChaptersClip() {
  namespace fs = std::filesystem;
  const fs::path dir = service_test::mediaDir() / "language";
  fs::create_directories(dir);
  const fs::path out = dir / "unnamed_chapters.mkv";
  if (fs::exists(out)) return out.string();
  const fs::path meta = dir / ("meta-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(meta) << ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=10000\n"
                         "[CHAPTER]\nTIMEBASE=1/1000\nSTART=10000\nEND=20000\n";
  const fs::path partial = dir / ("partial-" + std::to_string(::getpid()) + ".mkv");
  const std::string line =
      "ffmpeg -v error -nostdin -y -f lavfi -i color=c=0x103050:s=320x240:r=25:d=20 -f lavfi -i "
      "sine=f=440:d=20 -i '" +
      meta.string() +
      "' -map 0:v -map 1:a -map_chapters 2 -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac "
      "-f matroska '" +
      partial.string() + "'";
  EXPECT_EQ(std::system(line.c_str()), 0) << line;
  fs::remove(meta);
  fs::rename(partial, out);
  return out.string();
}

class EnglishFits : public LanguageViewTest, public ::testing::WithParamInterface<QSize> {};

// English at the usual and at small window sizes: no label, button, menu,
// tooltip, dialog or notice is cut off or runs over its neighbours.
TEST_P(EnglishFits, NoTextIsCutOffAnywhere) {
  SessionLocale locale("en_US.UTF-8");
  StartScreen();
  ASSERT_EQ(app::LanguageSwitch::instance().shown(), "en");
  view->resize(GetParam());
  ASSERT_TRUE(WaitFor([&] { return view->rootObject()->size() == QSizeF(GetParam()); }));
  const QString size = QString("%1x%2").arg(GetParam().width()).arg(GetParam().height());
  const auto shot = [&](const char* name) {
    view->grabWindow().save(QString(MORVELO_TEST_ARTIFACTS) + "/english_" + name + "_" + size + ".png");
  };
  QStringList faults = CutTexts(view, "bar");
  // Each tooltip of the bar, the pointer resting on its button.
  for (QQuickItem* item : view->contentItem()->findChildren<QQuickItem*>()) {
    if (item->property("tip").toString().isEmpty() || !item->isVisible()) continue;
    QTest::mouseMove(view, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    QObject* tip = item->findChild<QObject*>("tooltip");
    if (!tip || !WaitFor([&] { return tip->property("opened").toBool(); }, 3000)) {
      faults << "no tooltip over " + item->objectName();
      continue;
    }
    faults += CutTexts(view, "tooltip of " + item->objectName());
    if (item->objectName() == "tracksButton") shot("tooltip");
  }
  QTest::mouseMove(view, QPoint(GetParam().width() / 2, 40));
  model->togglePlaylist();
  for (int tab : {0, 1}) {
    ShowPanelTab(tab);
    faults += CutTexts(view, QString("panel tab %1").arg(tab));
    shot(tab == 0 ? "panel_queue" : "panel_computer");
  }
  model->togglePlaylist();
  ASSERT_TRUE(WaitFor([&] { return !SceneItem("fileBrowser") || !SceneItem("fileBrowser")->isVisible(); }));
  QQuickItem* area = Item("videoArea");
  QTest::mouseClick(view, Qt::RightButton, {}, area->mapToScene(QPointF(20, 20)).toPoint());
  EXPECT_TRUE(WaitFor([&] { return Opened("contextMenu"); }));  // its enter transition over
  faults += CutTexts(view, "menu");
  shot("menu");
  // Its submenus that open with nothing playing (speed, loop), each in turn.
  int submenus = 0;
  for (QObject* submenu : Popup("contextMenu")->findChildren<QObject*>()) {
    if (!submenu->inherits("QQuickMenu") || !submenu->property("enabled").toBool()) continue;
    const QString title = submenu->property("title").toString();
    QMetaObject::invokeMethod(submenu, "open");
    if (!WaitFor([&] { return submenu->property("opened").toBool(); }, 3000)) {
      faults << "the submenu " + title + " does not open";
      continue;
    }
    faults += CutTexts(view, "menu " + title);
    if (++submenus == 1) shot("submenu");
    QMetaObject::invokeMethod(submenu, "close");
    WaitFor([&] { return !submenu->property("visible").toBool(); }, 3000);
  }
  EXPECT_GE(submenus, 2);
  Close("contextMenu");
  struct Dialog {
    const char* name;
    std::function<void()> open;
  };
  const Dialog dialogs[] = {{"settingsDialog", [&] { model->openSettings(); }},
                            {"urlDialog", [&] { model->openUrl(); }},
                            {"playerFileDialog", [&] { model->openFile(); }}};
  for (const Dialog& dialog : dialogs) {
    dialog.open();
    EXPECT_TRUE(WaitFor([&] { return Opened(dialog.name); })) << dialog.name;
    faults += CutTexts(view, dialog.name);
    shot(dialog.name);
    Close(dialog.name);
  }
  model->takeScreenshot();
  EXPECT_TRUE(WaitFor([&] { return Item("notice") && Item("notice")->isVisible(); }));
  faults += CutTexts(view, "notice");
  shot("notice");
  // Playing: the bar with the chapter button, and the track menu.
  async::detach(state->_onFilesDropped({UnnamedChaptersClip()}));
  EXPECT_TRUE(WaitFor([&] {
    return state->session().hasMedia() && model->timeline()->property("duration").toDouble() > 0 &&
           Item("chapterButton") && Item("chapterButton")->isVisible();
  })) << "no chapters shown";
  faults += CutTexts(view, "bar while playing");
  shot("playing");
  QQuickItem* tracks = Item("tracksButton");
  QTest::mouseClick(view, Qt::LeftButton, {}, tracks->mapToScene(QPointF(15, 15)).toPoint());
  EXPECT_TRUE(WaitFor([&] { return Opened("trackMenu") && SceneItem("audioTrackRow0"); })) << "no track menu";
  faults += CutTexts(view, "track menu");
  shot("track_menu");
  QTest::keyClick(view, Qt::Key_Escape);
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sizes, EnglishFits,
                         ::testing::Values(QSize(1280, 720), QSize(800, 600), QSize(640, 400)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                           return std::to_string(info.param.width()) + "x" +
                                  std::to_string(info.param.height());
                         });

// The session's language as a desktop session gives it, variable by variable.
TEST(SessionLanguage, ChineseForChineseAndUnsetLocalesEnglishForEveryOther) {
  struct Case {
    std::map<std::string, std::string> env;
    app::UiLanguage expected;
  };
  using app::UiLanguage;
  const Case cases[] = {
      {{}, UiLanguage::chinese},
      {{{"LANG", "C"}}, UiLanguage::chinese},
      {{{"LANG", "C.UTF-8"}}, UiLanguage::chinese},
      {{{"LANG", "POSIX"}}, UiLanguage::chinese},
      {{{"LANG", "zh_CN.UTF-8"}}, UiLanguage::chinese},
      {{{"LANG", "zh_TW.UTF-8"}}, UiLanguage::chinese},
      {{{"LANG", "en_US.UTF-8"}}, UiLanguage::english},
      {{{"LANG", "de_DE.UTF-8"}}, UiLanguage::english},
      {{{"LANG", "ja_JP.UTF-8"}}, UiLanguage::english},
      // LC_ALL over LC_MESSAGES over LANG.
      {{{"LANG", "zh_CN.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, UiLanguage::english},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}, UiLanguage::chinese},
      {{{"LANG", "zh_CN.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}, {"LC_ALL", "C"}}, UiLanguage::chinese},
      {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "zh_SG.UTF-8"}}, UiLanguage::chinese},
      // LANGUAGE's first language the screen has, outside the C locale only.
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "zh_CN:en"}}, UiLanguage::chinese},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de:zh_CN"}}, UiLanguage::chinese},
      {{{"LANG", "zh_CN.UTF-8"}, {"LANGUAGE", "en_US:en"}}, UiLanguage::english},
      {{{"LANG", "zh_CN.UTF-8"}, {"LANGUAGE", "fr:de"}}, UiLanguage::chinese},
      {{{"LANG", "C"}, {"LANGUAGE", "en_US:en"}}, UiLanguage::chinese},
  };
  for (const Case& c : cases) {
    std::string named;
    for (const auto& [name, value] : c.env) named += name + "=" + value + " ";
    const auto env = [&](const char* name) {
      auto it = c.env.find(name);
      return it == c.env.end() ? std::string() : it->second;
    };
    EXPECT_EQ(app::sessionLanguage(env), c.expected) << named;
    EXPECT_EQ(app::languageOf(app::LanguageChoice::english, env), UiLanguage::english) << named;
    EXPECT_EQ(app::languageOf(app::LanguageChoice::chinese, env), UiLanguage::chinese) << named;
  }
}

// The remembered choice reads back; anything else in the file reads as none.
TEST(SessionLanguage, TheRememberedChoiceReadsBackAndNothingElseDoes) {
  QTemporaryDir folder;
  const std::string path = QFile::encodeName(folder.path()).toStdString();
  for (app::LanguageChoice choice :
       {app::LanguageChoice::english, app::LanguageChoice::chinese, app::LanguageChoice::session}) {
    app::SettingsStore(path).setLanguage(choice);
    EXPECT_EQ(app::SettingsStore(path).language(), choice);
  }
  for (const char* bad : {"fr", "", "english", "2"}) {
    {
      QSettings file(folder.path() + "/" + app::SettingsStore::kFileName, QSettings::IniFormat);
      file.setValue(app::SettingsStore::kLanguage, bad);
    }
    EXPECT_EQ(app::SettingsStore(path).language(), std::nullopt) << bad;
  }
}

}  // namespace

int main(int argc, char** argv) { return RunViewTests(argc, argv); }
