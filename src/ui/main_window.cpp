#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "commands/document_commands.h"
#include "commands/lifecycle.h"
#include "commands/settings_dialog.h"
#include "model/app_state.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"
#include "ui/qt_text.h"

namespace sayanami::ui {

namespace {

QString Q(const char16_t* text) { return ToQString(text); }

}  // namespace

QString WindowCaption() {
#ifdef SAYANAMI_BUILD_MONTH
  const QString month = QString::fromUtf8(SAYANAMI_BUILD_MONTH);
#else
  const QString month;
#endif
  return Q(u"鞘並図の自動作図  Ver 7.00  ") + month;
}

// --- QtGrid ---------------------------------------------------------------

int32_t QtGrid::CursorRouteRow() {
  const int32_t row = CurrentRow();
  return row < 1 ? 0 : static_cast<int32_t>(Val(CellText(row, 0)));
}

void QtGrid::RedrawInputGrid() {
  if (redraw_) redraw_();
}

void QtGrid::SetGridVisible(bool visible) { table_->setVisible(visible); }

int32_t QtGrid::Rows() { return table_->rowCount() + 1; }
void QtGrid::SetRows(int32_t rows) { table_->setRowCount(std::max(rows - 1, 0)); }
int32_t QtGrid::Cols() { return table_->columnCount() + 1; }
void QtGrid::SetCols(int32_t cols) { table_->setColumnCount(std::max(cols - 1, 0)); }

std::u16string QtGrid::CellText(int32_t row, int32_t col) {
  if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) RaiseError(kErrSubscriptOutOfRange);
  const QTableWidgetItem* item = row == 0
                                     ? (col == 0 ? nullptr : table_->horizontalHeaderItem(col - 1))
                                 : col == 0 ? table_->verticalHeaderItem(row - 1)
                                            : table_->item(row - 1, col - 1);
  return item ? FromQString(item->text()) : std::u16string();
}

void QtGrid::SetCellText(int32_t row, int32_t col, std::u16string_view text) {
  if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) RaiseError(kErrSubscriptOutOfRange);
  const QString t = ToQString(text);
  if (row == 0) {
    if (col > 0) table_->setHorizontalHeaderItem(col - 1, new QTableWidgetItem(t));
  } else if (col == 0) {
    table_->setVerticalHeaderItem(row - 1, new QTableWidgetItem(t));
  } else if (QTableWidgetItem* item = table_->item(row - 1, col - 1)) {
    item->setText(t);
  } else {
    table_->setItem(row - 1, col - 1, new QTableWidgetItem(t));
  }
}

int32_t QtGrid::CurrentRow() { return table_->currentRow() + 1; }
int32_t QtGrid::CurrentCol() { return table_->currentColumn() + 1; }

void QtGrid::SetCurrentCell(int32_t row, int32_t col) {
  if (row < 1 || row >= Rows() || col < 1 || col >= Cols()) RaiseError(kErrSubscriptOutOfRange);
  table_->setCurrentCell(row - 1, col - 1);
}

int32_t QtGrid::TopRow() { return table_->rowAt(0) + 1; }

void QtGrid::SetTopRow(int32_t row) {
  if (row < 1 || row >= Rows()) RaiseError(kErrSubscriptOutOfRange);
  table_->verticalScrollBar()->setValue(row - 1);
}

CellRect QtGrid::CellRectangle(int32_t row, int32_t col) {
  if (row < 1 || col < 1) return {};
  const QRect r = table_->visualRect(table_->model()->index(row - 1, col - 1));
  const QPoint p = table_->viewport()->mapTo(table_, r.topLeft());
  return {p.x(), p.y(), r.width(), r.height()};
}

// --- MainWindow -----------------------------------------------------------

MainWindow::MainWindow() {
  setWindowTitle(WindowCaption());
  BuildMenus();
  BuildToolbar();
  setCentralWidget(BuildCentre());
  resize(1180, 760);
}

MainWindow::~MainWindow() = default;

void MainWindow::Attach(AppState& state) { state_ = &state; }

