// SPDX-License-Identifier: GPL-3.0-or-later
// The video output as QML sees it: the backend, its textures, the box's size in
// logical pixels, and a count that moves whenever something the layout pass
// reads (besides the view's size) has changed.
#pragma once

#include <QObject>
#include <QSizeF>
#include <optional>
#include <tuple>

#include "screen/property_changes.h"
#include "services/render_backend.h"

namespace app {

class VideoPlayerScreenState;

class VideoModel : public QObject {
  Q_OBJECT
  // 0 software RGBA texture, 1 GPU texture, 2 the native video host.
  Q_PROPERTY(int renderBackend READ renderBackend NOTIFY renderBackendChanged)
  Q_PROPERTY(bool switchInProgress READ switchInProgress NOTIFY switchInProgressChanged)
  Q_PROPERTY(bool gpuTextureAvailable READ gpuTextureAvailable NOTIFY gpuTextureAvailableChanged)
  Q_PROPERTY(double videoAspect READ videoAspect NOTIFY videoAspectChanged)
  Q_PROPERTY(qint64 rgbaTextureId READ rgbaTextureId NOTIFY rgbaTextureIdChanged)
  Q_PROPERTY(qint64 gpuTextureId READ gpuTextureId NOTIFY gpuTextureIdChanged)
  Q_PROPERTY(double videoLogicalWidth READ videoLogicalWidth NOTIFY videoLogicalSizeChanged)
  Q_PROPERTY(double videoLogicalHeight READ videoLogicalHeight NOTIFY videoLogicalSizeChanged)
  // The layout pass runs again when this changes (and when the view's size does):
  // each pass also places the native host and asks for a texture target of the box.
  Q_PROPERTY(int layoutRevision READ layoutRevision NOTIFY layoutRevisionChanged)

 public:
  explicit VideoModel(QObject* parent = nullptr) : QObject(parent) {}

  void read(const VideoPlayerScreenState& s);
  // After a layout pass, which runs inside a binding: the box's size it chose, sent
  // at once and alone (the signals a rebuild noted go out from the rebuild, so the
  // layout's own binding never sees one of its inputs change while it runs).
  void followLayout(const VideoPlayerScreenState& s);
  void notify() { changes_.emitAll(this); }

  int renderBackend() const { return static_cast<int>(backend_); }
  bool switchInProgress() const { return switchInProgress_; }
  bool gpuTextureAvailable() const { return gpuTextureAvailable_; }
  double videoAspect() const { return videoAspect_; }
  qint64 rgbaTextureId() const { return rgbaTextureId_; }
  qint64 gpuTextureId() const { return gpuTextureId_; }
  double videoLogicalWidth() const { return logicalSize_.width(); }
  double videoLogicalHeight() const { return logicalSize_.height(); }
  int layoutRevision() const { return layoutRevision_; }

 signals:
  void renderBackendChanged();
  void switchInProgressChanged();
  void gpuTextureAvailableChanged();
  void videoAspectChanged();
  void rgbaTextureIdChanged();
  void gpuTextureIdChanged();
  void videoLogicalSizeChanged();
  void layoutRevisionChanged();

 private:
  // What the layout pass and what follows it read of the screen, besides the size:
  // aspect, fullscreen, controls shown, backend, a switch running, the native host
  // made, the panel shown and the window's resize for it.
  using LayoutInputs =
      std::tuple<double, bool, bool, RenderBackend, bool, bool, bool, bool, std::optional<double>>;
  static LayoutInputs layoutInputs(const VideoPlayerScreenState& s);

  PropertyChanges<VideoModel> changes_;
  RenderBackend backend_ = RenderBackend::swRgba;
  bool switchInProgress_ = false;
  bool gpuTextureAvailable_ = false;
  double videoAspect_ = 0;
  qint64 rgbaTextureId_ = 0;
  qint64 gpuTextureId_ = 0;
  QSizeF logicalSize_;
  std::optional<LayoutInputs> layoutInputs_;
  int layoutRevision_ = 0;
};

}  // namespace app
