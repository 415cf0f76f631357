#include "ui/about_box.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "model/error_report.h"
#include "model/string_table.h"
#include "ui/qt_text.h"

namespace sayanami::ui {

namespace {

constexpr int kMajor = 7;
constexpr int kMinor = 0;
constexpr int kRevision = 0;

QLabel* Label(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromUtf8(name));
  return l;
}

}  // namespace

QString AboutBox::ProgramTitle() { return ToQString(ErrorText(kTextProgramTitle)); }

QString AboutBox::VersionLine() {
  return QStringLiteral("Version %1.%2.%3").arg(kMajor).arg(kMinor).arg(kRevision);
}

AboutBox::AboutBox() : QDialog(nullptr) {
  setObjectName(QStringLiteral("frmバージョン"));
  setWindowTitle(ProgramTitle() + ToQString(u"のﾊﾞｰｼﾞｮﾝ情報"));
  auto* layout = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  QLabel* icon = Label(this, "picIcon", QString());
  icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
  head->addWidget(icon, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  QLabel* title = Label(this, "lblTitle", ProgramTitle());
  QFont big = title->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  title->setFont(big);
  texts->addWidget(title);
  texts->addWidget(Label(this, "lblVersion", VersionLine()));
  texts->addWidget(Label(this, "lblDescription",
                         ToQString(u"管路の入力データから鞘並図、材料表と切管調書を作成し、"
                                   u"JWWで読み込む変換ファイルを書き出します。")));
  head->addLayout(texts, 1);
  layout->addLayout(head);
  QLabel* disclaimer =
      Label(this, "lblDisclaimer",
            ToQString(u"警告: .." + std::u16string(36, u' ') +
                      u".本プログラムを使用した事による損害等には、一切の責務を負いません"));
  disclaimer->setWordWrap(true);
  layout->addWidget(disclaimer);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::close);
  layout->addWidget(ok, 0, Qt::AlignRight);
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  resize(520, 230);
}

}  // namespace sayanami::ui
