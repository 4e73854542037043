// SPDX-License-Identifier: GPL-3.0-or-later
#include "working_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace working_folder {

namespace {

// Makes relative names absolute against a folder and leaves addresses, absolute paths and blank
// items alone. MakeItemsAbsolute runs a list through AbsoluteItem, which asks IsRelativePath and,
// through it, IsAddress. Current returns a folder in the form MakeItemsAbsolute takes, nullopt
// included. No state is kept between calls.
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string_view WithoutLeadingSpace(std::string_view text) {
  const size_t first = text.find_first_not_of(kWhiteSpace);
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

bool IsSchemeCharacter(char c, bool first) {
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (first) return letter;
  return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Leading space is skipped for the test alone. A blank item is not relative, so AbsoluteItem can
// call item.back() past this check.
bool IsRelativePath(std::string_view item) {
  const std::string_view text = WithoutLeadingSpace(item);
  return !text.empty() && text.front() != '/' && !IsAddress(item);
}

// An absolute path none of whose parts is "." or "..".
bool IsPlainAbsolute(std::string_view path) {
  if (path.empty() || path.front() != '/') return false;
  size_t start = 1;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool SameDirectory(const char* a, const char* b) {
  // stat follows links, so a link and its target compare equal. Inode numbers repeat across
  // devices, hence both fields.
  struct stat first {};
  struct stat second {};
  return stat(a, &first) == 0 && stat(b, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

}  // namespace

bool IsAddress(std::string_view item) {
  const std::string_view text = WithoutLeadingSpace(item);
  const size_t colon = text.find("://");
  if (colon == std::string_view::npos || colon == 0) return false;
  for (size_t i = 0; i < colon; ++i)
    if (!IsSchemeCharacter(text[i], i == 0)) return false;
  return true;
}

// "./a//b/" in "/home/u/" gives "/home/u/a/b/": "." and the empty part are skipped, and the last
// slash is put back.
std::string AbsoluteItem(std::string_view item, std::string_view folder) {
  if (!IsRelativePath(item)) return std::string(item);
  std::string path(folder);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  size_t start = 0;
  while (start < item.size()) {
    size_t end = item.find('/', start);
    if (end == std::string_view::npos) end = item.size();
    const std::string_view part = item.substr(start, end - start);
    if (!part.empty() && part != ".") {
      // The root folder already ends in a slash: "/" and "a" give "/a", not "//a".
      if (path.back() != '/') path += '/';
      path += part;
    }
    start = end + 1;
  }
  // "dir/" still names a folder.
  if (item.back() == '/' && path.back() != '/') path += '/';
  return path;
}

std::optional<std::string> Current() {
  const char* pwd = std::getenv("PWD");
  // PWD is plain environment text and may be out of date after a chdir, hence the comparison with
  // ".".
  if (pwd && IsPlainAbsolute(pwd) && SameDirectory(pwd, ".")) return std::string(pwd);
  // With a null buffer getcwd allocates the result itself, so it must be released with free.
  const std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
  // Linux gives "(unreachable)/..." for a folder outside this process's root.
  if (!cwd || cwd.get()[0] != '/') return std::nullopt;
  return std::string(cwd.get());
}

bool MakeItemsAbsolute(std::vector<std::string>& items, const std::optional<std::string>& folder) {
  if (!folder) {
    // The check runs before any change. Without a folder, a list holding no relative item still
    // succeeds.
    for (const std::string& item : items)
      if (IsRelativePath(item)) return false;
    return true;
  }
  for (std::string& item : items) item = AbsoluteItem(item, *folder);
  return true;
}

}  // namespace working_folder
