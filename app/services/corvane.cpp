// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/corvane.h"

#include <corvane.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "async/error_scope.h"

namespace app {

namespace {

// Opens the bridge library at run time and forwards each call to one of its C exports. A method
// asks bind() for its export; bind() returns the cached address or looks it up through dylib(),
// which opens the library when needed. The handle and all addresses live in a single Binding
// without a lock, so a worker thread may only use exports that the UI thread has bound before.
// Loading and lookup failures are thrown as async::TracedError, while the bridge's own results are
// passed back as codes.
constexpr const char* kDefaultLibraryName = "libcorvane.so";

using CreateFn = void* (*)();
using CreateWindowedFn = void* (*)(int64_t);
using DestroyFn = void (*)(void*);
using CommandStringFn = int32_t (*)(void*, const char*);
using LoadFileFn = int32_t (*)(void*, const char*, const char* const*, const char* const*, int32_t);
using GetPropertyStringFn = int32_t (*)(void*, const char*, char**);
using SetPropertyStringFn = int32_t (*)(void*, const char*, const char*);
using CommandFn = int32_t (*)(void*, const char* const*);
using FreeStringFn = void (*)(char*);
using WaitEventFn = int32_t (*)(void*, double);
using WaitEventExFn = int32_t (*)(void*, double, corvane_event_detail*);
using WaitEventInfoFn = int32_t (*)(void*, double, corvane_event_info*);
using RequestLogMessagesFn = int32_t (*)(void*, const char*);
using InitRenderFn = int64_t (*)(void*, int32_t, int32_t);
using InitSwRenderFn = int32_t (*)(void*);
using SetSwRenderTargetFn = int32_t (*)(void*, int64_t, int32_t, int32_t, int32_t);
using RenderCleanupFn = void (*)(void*);
using SetGpuTextureIdFn = int32_t (*)(void*, int64_t);
using CreateWindowedExFn = void* (*)(int64_t, uint32_t);
constexpr uint32_t kWindowedSoftware = 1u;  // CORVANE_WINDOWED_SOFTWARE in corvane.h

// The opened library and the exports looked up so far. Only the UI thread calls
// the bridge, so no lock guards this.
struct Binding {
  std::string libraryName = kDefaultLibraryName;
  // Null until an open succeeds; dylib() and isLoadedForTesting() both read it as "not loaded".
  void* library = nullptr;
  CreateFn create = nullptr;
  CreateWindowedFn createWindowed = nullptr;
  DestroyFn destroy = nullptr;
  CommandStringFn commandString = nullptr;
  LoadFileFn loadFile = nullptr;
  CommandFn command = nullptr;
  GetPropertyStringFn getPropertyString = nullptr;
  SetPropertyStringFn setPropertyString = nullptr;
  FreeStringFn freeString = nullptr;
  WaitEventFn waitEvent = nullptr;
  WaitEventExFn waitEventEx = nullptr;
  WaitEventInfoFn waitEventInfo = nullptr;
  RequestLogMessagesFn requestLogMessages = nullptr;
  InitRenderFn initRender = nullptr;
  InitSwRenderFn initSwRender = nullptr;
  SetSwRenderTargetFn setSwRenderTarget = nullptr;
  RenderCleanupFn renderCleanup = nullptr;
  SetGpuTextureIdFn setGpuTextureId = nullptr;
  CreateWindowedExFn createWindowedEx = nullptr;
};

Binding& binding() {
  static Binding b;
  return b;
}

// dlerror() hands out its message once and then clears it, so this must be called once, straight
// after the failed call.
std::string lastDlError() {
  const char* text = dlerror();
  return text ? text : "unknown error";
}

// The library, opened on first use. A failure is not remembered: the next use tries again.
void* dylib() {
  Binding& b = binding();
  if (b.library) return b.library;
  // Drops any older message, so that the text thrown below belongs to this dlopen().
  dlerror();
  // RTLD_NOW resolves the library's undefined functions here, so a missing one fails at this point
  // and not in the middle of a later call. RTLD_LOCAL keeps its symbols from serving libraries
  // loaded afterwards.
  void* library = dlopen(b.libraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) throw async::TracedError("Failed to load " + b.libraryName + ": " + lastDlError());
  b.library = library;
  return library;
}

// Looks `name` up once; later calls use the cached address.
template <typename Fn>
Fn bind(Fn& slot, const char* name) {
  // A filled slot is only read, with no write and no loader call. This is what lets worker threads
  // call through exports bound earlier.
  if (slot) return slot;
  void* library = dylib();
  dlerror();
  void* symbol = dlsym(library, name);
  // The slot is still null when this throws, so the next call looks the name up again.
  if (!symbol)
    throw async::TracedError("Failed to look up " + std::string(name) + " in " + binding().libraryName +
                             ": " + lastDlError());
  // Nothing checks this cast: the Fn type must match the export's declaration in corvane.h, or the
  // call passes its arguments wrongly.
  slot = reinterpret_cast<Fn>(symbol);
  return slot;
}

}  // namespace

// The lambda copies the library name on the calling thread, so the new thread touches nothing in
// Binding.
void Corvane::loadInBackground() {
  // The handle is not kept: the library stays loaded, and dylib()'s own dlopen
  // gives the same one (waiting on the loader's lock while this one runs). The
  // name is looked up along the run path of the object that calls dlopen, so the
  // call must come from this code, not be left to the thread's entry in the C++
  // library as a tail call: the result is used.
  std::thread([name = binding().libraryName] {
    // On failure this reads the loader's message only to discard it. Nothing is stored, so dylib()
    // tries for itself and reports its own error.
    if (!dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL)) dlerror();
  }).detach();
}

