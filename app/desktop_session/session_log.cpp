/*
 * Prints a line, then passes it to the host's morvelo_runner_log if the process exports that
 * symbol, looked up once.
 */
#include "desktop_session/session_log.h"

#include <dlfcn.h>

#include "async/error_scope.h"

namespace app {

void reportSessionLine(const std::string& line) {
  async::printLine(line);
  using Log = void (*)(const char*);
  static Log log = reinterpret_cast<Log>(dlsym(RTLD_DEFAULT, "morvelo_runner_log"));
  if (log) log(line.c_str());
}

}  // namespace app
