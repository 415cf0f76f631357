#include "ui/qt_platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

#include <unistd.h>

#include <algorithm>

#include "model/error_report.h"
#include "model/string_table.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"
#include "platform/safe_save.h"
#include "ui/desktop_handlers.h"
#include "ui/page_painter.h"
#include "ui/qt_text.h"
#include "ui/window_fit.h"

namespace sayanami::ui {

namespace {

QMessageBox::Icon BoxIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

struct ButtonSpec {
  MsgAnswer answer;
  const char16_t* text;
  QMessageBox::ButtonRole role;
};

std::vector<ButtonSpec> Buttons(MsgButtons buttons) {
  const ButtonSpec ok{MsgAnswer::Ok, u"OK", QMessageBox::AcceptRole};
  const ButtonSpec cancel{MsgAnswer::Cancel, u"キャンセル", QMessageBox::RejectRole};
  const ButtonSpec yes{MsgAnswer::Yes, u"はい(&Y)", QMessageBox::YesRole};
  const ButtonSpec no{MsgAnswer::No, u"いいえ(&N)", QMessageBox::NoRole};
  switch (buttons) {
    case MsgButtons::Ok: return {ok};
    case MsgButtons::OkCancel: return {ok, cancel};
    case MsgButtons::AbortRetryIgnore:
      return {{MsgAnswer::Abort, u"中止(&A)", QMessageBox::RejectRole},
              {MsgAnswer::Retry, u"再試行(&R)", QMessageBox::AcceptRole},
              {MsgAnswer::Ignore, u"無視(&I)", QMessageBox::AcceptRole}};
    case MsgButtons::YesNoCancel: return {yes, no, cancel};
    case MsgButtons::YesNo: return {yes, no};
    case MsgButtons::RetryCancel:
      return {{MsgAnswer::Retry, u"再試行(&R)", QMessageBox::AcceptRole}, cancel};
  }
  return {ok};
}

// A box or file dialog belongs to the window the user is working in (the
// settings dialog, say), so that the desktop gives that window the keys
// again when it closes; without an active window, to the main window.
QWidget* OwnerWindow(QWidget* mainWindow) {
  QWidget* active = QApplication::activeModalWidget();
  if (active == nullptr) active = QApplication::activeWindow();
  return active != nullptr && active->isVisible() ? active : mainWindow;
}

QString SettingsKey(std::u16string_view section, std::u16string_view key) {
  return ToQString(section) + QLatin1Char('/') + ToQString(key);
}

// The most characters of a name that a Windows PC holds in a folder.
constexpr qsizetype kWindowsLongestName = 255;

// The longest file name (in the bytes of the file system's encoding) that a
// save can write in `folder`: the save goes through a temporary file whose
// name is the file's name and ".tmp".
qsizetype LongestWritableName(const QString& folder) {
  long longest = -1;
#if defined(_PC_NAME_MAX)
  longest = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
#endif
  if (longest <= 0) longest = 255;
  const qsizetype temporarySuffix = static_cast<qsizetype>(TemporaryPathFor(u"").size());
  return static_cast<qsizetype>(longest) - temporarySuffix;
}

// A long name as a box names it: its beginning and its end around "…", so
// that the box stays within the screen.
QString NameAsShown(const QString& name) {
  constexpr qsizetype kShownEnd = 24;
  if (name.size() <= 3 * kShownEnd) return name;
  return name.left(kShownEnd) + QChar(0x2026) + name.right(kShownEnd);
}

// Why the save dialog cannot take `file` (its full path as chosen), empty
// when it can: a name that starts with a dot (the desktop hides such a file,
// and the open dialog would not list it), one with a character or a device
// name that Windows does not allow in a file name (a route document goes to
// Windows PCs), or one longer than the save can write or Windows holds.
QString RefusedName(const QFileInfo& file) {
  const QString name = file.fileName();
  const std::u16string shown = FromQString(NameAsShown(name));
  if (name.startsWith(QLatin1Char('.')))
    return ToQString(FilledText(kTextHiddenFileName, {FromQString(name)}));
  QString foreign;
  for (const QChar ch : name)
    if ((ch.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(ch)) &&
        !foreign.contains(ch))
      foreign += ch;
  if (!foreign.isEmpty()) {
    QString listed;
    for (const QChar ch : foreign) {
      if (!listed.isEmpty()) listed += QLatin1Char(' ');
      // A control character by its number, as the editor's refusals name it.
      listed += ch.unicode() < 0x20
                    ? QStringLiteral("U+%1").arg(ch.unicode(), 4, 16, QLatin1Char('0')).toUpper()
                    : QString(ch);
    }
    return ToQString(FilledText(kTextWindowsNameCharacters, {shown, FromQString(listed)}));
  }
  // CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 name devices on
  // Windows, with any extension.
  const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
  static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"));
  if (device.match(stem).hasMatch())
    return ToQString(FilledText(kTextWindowsDeviceName, {shown, FromQString(stem)}));
  // A name the save can write in bytes (a letter or digit one, a kana or
  // kanji three) that Windows holds in characters.
  const qsizetype writable = LongestWritableName(file.absolutePath());
  if (QFile::encodeName(name).size() > writable || name.size() > kWindowsLongestName) {
    const qsizetype longest = std::min(writable, kWindowsLongestName);
    return ToQString(FilledText(
        kTextFileNameTooLong,
        {shown, NumberText(static_cast<double>(name.size())),
         NumberText(static_cast<double>(longest)), NumberText(static_cast<double>(writable / 3))}));
  }
  return {};
}

// The file dialog of the program. Its save dialog refuses a name it cannot
// write or a Windows PC cannot hold (RefusedName): a box says why, under the
// dialog's title, and the dialog stays open for another name. (A folder of
// such a name is opened as the dialog opens any folder typed.)
class FileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  // Qt's own dialog greys its save button for a name longer than the file
  // system takes, without a word; the button stays usable, and the box of
  // accept() says why the name is refused.
  void KeepSaveButtonForLongNames() {
    auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (field == nullptr || buttons == nullptr) return;
    connect(field, &QLineEdit::textChanged, this, [this, field, buttons] {
      const QString typed = field->text().trimmed();
      if (typed.isEmpty() || typed.contains(QLatin1Char('/'))) return;
      QString name = typed;
      if (!defaultSuffix().isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + defaultSuffix();
      const QFileInfo file(QDir(directory()).filePath(name));
      if (RefusedName(file).isEmpty()) return;
      for (QAbstractButton* b : buttons->buttons())
        if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) b->setEnabled(true);
    });
  }

