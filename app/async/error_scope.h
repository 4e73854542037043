// SPDX-License-Identifier: GPL-3.0-or-later
// The guarded error scope: errors that escape asynchronous work are reported
// ("Uncaught zone error: " and the error's text, then its stack) and the app goes on.
#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace async {

// An error that carries the stack where it was raised.
class TracedError : public std::runtime_error {
 public:
  explicit TracedError(const std::string& message);
  const std::string& stack() const { return stack_; }

 private:
  std::string stack_;
};

// Text and stack of an error (the stack is "null" when it carries none).
std::string errorText(const std::exception_ptr& error);
std::string errorStack(const std::exception_ptr& error);

// Prints the two-line report through the current print function.
void reportUncaught(const std::exception_ptr& error);

// Runs `body` and reports what escapes it.
void runGuarded(const std::function<void()>& body);

// Where diagnostic lines go (standard output by default). Tests replace it.
using PrintFunction = std::function<void(const std::string& line)>;
void setPrintFunction(PrintFunction print);
void printLine(const std::string& line);

}  // namespace async
