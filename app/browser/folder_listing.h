// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a folder for the file browser: its subfolders and video files, read
// from the file system as raw bytes, with names shown as text and sorted the
// way people count. Pure functions; `listFolder` blocks on the file system and
// belongs off the UI thread.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace app {

struct FolderEntry {
  std::string name;  // the file name's bytes as the file system gives them
  QString displayName;
  bool isFolder = false;
};

struct FolderListing {
  bool ok = false;
  std::string error;                 // why the folder could not be read (strerror) when not ok
  std::vector<FolderEntry> entries;  // folders first, then videos, each in natural order
};

// The extensions of the video files listed and accepted for playing.
inline constexpr const char* kVideoExtensions[] = {"mp4", "mkv", "avi",  "mov", "wmv",  "flv", "webm",
                                                   "m4v", "mpg", "mpeg", "ts",  "m2ts", "mts"};

// Text of a file-system name: UTF-8, with one U+FFFD for each byte that is not.
QString displayNameOfBytes(const std::string& bytes);
// True when the name ends in "." and one of the video extensions, in any case.
bool hasVideoExtension(const std::string& name);
// Natural order: runs of digits compare by value ("2" < "10"), letters without
// regard to case; names equal that way keep a stable order by their text.
bool naturalLess(const QString& a, const QString& b);
// Sorts folders first, then files, each group in natural order of the display names.
void sortEntries(std::vector<FolderEntry>& entries);

// The folder's visible subfolders and video files. Hidden names (a leading
// ".") are left out; symbolic links count as what they point to.
FolderListing listFolder(const std::string& folder);
// The same with the files `isWanted` accepts (by name) in place of the videos.
FolderListing listFolder(const std::string& folder, const std::function<bool(const std::string&)>& isWanted);

// "/a/b" + "c" → "/a/b/c"; "/" + "c" → "/c".
std::string joinPath(const std::string& folder, const std::string& name);
// The folder above: "/a/b" → "/a", "/a" → "/", "/" → "/".
std::string parentFolder(const std::string& folder);

}  // namespace app
