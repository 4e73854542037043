/*
 * Builds the two per-user folder paths from the environment, and creates such a folder with
 * private rights. The path functions only compute text; nothing exists on disk until
 * makePrivateFolder() is called.
 */
#include "history/state_paths.h"

#include <sys/stat.h>

#include <QDir>
#include <cerrno>
#include <cstdlib>

namespace app {

namespace {

std::string xdgFolder(const char* variable, const char* fallbackUnderHome) {
  const char* value = std::getenv(variable);
  // The XDG rules: a relative path is invalid and ignored.
  if (value && value[0] == '/') return std::string(value) + "/morvelo";
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls back to Qt's idea of the home folder.
  std::string base = home && home[0] ? home : QDir::homePath().toStdString();
  return base + "/" + fallbackUnderHome + "/morvelo";
}

}  // namespace

std::string stateFolder() { return xdgFolder("XDG_STATE_HOME", ".local/state"); }
std::string configFolder() { return xdgFolder("XDG_CONFIG_HOME", ".config"); }

bool makePrivateFolder(const std::string& folder) {
  if (folder.empty()) return false;
  // Parents get the usual rights; only our own folder is private.
  std::string::size_type slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0) QDir().mkpath(QString::fromStdString(folder.substr(0, slash)));
  // EEXIST also covers a plain file of that name, so the stat below must confirm a folder.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  // An existing 0755 folder becomes 0700; another user's is left alone and still counts as
  // success.
  if ((st.st_mode & 0777) != 0700 && st.st_uid == ::geteuid()) ::chmod(folder.c_str(), 0700);
  return true;
}

}  // namespace app
