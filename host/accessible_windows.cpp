// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_windows.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

namespace accessible_windows {

namespace {

// The accessible root of `window`'s tree, when it has one (a QQuickWindow does,
// a plain QWindow does not).
QObject* TreeOf(QWindow* window) {
  QAccessibleInterface* root = window->accessibleRoot();
  return root ? root->object() : nullptr;
}

// The windows the application offers, in the order Qt lists its top-level ones:
// a top-level with a tree of its own, else its direct child windows that have one.
QObjectList AccessibleWindows() {
  QObjectList list;
  for (QWindow* top : QGuiApplication::topLevelWindows()) {
    if (top->type() == Qt::Popup || top->type() == Qt::Desktop) continue;
    if (QObject* tree = TreeOf(top)) {
      list.append(tree);
      continue;
    }
    for (QWindow* child : top->findChildren<QWindow*>(Qt::FindDirectChildrenOnly))
      if (QObject* tree = TreeOf(child)) list.append(tree);
  }
  return list;
}

// Qt's application object with the window list above; its parent, name, role,
// state and focus stay Qt's own (the focus is the focused window's tree).
class Application : public QAccessibleApplication {
 public:
  int childCount() const override { return static_cast<int>(AccessibleWindows().size()); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child || !child->object()) return -1;
    return static_cast<int>(AccessibleWindows().indexOf(child->object()));
  }
  QAccessibleInterface* child(int index) const override {
    const QObjectList list = AccessibleWindows();
    if (index < 0 || index >= list.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(list.at(index));
  }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (object && object == QCoreApplication::instance()) return new Application;
  return nullptr;
}

}  // namespace

void Install() { QAccessible::installFactory(Factory); }

}  // namespace accessible_windows
