#include <QIcon>

#include "app/MainForm.h"
#include "app/Settings.h"
#include "app/platform/Application.h"

int main(int argc, char* argv[]) {
  tavolux::platform::TApplication Application(argc, argv);
  Application.Initialize(QString::fromUtf8(tavolux::settings::PRODUCT_NAME),
                         QString::fromUtf8(tavolux::settings::PRODUCT_VERSION),
                         QStringLiteral("tavolux"), QIcon(QStringLiteral(":/tavolux/icon.png")));
  Application.SetMainFormOnTaskBar(true);
  Application.CreateForm(tavolux::Form1);
  return Application.Run();
}
