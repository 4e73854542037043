// The media-player interface as its clients rely on it, end to end: the real
// player on a private session bus under Xvfb with openbox, driven with playerctl
// and dbus-send (clients this project did not write), and its signals read with
// dbus-monitor. Seeks and their Seeked signal, the track id of SetPosition, the
// rate and loop properties, refused values and URIs, the URL of what plays, and
// Raise leaving the window with the keyboard.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "e2e_support.h"
#include "session_bus.h"

namespace {

using namespace e2e;

XServer* g_server = nullptr;

// The player's signals as dbus-monitor prints them, from its start on.
class SignalLog {
 public:
  SignalLog(const std::string& address, const std::string& file) : file_(file) {
    pid_ = fork();
    if (pid_ == 0) {
      if (!freopen(file.c_str(), "w", stdout)) _exit(126);
      execlp("dbus-monitor", "dbus-monitor", "--address", address.c_str(),
             "type='signal',path='/org/mpris/MediaPlayer2'", static_cast<char*>(nullptr));
      _exit(127);
    }
    // It names itself on the bus first: from then on it sees every signal.
    WaitUntil([&] { return !ReadText(file_).empty(); }, 5000);
  }
  ~SignalLog() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  // The positions of the Seeked signals so far, in seconds.
  std::vector<double> seeked() const {
    std::vector<double> out;
    for (const Message& m : messages())
      if (m.member == "Seeked") {
        const size_t at = m.body.find("int64 ");
        if (at != std::string::npos) out.push_back(std::atof(m.body.c_str() + at + 6) / 1e6);
      }
    return out;
  }
  // The values (as dbus-monitor prints them, "double 1.5", "string \"Track\"") that
  // PropertiesChanged gave the property `name`, in order.
  std::vector<std::string> changes(const std::string& name) const {
    std::vector<std::string> out;
    const std::string key = "string \"" + name + "\"\n";
    for (const Message& m : messages()) {
      if (m.member != "PropertiesChanged") continue;
      for (size_t at = m.body.find(key); at != std::string::npos; at = m.body.find(key, at + 1)) {
        const size_t variant = m.body.find("variant", at + key.size());
        if (variant == std::string::npos) break;
        const size_t start = m.body.find_first_not_of(' ', variant + 7);
        out.push_back(Trim(m.body.substr(start, m.body.find('\n', start) - start)));
      }
    }
    return out;
  }
  std::string text() const { return ReadText(file_); }

  // Every Metadata that PropertiesChanged carried, in order: key to value as
  // dbus-monitor prints it ("int64 20000000", "string \"a.mp4\"").
  std::vector<std::map<std::string, std::string>> metadata() const {
    std::vector<std::map<std::string, std::string>> out;
    for (const Message& m : messages()) {
      if (m.member != "PropertiesChanged") continue;
      const size_t at = m.body.find("string \"Metadata\"\n");
      if (at == std::string::npos) continue;
      std::istringstream in(m.body.substr(at));
      std::string line, key;
      std::map<std::string, std::string> entry;
      int depth = 0;
      while (std::getline(in, line)) {
        const std::string item = Trim(line.substr(std::min(line.find_first_not_of(' '), line.size())));
        if (item.find("array [") != std::string::npos) ++depth;
        if (item == "]" && --depth == 0) break;
        if (depth != 1) continue;
        if (item.rfind("string \"", 0) == 0) {
          key = item.substr(8, item.size() - 9);
        } else if (item.rfind("variant", 0) == 0 && !key.empty()) {
          entry[key] = Trim(item.substr(item.find_first_not_of(' ', 7)));
          key.clear();
        }
      }
      out.push_back(std::move(entry));
    }
    return out;
  }

 private:
  struct Message {
    std::string member, body;
  };
  std::vector<Message> messages() const {
    std::vector<Message> out;
    std::istringstream in(ReadText(file_));
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("signal ", 0) == 0 || line.rfind("method ", 0) == 0 || line.rfind("error ", 0) == 0) {
        const size_t member = line.find("member=");
        out.push_back({member == std::string::npos ? "" : line.substr(member + 7), ""});
      } else if (!out.empty()) {
        out.back().body += line + "\n";
      }
    }
    return out;
  }
  std::string file_;
  pid_t pid_ = -1;
};

