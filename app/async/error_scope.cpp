// SPDX-License-Identifier: GPL-3.0-or-later
#include "async/error_scope.h"

#include <execinfo.h>

#include <cstdio>
#include <sstream>

namespace async {

namespace {
// A function-local static is built on first use, so a line printed during another unit's static
// initialisation still finds it constructed.
PrintFunction& printFunction() {
  static PrintFunction print;
  return print;
}

std::string captureStack() {
  void* frames[32];
  int count = backtrace(frames, 32);
  char** symbols = backtrace_symbols(frames, count);
  std::ostringstream out;
  // Entry 0 is the frame that called backtrace, so it is skipped: with three frames captured the
  // text is the second and third, joined by " | ".
  for (int i = 1; i < count; ++i) out << (i > 1 ? " | " : "") << (symbols ? symbols[i] : "?");
  // backtrace_symbols returns a single malloc'd block, so one free releases all the strings, and a
  // null result is harmless to free.
  free(symbols);
  return out.str();
}
}  // namespace

TracedError::TracedError(const std::string& message) : std::runtime_error(message), stack_(captureStack()) {}

std::string errorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

std::string errorStack(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const TracedError& e) {
    return e.stack().empty() ? "null" : e.stack();
  } catch (...) {
    return "null";
  }
}

void reportUncaught(const std::exception_ptr& error) {
  printLine("Uncaught zone error: " + errorText(error));
  printLine(errorStack(error));
}

void runGuarded(const std::function<void()>& body) {
  try {
    body();
  } catch (...) {
    reportUncaught(std::current_exception());
  }
}

void setPrintFunction(PrintFunction print) { printFunction() = std::move(print); }

void printLine(const std::string& line) {
  if (printFunction()) {
    printFunction()(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  // Flushed after each line, so the output is not lost in a buffer if the process dies soon after.
  std::fflush(stdout);
}

}  // namespace async
