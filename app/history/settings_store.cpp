/*
 * Wraps one QSettings INI file and checks each value as it is read, so a missing or damaged entry
 * comes back as nullopt and not as a wrong setting. The constructor prepares the folder, narrows
 * the file's mode, opens the file and reports at once what would keep it from being used. Setters
 * only change the QSettings object; sync(), also run by the destructor, writes the file and
 * narrows its mode again. Problems found on either path go through sayOnce(), which lets at most
 * one line per store through. Getters and setters share the key constants, so a value is found
 * under the key it was saved with.
 */
#include "history/settings_store.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSettings>
#include <QStringList>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "desktop_session/session_log.h"
#include "history/state_paths.h"

namespace app {

namespace {

std::optional<double> finiteNumber(const QVariant& value) {
  if (!value.isValid()) return std::nullopt;
  bool ok = false;
  double d = value.toString().trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(d)) return std::nullopt;
  return d;
}

// Accepts just the two spellings of each state, in any case: "True" and "1" read as true, while
// "yes" or "2" reads as absent and leaves the caller's default in force.
std::optional<bool> boolean(const QVariant& value) {
  if (!value.isValid()) return std::nullopt;
  QString text = value.toString().trimmed().toLower();
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

// 0 when this process may use `path` so (the effective user: root passes most
// checks), else why not.
int refusal(const std::string& path, int mode) {
  // AT_EACCESS makes the check use the effective user, as opening the file would; without it the
  // real user is checked. errno is read only after a failure, as a success does not reset it.
  return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0 ? 0 : errno;
}

std::string because(int error) { return std::string(" (") + std::strerror(error) + ")"; }

}  // namespace

SettingsStore::SettingsStore(const std::string& folder) {
  folder_ = folder.empty() ? configFolder() : folder;
  // The result can be ignored here: fileProblem() looks at the folder again below and words the
  // failure.
  makePrivateFolder(folder_);
  QString path = QString::fromStdString(folder_ + "/" + kFileName);
  // The file's mode is ours to keep (a file of another user's stays as it is).
  struct stat st {};
  // Only a regular file owned by the effective user is narrowed, so a device or folder of that
  // name keeps its mode.
  if (::stat(path.toLocal8Bit().constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
    ::chmod(path.toLocal8Bit().constData(), 0600);
  // Has to come before fileProblem(), which asks this object for the file name and its status.
  settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
  sayOnce(fileProblem());
}

SettingsStore::~SettingsStore() { sync(); }

QString SettingsStore::filePath() const { return settings_->fileName(); }

void SettingsStore::sync() {
  // Comes before the chmod because saving can put a new file in place, with a mode of its own.
  settings_->sync();
  ::chmod(settings_->fileName().toLocal8Bit().constData(), 0600);
  if (settings_->status() == QSettings::AccessError) {
    // The checks look at file types and permissions, so they can find nothing although the write
    // failed, as on a full disk; the general line is used then.
    std::string problem = fileProblem();
    sayOnce(problem.empty()
                ? "cannot write " + filePath().toStdString() + "; playing without saving the settings"
                : problem);
  }
}

// What keeps the file from being read or saved, as it is, and what follows
// ("" when nothing does). Saving makes a new file beside it and renames it over,
// so the folder has to take a new file too.
std::string SettingsStore::fileProblem() const {
  // The tests run from the outside in: folder, file, right to create files, content. The first
  // that fails gives the message, so a missing folder is not reported as an unreadable file.
  const std::string path = settings_->fileName().toLocal8Bit().toStdString();
  const std::string off = "; playing without saving the settings";
  struct stat st {};
  if (::stat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return "cannot write " + path + " (its folder cannot be made)" + off;
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return path + " is not a file" + off;
    if (int error = refusal(path, R_OK)) return "cannot read " + path + because(error) + off;
    if (int error = refusal(path, W_OK)) return "cannot write " + path + because(error) + off;
  } else if (int error = errno; error != ENOENT) {
    // ENOENT is no problem: on a first run there is no file yet, and saving creates it. Other
    // errors mean the path itself cannot be examined.
    return "cannot read " + path + because(error) + off;
  }
  // Adding a name to a folder takes both the write and the search right, so one without the other
  // is refused too.
  if (int error = refusal(folder_, W_OK | X_OK))
    return "cannot write " + path + " (its folder: " + std::strerror(error) + ")" + off;
  // Reading is lazy: the status tells of the file once a value was asked for.
  settings_->contains(kVolume);
  // Comes last and leaves out the "without saving" ending, since a file with bad lines can still
  // be saved.
  if (settings_->status() == QSettings::FormatError)
    return "cannot read all of " + path +
           " (lines that are not settings: ignored, and left out when it is saved)";
  return "";
}

// One line a run, however many stores and syncs meet the problem: the host,
// which keeps the window's place in the same file, shares the count.
void SettingsStore::sayOnce(const std::string& problem) {
  if (problem.empty() || said_) return;
  // Set before the claim is asked for, so a store that is turned down stays quiet and does not ask
  // again at its next sync.
  said_ = true;
  using Claim = int (*)();
  // Looked up once per process. When no loaded module exports the symbol the pointer is null, and
  // each store then reports on its own; otherwise a zero answer means the line was already
  // claimed.
  static Claim claim = reinterpret_cast<Claim>(dlsym(RTLD_DEFAULT, "morvelo_settings_problem_claim"));
  if (claim && !claim()) return;
  reportSessionLine("settings: " + problem);
}

// A value outside the range is dropped and not clamped: a stored 130 reads as absent, not as 100.
std::optional<double> SettingsStore::volume() const {
  auto v = finiteNumber(settings_->value(kVolume));
  if (!v || *v < 0 || *v > 100) return std::nullopt;
  return v;
}
void SettingsStore::setVolume(double volume) { settings_->setValue(kVolume, volume); }

std::optional<bool> SettingsStore::muted() const { return boolean(settings_->value(kMuted)); }
void SettingsStore::setMuted(bool muted) { settings_->setValue(kMuted, muted); }

std::optional<int> SettingsStore::subtitleScale() const {
  auto v = finiteNumber(settings_->value(kSubtitleScale));
  // Whole percentages only: 100 passes, 100.5 differs from its floor and reads as absent. Testing
  // the range first also keeps the cast to int below within what an int can hold.
  if (!v || *v < 30 || *v > 300 || *v != std::floor(*v)) return std::nullopt;
  return static_cast<int>(*v);
}
void SettingsStore::setSubtitleScale(int percent) { settings_->setValue(kSubtitleScale, percent); }

std::optional<bool> SettingsStore::seekPreviews() const { return boolean(settings_->value(kSeekPreviews)); }
void SettingsStore::setSeekPreviews(bool on) { settings_->setValue(kSeekPreviews, on); }
std::optional<bool> SettingsStore::normalize() const { return boolean(settings_->value(kNormalize)); }
void SettingsStore::setNormalize(bool on) { settings_->setValue(kNormalize, on); }

std::optional<int> SettingsStore::panelTab() const {
  auto v = finiteNumber(settings_->value(kPanelTab));
  // Comparing the double itself rejects 0.5, which a cast to int would have turned into tab 0.
  if (!v || (*v != 0 && *v != 1)) return std::nullopt;
  return static_cast<int>(*v);
}
void SettingsStore::setPanelTab(int tab) { settings_->setValue(kPanelTab, tab); }

std::optional<std::string> SettingsStore::lastFolder() const {
  QVariant v = settings_->value(kLastFolder);
  if (!v.isValid() || v.toString().isEmpty()) return std::nullopt;
  return v.toString().toStdString();
}
void SettingsStore::setLastFolder(const std::string& folder) {
  settings_->setValue(kLastFolder, QString::fromStdString(folder));
}

std::optional<std::string> SettingsStore::lastUrl() const {
  QVariant v = settings_->value(kLastUrl);
  // The limit counts UTF-16 units. A longer address is ignored whole, since a shortened one would
  // point somewhere else.
  if (!v.isValid() || v.toString().isEmpty() || v.toString().size() > 8192) return std::nullopt;
  return v.toString().toStdString();
}
void SettingsStore::setLastUrl(const std::string& url) {
  settings_->setValue(kLastUrl, QString::fromStdString(url));
}

std::optional<LanguageChoice> SettingsStore::language() const {
  // A missing key arrives here as an empty string, so choiceFromName() decides what absent and
  // unknown names mean.
  return choiceFromName(settings_->value(kLanguage).toString());
}
void SettingsStore::setLanguage(LanguageChoice choice) { settings_->setValue(kLanguage, choiceName(choice)); }

// These names are what the file holds, so changing one makes picks already saved under it read as
// none.
const char* SettingsStore::backendName(RenderBackend backend) {
  switch (backend) {
    case RenderBackend::swRgba:
      return "sw-rgba";
    case RenderBackend::gpuExternalTexture:
      return "gpu-texture";
    case RenderBackend::nativeWindow:
      return "native";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

// Compares against backendName(), so both directions share one spelling. A new backend has to join
// this list as well as the switch, or its saved name would not be recognised.
std::optional<RenderBackend> SettingsStore::backendFromName(const QString& name) {
  for (RenderBackend b :
       {RenderBackend::swRgba, RenderBackend::gpuExternalTexture, RenderBackend::nativeWindow})
    if (name.trimmed() == backendName(b)) return b;
  return std::nullopt;
}

std::optional<RenderBackend> SettingsStore::backend() const {
  return backendFromName(settings_->value(kBackend).toString());
}
void SettingsStore::setBackend(RenderBackend backend) { settings_->setValue(kBackend, backendName(backend)); }

}  // namespace app
