#include "ui/qt_platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

#include "platform/errors.h"
#include "ui/qt_text.h"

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

QString SettingsKey(std::u16string_view section, std::u16string_view key) {
  return ToQString(section) + QLatin1Char('/') + ToQString(key);
}

}  // namespace

MsgAnswer QtMessageBoxes::Show(const MessageBoxRequest& request) {
  QMessageBox box(parent_);
  box.setWindowTitle(ToQString(request.title));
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
  QFileDialog dialog(parent_, ToQString(request.title));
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
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.flags & kFileMustExist ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
  }
  if (!request.fileName.empty()) dialog.selectFile(ToQString(request.fileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    RaiseError(kErrCancelled);
  const QString chosen = dialog.selectedFiles().first();
  return {FromQString(chosen), FromQString(QFileInfo(chosen).fileName())};
}

QtPrinterSurface::QtPrinterSurface()
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

void QtPrinterSurface::SetPaperSize(std::u16string_view name) {
  if (name == u"A4") printer_->setPageSize(QPageSize(QPageSize::A4));
}

void QtPrinterSurface::SetOrientation(int32_t orientation) {
  printer_->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void QtPrinterSurface::SetPen(int32_t colour, int32_t lineStyle, int32_t width) {
  // The 16-colour palette of the printouts: 0 black, 9 blue, 12 red ...
  static const QRgb kPalette[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                    0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                    0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  const QColor c = colour >= 0 && colour < 16 ? QColor(kPalette[colour]) : QColor(Qt::black);
  pen_ = QPen(c, width, lineStyle == 0 ? Qt::SolidLine : Qt::DashLine);
}

PrintDialogResult QtPrintDialog::Show(const PrintDialogRequest& request) {
  QPrinter& printer = printer_.printer();
  printer.setCopyCount(request.copies);
  printer.setPageOrientation(request.orientation == 2 ? QPageLayout::Landscape
                                                      : QPageLayout::Portrait);
  QPrintDialog dialog(&printer, parent_);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  const int highest = std::max(request.maxPage, request.minPage);
  dialog.setMinMax(request.minPage, highest);
  // A to page above the highest page is brought down to it.
  const int to = std::clamp(request.toPage, request.minPage, highest);
  dialog.setFromTo(std::clamp(request.fromPage, request.minPage, to), to);
  if (dialog.exec() != QDialog::Accepted) RaiseError(kErrCancelled);
  PrintDialogResult result;
  if (dialog.printRange() == QAbstractPrintDialog::PageRange) result.flags |= kPrintPageNumbers;
  result.fromPage = printer.fromPage();
  result.toPage = printer.toPage();
  result.copies = printer.copyCount();
  result.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  return result;
}

int32_t QtPrintDialog::ShowSetup(int32_t orientation) {
  QPrinter& printer = printer_.printer();
  printer.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPageSetupDialog dialog(&printer, parent_);
  if (dialog.exec() != QDialog::Accepted) RaiseError(kErrCancelled);
  return printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

bool QtShell::Open(std::u16string_view path) {
  const QString file = ToQString(path);
  return QFileInfo::exists(file) && QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

}  // namespace sayanami::ui
