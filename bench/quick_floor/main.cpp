// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest Qt Quick program that shows a picture: one window whose whole
// scene is three coloured bars (the colours the bench looks for on screen). How
// soon it shows them is the floor below which no Qt Quick program's first frame
// comes on a machine.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QUrl>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) return 2;
  QQmlApplicationEngine engine;
  engine.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
  if (engine.rootObjects().isEmpty()) return 1;
  return app.exec();
}
