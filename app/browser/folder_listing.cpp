// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>

namespace app {

namespace {

// strerror's own buffer is shared between threads; the description is not.
std::string errorText(int error) {
  const char* text = strerrordesc_np(error);
  return text ? text : "Unknown error " + std::to_string(error);
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Compares the digit runs starting at a[i] and b[j] by value and moves past them.
// Gives <0, 0 or >0; `zerosTie` records which side had more leading zeros.
int compareNumbers(const QString& a, qsizetype& i, const QString& b, qsizetype& j, int& zerosTie) {
  auto run = [](const QString& s, qsizetype& k, qsizetype& zeros) {
    qsizetype start = k;
    while (k < s.size() && s[k] == u'0') ++k;
    zeros = k - start;
    qsizetype significant = k;
    while (k < s.size() && isAsciiDigit(s[k])) ++k;
    return QStringView(s).mid(significant, k - significant);
  };
  qsizetype zerosA = 0, zerosB = 0;
  QStringView da = run(a, i, zerosA);
  QStringView db = run(b, j, zerosB);
  if (da.size() != db.size()) return da.size() < db.size() ? -1 : 1;
  if (int c = da.compare(db); c != 0) return c;
  if (zerosTie == 0 && zerosA != zerosB) zerosTie = zerosA < zerosB ? -1 : 1;
  return 0;
}

bool isFolderOrWanted(int dirFd, const dirent* entry, const std::function<bool(const std::string&)>& isWanted,
                      bool& isFolder) {
  unsigned char type = entry->d_type;
  if (type == DT_UNKNOWN || type == DT_LNK) {
    // Follow links, and ask when the file system does not tell the type.
    struct stat info;
    if (fstatat(dirFd, entry->d_name, &info, 0) != 0) return false;
    type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
  }
  isFolder = type == DT_DIR;
  return isFolder || (type == DT_REG && isWanted(entry->d_name));
}

}  // namespace

QString displayNameOfBytes(const std::string& bytes) {
  // Qt's UTF-8 decoder puts U+FFFD in place of each byte it cannot decode.
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool hasVideoExtension(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string extension = name.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  return std::any_of(std::begin(kVideoExtensions), std::end(kVideoExtensions),
                     [&](const char* e) { return extension == e; });
}

bool naturalLess(const QString& a, const QString& b) {
  qsizetype i = 0, j = 0;
  int zerosTie = 0;
  while (i < a.size() && j < b.size()) {
    if (isAsciiDigit(a[i]) && isAsciiDigit(b[j])) {
      if (int c = compareNumbers(a, i, b, j, zerosTie); c != 0) return c < 0;
      continue;
    }
    QChar ca = a[i].toCaseFolded(), cb = b[j].toCaseFolded();
    if (ca != cb) return ca < cb;
    ++i;
    ++j;
  }
  if (i < a.size() || j < b.size()) return j < b.size();  // the shorter one first
  if (zerosTie != 0) return zerosTie < 0;
  return a < b;  // equal but for case: a fixed order all the same
}

void sortEntries(std::vector<FolderEntry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& x, const FolderEntry& y) {
    if (x.isFolder != y.isFolder) return x.isFolder;
    if (naturalLess(x.displayName, y.displayName)) return true;
    if (naturalLess(y.displayName, x.displayName)) return false;
    return x.name < y.name;  // names that show alike (U+FFFD) still sort the same way each time
  });
}

FolderListing listFolder(const std::string& folder) { return listFolder(folder, hasVideoExtension); }

FolderListing listFolder(const std::string& folder, const std::function<bool(const std::string&)>& isWanted) {
  FolderListing listing;
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = fd < 0 ? nullptr : fdopendir(fd);
  if (!dir) {
    listing.error = errorText(errno);
    if (fd >= 0) close(fd);
    return listing;
  }
  int readError = 0;
  for (;;) {
    errno = 0;  // readdir's end and its failure differ only in errno
    const dirent* entry = readdir(dir);
    if (!entry) {
      readError = errno;
      break;
    }
    if (entry->d_name[0] == '.') continue;  // hidden, and "." and ".."
    bool isFolder = false;
    if (!isFolderOrWanted(fd, entry, isWanted, isFolder)) continue;
    listing.entries.push_back({entry->d_name, displayNameOfBytes(entry->d_name), isFolder});
  }
  closedir(dir);
  if (readError != 0) {
    listing.error = errorText(readError);
    listing.entries.clear();
    return listing;
  }
  sortEntries(listing.entries);
  listing.ok = true;
  return listing;
}

std::string joinPath(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string parentFolder(const std::string& folder) {
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return path;
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace app
