// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded by scripts/test-sanitize.sh. Mesa unloads its DRI driver when the
// last GL/EGL display closes, and the Vulkan loader unloads the software Vulkan
// driver (lavapipe) when the last instance is destroyed, taking each driver's own
// static data with it; the heap blocks that data held then look leaked to
// LeakSanitizer, and with the driver gone they cannot even be named. Keeping
// those drivers mapped until exit leaves the blocks reachable. Every other
// library closes as usual.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <string.h>

static int IsMesaDriver(const char* path) {
  const char* base = strrchr(path, '/');
  base = base ? base + 1 : path;
  if (strstr(path, "/dri/") && strstr(base, "_dri.so")) return 1;
  return strncmp(base, "libvulkan_lvp.so", strlen("libvulkan_lvp.so")) == 0;
}

int dlclose(void* handle) {
  static int (*real)(void*);
  if (!real) real = (int (*)(void*))dlsym(RTLD_NEXT, "dlclose");
  struct link_map* map = NULL;
  if (handle && dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name &&
      IsMesaDriver(map->l_name))
    return 0;
  return real ? real(handle) : -1;
}
