// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded by scripts/test-sanitize.sh. Mesa unloads its DRI driver when the
// last GL/EGL display closes, taking the driver's own static data with it; the
// heap blocks that data held then look leaked to LeakSanitizer, and with the
// driver gone they cannot even be named. Keeping DRI drivers mapped until exit
// leaves those blocks reachable. Every other library closes as usual.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <string.h>

int dlclose(void* handle) {
  static int (*real)(void*);
  if (!real) real = (int (*)(void*))dlsym(RTLD_NEXT, "dlclose");
  struct link_map* map = NULL;
  if (handle && dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name &&
      strstr(map->l_name, "/dri/") && strstr(map->l_name, "_dri.so"))
    return 0;
  return real ? real(handle) : -1;
}
