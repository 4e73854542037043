// SPDX-License-Identifier: GPL-3.0-or-later
// What position ticks cost the screen's QML: the real screen in a real Qt Quick
// window plays a clip with real libmpv, and over N rebuilds of steady playback
// (each one a position tick) this counts every change signal of a property the
// screen's model offers QML (its own and those of the objects its properties
// hold), the receivers each reached (QML bindings, handlers and connections, as
// QObject::receivers counts them), and the layout passes. Prints one summary
// line and the signals that reached the most receivers. Run under an X server:
//   xvfb-run -a -s "-screen 0 1920x1200x24" build/bin/screen_notify_bench [--ticks N]
#include <QMetaProperty>
#include <QSignalSpy>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "screen_view_fixture.h"

namespace {

int g_ticks = 50;

// QObject::receivers is protected; the bench reads it from outside.
struct ReceiverCount : QObject {
  static int of(const QObject* object, const QMetaMethod& signal) {
    const QByteArray name = QByteArray::number(QSIGNAL_CODE) + signal.methodSignature();
    return static_cast<const ReceiverCount*>(object)->receivers(name.constData());
  }
};

struct Watched {
  std::string name;
  QObject* object;
  QMetaMethod signal;
  std::unique_ptr<QSignalSpy> spy;
};

// Each distinct change signal of `object`'s own properties.
void WatchNotifySignals(QObject* object, const std::string& prefix, std::vector<Watched>& out) {
  const QMetaObject* meta = object->metaObject();
  std::vector<int> seen;
  for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
    const QMetaProperty p = meta->property(i);
    if (!p.hasNotifySignal() || std::count(seen.begin(), seen.end(), p.notifySignalIndex())) continue;
    seen.push_back(p.notifySignalIndex());
    out.push_back({prefix + p.notifySignal().name().toStdString(), object, p.notifySignal(),
                   std::make_unique<QSignalSpy>(object, p.notifySignal())});
  }
}

class NotifyBench : public ScreenViewTest {};

TEST_F(NotifyBench, PositionTicks) {
  StartReady();
  PlayClip(1.0);
  Pump(500);  // the open's own changes have settled

  std::vector<Watched> watched;
  WatchNotifySignals(model, "", watched);
  const QMetaObject* root = model->metaObject();
  for (int i = root->propertyOffset(); i < root->propertyCount(); ++i) {
    QObject* concern = root->property(i).read(model).value<QObject*>();
    if (concern) WatchNotifySignals(concern, std::string(root->property(i).name()) + ".", watched);
  }
  // One signal goes out after every rebuild: "changed" where every property shares
  // it, "rebuilt" where each has its own.
  const int rebuildIndex = std::max(root->indexOfSignal("rebuilt()"), root->indexOfSignal("changed()"));
  ASSERT_GE(rebuildIndex, 0);
  QSignalSpy* rebuilds = nullptr;
  for (const Watched& w : watched)
    if (w.object == model && w.signal.methodIndex() == rebuildIndex) rebuilds = w.spy.get();
  std::unique_ptr<QSignalSpy> ownSpy;  // where no property names it as its change signal
  if (!rebuilds) rebuilds = (ownSpy = std::make_unique<QSignalSpy>(model, root->method(rebuildIndex))).get();
  QSignalSpy layoutPasses(Item("videoArea")->parentItem(), SIGNAL(layChanged()));
  const double from = state->session().position();

  ASSERT_TRUE(WaitFor([&] { return rebuilds->count() >= g_ticks; }, 60000));
  const double played = state->session().position() - from;
  const int ticks = static_cast<int>(rebuilds->count());

  long emitted = 0, reached = 0;
  std::vector<std::pair<long, std::string>> rows;
  for (const Watched& w : watched) {
    const long count = w.spy->count();
    const long receivers = std::max(0, ReceiverCount::of(w.object, w.signal) - 1);  // less the spy
    emitted += count;
    reached += count * receivers;
    if (count > 0)
      rows.push_back({count * receivers, w.name + ": sent " + std::to_string(count) + " x " +
                                             std::to_string(receivers) + " receivers"});
  }
  std::sort(rows.rbegin(), rows.rend());
  std::printf(
      "%d rebuilds over %.1f s of playback: %ld change signals (%.2f a tick), %ld receivers reached "
      "(%.2f a tick), %ld layout passes (%.2f a tick)\n",
      ticks, played, emitted, double(emitted) / ticks, reached, double(reached) / ticks,
      long(layoutPasses.count()), double(layoutPasses.count()) / ticks);
  for (size_t i = 0; i < rows.size() && i < 12; ++i) std::printf("  %s\n", rows[i].second.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--ticks") == 0) g_ticks = std::max(1, std::atoi(argv[i + 1]));
  return RunViewTests(argc, argv);
}
