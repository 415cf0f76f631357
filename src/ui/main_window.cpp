#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <tuple>

#include "commands/editor/cell_entry.h"
#include "commands/window/calc_commands.h"
#include "commands/window/document_commands.h"
#include "commands/window/edit_commands.h"
#include "commands/window/lifecycle.h"
#include "commands/window/output_commands.h"
#include "commands/window/settings_dialog.h"
#include "commands/window/small_commands.h"
#include "model/app_state.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"
#include "ui/about_box.h"
#include "ui/qt_text.h"
#include "ui/window_fit.h"

namespace sayanami::ui {

namespace {

QString Q(const char16_t* text) { return ToQString(text); }

// The smallest grid: the heads and a few lines, a few columns.
constexpr QSize kGridMinimumSize(240, 120);

// The in-cell editor. A line edit claims Ctrl+C, Ctrl+V, Shift+Ins and
// Shift+Del for its own clipboard; here they stay the menu's shortcuts
// (コピー, 貼り付け, １行挿入, １行削除), which work on the editor themselves.
// Esc, Enter, PageUp, PageDown, Up and Down go to the editor's key handler
// with their key codes and the modifier mask (Shift 1, Ctrl 2, Alt 4); Home
// goes to it and then to the line edit; other keys only to the line edit.
class CellEditor : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  std::function<void(int16_t keyCode, int16_t shift)> onKey;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ShortcutOverride) {
      const auto* key = static_cast<QKeyEvent*>(e);
      const QKeyCombination combo = key->keyCombination();
      for (QKeyCombination menuKey :
           {QKeyCombination(Qt::CTRL, Qt::Key_C), QKeyCombination(Qt::CTRL, Qt::Key_V),
            QKeyCombination(Qt::SHIFT, Qt::Key_Insert), QKeyCombination(Qt::SHIFT, Qt::Key_Delete)})
        if (combo == menuKey) {
          e->ignore();
          return true;
        }
    }
    return QLineEdit::event(e);
  }

  void keyPressEvent(QKeyEvent* e) override {
    const int16_t code = KeyCode(e->key());
    // An Enter that confirms an input-method composition belongs to it.
    if (code == 0 || composing_ || !onKey) {
      QLineEdit::keyPressEvent(e);
      return;
    }
    const Qt::KeyboardModifiers m = e->modifiers();
    const int16_t shift =
        static_cast<int16_t>((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                             (m & Qt::AltModifier ? 4 : 0));
    onKey(code, shift);
    if (code == 36) QLineEdit::keyPressEvent(e);
  }

  void inputMethodEvent(QInputMethodEvent* e) override {
    composing_ = !e->preeditString().isEmpty();
    QLineEdit::inputMethodEvent(e);
  }

 private:
  static int16_t KeyCode(int key) {
    switch (key) {
      case Qt::Key_Escape: return 27;
      case Qt::Key_Return:
      case Qt::Key_Enter: return 13;
      case Qt::Key_PageUp: return 33;
      case Qt::Key_PageDown: return 34;
      case Qt::Key_Home: return 36;
      case Qt::Key_Up: return 38;
      case Qt::Key_Down: return 40;
      default: return 0;
    }
  }

  bool composing_ = false;
};

// The route grid. It asks for the width of its columns and a vertical
// scroll bar; the window's layout gives it that much where there is room.
// Its top line is always whole, its upper edge just under the heads: the
// table, scrolled to the end of its range, would rather show the last line
// against the bottom edge and cut the top line.
class GridTable : public QTableWidget {
 public:
  explicit GridTable(QWidget* parent) : QTableWidget(parent) {
    QHeaderView* heads = horizontalHeader();
    connect(heads, &QHeaderView::sectionResized, this, [this] {
      updateGeometry();
      CellsMoved();
    });
    connect(heads, &QHeaderView::sectionCountChanged, this, [this] { updateGeometry(); });
  }
  // Called whenever the cells may have moved in the view: scrolled, the
  // view resized or laid out again, a column resized.
  std::function<void()> onCellsMoved;
  QSize sizeHint() const override {
    const int width =
        horizontalHeader()->length() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    return {width, QTableWidget::sizeHint().height()};
  }

