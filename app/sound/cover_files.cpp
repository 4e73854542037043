// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/cover_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <vector>

#include "async/error_scope.h"
#include "history/state_paths.h"
#include "sound/cover_extractor.h"

namespace app {

namespace {

// Turns a media file into the path of a PNG of its cover, kept in a cache folder. coverFileFor
// chooses the embedded picture or an image beside the media, answers from the cache while that
// entry is fresh, and otherwise has the picture drawn, written and the folder pruned. Paths are
// held as bytes in std::string and pass through these two conversions at Qt's file calls.
QString fromBytes(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string toBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Drawing a 50 MB picture is the core's work; a bigger file is no cover.
constexpr qint64 kLargestCoverFile = 64ll * 1024 * 1024;

// The rank is the name's index, lower being better, and the extension does not affect it:
// "Folder.JPG" gives 1, "cover-old.jpg" gives -1.
int rankOf(const QString& fileName) {
  static const char* const kNames[] = {"cover", "folder", "front"};
  static const char* const kExtensions[] = {"jpg", "jpeg", "png"};
  const QString lower = fileName.toLower();
  for (int n = 0; n < 3; ++n)
    for (const char* ext : kExtensions)
      if (lower == QString::fromLatin1(kNames[n]) + '.' + QLatin1String(ext)) return n;
  return -1;
}

// Age is the modification time, which a cache hit renews, so the covers unused longest go first.
void pruneCovers(const QString& folder) {
  QFileInfoList pictures = QDir(folder).entryInfoList({"*.png"}, QDir::Files, QDir::Time);  // newest first
  for (int i = kKeptCovers; i < pictures.size(); ++i) QFile::remove(pictures[i].absoluteFilePath());
}

std::string writeCover(const QImage& picture, const QString& target) {
  // QSaveFile replaces the target only on commit, so a failed write leaves an earlier cover whole.
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) return {};
  return toBytes(target);
}

}  // namespace

std::optional<std::string> coverBeside(const std::string& mediaPath) {
  const QFileInfo media(fromBytes(mediaPath));
  std::optional<std::string> best;
  int bestRank = 99;
  const QFileInfoList entries = media.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::Readable);
  for (const QFileInfo& entry : entries) {
    const int rank = rankOf(entry.fileName());
    // On equal rank the entry listed first stays. An oversized cover.jpg is passed over without
    // taking the rank, so folder.png can still win.
    if (rank < 0 || rank >= bestRank || entry.size() > kLargestCoverFile) continue;
    best = toBytes(entry.absoluteFilePath());
    bestRank = rank;
  }
  return best;
}

std::string coverCacheFolder() {
  return toBytes(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/morvelo/covers");
}

std::string coverCachePath(const std::string& folder, const std::string& source) {
  const QByteArray hash =
      QCryptographicHash::hash(QByteArray::fromStdString(source), QCryptographicHash::Sha1);
  return folder + "/" + hash.toHex().toStdString() + ".png";
}

std::string coverFileFor(const CoverRequest& request, const std::function<bool()>& stopping) {
  std::optional<std::string> beside;
  if (!request.embedded) beside = coverBeside(request.source);
  if (!request.embedded && !beside) return {};
  const std::string from = request.embedded ? request.source : *beside;
  // Keyed by the media's path, not the picture's: two songs sharing one cover.jpg get an entry
  // each.
  const QString target = fromBytes(coverCachePath(request.cacheFolder, request.source));
  const QFileInfo cached(target);
  // The entry must be as new as both files: drawn at 11:00, it is redrawn if cover.jpg changed at
  // 12:00, even with the song untouched.
  if (cached.exists() && cached.lastModified() >= QFileInfo(fromBytes(from)).lastModified() &&
      cached.lastModified() >= QFileInfo(fromBytes(request.source)).lastModified()) {
    QFile(target).setFileTime(QDateTime::currentDateTime(),
                              QFileDevice::FileModificationTime);  // kept longer
    return toBytes(target);
  }
  QImage picture = drawCoverPicture(from, stopping);
  // An embedded cover that could not be drawn: a cover file beside it may do.
  if (picture.isNull() && request.embedded && !stopping())
    if ((beside = coverBeside(request.source))) picture = drawCoverPicture(*beside, stopping);
  if (picture.isNull()) {
    if (!stopping()) async::printLine("No cover picture could be drawn for " + request.source);
    return {};
  }
  if (!makePrivateFolder(request.cacheFolder)) return {};
  std::string written = writeCover(picture, target);
  // Pruning follows the write, so the new cover counts among the newest.
  pruneCovers(fromBytes(request.cacheFolder));
  return written;
}

}  // namespace app