// A call to the player's object with dbus-send: its reply, or its error.
std::string Call(const std::string& method, const std::string& arguments = "") {
  return Output(
      "dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.morvelo /org/mpris/MediaPlayer2 " +
      method + " " + arguments + " 2>&1");
}

bool Succeeded(const std::string& reply) { return reply.rfind("method return", 0) == 0; }

std::string SetProperty(const std::string& name, const std::string& typedValue) {
  return Call("org.freedesktop.DBus.Properties.Set",
              "string:org.mpris.MediaPlayer2.Player string:" + name + " variant:" + typedValue);
}

std::string GetProperty(const std::string& name) {
  const std::string reply =
      Call("org.freedesktop.DBus.Properties.Get", "string:org.mpris.MediaPlayer2.Player string:" + name);
  const size_t variant = reply.find("variant");
  return variant == std::string::npos ? reply : Trim(reply.substr(reply.find_first_not_of(' ', variant + 7)));
}

bool Has(const std::vector<double>& values, double near, double tolerance) {
  for (double v : values)
    if (std::abs(v - near) < tolerance) return true;
  return false;
}

class MprisE2E : public SessionTest {
 protected:
  void SetUp() override {
    StartSession("mpris");
    if (HasFatalFailure()) return;
    signals_ = std::make_unique<SignalLog>(bus.address(), home + "/signals.txt");
  }
  void TearDown() override { signals_.reset(); }
  bool waitSeeked(double near, int timeoutMs = 8000) {
    return WaitUntil([&] { return Has(signals_->seeked(), near, 1.0); }, timeoutMs, 100);
  }
  bool waitChange(const std::string& name, const std::string& value, int timeoutMs = 8000) {
    return WaitUntil(
        [&] {
          const auto values = signals_->changes(name);
          return !values.empty() && values.back() == value;
        },
        timeoutMs, 100);
  }
  int close(Player& p) { return p.close(g_server && g_server->windowManager()); }

  std::unique_ptr<SignalLog> signals_;
};

// Seek and SetPosition are followed by Seeked (clients count on from there), past
// the end is the next row, before the start is the start, and a SetPosition for a
// track that no longer plays does nothing.
TEST_F(MprisE2E, SeeksAreSignalledAndAStaleTrackIdIsIgnored) {
  const Clips& clips = TestClips();
  auto p = start("mpris_seek", {clips.blueAudio, clips.greenAudio});
  ASSERT_TRUE(p->waitTitle("Morvelo | blue_audio.mp4", 15000)) << p->title();
  ASSERT_TRUE(WaitStatus("Playing"));
  const std::string firstTrack = Ctl("metadata mpris:trackid");
  ASSERT_NE(firstTrack.find("/org/morvelo/Morvelo/track/"), std::string::npos) << firstTrack;

  // A key's step is a seek too.
  const double before = CtlNumber("position");
  Key("Right");
  EXPECT_TRUE(waitSeeked(before + 10, 8000)) << signals_->text();
  Ctl("position 30");  // SetPosition with the current track
  EXPECT_TRUE(waitSeeked(30)) << signals_->text();
  EXPECT_NEAR(CtlNumber("position"), 30, 2);
  Call("org.mpris.MediaPlayer2.Player.Seek", "int64:10000000");
  EXPECT_TRUE(waitSeeked(40)) << signals_->text();
  EXPECT_NEAR(CtlNumber("position"), 40, 2);
  // Before the start is the start.
  Call("org.mpris.MediaPlayer2.Player.Seek", "int64:-9223372036854775807");
  EXPECT_TRUE(waitSeeked(0)) << signals_->text();
  EXPECT_LT(CtlNumber("position"), 3);

  // Past the end, however far, is the next row.
  Call("org.mpris.MediaPlayer2.Player.Seek", "int64:9223372036854775807");
  ASSERT_TRUE(p->waitTitle("Morvelo | green_audio.mp4", 15000)) << p->title();
  ASSERT_TRUE(WaitStatus("Playing"));
  const std::string secondTrack = Ctl("metadata mpris:trackid");
  EXPECT_NE(secondTrack, firstTrack);

  // The first row's id is stale now: nothing moves.
  Call("org.mpris.MediaPlayer2.Player.SetPosition", "objpath:" + firstTrack + " int64:45000000");
  Sleep(1500);
  EXPECT_LT(CtlNumber("position"), 20) << "a stale track id moved the position";
  EXPECT_FALSE(Has(signals_->seeked(), 45, 2)) << signals_->text();
  // Beyond the length does nothing either; the current id within it does.
  Call("org.mpris.MediaPlayer2.Player.SetPosition", "objpath:" + secondTrack + " int64:999000000");
  Call("org.mpris.MediaPlayer2.Player.SetPosition", "objpath:" + secondTrack + " int64:25000000");
  EXPECT_TRUE(waitSeeked(25)) << signals_->text();
  EXPECT_EQ(p->title(), "Morvelo | green_audio.mp4");
  EXPECT_EQ(close(*p), 0);
}