  void accept() override {
    const QStringList chosen = selectedFiles();
    if (acceptMode() == AcceptSave && !chosen.isEmpty()) {
      const QFileInfo file(chosen.first());
      const QString refused = file.isDir() ? QString() : RefusedName(file);
      if (!refused.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), refused, QMessageBox::NoButton, this);
        QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        box.exec();
        return;
      }
    }
    QFileDialog::accept();
  }
};

}  // namespace

MsgAnswer QtMessageBoxes::Show(const MessageBoxRequest& request) {
  QMessageBox box(OwnerWindow(parent_));
  // A box without a title of its own is titled with the program's name.
  box.setWindowTitle(request.title.empty() ? QGuiApplication::applicationDisplayName()
                                           : ToQString(request.title));
  box.setText(ToQString(request.text));
  box.setIcon(BoxIcon(request.icon));
  const std::vector<ButtonSpec> specs = Buttons(request.buttons);
  std::vector<QPushButton*> pushButtons;
  for (const ButtonSpec& s : specs) pushButtons.push_back(box.addButton(ToQString(s.text), s.role));
  const size_t def =
      request.defaultButton >= 1 && static_cast<size_t>(request.defaultButton) <= specs.size()
          ? static_cast<size_t>(request.defaultButton - 1)
          : 0;
  box.setDefaultButton(pushButtons[def]);
  // Closing the box answers Cancel where there is one, else the last button.
  box.setEscapeButton(pushButtons.back());
  box.exec();
  for (size_t i = 0; i < specs.size(); ++i)
    if (box.clickedButton() == pushButtons[i]) return specs[i].answer;
  return specs.back().answer;
}

std::u16string QtSettingsStore::GetSetting(std::u16string_view application,
                                           std::u16string_view section, std::u16string_view key,
                                           std::u16string_view defaultValue) {
  QSettings settings(ToQString(application), ToQString(application));
  return FromQString(settings.value(SettingsKey(section, key), ToQString(defaultValue)).toString());
}

void QtSettingsStore::SaveSetting(std::u16string_view application, std::u16string_view section,
                                  std::u16string_view key, std::u16string_view value) {
  QSettings settings(ToQString(application), ToQString(application));
  settings.setValue(SettingsKey(section, key), ToQString(value));
}

void QtProcessControl::EndProgram(int code) {
  ended = true;
  exitCode = code;
  QCoreApplication::exit(code);
}

FileDialogResult QtFileDialogs::Show(const FileDialogRequest& request) {
  QWidget* owner = OwnerWindow(parent_);
  FileDialog dialog(owner, ToQString(request.title));
  const QString filter = ToQString(request.filter);
  const QString pattern =
      filter.contains(QLatin1Char('|')) ? filter.section(QLatin1Char('|'), 1) : filter;
  dialog.setNameFilter(pattern);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  QFileInfo initial(ToQString(request.initialFolder));
  if (!request.initialFolder.empty())
    dialog.setDirectory(initial.isDir() ? initial.absoluteFilePath() : initial.absolutePath());
  if (request.save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const int dot = pattern.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) dialog.setDefaultSuffix(pattern.mid(dot + 1));
    dialog.KeepSaveButtonForLongNames();
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.flags & kFileMustExist ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
  }
  // A name that starts with a dot names a file the desktop hides: it is
  // never proposed.
  const QString proposed = ToQString(request.fileName);
  if (!proposed.isEmpty() && !proposed.startsWith(QLatin1Char('.'))) dialog.selectFile(proposed);
  FitWindowIntoScreen(&dialog, owner);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    RaiseError(kErrCancelled);
  const QString chosen = dialog.selectedFiles().first();
  return {FromQString(chosen), FromQString(QFileInfo(chosen).fileName())};
}

