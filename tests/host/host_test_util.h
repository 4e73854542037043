// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers shared by the host's X11 tests.
#pragma once

#include <xcb/xcb.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "diagnostics.h"

namespace hosttest {

// A plain child window standing in for the UI view: records what reaches it.
class ViewStandIn : public QWindow {
 public:
  ViewStandIn() { setSurfaceType(QSurface::RasterSurface); }
  int mousePresses = 0;
  QPoint lastPress;
  std::vector<int> keys;
  std::vector<QString> droppedUrls;
  int dragEnters = 0;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    ++mousePresses;
    lastPress = event->position().toPoint();
  }
  void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
  bool event(QEvent* event) override;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The texts of the runner log's lines (after "] ").
inline std::vector<std::string> RunnerLogTexts() {
  std::vector<std::string> texts;
  std::stringstream s(ReadText(diagnostics::TempFilePath(diagnostics::kRunnerLogName)));
  for (std::string line; std::getline(s, line);) {
    const size_t at = line.find("] ");
    texts.push_back(at == std::string::npos ? line : line.substr(at + 2));
  }
  return texts;
}

inline size_t CountLines(const std::vector<std::string>& texts, const std::string& text) {
  size_t n = 0;
  for (const auto& t : texts) n += t == text;
  return n;
}

// X11 facts read straight from the server.
bool IsViewable(xcb_window_t window);
// The rectangles of the window's visible (bounding) shape, in its own coordinates.
std::vector<QRect> BoundingShape(xcb_window_t window);
// Whether a window-coordinate point lies in those rectangles.
bool ShapeHas(const std::vector<QRect>& shape, QPoint point);
bool WindowExists(xcb_window_t window);
std::vector<xcb_window_t> Children(xcb_window_t window);
std::string StringProperty(xcb_window_t window, const char* name);
// Sends WM_DELETE_WINDOW, as a window manager does when the user closes a window.
void SendDeleteWindow(xcb_window_t window);

}  // namespace hosttest
