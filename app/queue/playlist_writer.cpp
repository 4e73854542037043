// SPDX-License-Identifier: GPL-3.0-or-later
#include "queue/playlist_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "browser/folder_listing.h"
#include "queue/playlist_file.h"

namespace app {

namespace {

std::string errorText(int error) {
  const char* text = strerrordesc_np(error);
  return text ? text : "Unknown error " + std::to_string(error);
}

bool isUtf8(const std::string& bytes) {
  // Stateless makes a character cut off at the end an error; otherwise the decoder would keep it
  // and wait for more bytes.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  (void)decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return !decoder.hasError();
}

std::string fileUriOf(const std::string& path) {
  QByteArray encoded = QByteArray(path.data(), static_cast<qsizetype>(path.size())).toPercentEncoding("/");
  return "file://" + encoded.toStdString();
}

std::string locationOf(const QueueRow& row, const std::string& listFolder) {
  if (row.isUrl) return row.source;
  const std::string& path = row.source;
  // A line end in the name would split the entry in two, and bytes that are not UTF-8 would spoil
  // the encoding of the whole list.
  if (path.find_first_of("\r\n") != std::string::npos || !isUtf8(path)) return fileUriOf(path);
  // Ends in a slash so that the folder "/music" does not match "/musicals/a.mkv".
  std::string prefix = listFolder.empty() || listFolder.back() != '/' ? listFolder + "/" : listFolder;
  if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0) {
    std::string relative = path.substr(prefix.size());
    // A line starting with '#' would read as a comment.
    return relative.front() == '#' ? "./" + relative : relative;
  }
  return path;
}

}  // namespace

std::string m3u8Of(const std::vector<QueueRow>& rows, const std::string& listFolder) {
  std::string text = "#EXTM3U\n";
  for (const QueueRow& row : rows) {
    // An unknown length is written as -1, which parseSeconds reads back as 0; 65.5 is written as
    // 66.
    const long seconds = row.duration > 0 ? std::lround(row.duration) : -1;
    text += "#EXTINF:" + std::to_string(seconds) + "," + cleanTitle(row.displayName) + "\n";
    text += locationOf(row, listFolder) + "\n";
  }
  return text;
}

std::string writeFileAtomically(const std::string& path, const std::string& bytes) {
  // In the target's own folder, because rename cannot cross file systems. mkostemp puts the real
  // name into `temp`, which rename and unlink use below.
  std::string temp = joinPath(parentFolder(path), ".morvelo-XXXXXX");
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return errorText(errno);
  std::string error;
  for (std::size_t written = 0; written < bytes.size() && error.empty();) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      error = errorText(errno);
    else
      written += static_cast<std::size_t>(n);
  }
  // mkostemp creates the file readable by its owner alone.
  if (error.empty() && ::fchmod(fd, 0644) != 0) error = errorText(errno);
  // Flushed before the rename, or a crash could leave the final name on incomplete contents.
  if (error.empty() && ::fsync(fd) != 0) error = errorText(errno);
  // Closed even after an error, and the earlier error is the one kept.
  if (::close(fd) != 0 && error.empty()) error = errorText(errno);
  if (error.empty() && ::rename(temp.c_str(), path.c_str()) != 0) error = errorText(errno);
  // On failure the temporary file goes, and what stood at `path` before is untouched.
  if (!error.empty()) ::unlink(temp.c_str());
  return error;
}

}  // namespace app
