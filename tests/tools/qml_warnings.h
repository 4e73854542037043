// SPDX-License-Identifier: GPL-3.0-or-later
// Finding QML warnings in a player's output, for the end-to-end harnesses: a
// warning there is a fault of the UI, whatever the test checks otherwise.
//
// The player prints what the QML engine reports (bindings, handlers, the
// building of items) as "VextroError: " and the description. Qt prints the
// rest itself: console output as "qml: " or "js: ", its "qt.qml.*" logging
// categories, warnings of objects outside an engine as "QML <Type>: " or with
// their ".qml:<line>" location, the JavaScript errors by their names, and the
// arguments a C++ method could not take ("Could not convert argument").
#pragma once

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace qmlcheck {

inline bool IsQmlWarning(const std::string& line) {
  static const char* const kMarks[] = {
      "VextroError: ",
      "ReferenceError",
      "TypeError",
      "SyntaxError",
      "RangeError",
      "URIError",
      "Type error",
      "Binding loop detected",
      "Unable to assign",
      "Cannot assign",
      "Cannot read property",
      "is not a function",
      "is not defined",
      "is not a type",
      "Cannot anchor",
      "Detected anchors on an item",
      "non-existent property",
      "Invalid property",
      "Cannot call method",
      "QQmlComponent:",
      "QQmlExpression:",
      "Error: Cannot",
      "Could not convert argument",
      "Passing incompatible arguments",
      "<Unknown File>",
      ": QML ",
      "qt.qml",
      "qml: ",
      "js: ",
  };
  for (const char* mark : kMarks)
    if (line.find(mark) != std::string::npos) return true;
  if (line.rfind("QML ", 0) == 0) return true;
  // A location in a QML document: "...qml:<line>".
  for (size_t at = line.find(".qml:"); at != std::string::npos; at = line.find(".qml:", at + 1))
    if (at + 5 < line.size() && std::isdigit(static_cast<unsigned char>(line[at + 5]))) return true;
  return false;
}

// The lines of `output` that are QML warnings; the line after a "VextroError: "
// (its location, "at <url>:<line>:<column>" or "null") is kept with it.
inline std::vector<std::string> QmlWarnings(const std::string& output) {
  std::vector<std::string> lines, found;
  std::stringstream text(output);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!IsQmlWarning(lines[i])) continue;
    std::string warning = lines[i];
    if (warning.find("VextroError: ") != std::string::npos && i + 1 < lines.size() &&
        (lines[i + 1].rfind("at ", 0) == 0 || lines[i + 1] == "null"))
      warning += "  " + lines[++i];
    found.push_back(warning);
  }
  return found;
}

}  // namespace qmlcheck
