// SPDX-License-Identifier: MIT
#pragma once

// The application object: start-up, the main window, the message loop, and the standard error
// box for exceptions that leave an event handler.

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QString>
#include <QWidget>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace tavolux::platform {

// Shows the message of Error, an exception that left an event handler, in the standard error box
// (see Dialogs.h). The program goes on: the window stays open and usable.
void HandleException(const std::exception& Error);

// Wraps Handler so that an exception leaving it is shown by HandleException instead of passing
// into the toolkit's event dispatch. Connect every event handler through this.
template <class TFunc>
auto EventHandler(TFunc Handler) {
  return [Handler = std::move(Handler)]() {
    try {
      Handler();
    } catch (const std::exception& Error) {
      HandleException(Error);
    }
  };
}

// Full path of the running executable, with the platform's separators.
QString ExeName();

// Installs the translations for Locale, replacing any installed before: the program's own
// messages (tavolux_<language>.qm, built into the program under :/tavolux/i18n; English, with
// the plural forms of the sources, for a language without one) and Qt's for its standard dialogs
// (qtbase_<language>.qm from Qt's translations folder), each the first of the locale's
// user-interface languages that has one. Returns whether the program has the locale's language.
bool LoadTranslations(const QLocale& Locale);

class TApplication {
 public:
  TApplication(int& Argc, char** Argv);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Names the program (Title is also the caption of the error box), its version, its entry for
  // the desktop (the .desktop file's name without extension) and the icon of every window, and
  // loads the translations for the system's locale (LoadTranslations).
  void Initialize(const QString& Title, const QString& Version, const QString& DesktopName,
                  const QIcon& Icon);

  // A main window always owns its taskbar button here, so this only records the choice.
  bool MainFormOnTaskBar() const { return FMainFormOnTaskBar; }
  void SetMainFormOnTaskBar(bool Value) { FMainFormOnTaskBar = Value; }

  // Creates the window of class TForm (whose constructor runs its creation handler) and sets
  // Reference to it. The first window created is the main window. The application owns its
  // windows and destroys them, newest first, before it ends.
  template <class TForm>
  void CreateForm(TForm*& Reference) {
    auto Form = std::make_unique<TForm>();
    Reference = Form.get();
    FForms.push_back(std::move(Form));
  }

  // Shows the main window and dispatches events until the last window closes. Returns the exit
  // code.
  int Run();

 private:
  QApplication FApplication;
  std::vector<std::unique_ptr<QWidget>> FForms;  // destroyed before FApplication
  bool FMainFormOnTaskBar = false;
};

}  // namespace tavolux::platform
