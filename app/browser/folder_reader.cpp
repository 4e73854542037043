// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/folder_reader.h"

#include <QThreadPool>
#include <mutex>

namespace app {

// The worker's way back: cleared when the reader goes, so a listing that ends
// later posts to nothing.
struct FolderReader::Link {
  std::mutex mutex;
  QObject* owner = nullptr;
  FolderReader* reader = nullptr;
};

FolderReader::FolderReader(QObject* owner, Done done)
    : link_(std::make_shared<Link>()), done_(std::move(done)) {
  link_->owner = owner;
  link_->reader = this;
}

FolderReader::~FolderReader() {
  std::lock_guard lock(link_->mutex);
  link_->owner = nullptr;
  link_->reader = nullptr;
}

void FolderReader::read(const std::string& folder, std::function<bool(const std::string&)> isWanted) {
  const int request = ++lastRequest_;
  pending_ = request;
  std::shared_ptr<Link> link = link_;
  QThreadPool::globalInstance()->start([link, request, folder, isWanted = std::move(isWanted)] {
    FolderListing listing = isWanted ? listFolder(folder, isWanted) : listFolder(folder);
    std::lock_guard lock(link->mutex);
    if (!link->owner) return;
    // Queued on the owner's thread, and dropped with the owner if it goes first;
    // the link is checked again there, since the reader may go with it.
    QMetaObject::invokeMethod(
        link->owner,
        [link, request, folder, listing = std::move(listing)]() mutable {
          if (FolderReader* reader = link->reader) reader->answer(request, folder, std::move(listing));
        },
        Qt::QueuedConnection);
  });
}

void FolderReader::answer(int request, const std::string& folder, FolderListing listing) {
  if (request != lastRequest_) return;  // a newer request is on its way
  pending_ = 0;
  done_(folder, std::move(listing));
}

}  // namespace app
