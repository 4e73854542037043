// SPDX-License-Identifier: GPL-3.0-or-later
// A network stream as QML sees it: whether its address is still being reached
// (and which address, shortened), whether playback waits for the cache and how
// full it is, and the times the cache holds, for the seek bar.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <string>
#include <vector>

#include "playback/stream_status.h"
#include "screen/property_changes.h"

namespace app {

class VideoPlayerScreenState;

class StreamModel : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool connecting READ connecting NOTIFY connectingChanged)
  Q_PROPERTY(QString address READ address NOTIFY addressChanged)
  Q_PROPERTY(bool buffering READ buffering NOTIFY bufferingChanged)
  Q_PROPERTY(int bufferingPercent READ bufferingPercent NOTIFY bufferingPercentChanged)
  // The cached spans as {start, end} in seconds.
  Q_PROPERTY(QVariantList cachedRanges READ cachedRanges NOTIFY cachedRangesChanged)

 public:
  explicit StreamModel(QObject* parent = nullptr) : QObject(parent) {}

  void read(const VideoPlayerScreenState& s);
  void notify() { changes_.emitAll(this); }

  bool connecting() const { return connecting_; }
  QString address() const { return address_; }
  bool buffering() const { return buffering_; }
  int bufferingPercent() const { return bufferingPercent_; }
  QVariantList cachedRanges() const { return cachedRanges_; }

 signals:
  void connectingChanged();
  void addressChanged();
  void bufferingChanged();
  void bufferingPercentChanged();
  void cachedRangesChanged();

 private:
  PropertyChanges<StreamModel> changes_;
  bool connecting_ = false;
  std::string addressSource_;  // as the record has it; shortened again only when it changes
  QString address_;
  bool buffering_ = false;
  int bufferingPercent_ = 0;
  std::vector<CachedRange> ranges_;
  QVariantList cachedRanges_;
};

}  // namespace app
