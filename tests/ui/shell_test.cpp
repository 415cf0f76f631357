// The shell port on the desktop. The desktop's opener starts detached, so the
// port asks the MIME database for the file's type and the desktop's
// application entries and association lists for a program first; these
// tests give it a desktop of their own through the XDG folders, with the
// system's MIME database linked in. The opener itself is replaced by a
// browser, whose setSource slot keeps the URL it was asked to open.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "ui/desktop_handlers.h"
#include "ui/qt_platform.h"
#include "ui/test_app.h"

namespace sayanami::ui {
namespace {

namespace fs = std::filesystem;

const char kXlsxType[] = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

class ControlledDesktop : public ::testing::Test {
 protected:
  ControlledDesktop() {
    const QString mime =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("mime"),
                               QStandardPaths::LocateDirectory);
    for (const char* name : kVariables) saved_.push_back(qgetenv(name));
    for (const char* folder : {"home/applications", "share", "config", "etc"})
      fs::create_directories(root_.path() / folder);
    if (!mime.isEmpty())
      fs::create_directory_symlink(mime.toStdString(), root_.path() / "share/mime");
    qputenv("XDG_DATA_HOME", Path("home"));
    qputenv("XDG_DATA_DIRS", Path("share"));
    qputenv("XDG_CONFIG_HOME", Path("config"));
    qputenv("XDG_CONFIG_DIRS", Path("etc"));
    qunsetenv("XDG_CURRENT_DESKTOP");
    NewOpener();
  }
  ~ControlledDesktop() override {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    for (size_t i = 0; i < std::size(kVariables); ++i) {
      if (saved_[i].isNull())
        qunsetenv(kVariables[i]);
      else
        qputenv(kVariables[i], saved_[i]);
    }
  }

  QByteArray Path(const char* folder) const {
    return QByteArray::fromStdString((root_.path() / folder).string());
  }
  void Write(const fs::path& relative, const std::string& text) {
    fs::create_directories((root_.path() / relative).parent_path());
    std::ofstream(root_.path() / relative, std::ios::binary) << text;
  }
  // An application entry whose program is `exec`, for the types listed.
  void Application(const fs::path& relative, const std::string& exec, const std::string& types,
                   const std::string& more = "") {
    Write(relative, "[Desktop Entry]\nType=Application\nName=Sheets\nExec=" + exec +
                        " %f\nMimeType=" + types + "\n" + more);
  }
  QUrl Opened() const { return opener_->source(); }
  // An opener that has opened nothing yet.
  void NewOpener() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    opener_ = std::make_unique<QTextBrowser>();
    QDesktopServices::setUrlHandler(QStringLiteral("file"), opener_.get(), "setSource");
  }

  static constexpr const char* kVariables[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS",
                                               "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP"};
  QApplication& app_ = TestApp();
  testing::TempFolder root_;
  std::vector<QByteArray> saved_;
  std::unique_ptr<QTextBrowser> opener_;
};

// A workbook opens only where the desktop knows a program for its type
// whose program can be started; otherwise the port says so and hands
// nothing to the opener.
TEST_F(ControlledDesktop, AWorkbookOpensOnlyWhereAProgramHandlesItsType) {
  testing::TempFolder books;
  const fs::path book = books.path() / "鞘並図データ_20261212-130000.xlsx";
  std::ofstream(book, std::ios::binary) << "PK";
  ASSERT_EQ(DesktopFileType(QString::fromStdString(book.string())), QLatin1String(kXlsxType));
  const std::string xlsx = std::string(kXlsxType) + ";";
  const std::string other = "home/applications/other.desktop";
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // entries: path, types
    std::string list;                                        // config/mimeapps.list
    std::string more;                                        // more keys of the entries
    std::string exec;
    bool opens;
  } cases[] = {
      {"none", {}, "", "", "true", false},
      {"one for the type", {{"home/applications/sheets.desktop", xlsx}}, "", "", "true", true},
      {"in the system's folder, below a folder",
       {{"share/applications/office/sheets.desktop", xlsx}},
       "",
       "",
       "true",
       true},
      {"only for other types", {{other, "text/html;"}}, "", "", "true", false},
      {"hidden", {{"home/applications/sheets.desktop", xlsx}}, "", "Hidden=true\n", "true", false},
      {"its program missing",
       {{"home/applications/sheets.desktop", xlsx}},
       "",
       "",
       "/nonexistent/sheets",
       false},
      {"its TryExec missing",
       {{"home/applications/sheets.desktop", xlsx}},
       "",
       "TryExec=nonexistent-sheets\n",
       "true",
       false},
      {"removed by the list",
       {{"home/applications/sheets.desktop", xlsx}},
       "[Removed Associations]\n" + xlsx.substr(0, xlsx.size() - 1) + "=sheets.desktop;\n",
       "",
       "true",
       false},
      {"the list's default",
       {{other, "text/html;"}},
       "[Default Applications]\n" + xlsx.substr(0, xlsx.size() - 1) + "=other.desktop\n",
       "",
       "true",
       true},
      {"the list's default not installed",
       {},
       "[Default Applications]\n" + xlsx.substr(0, xlsx.size() - 1) + "=sheets.desktop\n",
       "",
       "true",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* folder : {"home/applications", "share/applications", "config"}) {
      fs::remove_all(root_.path() / folder);
      fs::create_directories(root_.path() / folder);
    }
    for (const auto& [path, types] : c.files) Application(path, c.exec, types, c.more);
    if (!c.list.empty()) Write("config/mimeapps.list", c.list);
    NewOpener();
    QtShell shell;
    EXPECT_EQ(shell.Open(book.u16string()), c.opens);
    EXPECT_EQ(Opened().isEmpty(), !c.opens) << Opened().toString().toStdString();
  }
}

// A file named relative to the current folder (as an empty program folder
// names the help file and the manual) reaches the opener as a whole file
// URL; a missing file is not handed over.
TEST_F(ControlledDesktop, OpensAFileNamedFromTheCurrentFolderByItsWholePath) {
  Application("share/applications/browser.desktop", "true", "text/html;");
  testing::CurrentDirectoryScope here(SAYANAMI_DATA_DIR);
  QtShell shell;
  EXPECT_TRUE(shell.Open(u"manual/index.html"));
  EXPECT_FALSE(shell.Open(u"manual/none.html"));

  const QUrl opened = Opened();
  ASSERT_TRUE(opened.isLocalFile()) << opened.toString().toStdString();
  const QFileInfo file(opened.toLocalFile());
  EXPECT_TRUE(file.isAbsolute()) << opened.toString().toStdString();
  EXPECT_TRUE(fs::equivalent(file.absoluteFilePath().toStdString(),
                             fs::path(SAYANAMI_DATA_DIR) / "manual" / "index.html"));
}

}  // namespace
}  // namespace sayanami::ui