// Rate and LoopStatus as properties of their own, readable, writable and
// signalled; values of the wrong type or out of their set are refused with an
// error and change nothing.
TEST_F(MprisE2E, RateLoopAndVolumeTakeOnlyTheirValues) {
  const Clips& clips = TestClips();
  auto p = start("mpris_rate", {clips.blueAudio});
  ASSERT_TRUE(p->waitTitle("Morvelo | blue_audio.mp4", 15000)) << p->title();
  ASSERT_TRUE(WaitStatus("Playing"));

  EXPECT_TRUE(Succeeded(SetProperty("Rate", "double:1.5")));
  EXPECT_TRUE(waitChange("Rate", "double 1.5")) << signals_->text();
  EXPECT_EQ(GetProperty("Rate"), "double 1.5");
  // A negative or missing rate is no rate; 0 pauses.
  SetProperty("Rate", "double:-2");
  SetProperty("Rate", "double:nan");
  SetProperty("Rate", "double:0");
  EXPECT_TRUE(WaitStatus("Paused")) << Ctl("status");
  EXPECT_EQ(GetProperty("Rate"), "double 1.5");
  Ctl("play");
  ASSERT_TRUE(WaitStatus("Playing"));

  EXPECT_EQ(Ctl("loop"), "None");
  Ctl("loop Track");
  EXPECT_TRUE(waitChange("LoopStatus", "string \"Track\"")) << signals_->text();
  EXPECT_EQ(Ctl("loop"), "Track");
  // The L key's next mode is the whole queue.
  Key("l");
  EXPECT_TRUE(waitChange("LoopStatus", "string \"Playlist\"")) << signals_->text();
  EXPECT_EQ(Ctl("loop"), "Playlist");
  Ctl("loop None");
  EXPECT_TRUE(waitChange("LoopStatus", "string \"None\"")) << signals_->text();

  struct Refused {
    const char* name;
    const char* typedValue;
  };
  const Refused refused[] = {
      {"Volume", "string:0.2"},
      {"Volume", "int32:0"},
      {"Rate", "string:2"},
      {"LoopStatus", "int32:1"},
      {"LoopStatus", "string:Sideways"},
  };
  Ctl("volume 0.6");
  ASSERT_TRUE(WaitUntil([&] { return std::abs(CtlNumber("volume") - 0.6) < 0.01; }, 5000, 200));
  for (const Refused& r : refused) {
    SCOPED_TRACE(std::string(r.name) + " = " + r.typedValue);
    const std::string reply = SetProperty(r.name, r.typedValue);
    EXPECT_NE(reply.find("org.freedesktop.DBus.Error.InvalidArgs"), std::string::npos) << reply;
  }
  Sleep(500);
  EXPECT_NEAR(CtlNumber("volume"), 0.6, 0.01);
  EXPECT_EQ(GetProperty("Rate"), "double 1.5");
  EXPECT_EQ(Ctl("loop"), "None");
  EXPECT_EQ(close(*p), 0);
}