 protected:
  void scrollContentsBy(int dx, int dy) override {
    QTableWidget::scrollContentsBy(dx, dy);
    AlignTopLine();
    CellsMoved();
  }
  // The view made shorter (the code lists under the grid shown for the
  // current cell) scrolls to keep the current cell in view, as the table
  // does when the cell moves; a cell the user scrolled out of view stays
  // out. A frozen grid is being rebuilt: its current cell is not yet set.
  void resizeEvent(QResizeEvent* e) override {
    QTableWidget::resizeEvent(e);
    const int before = viewHeight_;
    viewHeight_ = viewport()->height();
    if (!updatesEnabled() || viewHeight_ >= before) return;
    const QRect cell = visualRect(currentIndex());
    if (cell.isValid() && cell.top() < before && cell.bottom() >= viewHeight_)
      scrollTo(currentIndex());
    CellsMoved();
  }
  void updateGeometries() override {
    QTableWidget::updateGeometries();
    AlignTopLine();
    CellsMoved();
  }

 private:
  // A frozen table is being rebuilt: its cells are not yet joined, and
  // showing it again follows.
  void CellsMoved() {
    if (onCellsMoved && updatesEnabled()) onCellsMoved();
  }

  // Puts the upper edge of the scroll bar's line at the top of the view;
  // the view's contents (and the editor on it) move along.
  void AlignTopLine() {
    QHeaderView* lines = verticalHeader();
    const int before = lines->offset();
    lines->setOffsetToSectionPosition(verticalScrollBar()->value());
    const int shift = before - lines->offset();
    if (shift != 0) viewport()->scroll(0, shift);
  }

  // The view's height at the last resize.
  int viewHeight_ = 0;
};

// Items laid out left to right and wrapped onto further lines where the
// width ends, each one whole and a gap from the next. Its height follows
// its width, so that the window's layout gives it every line it needs.
class ItemFlow : public QLayout {
 public:
  ItemFlow(QWidget* parent, int gap) : QLayout(parent), gap_(gap) {}
  ~ItemFlow() override {
    while (QLayoutItem* item = takeAt(0)) delete item;
  }
  void addItem(QLayoutItem* item) override { items_.append(item); }
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
  }
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return Arrange(QRect(0, 0, width, 0), false); }
  QSize sizeHint() const override { return minimumSize(); }
  QSize minimumSize() const override {
    QSize size(0, QFontMetrics(parentWidget()->font()).height());
    for (const QLayoutItem* item : items_) size = size.expandedTo(item->sizeHint());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
  }
  void setGeometry(const QRect& rect) override {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
  }

 private:
  // The height the items take in rect's width; places them when asked.
  int Arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x(), y = area.y(), lineHeight = 0;
    for (QLayoutItem* item : items_) {
      const QSize size = item->sizeHint();
      if (x > area.x() && x + size.width() > area.right() + 1) {
        x = area.x();
        y += lineHeight + gap_ / 3;
        lineHeight = 0;
      }
      // An item wider than the box is cut at its right edge.
      if (place)
        item->setGeometry(QRect(x, y, std::min(size.width(), area.width()), size.height()));
      x += size.width() + gap_;
      lineHeight = std::max(lineHeight, size.height());
    }
    const QMargins m = contentsMargins();
    const int lines = std::max(lineHeight, QFontMetrics(parentWidget()->font()).height());
    return y + lines - rect.y() + m.bottom();
  }

  QList<QLayoutItem*> items_;
  int gap_;
};