QAction* MainWindow::action(const std::string& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::Run(const std::function<void(AppState&)>& command) {
  if (state_ == nullptr) return;
  try {
    command(*state_);
  } catch (const ProgramEnded&) {
    // The process control has ended the event loop.
    hide();
  } catch (const RuntimeError& e) {
    QMessageBox::critical(this, Q(u"鞘並図の自動作図 エラー"), ToQString(e.description()));
  } catch (const std::exception& e) {
    QMessageBox::critical(this, Q(u"鞘並図の自動作図 エラー"), QString::fromLocal8Bit(e.what()));
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The window never closes by itself: 終了 ends the program, or the user
  // stays when the save question was cancelled.
  event->ignore();
  Run([](AppState& s) { CloseRequest(s); });
}

QAction* MainWindow::AddAction(QMenu* menu, const std::string& name, const char16_t* caption,
                               const QKeySequence& shortcut,
                               std::function<void(AppState&)> command) {
  QAction* a = menu->addAction(Q(caption));
  a->setObjectName(QString::fromStdString(name));
  a->setShortcut(shortcut);
  if (command)
    connect(a, &QAction::triggered, this, [this, command] { Run(command); });
  else
    a->setEnabled(false);
  actions_[name] = a;
  return a;
}

void MainWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(Q(u"ファイル(&F)"));
  AddAction(file, "File新規入力", u"新規入力", {}, NewInputCommand);
  AddAction(file, "File読込", u"ファイルを開く", QKeySequence(Qt::CTRL | Qt::Key_O),
            OpenDocumentCommand);
  AddAction(file, "File上書保存", u"上書き保存", QKeySequence(Qt::CTRL | Qt::Key_S),
            [](AppState& s) { SaveCommand(s); });
  AddAction(file, "File名変更保存", u"ファイル名変更保存", QKeySequence(Qt::CTRL | Qt::Key_R),
            [](AppState& s) { SaveAsCommand(s); });
  AddAction(file, "File合成", u"ファイルの合成", {}, MergeCommand);
  file->addSeparator();
  AddAction(file, "JWW変換", u"JWW変換");
  file->addSeparator();
  AddAction(file, "データExcel変換", u"Excel変換(データ\u3000白黒)");
  AddAction(file, "データExcel変換2", u"Excel変換(データ\u3000カラー)");
  AddAction(file, "数量Excel変換", u"Excel変換(一覧)");
  AddAction(file, "数量Excel変換2", u"Excel変換(集計)");
  file->addSeparator();
  AddAction(file, "終了", u"終了(&X)", {}, ExitCommand);

  QMenu* edit = menuBar()->addMenu(Q(u"編 集(&E)"));
  AddAction(edit, "コピー", u"コピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C));
  AddAction(edit, "貼り付け", u"貼り付け(&P)", QKeySequence(Qt::CTRL | Qt::Key_V));
  edit->addSeparator();
  AddAction(edit, "行コピー", u"１行コピー(&G)", QKeySequence(Qt::CTRL | Qt::Key_G));
  AddAction(edit, "行貼付", u"１行貼り付け(&L)", QKeySequence(Qt::CTRL | Qt::Key_L));
  edit->addSeparator();
  AddAction(edit, "行挿入", u"１行挿入", QKeySequence(Qt::SHIFT | Qt::Key_Insert));
  AddAction(edit, "行削除", u"１行削除", QKeySequence(Qt::SHIFT | Qt::Key_Delete));
  edit->addSeparator();
  const std::u16string back = u"戻る" + std::u16string(37, u' ') + u"Esc";
  AddAction(edit, "戻る", back.c_str());

  QMenu* view = menuBar()->addMenu(Q(u"表示(&V)"));
  AddAction(view, "入力データ", u"鞘並図作成");
  view->addSeparator();
  AddAction(view, "材料表", u"材料表(一覧)");
  AddAction(view, "材料表集計", u"材料表(集計)");
  view->addSeparator();
  AddAction(view, "切管調書", u"切管調書(一覧)");
  AddAction(view, "切管調書集計", u"切管調書(集計)");

  QMenu* calc = menuBar()->addMenu(Q(u"計算(&C)"));
  AddAction(calc, "測点計算", u"測点計算", QKeySequence(Qt::Key_F2));
  AddAction(calc, "IP間計算", u"IP間計算", QKeySequence(Qt::Key_F3));
  calc->addSeparator();
  for (auto [name, caption] :
       {std::pair{"指定無し", u"以前指定"}, {"測点加算", u"測点加算"}, {"測点減算", u"測点減算"}})
    AddAction(calc, name, caption)->setCheckable(true);
  calc->addSeparator();
  for (auto [name, caption] : {std::pair{"総延長管芯", u"管芯管種別総延長"},
                               {"総延長測点", u"測点管種別総延長"},
                               {"総延長平面", u"平面管種別総延長"},
                               {"総延長管芯2", u"管芯全総延長"},
                               {"総延長測点2", u"測点全総延長"},
                               {"総延長平面2", u"平面全総延長"}})
    AddAction(calc, name, caption)->setCheckable(true);

  QMenu* print = menuBar()->addMenu(Q(u"印 刷(&P)"));
  AddAction(print, "入力データpri", u"鞘並図作成 印刷(A4縦)");
  AddAction(print, "入力データpri2", u"鞘並図作成 印刷カラー(A4縦)");
  AddAction(print, "材料表pri", u"材料表(一覧) 印刷(A4縦)");
  AddAction(print, "材料表集計pri", u"材料表(集計) 印刷(A4縦)");

  QAction* options = menuBar()->addAction(Q(u"設定(&O)"));
  options->setObjectName(QStringLiteral("オプション"));
  connect(options, &QAction::triggered, this, [this] { Run(OptionsMenuCommand); });
  actions_["オプション"] = options;

  QMenu* help = menuBar()->addMenu(Q(u"ヘルプ(&H)"));
  AddAction(help, "ヘルプ2", u"ヘルプ(&H)");
  AddAction(help, "バージョン情報", u"バージョン情報(&A)...");
}

void MainWindow::BuildToolbar() {
  QToolBar* bar = addToolBar(Q(u"Toolbar1"));
  bar->setObjectName(QStringLiteral("Toolbar1"));
  bar->setMovable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  struct Button {
    const char* key;
    const char16_t* caption;
    const char16_t* tip;
    QStyle::StandardPixmap icon;
    std::function<void(AppState&)> command;
  };
  const Button buttons[] = {
      {"新規作成", u"新規作成", u"新規作成", QStyle::SP_FileIcon, NewInputCommand},
      {"開く", u"開く", u"ファイルを開く", QStyle::SP_DialogOpenButton, OpenDocumentCommand},
      {"上書き保存", u"上書き保存", u"上書き保存", QStyle::SP_DialogSaveButton,
       [](AppState& s) { SaveCommand(s); }},
      {"ＪＷ変換", u"ＪＷ変換", u"JW_WIN読込み用変換", QStyle::SP_ArrowRight, {}},
      {nullptr, nullptr, nullptr, QStyle::SP_CustomBase, {}},
      {"印刷", u"印刷", u"表示画面印刷", QStyle::SP_FileDialogDetailedView, {}},
      {"ヘルプ", u"ヘルプ", u"ヘルプ表示", QStyle::SP_DialogHelpButton, {}},
  };
  for (const Button& b : buttons) {
    if (b.key == nullptr) {
      bar->addSeparator();
      continue;
    }
    QAction* a = bar->addAction(style()->standardIcon(b.icon), Q(b.caption));
    a->setToolTip(Q(b.tip));
    a->setObjectName(QString::fromUtf8(b.key));
    if (b.command) {
      auto command = b.command;
      connect(a, &QAction::triggered, this, [this, command] { Run(command); });
    } else {
      a->setEnabled(false);
    }
    actions_[std::string("Toolbar1:") + b.key] = a;
  }
  // The save button carries the saved mark: pressed while the document on
  // disk is current.
  saveButton_ = actions_["Toolbar1:上書き保存"];
  saveButton_->setCheckable(true);
  connect(saveButton_, &QAction::triggered, this, [this] {
    if (state_) saveButton_->setChecked(state_->flags.SavedMark);
  });
}

QWidget* MainWindow::BuildCentre() {
  auto* centre = new QWidget(this);
  auto* layout = new QVBoxLayout(centre);

  auto* head = new QHBoxLayout;
  title_ = new QLabel(Q(u"鞘並図作成"), centre);
  title_->setObjectName(QStringLiteral("Lblタイトル"));
  QFont big = title_->font();
  big.setPointSizeF(big.pointSizeF() * 1.5);
  big.setBold(true);
  title_->setFont(big);
  fileLabel_ = new QLabel(centre);
  fileLabel_->setObjectName(QStringLiteral("Lblファイル"));
  head->addWidget(title_);
  head->addSpacing(24);
  head->addWidget(fileLabel_, 1);
  layout->addLayout(head);

  table_ = new QTableWidget(centre);
  table_->setObjectName(QStringLiteral("Msf図表"));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  table_->verticalHeader()->setDefaultSectionSize(22);
  table_->horizontalHeader()->setDefaultSectionSize(82);
  grid_ = std::make_unique<QtGrid>(table_);
  layout->addWidget(table_, 1);

  // The in-cell editor, placed over the current cell by the cell entry.
  editor_ = new QLineEdit(table_->viewport());
  editor_->setObjectName(QStringLiteral("Txt入力"));
  editor_->hide();

  auto* buttons = new QHBoxLayout;
  auto addButton = [&](const char* name, const char16_t* caption, const char16_t* tip) {
    auto* b = new QPushButton(Q(caption), centre);
    b->setObjectName(QString::fromUtf8(name));
    b->setToolTip(Q(tip));
    b->setEnabled(false);
    buttons->addWidget(b);
    return b;
  };
  calcGroup_.push_back(addButton("Com測点計算", u"測点計算", u"測点の計算"));
  calcGroup_.push_back(addButton("ComIP間計算", u"IP間計算", u"ＩＰ間の測点長を元に鞘並りを計算"));
  totalButton_ = addButton("Com総延長", u"管芯管種別", u"総延長の表示を切替え");
  calcGroup_.push_back(totalButton_);
  buttons->addStretch(1);
  addButton("Comup", u"▲", u"前ページ");
  addButton("Comdwn", u"▼", u"次ページ");
  layout->addLayout(buttons);

  auto* help = new QGridLayout;
  auto label = [&](const char* name, const char16_t* text) {
    auto* l = new QLabel(Q(text), centre);
    l->setObjectName(QString::fromUtf8(name));
    helpGroup_.push_back(l);
    return l;
  };
  QLabel* legend = label("Lbl説明10", u"");
  auto* legendRow = new QHBoxLayout;
  legendRow->addWidget(legend);
  for (const char* name : {"Lbl説明11", "Lbl説明12", "Lbl説明13", "Lbl説明14"})
    legendRow->addWidget(label(name, u""));
  legendRow->addStretch(1);
  QLabel* hint = label("Lbl説明2", u"");
  calcGroup_.push_back(legend);
  calcGroup_.push_back(hint);
  help->addLayout(legendRow, 0, 0, 1, 3);
  help->addWidget(hint, 1, 0, 1, 3);
  help->addWidget(label("Label3", u"入力記号"), 2, 0);
  help->addWidget(label("Label2", u"名\u3000\u3000称"), 2, 1);
  help->addWidget(label("Lblデータファイル", u""), 2, 2);
  for (const char* name : {"Txt説明1", "Txt説明2"}) {
    auto* box = new QLineEdit(centre);
    box->setObjectName(QString::fromUtf8(name));
    box->setReadOnly(true);
    helpGroup_.push_back(box);
    help->addWidget(box, 3, name == std::string("Txt説明1") ? 0 : 1);
  }
  layout->addLayout(help);
  return centre;
}

std::u16string MainWindow::Title() { return FromQString(title_->text()); }
void MainWindow::SetTitle(std::u16string_view text) { title_->setText(ToQString(text)); }
void MainWindow::SetFileLabel(std::u16string_view text) { fileLabel_->setText(ToQString(text)); }
std::u16string MainWindow::EditorText() { return FromQString(editor_->text()); }
void MainWindow::SetEditorText(std::u16string_view text) { editor_->setText(ToQString(text)); }
void MainWindow::SetEditorVisible(bool visible) { editor_->setVisible(visible); }

void MainWindow::SetCalcButtonsVisible(bool visible) {
  for (QWidget* w : calcGroup_) w->setVisible(visible);
}

void MainWindow::CheckTotalModeItem(int32_t totalMode) {
  static const char* const kItems[] = {"総延長管芯",  "総延長測点", "総延長管芯2",
                                       "総延長測点2", "総延長平面", "総延長平面2"};
  for (int i = 0; i < 6; ++i) actions_[kItems[i]]->setChecked(i == totalMode);
}

void MainWindow::SetTotalButtonCaption(std::u16string_view text) {
  totalButton_->setText(ToQString(text));
}

void MainWindow::CheckStationModeItem(int32_t item) {
  actions_["指定無し"]->setChecked(item == 0);
  actions_["測点加算"]->setChecked(item == 1);
  actions_["測点減算"]->setChecked(item == 2);
}

void MainWindow::SetHelpControlsVisible(bool visible) {
  for (QWidget* w : helpGroup_) w->setVisible(visible);
}

void MainWindow::ShowSavedMark(bool saved) {
  saveButton_->setChecked(saved);
  saveButton_->setToolTip(saved ? Q(u"上書き保存 (保存済み)") : Q(u"上書き保存"));
}

}  // namespace sayanami::ui