// What plays is named by a URI, however it was named to the player; OpenUri opens
// this machine's files (with or without "localhost") and refuses another host's.
TEST_F(MprisE2E, UrisInAndOut) {
  const Clips& clips = TestClips();
  // A relative name, as a terminal gives it.
  char before[4096];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  ASSERT_EQ(chdir(MediaDir().c_str()), 0);
  auto p = start("mpris_uri", {"blue_audio.mp4"});
  ASSERT_EQ(chdir(before), 0);
  ASSERT_TRUE(p->waitTitle("Morvelo | blue_audio.mp4", 15000)) << p->title();
  ASSERT_TRUE(WaitStatus("Playing"));
  EXPECT_EQ(Ctl("metadata xesam:url"), FileUri(clips.blueAudio));

  const std::string remote = "file://otherhost" + FileUri(clips.greenAudio).substr(7);
  const std::string reply = Call("org.mpris.MediaPlayer2.Player.OpenUri", "string:" + remote);
  EXPECT_NE(reply.find("org.freedesktop.DBus.Error.InvalidArgs"), std::string::npos) << reply;
  EXPECT_NE(reply.find("otherhost"), std::string::npos) << reply;
  for (const char* bad : {"not a uri", "gopher://example.com/x.mp4"}) {
    const std::string answer =
        Call("org.mpris.MediaPlayer2.Player.OpenUri", std::string("string:'") + bad + "'");
    EXPECT_NE(answer.find("Error"), std::string::npos) << bad << ": " << answer;
  }
  Sleep(500);
  EXPECT_EQ(p->title(), "Morvelo | blue_audio.mp4") << "a refused URI changed what plays";
  EXPECT_EQ(Ctl("status"), "Playing");

  const std::string local = "file://localhost" + FileUri(clips.greenAudio).substr(7);
  EXPECT_TRUE(Succeeded(Call("org.mpris.MediaPlayer2.Player.OpenUri", "string:" + local)));
  ASSERT_TRUE(p->waitTitle("Morvelo | green_audio.mp4", 15000)) << p->title();
  EXPECT_EQ(Ctl("metadata xesam:url"), FileUri(clips.greenAudio));
  EXPECT_TRUE(
      Succeeded(Call("org.mpris.MediaPlayer2.Player.OpenUri", "string:" + FileUri(clips.orangeMute))));
  ASSERT_TRUE(p->waitTitle("Morvelo | orange_mute.mp4", 15000)) << p->title();
  EXPECT_EQ(close(*p), 0);
}

// Metadata names one item: its id, address, title and length are never partly
// the item before's, through quick changes of item (two PageDowns at once) that
// the screen shows 150 ms after each load.
TEST_F(MprisE2E, MetadataNeverMixesTwoItems) {
  struct Item {
    std::string path;
    int seconds;
  };
  const Item items[] = {{MakeClip(MediaDir() + "/mpris_a.mp4", "0x1E50DC", 20, true), 20},
                        {MakeClip(MediaDir() + "/mpris_b.mp4", "0xE67814", 35, true), 35},
                        {MakeClip(MediaDir() + "/mpris_c.mp4", "0x28C83C", 50, true), 50}};
  auto p = start("mpris_metadata", {items[0].path, items[1].path, items[2].path});
  ASSERT_TRUE(p->waitTitle("Morvelo | mpris_a.mp4", 15000)) << p->title();
  ASSERT_TRUE(WaitStatus("Playing"));
  for (const char* key : {"Next", "Prior", "Next", "Prior"}) {
    Key(key);
    Key(key);
    const std::string last =
        std::string("Morvelo | mpris_") + (key == std::string("Next") ? "c" : "a") + ".mp4";
    ASSERT_TRUE(p->waitTitle(last, 15000)) << p->title();
  }
  // The last item's length comes with it.
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto all = signals_->metadata();
        return !all.empty() && all.back().count("mpris:length") &&
               all.back().at("xesam:url").find("mpris_a") != std::string::npos;
      },
      8000, 100))
      << signals_->text();

  std::map<std::string, std::string> urlOfTrack;
  for (const auto& m : signals_->metadata()) {
    std::string shown;
    for (const auto& [k, v] : m) shown += k + "=" + v + " ";
    SCOPED_TRACE(shown);
    ASSERT_TRUE(m.count("mpris:trackid"));
    if (m.at("mpris:trackid").find("NoTrack") != std::string::npos) {
      EXPECT_EQ(m.size(), 1u);
      continue;
    }
    ASSERT_TRUE(m.count("xesam:url") && m.count("xesam:title"));
    const Item* item = nullptr;
    for (const Item& candidate : items)
      if (m.at("xesam:url") == "string \"" + FileUri(candidate.path) + "\"") item = &candidate;
    ASSERT_NE(item, nullptr);
    const std::string name = item->path.substr(item->path.rfind('/') + 1);
    EXPECT_EQ(m.at("xesam:title"), "string \"" + name + "\"");
    if (m.count("mpris:length"))
      EXPECT_NEAR(std::atof(m.at("mpris:length").c_str() + 6) / 1e6, item->seconds, 0.5);
    // One id, one item.
    auto [known, added] = urlOfTrack.emplace(m.at("mpris:trackid"), m.at("xesam:url"));
    EXPECT_EQ(known->second, m.at("xesam:url"));
  }
  EXPECT_EQ(close(*p), 0);
}

