/*
 * Keeps user settings as key and value pairs in one INI file through QSettings. Setters store what
 * they are given; the checks sit in the getters, which give nullopt for a missing or unusable
 * value. Changes reach the disk on sync(), which the destructor also calls.
 */
#include "history/settings_store.h"

#include <sys/stat.h>

#include <QSettings>
#include <QStringList>
#include <cmath>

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

// QVariant::toBool() would read nearly all other text as true; here "yes" gives nullopt.
std::optional<bool> boolean(const QVariant& value) {
  if (!value.isValid()) return std::nullopt;
  QString text = value.toString().trimmed().toLower();
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

}  // namespace

SettingsStore::SettingsStore(const std::string& folder) {
  std::string dir = folder.empty() ? configFolder() : folder;
  makePrivateFolder(dir);
  QString path = QString::fromStdString(dir + "/" + kFileName);
  settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

// QSettings would write by itself when destroyed, but without the chmod in sync().
SettingsStore::~SettingsStore() { sync(); }

QString SettingsStore::filePath() const { return settings_->fileName(); }

void SettingsStore::sync() {
  // Written first, so that the chmod finds a file even after the first save.
  settings_->sync();
  ::chmod(settings_->fileName().toLocal8Bit().constData(), 0600);
}

std::optional<double> SettingsStore::volume() const {
  auto v = finiteNumber(settings_->value(kVolume));
  // setVolume(130) is stored as it is, then reads as absent here.
  if (!v || *v < 0 || *v > 100) return std::nullopt;
  return v;
}
void SettingsStore::setVolume(double volume) { settings_->setValue(kVolume, volume); }

std::optional<bool> SettingsStore::muted() const { return boolean(settings_->value(kMuted)); }
void SettingsStore::setMuted(bool muted) { settings_->setValue(kMuted, muted); }

std::optional<int> SettingsStore::panelTab() const {
  auto v = finiteNumber(settings_->value(kPanelTab));
  // Compared before the cast, so 0.5 is absent rather than cut to 0.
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
  // The limit counts UTF-16 units, not bytes.
  if (!v.isValid() || v.toString().isEmpty() || v.toString().size() > 8192) return std::nullopt;
  return v.toString().toStdString();
}
void SettingsStore::setLastUrl(const std::string& url) {
  settings_->setValue(kLastUrl, QString::fromStdString(url));
}

const char* SettingsStore::backendName(RenderBackend backend) {
  switch (backend) {
    case RenderBackend::swRgba:
      return "sw-rgba";
    case RenderBackend::gpuExternalTexture:
      return "gpu-texture";
    case RenderBackend::nativeWindow:
      return "native";
  }
  // Reached only by a value outside the enum. Stored, the empty name matches no backend and so
  // reads as none.
  return "";
}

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
