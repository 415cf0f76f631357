// Whether the desktop knows a program for a file. The desktop's opener is
// started detached, so that it starting says nothing about a program being
// found: the file's type is asked of the MIME database, and the desktop's
// association lists (mimeapps.list) and installed application entries
// (*.desktop) are searched for a program that handles it, as the freedesktop
// base-directory and MIME-applications rules place them.
#pragma once

#include <QString>

namespace sayanami::ui {

// The MIME type of the file, by its name and, failing that, its content.
QString DesktopFileType(const QString& path);

// Whether an installed application whose program can be found handles the
// type or one of its aliases: a default or added association of a
// mimeapps.list, or an application entry that lists the type and that no
// list has removed from it.
bool DesktopHandlesType(const QString& mimeType);

}  // namespace sayanami::ui
