// SPDX-License-Identifier: GPL-3.0-or-later
// A private X server for a test process: Xvfb on a free display, optionally with
// openbox, and helpers to wait on Qt's event loop and run X tools.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace xsession {

// Starts Xvfb (1920x1200, 24 bit) and, when `withWindowManager`, openbox; sets DISPLAY.
// False with `error` set when a part is missing or does not start.
bool Start(bool withWindowManager, std::string* error);
void Stop();
bool HasWindowManager();
const std::string& Display();

// Processes Qt events until `done` holds or `timeoutMs` passes; gives `done()`.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000);
// Processes Qt events for `ms`.
void Pump(int ms);

// Runs a program to its end while Qt keeps processing events; gives its exit code
// (-1 when it could not run). Output goes to `output` when given.
int Run(const std::vector<std::string>& argv, std::string* output = nullptr, int timeoutMs = 20000);

// A fresh folder under the build tree's temporary area, removed by the caller.
std::string MakeTempFolder(const char* tag);

}  // namespace xsession