// The code list or the name list of the row's pipe kind (Txt説明1,
// Txt説明2): read-only, one label per item of the tab list, wrapped onto as
// many lines as the box's width needs.
class ItemListBox : public QFrame {
 public:
  explicit ItemListBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    const int em = QFontMetrics(font()).horizontalAdvance(QChar(0x3000));
    flow_ = new ItemFlow(this, em * 3 / 2);
    flow_->setContentsMargins(4, 2, 4, 2);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }
  const QString& text() const { return text_; }
  void SetText(const QString& text) {
    text_ = text;
    for (QLabel* item : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) delete item;
    for (const QString& part : text.split(QLatin1Char('\t'), Qt::SkipEmptyParts)) {
      auto* item = new QLabel(part, this);
      item->setObjectName(QStringLiteral("item"));
      flow_->addWidget(item);
      // Shown at once (a layout shows a new item only on a later turn of
      // the event loop): the box's height, and the grid's above it, follow
      // the text as soon as the window's layout runs.
      item->show();
    }
    updateGeometry();
  }

 private:
  ItemFlow* flow_;
  QString text_;
};

}  // namespace

QString WindowCaption() {
#ifdef SAYANAMI_BUILD_MONTH
  const QString month = QString::fromUtf8(SAYANAMI_BUILD_MONTH);
#else
  const QString month;
#endif
  return Q(u"鞘並図の自動作図  Ver 7.00  ") + month;
}

// --- MainWindow -----------------------------------------------------------

MainWindow::MainWindow() {
  setWindowTitle(WindowCaption());
  BuildMenus();
  BuildToolbar();
  setCentralWidget(BuildCentre());
  resize(1180, 760);
}

