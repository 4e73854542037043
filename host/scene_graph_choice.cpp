// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene_graph_choice.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <cstdio>
#include <string>

#include "diagnostics.h"
#include "gl_hardware_probe.h"

void ChooseSceneGraph() {
  const glprobe::GlDecision decision = glprobe::DecideGlHardware(glprobe::ProbeGlHardware());
  const std::string line = glprobe::DescribeDecision(decision);
  RunnerLog(line.c_str());
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  // The software adaptation redraws only what changed and puts only that on
  // screen (its renderer flushes the dirty region of the backing store).
  if (decision.choice == glprobe::SceneGraphChoice::kSoftware)
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  // The player service reads it for each core it makes.
  const char* hwdec = glprobe::HardwareDecodingFor(decision);
  QCoreApplication::instance()->setProperty(kHardwareDecodingProperty, QString::fromLatin1(hwdec));
  RunnerLog((std::string("decoding: hwdec=") + hwdec).c_str());
}