// Raise, alone or in a burst of calls at once, and a second start's hand-off
// leave the window taking keys.
TEST_F(MprisE2E, RaiseLeavesTheWindowWithTheKeyboard) {
  if (!g_server || !g_server->windowManager()) GTEST_SKIP() << "needs the window manager";
  const Clips& clips = TestClips();
  auto p = start("mpris_raise", {clips.blueAudio});
  ASSERT_TRUE(p->waitTitle("Morvelo | blue_audio.mp4", 15000)) << p->title();
  ASSERT_TRUE(WaitStatus("Playing"));
  bool playing = true;
  for (int burst : {1, 2, 3, 5, 5}) {
    SCOPED_TRACE(std::to_string(burst) + " Raise calls at once");
    std::string calls;
    for (int i = 0; i < burst; ++i)
      calls +=
          "dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.morvelo "
          "/org/mpris/MediaPlayer2 org.mpris.MediaPlayer2.Raise >/dev/null 2>&1 & ";
    Output(calls + "wait");
    Sleep(300);  // the window manager's answers to the activations
    Key("space");
    playing = !playing;
    EXPECT_TRUE(WaitStatus(playing ? "Playing" : "Paused", 5000)) << "the key did not reach the player";
    if (Ctl("status") != (playing ? "Playing" : "Paused")) break;
  }
  // A second start's hand-off brings the window up the same way.
  Player second("mpris_raise_second", env(), {clips.greenAudio});
  EXPECT_EQ(second.waitExit(15000), std::optional<int>(0)) << second.stdoutText();
  ASSERT_TRUE(p->waitTitle("Morvelo | green_audio.mp4", 15000)) << p->title();
  ASSERT_TRUE(WaitStatus("Playing"));
  Sleep(300);
  Key("space");
  EXPECT_TRUE(WaitStatus("Paused", 5000)) << "the key did not reach the player after a hand-off";
  EXPECT_EQ(close(*p), 0);
}

// Shuffle as a property of its own: playerctl turns it on and off, the R key
// does too, and each change is signalled. OpenUri of a folder fills the queue
// with its videos in natural order, as a dropped folder does.
TEST_F(MprisE2E, ShuffleOnAndOffAndAFolderByOpenUri) {
  const std::string folder = MediaDir() + "/mpris_folder";
  std::filesystem::create_directories(folder);
  MakeClip(folder + "/episode 2.mp4", "0x1E50DC", 2);
  MakeClip(folder + "/episode 10.mp4", "0xE67814", 20);
  auto p = start("mpris_shuffle", {TestClips().blueAudio});
  ASSERT_TRUE(p->waitTitle("Morvelo | blue_audio.mp4", 15000)) << p->title();
  ASSERT_TRUE(WaitStatus("Playing"));

  EXPECT_EQ(Ctl("shuffle"), "Off");
  Ctl("shuffle On");
  EXPECT_TRUE(waitChange("Shuffle", "boolean true")) << signals_->text();
  EXPECT_EQ(Ctl("shuffle"), "On");
  Key("r");
  EXPECT_TRUE(waitChange("Shuffle", "boolean false")) << signals_->text();
  EXPECT_EQ(Ctl("shuffle"), "Off");
  Ctl("shuffle Toggle");
  EXPECT_TRUE(waitChange("Shuffle", "boolean true")) << signals_->text();
  Ctl("shuffle Off");
  EXPECT_TRUE(waitChange("Shuffle", "boolean false")) << signals_->text();
  const std::string refused = SetProperty("Shuffle", "string:yes");
  EXPECT_NE(refused.find("org.freedesktop.DBus.Error.InvalidArgs"), std::string::npos) << refused;

  EXPECT_TRUE(Succeeded(Call("org.mpris.MediaPlayer2.Player.OpenUri", "string:" + FileUri(folder))));
  EXPECT_TRUE(p->waitTitle("Morvelo | episode 2.mp4", 15000)) << p->title();
  EXPECT_TRUE(p->waitTitle("Morvelo | episode 10.mp4", 15000)) << p->title();
  EXPECT_EQ(close(*p), 0);
}

}  // namespace

int main(int argc, char** argv) {
  return e2e::RunWithXServer(argc, argv, e2e::WantWindowManager(), &g_server);
}
