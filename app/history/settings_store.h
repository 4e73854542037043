// The settings the player remembers between runs, in one INI file
// ($XDG_CONFIG_HOME/morvelo/morvelo.conf, its folder 0700). Every value read back
// is checked: one out of range or of the wrong kind reads as absent, and the
// caller keeps its default. The host keeps the window's place in the same file
// ("window/geometry"), read before the app is loaded.
//
// A file it cannot use (not a file, unreadable, not writable, lines that are not
// settings) is said once, in one line on standard output, and the player goes on
// with the values it has.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "services/render_backend.h"
#include "settings/ui_language.h"

class QSettings;

namespace app {

class SettingsStore {
 public:
  static constexpr const char* kFileName = "morvelo.conf";
  // Keys in the file (the file dialog reads and writes kLastFolder itself).
  static constexpr const char* kVolume = "player/volume";
  static constexpr const char* kMuted = "player/muted";
  static constexpr const char* kPanelTab = "panel/tab";
  static constexpr const char* kLastFolder = "dialog/lastFolder";
  static constexpr const char* kLastUrl = "url/last";
  static constexpr const char* kBackend = "render/backend";
  static constexpr const char* kSeekPreviews = "timeline/previews";
  static constexpr const char* kNormalize = "audio/normalize";
  static constexpr const char* kLanguage = "ui/language";
  static constexpr const char* kSubtitleScale = "subtitle/scale";

  // The file in `folder`, or in configFolder() when empty.
  explicit SettingsStore(const std::string& folder = {});
  ~SettingsStore();

  std::optional<double> volume() const;  // 0..100
  void setVolume(double volume);
  std::optional<bool> muted() const;
  void setMuted(bool muted);
  std::optional<int> panelTab() const;  // 0 (queue) or 1 (this computer)
  void setPanelTab(int tab);
  std::optional<std::string> lastFolder() const;
  void setLastFolder(const std::string& folder);
  std::optional<std::string> lastUrl() const;
  void setLastUrl(const std::string& url);
  // Only a backend the user picked is kept; an unknown name reads as none.
  std::optional<RenderBackend> backend() const;
  void setBackend(RenderBackend backend);

  // Pictures above the seek bar under the pointer (on unless turned off).
  std::optional<bool> seekPreviews() const;
  void setSeekPreviews(bool on);
  // Audio normalisation (off unless turned on).
  std::optional<bool> normalize() const;
  void setNormalize(bool on);

  // The screen's language as the user chose it in the settings.
  std::optional<LanguageChoice> language() const;
  void setLanguage(LanguageChoice choice);
  // The subtitle's size in percent of its own (30..300).
  std::optional<int> subtitleScale() const;
  void setSubtitleScale(int percent);

  static const char* backendName(RenderBackend backend);
  static std::optional<RenderBackend> backendFromName(const QString& name);

  // Writes what changed to the file now (Qt also does this on its own, later).
  void sync();
  QString filePath() const;

 private:
  std::string fileProblem() const;
  void sayOnce(const std::string& problem);

  std::unique_ptr<QSettings> settings_;
  std::string folder_;
  bool said_ = false;
};

}  // namespace app