void* Corvane::create() { return bind(binding().create, "corvane_create")(); }

void* Corvane::createWindowed(int64_t window) {
  return bind(binding().createWindowed, "corvane_create_windowed")(window);
}

void* Corvane::createWindowedSoftware(int64_t window) {
  // This export has its own slot, so a library without it fails only here and createWindowed()
  // still works.
  return bind(binding().createWindowedEx, "corvane_create_windowed_ex")(window, kWindowedSoftware);
}

void Corvane::destroy(void* core) { bind(binding().destroy, "corvane_destroy")(core); }

int32_t Corvane::commandString(void* core, const std::string& command) {
  auto fn = bind(binding().commandString, "corvane_command_string");
  // A fresh NUL-terminated copy, released when this returns, also on failure.
  std::vector<char> text(command.begin(), command.end());
  text.push_back('\0');
  return fn(core, text.data());
}

int32_t Corvane::loadFile(void* core, const std::string& url,
                          const std::vector<std::pair<std::string, std::string>>& options) {
  auto fn = bind(binding().loadFile, "corvane_load_file");
  // The bridge gets C strings, which end at the first NUL: "a\0b" would arrive as "a". Such text
  // is refused rather than cut.
  auto hasNul = [](const std::string& text) { return text.find('\0') != std::string::npos; };
  // The size limit keeps the cast to int32_t in the last line exact. The export is bound before
  // this test, so a library that cannot be loaded throws even for a refused url.
  if (hasNul(url) || options.size() > static_cast<size_t>(INT32_MAX)) return CORVANE_EINVAL;
  std::vector<const char*> names;
  std::vector<const char*> values;
  // The loop must bind by reference: the stored pointers borrow the caller's strings, and a copied
  // pair would be gone by the time of the call. Names and values stay in step, so {"start", "30"}
  // and {"vid", "no"} give names start, vid, values 30, no and a count of 2.
  for (const auto& [name, value] : options) {
    if (hasNul(name) || hasNul(value)) return CORVANE_EINVAL;
    names.push_back(name.c_str());
    values.push_back(value.c_str());
  }
  return fn(core, url.c_str(), names.data(), values.data(), static_cast<int32_t>(options.size()));
}

void Corvane::bindCommand() { bind(binding().command, "corvane_command"); }

// Fills the slots on the calling thread, so that a worker's bind() returns at its first line and
// writes nothing. An export that worker code newly calls needs a line here. If one lookup throws,
// the slots before it stay filled and a later call carries on from there.
void Corvane::bindForWorker() {
  Binding& b = binding();
  bind(b.create, "corvane_create");
  bind(b.destroy, "corvane_destroy");
  bind(b.loadFile, "corvane_load_file");
  bind(b.command, "corvane_command");
  bind(b.getPropertyString, "corvane_get_property_string");
  bind(b.freeString, "corvane_free_string");
  bind(b.setPropertyString, "corvane_set_property_string");
  bind(b.waitEventEx, "corvane_wait_event_ex");
  bind(b.waitEventInfo, "corvane_wait_event_info");
  bind(b.initSwRender, "corvane_init_sw_render");
  bind(b.setSwRenderTarget, "corvane_set_sw_render_target");
}

