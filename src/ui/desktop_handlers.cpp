#include "ui/desktop_handlers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>

namespace sayanami::ui {

namespace {

// A base directory and its list of further directories, as the environment
// names them: a relative path is no valid entry and is left out.
QStringList BaseDirs(const char* homeVariable, const QString& homeDefault, const char* dirsVariable,
                     const QString& dirsDefault) {
  QStringList dirs;
  auto add = [&dirs](const QString& dir) {
    if (!QDir::isAbsolutePath(dir)) return;
    const QString clean = QDir::cleanPath(dir);
    if (!dirs.contains(clean)) dirs << clean;
  };
  const QString home = qEnvironmentVariable(homeVariable);
  add(QDir::isAbsolutePath(home) ? home : QDir::homePath() + homeDefault);
  QString list = qEnvironmentVariable(dirsVariable);
  if (list.isEmpty()) list = dirsDefault;
  for (const QString& dir : list.split(QLatin1Char(':'), Qt::SkipEmptyParts)) add(dir);
  return dirs;
}

QStringList DataDirs() {
  return BaseDirs("XDG_DATA_HOME", QStringLiteral("/.local/share"), "XDG_DATA_DIRS",
                  QStringLiteral("/usr/local/share:/usr/share"));
}

QStringList ConfigDirs() {
  return BaseDirs("XDG_CONFIG_HOME", QStringLiteral("/.config"), "XDG_CONFIG_DIRS",
                  QStringLiteral("/etc/xdg"));
}

// The groups of a desktop entry or an association list: key = value lines
// under [group] heads; the first value of a key counts.
using KeyFile = QHash<QString, QHash<QString, QString>>;

KeyFile ReadKeyFile(const QString& path) {
  KeyFile groups;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return groups;
  QString group;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      group = line.mid(1, line.size() - 2);
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0 || group.isEmpty()) continue;
    QHash<QString, QString>& keys = groups[group];
    const QString key = line.left(eq).trimmed();
    if (!keys.contains(key)) keys.insert(key, line.mid(eq + 1).trimmed());
  }
  return groups;
}

QStringList SplitList(const QString& value) {
  QStringList items;
  for (const QString& item : value.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!item.trimmed().isEmpty()) items << item.trimmed();
  return items;
}

// Whether a program named as in an Exec or TryExec key can be started: an
// absolute path to an executable file, or a name found on the PATH.
bool ProgramFound(const QString& program) {
  if (program.isEmpty()) return false;
  if (program.contains(QLatin1Char('/'))) {
    const QFileInfo file(program);
    return file.isFile() && file.isExecutable();
  }
  return !QStandardPaths::findExecutable(program).isEmpty();
}

// The program of an Exec line: its first word, which may be quoted.
QString ExecProgram(const QString& exec) {
  if (!exec.startsWith(QLatin1Char('"'))) return exec.section(QLatin1Char(' '), 0, 0);
  QString program;
  for (qsizetype i = 1; i < exec.size(); ++i) {
    const QChar c = exec[i];
    if (c == QLatin1Char('"')) return program;
    if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
      program += exec[++i];
    } else {
      program += c;
    }
  }
  return {};  // no closing quote: no valid entry
}

struct Application {
  bool usable = false;
  QStringList types;
};

// The installed application entries by desktop id (the path below an
// applications folder, "/" read as "-"); the first folder that holds an id
// hides the later ones.
QHash<QString, Application> InstalledApplications() {
  QHash<QString, Application> apps;
  for (const QString& dataDir : DataDirs()) {
    const QString folder = dataDir + QStringLiteral("/applications");
    QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QString id = QDir(folder).relativeFilePath(path);
      id.replace(QLatin1Char('/'), QLatin1Char('-'));
      if (apps.contains(id)) continue;
      const QHash<QString, QString> entry =
          ReadKeyFile(path).value(QStringLiteral("Desktop Entry"));
      Application app;
      const QString tryExec = entry.value(QStringLiteral("TryExec"));
      app.usable = entry.value(QStringLiteral("Type")) == QStringLiteral("Application") &&
                   entry.value(QStringLiteral("Hidden")) != QStringLiteral("true") &&
                   ProgramFound(ExecProgram(entry.value(QStringLiteral("Exec")))) &&
                   (tryExec.isEmpty() || ProgramFound(tryExec));
      app.types = SplitList(entry.value(QStringLiteral("MimeType")));
      apps.insert(id, app);
    }
  }
  return apps;
}

// The association lists, highest precedence first: in each configuration
// folder, then in each applications folder, the current desktops' own lists
// before the common one.
QStringList AssociationLists() {
  QStringList desktops;
  for (const QString& d :
       qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
    desktops << d.toLower();
  QStringList folders = ConfigDirs();
  for (const QString& dataDir : DataDirs()) folders << dataDir + QStringLiteral("/applications");
  QStringList lists;
  for (const QString& folder : folders) {
    for (const QString& d : desktops)
      lists << folder + QLatin1Char('/') + d + QStringLiteral("-mimeapps.list");
    lists << folder + QStringLiteral("/mimeapps.list");
  }
  return lists;
}

}  // namespace

QString DesktopFileType(const QString& path) {
  return QMimeDatabase().mimeTypeForFile(path).name();
}

bool DesktopHandlesType(const QString& mimeType) {
  QStringList types{mimeType};
  const QMimeType known = QMimeDatabase().mimeTypeForName(mimeType);
  if (known.isValid()) types << known.name() << known.aliases();
  types.removeDuplicates();

  const QHash<QString, Application> apps = InstalledApplications();
  auto usable = [&apps](const QString& id) { return apps.value(id).usable; };
  QSet<QString> removed;
  for (const QString& list : AssociationLists()) {
    const KeyFile groups = ReadKeyFile(list);
    const auto defaults = groups.value(QStringLiteral("Default Applications"));
    const auto added = groups.value(QStringLiteral("Added Associations"));
    const auto removals = groups.value(QStringLiteral("Removed Associations"));
    for (const QString& type : types) {
      for (const QString& id : SplitList(defaults.value(type)))
        if (usable(id)) return true;
      for (const QString& id : SplitList(added.value(type)))
        if (usable(id) && !removed.contains(id)) return true;
      for (const QString& id : SplitList(removals.value(type))) removed.insert(id);
    }
  }
  for (auto it = apps.cbegin(); it != apps.cend(); ++it) {
    if (!it->usable || removed.contains(it.key())) continue;
    for (const QString& type : types)
      if (it->types.contains(type)) return true;
  }
  return false;
}

}  // namespace sayanami::ui
