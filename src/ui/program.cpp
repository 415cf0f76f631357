#include "ui/program.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "commands/grid/input_grid.h"
#include "commands/window/lifecycle.h"
#include "model/error_report.h"
#include "model/string_table.h"
#include "platform/errors.h"
#include "ui/qt_text.h"

namespace sayanami::ui {

Program::Program(PortOverrides o) {
  // Windows and boxes without a title of their own show the program's name.
  // (Only the application's name: a display name set as well would be
  // added to the end of every window's title.)
  QGuiApplication::setApplicationName(ToQString(ErrorText(kTextProgramTitle)));
  QCoreApplication::instance()->installEventFilter(&boxTitles_);
  boxes_.SetParent(&window_);
  dialogs_.SetParent(&window_);
  printDialog_.SetParent(&window_);
  platform_ = std::make_unique<Platform>(Platform{
      o.messageBoxes ? *o.messageBoxes : boxes_, o.settingsStore ? *o.settingsStore : store_,
      window_.grid(), process_, window_, window_.grid(), o.fileDialogs ? *o.fileDialogs : dialogs_,
      o.printDialog ? *o.printDialog : printDialog_, printer_, info_, o.shell ? *o.shell : shell_,
      settingsDialog_});
  printer_.SetPreview(o.printDialog ? o.printDialog : &printDialog_);
  state_ = std::make_unique<AppState>(*platform_, services_);
  window_.Attach(*state_);
  settingsDialog_.Attach(*state_);
  window_.grid().SetRedraw([this] { services_.RecalcTotalLength(*state_, 2); });
}

bool Program::Start(const std::vector<std::u16string>& arguments) {
  try {
    FormLoad(*state_, arguments);
  } catch (const ProgramEnded&) {
    return false;
  }
  return !process_.ended;
}

void UseWindowFont() {
  for (const char* family : {"Noto Sans CJK JP", "Noto Sans JP", "Noto Sans CJK"}) {
    if (QFontDatabase::hasFamily(QString::fromUtf8(family))) {
      QFont font(QString::fromUtf8(family));
      font.setPointSize(10);
      QApplication::setFont(font);
      return;
    }
  }
}

namespace {

// The texts of Qt's own dialogs that its Japanese translation leaves in
// English.
class MissingQtTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override {
    (void)disambiguation;
    (void)n;
    // The print dialog's page-list choice, beside 先頭のページ / 末尾のページ.
    if (qstrcmp(context, "QPrintSettingsOutput") == 0 && qstrcmp(sourceText, "Pages") == 0)
      return ToQString(u"ページ指定");
    return {};
  }
};

}  // namespace

bool UseJapaneseQtTexts(const QString& folder) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return false;
  const QString dir =
      folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
  // Owned by the application from here on; deleted at once when not found.
  auto translator = std::make_unique<QTranslator>(app);
  if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                        QStringLiteral("_"), dir))
    return false;
  if (!QCoreApplication::installTranslator(translator.release())) return false;
  // Asked first, it answers only for the texts the translation lacks.
  QCoreApplication::installTranslator(new MissingQtTexts(app));
  return true;
}

}  // namespace sayanami::ui
