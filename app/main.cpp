// SPDX-License-Identifier: MIT
#include <QIcon>
#include <QPixmap>

#include "app/MainForm.h"
#include "app/Settings.h"
#include "app/platform/Application.h"
#include "app/platform/Graphics.h"

// Starts the toolkit, names the program and loads its translations, then builds the main window
// and runs the event loop. Initialize comes before CreateForm so that the window's constructor
// already finds the translations installed.
int main(int argc, char* argv[]) {
  tavolux::platform::TApplication Application(argc, argv);
  Application.Initialize(
      QString::fromUtf8(tavolux::settings::PRODUCT_NAME),
      QString::fromUtf8(tavolux::settings::PRODUCT_VERSION),
      QStringLiteral("io.github.tavolux.Tavolux"),
      QIcon(QPixmap::fromImage(tavolux::platform::ReadPng(QStringLiteral(":/tavolux/icon.png")))));
  Application.SetMainFormOnTaskBar(true);
  Application.CreateForm(tavolux::Form1);
  return Application.Run();
}