MainWindow::~MainWindow() {
  // The table lays itself out once more while the base class deletes it,
  // after this window's own part is gone: it no longer calls back.
  if (auto* table = dynamic_cast<GridTable*>(table_)) table->onCellsMoved = nullptr;
  delete about_.data();
}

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
  AddAction(file, "JWW変換", u"JWW変換", {}, JwwConvertCommand);
  file->addSeparator();
  AddAction(file, "データExcel変換", u"Excel変換(データ\u3000白黒)", {}, ExportInputDataCommand);
  AddAction(file, "データExcel変換2", u"Excel変換(データ\u3000カラー)", {},
            ExportInputDataColourCommand);
  AddAction(file, "数量Excel変換", u"Excel変換(一覧)", {}, ExportQuantitiesListCommand);
  AddAction(file, "数量Excel変換2", u"Excel変換(集計)", {}, ExportQuantitiesSummaryCommand);
  file->addSeparator();
  AddAction(file, "終了", u"終了(&X)", {}, ExitCommand);

  QMenu* edit = menuBar()->addMenu(Q(u"編 集(&E)"));
  AddAction(edit, "コピー", u"コピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C), CopyCommand);
  AddAction(edit, "貼り付け", u"貼り付け(&P)", QKeySequence(Qt::CTRL | Qt::Key_V), PasteCommand);
  edit->addSeparator();
  AddAction(edit, "行コピー", u"１行コピー(&G)", QKeySequence(Qt::CTRL | Qt::Key_G),
            RowCopyCommand);
  AddAction(edit, "行貼付", u"１行貼り付け(&L)", QKeySequence(Qt::CTRL | Qt::Key_L),
            RowPasteCommand);
  edit->addSeparator();
  AddAction(edit, "行挿入", u"１行挿入", QKeySequence(Qt::SHIFT | Qt::Key_Insert),
            RowInsertCommand);
  AddAction(edit, "行削除", u"１行削除", QKeySequence(Qt::SHIFT | Qt::Key_Delete),
            RowDeleteCommand);
  edit->addSeparator();
  const std::u16string back = u"戻る" + std::u16string(37, u' ') + u"Esc";
  AddAction(edit, "戻る", back.c_str(), {}, UndoCommand);

  QMenu* view = menuBar()->addMenu(Q(u"表示(&V)"));
  AddAction(view, "入力データ", u"鞘並図作成", {}, InputViewCommand);
  view->addSeparator();
  AddAction(view, "材料表", u"材料表(一覧)", {}, MaterialListViewCommand);
  AddAction(view, "材料表集計", u"材料表(集計)", {}, MaterialSummaryViewCommand);
  view->addSeparator();
  AddAction(view, "切管調書", u"切管調書(一覧)", {}, CutScheduleListViewCommand);
  AddAction(view, "切管調書集計", u"切管調書(集計)", {}, CutScheduleSummaryViewCommand);

  QMenu* calc = menuBar()->addMenu(Q(u"計算(&C)"));
  AddAction(calc, "測点計算", u"測点計算", QKeySequence(Qt::Key_F2),
            [](AppState& s) { StationCalcCommand(s); });
  AddAction(calc, "IP間計算", u"IP間計算", QKeySequence(Qt::Key_F3),
            [](AppState& s) { IpCalcCommand(s); });
  calc->addSeparator();
  // A checkable item toggles itself when clicked; the marks are then set
  // from the mode again, whatever the command did. (The lambdas copy the
  // mode by an init-capture: clang 14 cannot capture a structured binding.)
  for (auto [name, caption, mode] : {std::tuple{"指定無し", u"以前指定", 0},
                                     {"測点加算", u"測点加算", 1},
                                     {"測点減算", u"測点減算", 2}})
    AddAction(calc, name, caption, {}, [this, mode = mode](AppState& s) {
      StationModeItemCommand(s, static_cast<int16_t>(mode));
      const int16_t m = s.settings.SOKUTENNKAGENN;
      CheckStationModeItem(m == 0 ? 0 : m == 1 ? 1 : 2);
    })->setCheckable(true);
  calc->addSeparator();
  for (auto [name, caption, mode] : {std::tuple{"総延長管芯", u"管芯管種別総延長", 0},
                                     {"総延長測点", u"測点管種別総延長", 1},
                                     {"総延長平面", u"平面管種別総延長", 4},
                                     {"総延長管芯2", u"管芯全総延長", 2},
                                     {"総延長測点2", u"測点全総延長", 3},
                                     {"総延長平面2", u"平面全総延長", 5}})
    AddAction(calc, name, caption, {}, [this, mode = mode](AppState& s) {
      TotalModeItemCommand(s, static_cast<int16_t>(mode));
      CheckTotalModeItem(s.settings.SOUENTYOU);
    })->setCheckable(true);

  QMenu* print = menuBar()->addMenu(Q(u"印 刷(&P)"));
  AddAction(print, "入力データpri", u"鞘並図作成 印刷(A4縦)", {}, PrintInputDataCommand);
  AddAction(print, "入力データpri2", u"鞘並図作成 印刷カラー(A4縦)", {},
            PrintInputDataColourCommand);
  AddAction(print, "材料表pri", u"材料表(一覧) 印刷(A4縦)", {}, PrintMaterialListCommand);
  AddAction(print, "材料表集計pri", u"材料表(集計) 印刷(A4縦)", {}, PrintMaterialSummaryCommand);

  QAction* options = menuBar()->addAction(Q(u"設定(&O)"));
  options->setObjectName(QStringLiteral("オプション"));
  connect(options, &QAction::triggered, this, [this] { Run(OptionsMenuCommand); });
  actions_["オプション"] = options;

  QMenu* help = menuBar()->addMenu(Q(u"ヘルプ(&H)"));
  AddAction(help, "ヘルプ2", u"ヘルプ(&H)", {}, HelpCommand);
  AddAction(help, "バージョン情報", u"バージョン情報(&A)...", {}, AboutCommand);
}

