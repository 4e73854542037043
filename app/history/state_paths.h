// Where the player keeps what it remembers: history under the user's state
// folder, settings under the user's config folder, each in a "morvelo" folder
// that only the user may enter.
#pragma once

#include <string>

namespace app {

// $XDG_STATE_HOME/morvelo (default ~/.local/state/morvelo).
std::string stateFolder();
// $XDG_CONFIG_HOME/morvelo (default ~/.config/morvelo).
std::string configFolder();
// Makes `folder` and its missing parents; the folder itself gets mode 0700 (an
// existing one is narrowed to it). False when it cannot be made.
bool makePrivateFolder(const std::string& folder);

}  // namespace app
