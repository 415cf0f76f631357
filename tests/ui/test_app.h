// The one QApplication of the window tests, made on first use.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include "ui/program.h"

namespace sayanami::ui {

inline QApplication& TestApp() {
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    auto* a = new QApplication(argc, argv);
    UseWindowFont();
    UseJapaneseQtTexts();
    return a;
  }();
  return *app;
}

// The application, ready for modal dialogs: a window test that ended the
// program has left the application's quit flag set, which returns every
// modal dialog at once; one turn of the application's loop clears it.
inline QApplication& TestAppReady() {
  QApplication& app = TestApp();
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
  return app;
}

}  // namespace sayanami::ui