void MainWindow::BuildToolbar() {
  QToolBar* bar = addToolBar(Q(u"Toolbar1"));
  bar->setObjectName(QStringLiteral("Toolbar1"));
  bar->setMovable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  struct Button {
    const char16_t* key;
    const char16_t* tip;
    QStyle::StandardPixmap icon;
  };
  const Button buttons[] = {
      {u"新規作成", u"新規作成", QStyle::SP_FileIcon},
      {u"開く", u"ファイルを開く", QStyle::SP_DialogOpenButton},
      {u"上書き保存", u"上書き保存", QStyle::SP_DialogSaveButton},
      {u"ＪＷ変換", u"JW_WIN読込み用変換", QStyle::SP_ArrowRight},
      {nullptr, nullptr, QStyle::SP_CustomBase},
      {u"印刷", u"表示画面印刷", QStyle::SP_FileDialogDetailedView},
      {u"ヘルプ", u"ヘルプ表示", QStyle::SP_DialogHelpButton},
  };
  for (const Button& b : buttons) {
    if (b.key == nullptr) {
      bar->addSeparator();
      continue;
    }
    QAction* a = bar->addAction(style()->standardIcon(b.icon), Q(b.key));
    a->setToolTip(Q(b.tip));
    a->setObjectName(Q(b.key));
    const std::u16string key = b.key;
    connect(a, &QAction::triggered, this,
            [this, key] { Run([key](AppState& s) { ToolbarButtonCommand(s, key); }); });
    actions_["Toolbar1:" + a->objectName().toStdString()] = a;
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
  // A long path is cut off rather than widening the window.
  fileLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  head->addWidget(title_);
  head->addSpacing(24);
  head->addWidget(fileLabel_, 1);
  layout->addLayout(head);

  auto* gridTable = new GridTable(centre);
  table_ = gridTable;
  table_->setObjectName(QStringLiteral("Msf図表"));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // The grid takes the room the window leaves it (up to the width of its
  // columns, at the left) and scrolls what does not fit; the band of
  // buttons and guidance below it keeps its height.
  table_->setMinimumSize(kGridMinimumSize);
  grid_ = std::make_unique<QtGrid>(table_);
  layout->addWidget(table_, 1, Qt::AlignLeft);
  // Every change of the current cell, by the user or by code, runs the cell entry.
  grid_->SetCellEntryHandler([this] { Run([](AppState& s) { EnterCell(s); }); });

  // The in-cell editor, placed over the current cell by the cell entry. It
  // lies on the grid's viewport, so that it scrolls with its cell and is
  // cut off where the cell leaves the view.
  auto* editor = new CellEditor(table_->viewport());
  editor->onKey = [this](int16_t keyCode, int16_t shift) {
    Run([keyCode, shift](AppState& s) {
      int16_t key = keyCode, mask = shift;
      s.services->EditorKeyDown(s, key, mask);
    });
  };
  editor_ = editor;
  editor_->setObjectName(QStringLiteral("Txt入力"));
  editor_->hide();
  gridTable->onCellsMoved = [this] { FollowEditorCell(); };
  grid_->SetShownHandler([this] { FollowEditorCell(); });

  auto* buttons = new QHBoxLayout;
  auto addButton = [&](const char* name, const char16_t* caption, const char16_t* tip,
                       std::function<void(AppState&)> command) {
    auto* b = new QPushButton(Q(caption), centre);
    b->setObjectName(QString::fromUtf8(name));
    b->setToolTip(Q(tip));
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, [this, command] { Run(command); });
    buttons->addWidget(b);
    return b;
  };
  calcGroup_.push_back(addButton("Com測点計算", u"測点計算", u"測点の計算",
                                 [](AppState& s) { StationCalcCommand(s); }));
  calcGroup_.push_back(addButton("ComIP間計算", u"IP間計算", u"ＩＰ間の測点長を元に鞘並りを計算",
                                 [](AppState& s) { IpCalcCommand(s); }));
  totalButton_ =
      addButton("Com総延長", u"管芯管種別", u"総延長の表示を切替え", [this](AppState& s) {
        TotalModeButtonCommand(s);
        CheckTotalModeItem(s.settings.SOUENTYOU);
      });
  calcGroup_.push_back(totalButton_);
  buttons->addStretch(1);
  addButton("Comup", u"▲", u"前ページの表示", PreviousPageCommand);
  addButton("Comdwn", u"▼", u"次ページの表示", NextPageCommand);
  layout->addLayout(buttons);

  auto* help = new QGridLayout;
  auto remember = [&](HelpControl control, QWidget* w) {
    help_[control] = w;
    helpGroup_.push_back(w);
  };
  // The legend line: its item labels are placed one after the other by
  // the guidance, each where the one before it ends.
  auto* legendLine = new QWidget(centre);
  legendLine->setObjectName(QStringLiteral("legendLine"));
  legendLine->setMinimumHeight(QFontMetrics(font()).height() + 6);
  const std::pair<HelpControl, const char*> legendLabels[] = {{HelpControl::Legend, "Lbl説明10"},
                                                              {HelpControl::Item1, "Lbl説明11"},
                                                              {HelpControl::Item2, "Lbl説明12"},
                                                              {HelpControl::Item3, "Lbl説明13"},
                                                              {HelpControl::Item4, "Lbl説明14"}};
  for (auto [control, name] : legendLabels) {
    auto* l = new QLabel(legendLine);
    l->setObjectName(QString::fromUtf8(name));
    l->move(0, 2);
    remember(control, l);
  }
  QLabel* hint = new QLabel(centre);
  hint->setObjectName(QStringLiteral("Lbl説明2"));
  hint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  remember(HelpControl::Hint, hint);
  // The calculation group holds the legend's first label and the hint
  // line; the line of the legend follows its labels (FitLegendLine), so
  // that a view without the group still shows a legend it is given.
  legendLine_ = legendLine;
  calcGroup_.push_back(help_[HelpControl::Legend]);
  calcGroup_.push_back(hint);
  help->addWidget(legendLine, 0, 0, 1, 3);
  help->addWidget(hint, 1, 0, 1, 3);
  auto caption = [&](const char* name, const char16_t* text) {
    auto* l = new QLabel(Q(text), centre);
    l->setObjectName(QString::fromUtf8(name));
    helpGroup_.push_back(l);
    return l;
  };
  help->addWidget(caption("Label3", u"入力記号"), 2, 0);
  help->addWidget(caption("Label2", u"名\u3000\u3000称"), 2, 1);
  auto* dataFile = new QLabel(centre);
  dataFile->setObjectName(QStringLiteral("Lblデータファイル"));
  remember(HelpControl::DataFile, dataFile);
  help->addWidget(dataFile, 2, 2);
  for (auto [control, name, column] :
       {std::tuple{HelpControl::CodeList, "Txt説明1", 0}, {HelpControl::NameList, "Txt説明2", 1}}) {
    auto* box = new ItemListBox(centre);
    box->setObjectName(QString::fromUtf8(name));
    remember(control, box);
    help->addWidget(box, 3, column);
  }
  help->setColumnStretch(0, 2);
  help->setColumnStretch(1, 2);
  help->setColumnStretch(2, 1);
  layout->addLayout(help);
  return centre;
}

