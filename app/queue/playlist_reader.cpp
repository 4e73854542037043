// SPDX-License-Identifier: GPL-3.0-or-later
#include "queue/playlist_reader.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "browser/folder_listing.h"
#include "chrome/shortened_text.h"
#include "queue/playlist_file.h"
#include "screen/screen_context.h"
#include "services/mpv_service.h"

namespace app {

namespace {

std::string errorText(int error) {
  // The description is not translated to the locale; it is null for a number the C library doesn't
  // know, hence the fallback.
  const char* text = strerrordesc_np(error);
  return text ? text : "Unknown error " + std::to_string(error);
}

// The file's bytes, or why it cannot be read. Opened without blocking (a FIFO
// named .m3u would wait for a writer) and only when it is a regular file of
// sane size (a device never ends).
struct FileBytes {
  std::optional<std::string> bytes;
  std::string error;
};

// Sets either bytes or error, not both. An empty file is a success with empty bytes.
FileBytes readListFile(const std::string& path) {
  FileBytes out;
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    out.error = errorText(errno);
    return out;
  }
  struct stat info {};
  // Asks the open descriptor rather than the path, so the file that is checked is the one that is
  // read, even if the name is given to another file meanwhile.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    out.error = S_ISDIR(info.st_mode) ? "a folder" : "not a regular file";
  } else if (static_cast<std::size_t>(info.st_size) > kMaxPlaylistBytes) {
    out.error = "larger than " + std::to_string(kMaxPlaylistBytes >> 20) + " MB";
  } else {
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
      ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      // A signal came before any data did; the read is simply tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        out.error = errorText(errno);
        break;
      }
      // The file ended before the size fstat gave, as when it was cut short meanwhile. The resize
      // below then removes the unfilled zero bytes, which would make the parser refuse the text as
      // binary.
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    if (out.error.empty()) out.bytes = std::move(bytes);
  }
  ::close(fd);
  return out;
}

std::string realPathOf(const std::string& path) {
  char resolved[PATH_MAX];
  // A path that cannot be resolved stands for itself.
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

enum class Kind { missing, regular, folder, other };

Kind kindOf(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a file is regular. A failure of any kind, such as a
  // folder that may not be searched, counts as missing.
  if (::stat(path.c_str(), &info) != 0) return Kind::missing;
  if (S_ISREG(info.st_mode)) return Kind::regular;
  if (S_ISDIR(info.st_mode)) return Kind::folder;
  return Kind::other;
}

QueueRow pathRow(const std::string& path, const std::string& title = {}) {
  return QueueRow{path, title.empty() ? displayNameOfPath(path) : shortenedUtf8(title), false};
}

QueueRow unplayableRow(const std::string& source, const std::string& title = {}) {
  QueueRow row = pathRow(source, title);
  // `failed` makes the queue's searches pass over the row. PlayQueue::setCurrent clears that flag
  // but not `unplayable`, which therefore still marks the row when it is chosen again.
  row.failed = true;
  row.unplayable = true;
  return row;
}

// One open's reading: the lists on the way down (for loops) and the entries
// taken so far (for the cap).
class ListReading {
 public:
  // Collects over several readTop calls when one open names several lists; callers also add their
  // plain rows here, which keeps the order of the items.
  OpenedRows out;

  void readTop(const std::string& path) {
    // Where this list's rows begin, so that the count and the resize below leave rows from earlier
    // items alone.
    std::size_t before = out.rows.size();
    // These two describe one list and start afresh; taken_ is not reset, because the cap covers
    // the whole open.
    problems_ = 0;
    cut_ = false;
    std::string failure = readList(path, 1);
    const std::string name = displayNameOfPath(path);
    std::size_t playable = 0;
    for (std::size_t i = before; i < out.rows.size(); ++i) playable += out.rows[i].failed ? 0 : 1;
    // The first case that fits gives the list's one notice. On a failure there are no rows to take
    // back, as readList adds none before the file has been read and parsed.
    if (!failure.empty()) {
      out.notices.push_back("Cannot read playlist " + name + ": " + failure);
    } else if (playable == 0) {
      out.rows.resize(before);
      out.notices.push_back("Nothing in playlist " + name + " can be played");
    } else if (cut_) {
      out.notices.push_back("Playlist " + name + " is long: only its first " +
                            std::to_string(kMaxPlaylistEntries) + " entries were read");
    } else if (problems_ > 0) {
      out.notices.push_back("Playlist " + name + ": " + std::to_string(problems_) +
                            (problems_ == 1 ? " entry names" : " entries name") +
                            " nothing that can be played");
    }
  }

 private:
  // Adds the list's entries; gives why it cannot be read, empty when it was.
  std::string readList(const std::string& path, int depth) {
    FileBytes file = readListFile(path);
    if (!file.bytes) return file.error;
    ParsedPlaylist list = parsePlaylist(*file.bytes, *playlistFormatOf(path));
    if (!list.ok) return list.error;
    const std::string folder = parentFolder(path);
    // The chain holds real paths, so a link or a ".." cannot disguise a list that is already being
    // read. It is popped after the loop, so the same list may appear twice side by side, just not
    // inside itself.
    chain_.push_back(realPathOf(path));
    for (const PlaylistEntry& entry : list.entries) {
      if (taken_ >= kMaxPlaylistEntries) {
        cut_ = true;
        break;
      }
      addEntry(entry, folder, depth);
    }
    chain_.pop_back();
    return {};
  }

  void addEntry(const PlaylistEntry& entry, const std::string& folder, int depth) {
    const std::string target = resolvePlaylistEntry(entry.location, folder);
    // Nothing could be resolved, so the row shows the location as the list wrote it.
    if (target.empty()) return strike(entry.location, entry.title);
    if (MpvService::isAddress(target)) {
      ++taken_;
      QueueRow row{target, entry.title.empty() ? displayNameOfUrl(target) : shortenedUtf8(entry.title), true};
      row.duration = entry.duration;
      out.rows.push_back(std::move(row));
      return;
    }
    if (kindOf(target) != Kind::regular) return strike(target, entry.title);
    if (isPlaylistName(target)) {
      const std::string real = realPathOf(target);
      bool loops = std::find(chain_.begin(), chain_.end(), real) != chain_.end();
      // The order matters: readList runs only when there is no loop and depth allows it, and it
      // puts the inner entries right here in the row order. A non-empty result means it added
      // nothing, so one struck row takes their place. With a maximum of 3, a list named by a list
      // at depth 3 is struck out unread.
      if (loops || depth >= kMaxPlaylistDepth || !readList(target, depth + 1).empty())
        strike(target, entry.title);
      return;
    }
    ++taken_;
    QueueRow row = pathRow(target, entry.title);
    row.duration = entry.duration;
    out.rows.push_back(std::move(row));
  }

  void strike(const std::string& source, const std::string& title) {
    // Struck rows use up the cap like playable ones, so a long list of missing files ends there
    // too.
    ++taken_;
    ++problems_;
    out.rows.push_back(unplayableRow(source, title));
  }

  std::vector<std::string> chain_;
  std::size_t taken_ = 0;
  std::size_t problems_ = 0;
  bool cut_ = false;
};

}  // namespace

