// The About box: the program's title and version, a line on what it does
// and the warning. Not modal; OK closes and unloads it.
#pragma once

#include <QDialog>

class QLabel;

namespace sayanami::ui {

class AboutBox : public QDialog {
 public:
  AboutBox();

  // The program's title and version.
  static QString ProgramTitle();
  static QString VersionLine();
};

}  // namespace sayanami::ui