QWidget* MainWindow::HelpWidget(HelpControl control) const { return help_.at(control); }

std::u16string MainWindow::Title() { return FromQString(title_->text()); }
void MainWindow::SetTitle(std::u16string_view text) { title_->setText(ToQString(text)); }
void MainWindow::SetFileLabel(std::u16string_view text) { fileLabel_->setText(ToQString(text)); }
std::u16string MainWindow::EditorText() { return FromQString(editor_->text()); }
void MainWindow::SetEditorText(std::u16string_view text) { editor_->setText(ToQString(text)); }
void MainWindow::SelectEditorText() { editor_->selectAll(); }
void MainWindow::SetEditorVisible(bool visible) { editor_->setVisible(visible); }

void MainWindow::SetCalcButtonsVisible(bool visible) {
  calcGroupShown_ = visible;
  for (QWidget* w : calcGroup_) w->setVisible(visible);
  FitLegendLine();
}

void MainWindow::FitLegendLine() {
  bool shown = calcGroupShown_;
  for (HelpControl c : {HelpControl::Legend, HelpControl::Item1, HelpControl::Item2,
                        HelpControl::Item3, HelpControl::Item4})
    shown = shown || HelpWidget(c)->isVisibleTo(legendLine_);
  legendLine_->setVisible(shown);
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
  FitLegendLine();
}

void MainWindow::ShowSavedMark(bool saved) {
  saveButton_->setChecked(saved);
  saveButton_->setToolTip(saved ? Q(u"上書き保存 (保存済み)") : Q(u"上書き保存"));
}

