// SPDX-License-Identifier: GPL-3.0-or-later
// Reads folders off the UI thread for the file browser and the file dialog.
//
// Each read lists a folder on a pool thread (listFolder) and hands the listing
// back on the owner's thread. Only the latest request is answered: a read that
// ends after a newer one was asked for is dropped, and so is every answer once
// the reader is gone (its owner destroyed).
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "browser/folder_listing.h"

namespace app {

class FolderReader {
 public:
  // `done` runs on `owner`'s thread with the folder asked for and its listing.
  using Done = std::function<void(const std::string& folder, FolderListing listing)>;
  FolderReader(QObject* owner, Done done);
  ~FolderReader();
  FolderReader(const FolderReader&) = delete;
  FolderReader& operator=(const FolderReader&) = delete;

  // Starts reading `folder` (file-system bytes); `isWanted` picks the files to
  // list (all when empty). Runs on the owner's thread.
  void read(const std::string& folder, std::function<bool(const std::string&)> isWanted = {});
  // A request is being read.
  bool busy() const { return pending_ != 0; }

 private:
  struct Link;
  void answer(int request, const std::string& folder, FolderListing listing);

  std::shared_ptr<Link> link_;
  Done done_;
  int lastRequest_ = 0;
  int pending_ = 0;  // the request still being read, 0 when none
};

}  // namespace app