int32_t Corvane::command(void* core, const std::vector<std::string>& args) {
  auto fn = bind(binding().command, "corvane_command");
  std::vector<const char*> argv;
  for (const std::string& arg : args) {
    if (arg.find('\0') != std::string::npos) return CORVANE_EINVAL;
    argv.push_back(arg.c_str());
  }
  // No count is passed, so the null pointer marks the end: {"seek", "10"} becomes three entries.
  // Without it the bridge would read past the array.
  argv.push_back(nullptr);
  return fn(core, argv.data());
}

std::optional<std::string> Corvane::getPropertyString(void* core, const std::string& name) {
  auto get = bind(binding().getPropertyString, "corvane_get_property_string");
  // Bound before the text is fetched: if this lookup threw afterwards, the text could not be
  // released.
  auto release = bind(binding().freeString, "corvane_free_string");
  char* value = nullptr;
  int32_t rc = get(core, name.c_str(), &value);
  if (rc < 0) {
    // A text may be set even with a negative result, and it still has to be given back.
    if (value) release(value);
    return std::nullopt;
  }
  if (!value) return std::nullopt;
  std::string text(value);
  // The text came from the bridge, so it goes back through the bridge's own function, not free()
  // or delete, and only after it has been copied.
  release(value);
  return text;
}

int32_t Corvane::setPropertyString(void* core, const std::string& value) {
  return bind(binding().setPropertyString, "corvane_set_property_string")(core, "volume", value.c_str());
}

int32_t Corvane::setProperty(void* core, const std::string& name, const std::string& value) {
  // Tested before bind(), so refused text neither opens the library nor throws.
  if (name.find('\0') != std::string::npos || value.find('\0') != std::string::npos) return CORVANE_EINVAL;
  return bind(binding().setPropertyString, "corvane_set_property_string")(core, name.c_str(), value.c_str());
}

int32_t Corvane::waitEvent(void* core, double timeoutSeconds) {
  return bind(binding().waitEvent, "corvane_wait_event")(core, timeoutSeconds);
}

int32_t Corvane::waitEvent(void* core, double timeoutSeconds, EventDetail& detail) {
  corvane_event_info raw{};
  // Tells the bridge how large a struct this code was built with, so it must be set before the
  // call.
  raw.struct_size = sizeof(raw);
  int32_t event = bind(binding().waitEventInfo, "corvane_wait_event_info")(core, timeoutSeconds, &raw);
  // Every field of detail is overwritten, so nothing of an earlier event remains. As raw starts
  // zeroed, a number the bridge leaves alone reads 0, not the -1 some fields of EventDetail start
  // with.
  detail.endReason = raw.end_reason;
  detail.playlistEntryId = raw.playlist_entry_id;
  detail.endError = raw.end_error;
  detail.logLevel = raw.log_level;
  // Both texts are copied, so detail does not depend on raw, which ends with this call.
  detail.logPrefix.assign(raw.log_prefix);
  detail.logText.assign(raw.log_text);
  return event;
}

int32_t Corvane::requestLogMessages(void* core, const std::string& minLevel) {
  return bind(binding().requestLogMessages, "corvane_request_log_messages")(core, minLevel.c_str());
}

int64_t Corvane::initRender(void* core, int32_t width, int32_t height) {
  return bind(binding().initRender, "corvane_init_render")(core, width, height);
}

int32_t Corvane::initSwRender(void* core) {
  return bind(binding().initSwRender, "corvane_init_sw_render")(core);
}

int32_t Corvane::setSwRenderTarget(void* core, int64_t texture, int32_t width, int32_t height,
                                   int32_t stride) {
  return bind(binding().setSwRenderTarget, "corvane_set_sw_render_target")(core, texture, width, height,
                                                                           stride);
}

void Corvane::renderCleanup(void* core) { bind(binding().renderCleanup, "corvane_render_cleanup")(core); }

int32_t Corvane::setGpuTextureId(void* core, int64_t textureId) {
  return bind(binding().setGpuTextureId, "corvane_set_gpu_texture_id")(core, textureId);
}

void Corvane::setLibraryNameForTesting(const std::string& name) {
  // Forget the binding (the old library stays loaded: cores made through it may live on).
  Binding fresh;
  fresh.libraryName = name.empty() ? kDefaultLibraryName : name;
  // Replacing the whole struct clears the handle and every address together, so none from the old
  // library is called alongside the new one. No other thread may be using the bridge meanwhile, as
  // nothing locks it.
  binding() = fresh;
}

// Stays false after loadInBackground() alone, since that keeps no handle; only a first use through
// dylib() sets it.
bool Corvane::isLoadedForTesting() { return binding().library != nullptr; }

}  // namespace app