void MainWindow::PlaceWindow(int32_t left, int32_t top, int32_t width, int32_t height) {
  // Once on screen the window stays where the user put it.
  if (isVisible()) return;
  const QPoint at(grid_->Pixels(left), grid_->Pixels(top));
  const QSize size(grid_->Pixels(width), grid_->Pixels(height));
  QScreen* screen = QGuiApplication::screenAt(at);
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    move(at);
    resize(size);
    return;
  }
  // The rectangle with the window's frame, fitted into the free area of
  // the screen under its top left corner.
  const QMargins frame = FrameMargins();
  const QRect fitted = FitIntoArea(
      QRect(at, size + QSize(frame.left() + frame.right(), frame.top() + frame.bottom())),
      screen->availableGeometry());
  move(fitted.topLeft());
  resize(fitted.size().shrunkBy(frame));
}

QMargins MainWindow::FrameMargins() const { return WindowFrameMargins(this); }

void MainWindow::ShowWindow() {
  if (!isVisible()) show();
}

void MainWindow::SetEditorGeometry(const CellRect& rect) {
  // From the grid's frame to its viewport, where the editor lies.
  const QPoint viewport = table_->viewport()->pos();
  const QRect placed(rect.left - viewport.x(), rect.top - viewport.y(), rect.width, rect.height);
  editor_->setGeometry(placed);
  // The cell under the editor's top left corner (a cell's top edge lies one
  // pixel below the editor's), and where the editor stands beside it.
  const QModelIndex cell = table_->indexAt(placed.topLeft() + QPoint(0, 1));
  editorLine_ = cell.isValid() ? cell.row() : -1;
  editorCol_ = cell.isValid() ? cell.column() : -1;
  if (cell.isValid()) {
    const QRect at = table_->visualRect(cell);
    editorMargins_ = QMargins(at.left() - placed.left(), at.top() - placed.top(),
                              placed.right() - at.right(), placed.bottom() - at.bottom());
  }
}

void MainWindow::FollowEditorCell() {
  // The table lays itself out and scrolls later than the cell entry placed
  // the editor, and not every move of its cells moves the editor along (a
  // view made taller or shorter by the code lists under it, a scroll range
  // narrowed under a scrolled view): the editor goes back over its cell.
  if (editorLine_ < 0 || editorLine_ >= table_->rowCount() || editorCol_ >= table_->columnCount())
    return;
  const QRect at = table_->visualRect(table_->model()->index(editorLine_, editorCol_));
  if (at.isValid()) editor_->setGeometry(at.marginsAdded(editorMargins_));
}

void MainWindow::FocusEditor() { editor_->setFocus(Qt::OtherFocusReason); }

void MainWindow::SetHelpText(HelpControl control, std::u16string_view text) {
  QWidget* w = HelpWidget(control);
  if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(ToQString(text));
    label->adjustSize();
  } else if (auto* box = dynamic_cast<ItemListBox*>(w)) {
    box->SetText(ToQString(text));
  }
}

void MainWindow::SetHelpColour(HelpControl control, int32_t colour) {
  QWidget* w = HelpWidget(control);
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, PaletteColour(colour));
  p.setColor(QPalette::Text, PaletteColour(colour));
  w->setPalette(p);
}

void MainWindow::SetHelpVisible(HelpControl control, bool visible) {
  HelpWidget(control)->setVisible(visible);
  FitLegendLine();
}

int32_t MainWindow::HelpLeft(HelpControl control) { return HelpWidget(control)->x(); }

void MainWindow::SetHelpLeft(HelpControl control, int32_t left) {
  QWidget* w = HelpWidget(control);
  w->move(left, w->y());
}

int32_t MainWindow::HelpWidth(HelpControl control) { return HelpWidget(control)->width(); }

void MainWindow::ShowAboutBox() {
  if (!about_) about_ = new AboutBox();
  FitWindowIntoScreen(about_, this);
  about_->show();
  about_->raise();
  about_->activateWindow();
}

}  // namespace sayanami::ui
