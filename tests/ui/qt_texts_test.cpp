// Qt's own dialogs and standard buttons speak Japanese: the program loads
// Qt's Japanese translation at start-up (as TestApp does), whatever the
// process locale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <filesystem>

#include "platform/errors.h"
#include "ui/program.h"
#include "ui/qt_platform.h"
#include "ui/qt_text.h"
#include "ui/test_app.h"

namespace sayanami::ui {
namespace {

namespace fs = std::filesystem;

// Qt's own texts: the buttons of the print dialog, of a file dialog and of
// a message box are Japanese. Leaves pictures of the print dialog and the
// file dialog as qt_print_dialog.png and qt_file_dialog.png.
TEST(JapaneseQtTexts, DialogAndMessageBoxButtons) {
  TestApp();
  auto buttonTexts = [](const QWidget& dialog) {
    QStringList texts;
    for (const QPushButton* b : dialog.findChildren<QPushButton*>()) texts << b->text();
    return texts;
  };
  QPrinter printer;
  QPrintDialog print(&printer);
  const QStringList printTexts = buttonTexts(print);
  EXPECT_TRUE(printTexts.contains(ToQString(u"印刷(&P)"))) << printTexts.join(u',').toStdString();
  EXPECT_TRUE(printTexts.contains(ToQString(u"キャンセル"))) << printTexts.join(u',').toStdString();
  const fs::path printPicture = fs::path(SAYANAMI_BINARY_DIR) / "qt_print_dialog.png";
  EXPECT_TRUE(print.grab().save(QString::fromStdString(printPicture.string())));

  QFileDialog files;
  files.setOption(QFileDialog::DontUseNativeDialog);
  files.setAcceptMode(QFileDialog::AcceptOpen);
  const QStringList fileTexts = buttonTexts(files);
  EXPECT_TRUE(fileTexts.contains(ToQString(u"開く(&O)"))) << fileTexts.join(u',').toStdString();
  EXPECT_TRUE(fileTexts.contains(ToQString(u"キャンセル"))) << fileTexts.join(u',').toStdString();
  const fs::path filePicture = fs::path(SAYANAMI_BINARY_DIR) / "qt_file_dialog.png";
  EXPECT_TRUE(files.grab().save(QString::fromStdString(filePicture.string())));

  QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
  for (auto [button, text] : {std::pair{QMessageBox::Yes, u"はい"},
                              {QMessageBox::No, u"いいえ"},
                              {QMessageBox::Cancel, u"キャンセル"},
                              {QMessageBox::Ok, u"OK"}})
    EXPECT_TRUE(box.button(button)->text().startsWith(ToQString(text)))
        << box.button(button)->text().toStdString();
}

// The program's name is the application's: a message box without a title
// of its own shows it, never the name of the binary.
TEST(JapaneseQtTexts, ABoxWithoutATitleShowsTheProgramName) {
  TestAppReady();
  Program program;
  const QString name = ToQString(u"鞘並図の自動作図");
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), name);
  EXPECT_EQ(QCoreApplication::applicationName(), name);
  // Other windows' titles stay as they are: nothing is added to them.
  QWidget window;
  window.setWindowTitle(QStringLiteral("t"));
  window.show();
  ASSERT_NE(window.windowHandle(), nullptr);
  EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("t"));
  QtMessageBoxes boxes;
  QString title;
  QTimer::singleShot(0, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      title = box->windowTitle();
      box->close();
    }
  });
  boxes.Show({u"Excel変換が終了しました", u"", MsgIcon::Information, MsgButtons::Ok});
  EXPECT_EQ(title, name);
}

// The print dialog of the print commands, its options shown, says nothing
// in English: every caption with a Latin word is a name (PDF) or a path.
TEST(JapaneseQtTexts, ThePrintDialogHasNoEnglishCaption) {
  TestAppReady();
  QtPrinterSurface surface;
  QtPrintDialog print(surface);
  QStringList english;
  bool seen = false;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return;
    seen = true;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->text().startsWith(ToQString(u"オプション"))) b->click();
    QApplication::processEvents();
    const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    auto look = [&](const QWidget* w, const QString& text) {
      QString rest = text;
      rest.remove(QStringLiteral("PDF"));
      if (w->isVisibleTo(dialog) && !rest.startsWith(QLatin1Char('/')) && rest.contains(word))
        english << w->objectName() + QStringLiteral(": ") + text;
    };
    for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) look(b, b->text());
    for (const QLabel* l : dialog->findChildren<QLabel*>()) look(l, l->text());
    for (const QGroupBox* g : dialog->findChildren<QGroupBox*>()) look(g, g->title());
    const fs::path picture = fs::path(SAYANAMI_BINARY_DIR) / "qt_print_dialog_options.png";
    EXPECT_TRUE(dialog->grab().save(QString::fromStdString(picture.string())));
    dialog->close();
  });
  PrintDialogRequest request;
  request.maxPage = 60;
  request.toPage = 20;
  EXPECT_THROW(print.Show(request), RuntimeError);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(english.isEmpty()) << english.join(u'\n').toStdString();
}

// Without a translation in the folder nothing is installed and nothing is
// said: Qt's texts stay as they were.
TEST(JapaneseQtTexts, AFolderWithoutTheTranslationChangesNothing) {
  QApplication& app = TestApp();
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  const qsizetype before = app.findChildren<QTranslator*>().size();
  EXPECT_FALSE(UseJapaneseQtTexts(empty.path()));
  EXPECT_EQ(app.findChildren<QTranslator*>().size(), before);
}

}  // namespace
}  // namespace sayanami::ui
