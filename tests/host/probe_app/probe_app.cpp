// A small UI application for the host's end-to-end tests. It records what reaches
// the UI (keys, clicks, drops, window events) in the file named by PROBE_LOG and,
// with PROBE_VIDEO=1, plays a test pattern with libmpv in the video host window.
#include <fcntl.h>
#include <mpv/client.h>
#include <unistd.h>

#include <QMetaObject>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>
#include <cstdlib>
#include <memory>
#include <string>

#include "channels/contracts.h"
#include "channels/method_channel.h"
#include "vextro/engine.h"

namespace {

void Record(const std::string& line) {
  const char* path = getenv("PROBE_LOG");
  if (!path) return;
  const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::string text = line + "\n";
  (void)!write(fd, text.data(), text.size());
  close(fd);
}

class Probe : public QObject {
  Q_OBJECT
 public:
  Probe(vextro::Engine* engine, const std::vector<std::string>& arguments)
      : channel_(engine->appMessenger(), channels::window::kChannel) {
    std::string line = "args " + std::to_string(arguments.size());
    for (const auto& a : arguments) line += " [" + a + "]";
    Record(line);

    channel_.setMethodCallHandler(
        [](const channels::MethodCall& call, std::unique_ptr<channels::MethodResponder> reply) {
          const channels::Value* type = call.arguments.find(channels::window::kType);
          const std::string* text = type ? type->get<std::string>() : nullptr;
          Record(call.method + " " + (text ? *text : std::string("?")));
          reply->success();
        });

    QQuickView* view = engine->view();
    view->engine()->rootContext()->setContextProperty(QStringLiteral("probe"), this);
    view->setSource(QUrl::fromLocalFile(engine->assetsPath() + QStringLiteral("/probe.qml")));
    if (view->status() == QQuickView::Error) Record("qml error");

    const char* video = getenv("PROBE_VIDEO");
    if (video && std::string(video) == "1") StartVideo();
  }

  ~Probe() override {
    if (mpv_) {
      mpv_terminate_destroy(mpv_);
      mpv_ = nullptr;
      Record("core destroyed");
    }
  }

  Q_INVOKABLE void record(const QString& line) { Record(line.toStdString()); }

 private:
  void StartVideo() {
    channel_.invokeMethod(channels::window::kCreateVideoHost, {}, [this](channels::MethodResult result) {
      if (result.kind != channels::MethodResult::Kind::success || !result.value.is<int64_t>()) {
        Record("videoHost failed");
        return;
      }
      const int64_t handle = *result.value.get<int64_t>();
      Record("videoHost " + std::to_string(handle));
      channel_.invokeMethod(channels::window::kSetVideoHostBounds,
                            channels::Value(channels::ValueMap{{"x", channels::Value(int32_t{100})},
                                                               {"y", channels::Value(int32_t{100})},
                                                               {"w", channels::Value(int32_t{640})},
                                                               {"h", channels::Value(int32_t{360})}}));
      mpv_ = mpv_create();
      int64_t wid = handle;
      mpv_set_option(mpv_, "wid", MPV_FORMAT_INT64, &wid);
      mpv_set_option_string(mpv_, "vo", "x11");
      mpv_set_option_string(mpv_, "ao", "null");
      mpv_set_option_string(mpv_, "input-default-bindings", "no");
      mpv_set_option_string(mpv_, "input-vo-keyboard", "no");
      mpv_set_option_string(mpv_, "input-cursor", "no");
      mpv_set_option_string(mpv_, "osc", "no");
      mpv_set_option_string(mpv_, "loop-file", "inf");
      mpv_set_wakeup_callback(
          mpv_,
          [](void* self) {
            QMetaObject::invokeMethod(
                static_cast<Probe*>(self), [p = static_cast<Probe*>(self)] { p->Drain(); },
                Qt::QueuedConnection);
          },
          this);
      if (mpv_initialize(mpv_) < 0) {
        Record("mpv init failed");
        return;
      }
      const char* command[] = {"loadfile", "av://lavfi:testsrc=size=640x360:rate=30", nullptr};
      mpv_command_async(mpv_, 0, command);
    });
  }

  void Drain() {
    while (mpv_) {
      mpv_event* event = mpv_wait_event(mpv_, 0);
      if (event->event_id == MPV_EVENT_NONE) break;
      if (event->event_id == MPV_EVENT_PLAYBACK_RESTART && !playing_) {
        playing_ = true;
        Record("playing");
      }
    }
  }

  channels::MethodChannel channel_;
  mpv_handle* mpv_ = nullptr;
  bool playing_ = false;
};

Probe* g_probe = nullptr;

}  // namespace

extern "C" __attribute__((visibility("default"))) void vextro_app_main(
    vextro::Engine* engine, const std::vector<std::string>* arguments) {
  g_probe = new Probe(engine, arguments ? *arguments : std::vector<std::string>{});
}

extern "C" __attribute__((visibility("default"))) void vextro_app_shutdown(vextro::Engine* engine) {
  delete g_probe;
  g_probe = nullptr;
  engine->view()->setSource({});
}

#include "probe_app.moc"