QtPrinterSurface::QtPrinterSurface()
    : PageRecording(u"", false), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

std::u16string QtPrinterSurface::DeviceName() {
  if (printer_->outputFormat() == QPrinter::PdfFormat) return u"PDF";
  return FromQString(printer_->printerName());
}

void QtPrinterSurface::FinishJob(const PrintJob& job) {
  ApplyPageLayout(*printer_, job.layout);
  if (preview_ == nullptr) {
    Output(job);
    return;
  }
  preview_->ShowPreview(job, [this, &job] { Output(job); });
}

void QtPrinterSurface::Output(const PrintJob& job) {
  QPrinter& printer = *printer_;
  const QString target = printer.outputFileName();
  if (printer.outputFormat() != QPrinter::PdfFormat || target.isEmpty()) {
    PaintJob(printer, job);
    return;
  }
  // The PDF goes to the temporary file of a safe save and replaces the
  // target only once it is complete.
  PendingSave save(FromQString(target));
  struct RestoreName {
    QPrinter& printer;
    QString name;
    ~RestoreName() { printer.setOutputFileName(name); }
  } restore{printer, target};
  printer.setOutputFileName(QString::fromStdString(save.TemporaryPath().string()));
  PaintJob(printer, job);
  save.Commit();
}

PrintDialogResult QtPrintDialog::Show(const PrintDialogRequest& request) {
  QPrinter& printer = printer_.printer();
  printer.setCopyCount(request.copies);
  printer.setPageOrientation(request.orientation == 2 ? QPageLayout::Landscape
                                                      : QPageLayout::Portrait);
  QPrintDialog dialog(&printer, parent_);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  // "Print to File (PDF)" among the printers.
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  const int highest = std::max(request.maxPage, request.minPage);
  dialog.setMinMax(request.minPage, highest);
  // A to page above the highest page is brought down to it.
  const int to = std::clamp(request.toPage, request.minPage, highest);
  dialog.setFromTo(std::clamp(request.fromPage, request.minPage, to), to);
  FitWindowIntoScreen(&dialog, parent_);
  if (dialog.exec() != QDialog::Accepted) RaiseError(kErrCancelled);
  PrintDialogResult result;
  if (dialog.printRange() == QAbstractPrintDialog::PageRange) result.flags |= kPrintPageNumbers;
  result.fromPage = printer.fromPage();
  result.toPage = printer.toPage();
  result.copies = printer.copyCount();
  result.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  return result;
}

void QtPrintDialog::ShowPreview(const PrintJob& job, const std::function<void()>& print) {
  QDialog dialog(parent_);
  dialog.setWindowTitle(QStringLiteral("印刷プレビュー"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* preview = new QPrintPreviewWidget(&printer_.printer(), &dialog);
  QObject::connect(preview, &QPrintPreviewWidget::paintRequested, [&job](QPrinter* printer) {
    // The preview shows what could be drawn; printing reports the error.
    try {
      PaintJob(*printer, job);
    } catch (const RuntimeError&) {
    }
  });
  layout->addWidget(preview);
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* printButton =
      buttons->addButton(QStringLiteral("印刷"), QDialogButtonBox::AcceptRole);
  printButton->setObjectName(QStringLiteral("print"));
  QPushButton* closeButton =
      buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
  closeButton->setObjectName(QStringLiteral("close"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.resize(720, 960);
  FitWindowIntoScreen(&dialog, parent_);
  preview->fitInView();
  if (dialog.exec() != QDialog::Accepted) RaiseError(kErrCancelled);
  print();
}

int32_t QtPrintDialog::ShowSetup(int32_t orientation) {
  QPrinter& printer = printer_.printer();
  printer.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPageSetupDialog dialog(&printer, parent_);
  FitWindowIntoScreen(&dialog, parent_);
  if (dialog.exec() != QDialog::Accepted) RaiseError(kErrCancelled);
  return printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

bool QtShell::Open(std::u16string_view path) {
  // A path relative to the current folder (an empty program folder) is
  // made whole: a file URL cannot be relative.
  const QFileInfo file(ToQString(path));
  if (!file.exists()) return false;
  const QString whole = file.absoluteFilePath();
  // The opener starts detached and answers only that it started: a file of
  // a type no program handles would open nowhere, or in a stand-in such as
  // a web browser, without a word.
  if (!DesktopHandlesType(DesktopFileType(whole))) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(whole));
}

}  // namespace sayanami::ui