OpenedRows rowsOfPlaylist(const std::string& path) {
  ListReading reading;
  reading.readTop(path);
  return std::move(reading.out);
}

OpenedRows rowsOfNamedItems(const std::vector<std::string>& items) {
  ListReading reading;
  for (const std::string& item : items) {
    if (MpvService::isAddress(item)) {
      std::string url = trimWhiteSpace(item);
      if (!url.empty()) reading.out.rows.push_back(QueueRow{url, displayNameOfUrl(url), true});
      continue;
    }
    if (item.empty()) continue;
    const Kind kind = kindOf(item);
    // The path is checked as a folder before its name is looked at, so a folder called "mix.m3u"
    // brings its videos.
    if (kind == Kind::folder) {
      // As a dropped folder brings them.
      for (const std::string& video : expandFolders({item})) reading.out.rows.push_back(pathRow(video));
      continue;
    }
    // Any other name becomes a plain row whatever its kind, missing files included; whether it
    // opens is found out when it is played.
    if (!isPlaylistName(item))
      reading.out.rows.push_back(pathRow(item));
    else if (kind == Kind::regular)
      reading.readTop(item);
    else
      reading.out.rows.push_back(unplayableRow(item));  // never handed to the core as it is
  }
  return std::move(reading.out);
}

OpenedRows rowsOfDroppedFiles(const std::vector<std::string>& files) {
  ListReading reading;
  // Goes by the name alone: a file that is neither playlist nor video is left out without a
  // notice.
  for (const std::string& file : files) {
    if (isPlaylistName(file))
      reading.readTop(file);
    else if (hasVideoExtension(file))
      reading.out.rows.push_back(pathRow(file));
  }
  return std::move(reading.out);
}

std::vector<std::string> expandFolders(const std::vector<std::string>& paths) {
  std::vector<std::string> files;
  for (const std::string& path : paths) {
    std::error_code error;
    // The error_code form does not throw; a path that can't be examined counts as no folder and is
    // passed on unchanged.
    if (!std::filesystem::is_directory(path, error)) {
      files.push_back(path);
      continue;
    }
    // One level deep: folders inside the folder are left out, not entered.
    for (const FolderEntry& entry : listFolder(path).entries)
      if (!entry.isFolder) files.push_back(joinPath(path, entry.name));
  }
  return files;
}

}  // namespace app
