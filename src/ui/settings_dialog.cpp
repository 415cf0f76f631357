/*
 * Builds the settings window out of five scrolling tabs and a row of buttons, and joins its
 * widgets to the command handlers in both directions. The Build methods create each box through a
 * small set of makers, which also enter it in a map under its enum value and number or under its
 * name. User actions go from a Qt signal through Run to a handler with the attached AppState.
 * Handlers reach back through the port methods, which look the widget up in those maps and read or
 * change it. The constructor therefore has to fill the maps before a port method is called, and
 * Attach has to come before events can reach a handler.
 */
#include "ui/settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "codes/category_names.h"
#include "commands/window/settings_dialog.h"
#include "commands/window/settings_dialog_layout.h"
#include "model/app_state.h"
#include "platform/errors.h"
#include "ui/qt_text.h"
#include "ui/window_fit.h"

namespace sayanami::ui {

namespace {

using O = DialogOption;
using C = DialogCheck;
using T = DialogText;

QString Q(std::u16string_view text) { return ToQString(text); }

// A label and its box on one line of a grid.
void AddLabelled(QGridLayout* grid, int row, int col, std::u16string_view label, QWidget* box) {
  // The label takes its parent from the box, so the box must already have been created with one.
  // The pair fills columns col and col + 1, so the next pair on the same row has to start at col +
  // 2.
  auto* l = new QLabel(Q(label), box->parentWidget());
  grid->addWidget(l, row, col);
  grid->addWidget(box, row, col + 1);
}

// A tab's page in a scroll area: it asks for the page's whole size, and
// scrolls the page when the screen leaves the dialog less room.
class TabScroll : public QScrollArea {
 public:
  // The scroll area takes ownership of the page, which is why the Build methods create their pages
  // without a parent. Being resizable, the page also grows with the tab instead of staying at its
  // own size.
  explicit TabScroll(QWidget* page) {
    setWidget(page);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
  }
  // QScrollArea limits its own size hint to a multiple of the font height, which would open large
  // pages already scrolled. This one passes on the page's full hint. The width of the vertical bar
  // is added so that its appearance does not cover part of the page and bring up a horizontal bar
  // too.
  QSize sizeHint() const override {
    const int frame = 2 * frameWidth();
    return widget()->sizeHint() + QSize(frame + verticalScrollBar()->sizeHint().width(), frame);
  }
};

}  // namespace

SettingsDialog::SettingsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm環境"));
  setWindowTitle(Q(u"鞘並図の自動作図 設定"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SST鞘並"));
  // The order of these calls fixes the tab numbers: tab n shows the page of BuildTab n under
  // kSettingsTabs[n], and SelectTab takes the same number.
  tabs_->addTab(new TabScroll(BuildTab0()), Q(kSettingsTabs[0]));
  tabs_->addTab(new TabScroll(BuildTab1()), Q(kSettingsTabs[1]));
  tabs_->addTab(new TabScroll(BuildTab2()), Q(kSettingsTabs[2]));
  tabs_->addTab(new TabScroll(BuildTab3()), Q(kSettingsTabs[3]));
  tabs_->addTab(new TabScroll(BuildTab4()), Q(kSettingsTabs[4]));
  layout->addWidget(tabs_, 1);

  auto* row = new QHBoxLayout;
  row->addWidget(MakeButton("Cmd変換", u"変換開始", this, SettingsConvertClick));
  row->addStretch(1);
  row->addWidget(MakeButton("cmdOK", u"OK", this, SettingsOkClick));
  row->addWidget(MakeButton("cmdCancel", u"ｷｬﾝｾﾙ", this, SettingsCancelClick));
  row->addWidget(MakeButton("CmdFile", u"保\u3000\u3000存", this, SettingsSaveClick));
  layout->addLayout(row);
  buttons_["cmdOK"]->setAutoDefault(false);
  buttons_["Cmd変換"]->setAutoDefault(false);
}

SettingsDialog::~SettingsDialog() = default;

// Only the address is kept, so the state must outlive the last event the dialog passes to a
// handler.
void SettingsDialog::Attach(AppState& state) { state_ = &state; }

// The common path from a Qt signal to a handler. Exceptions should not travel through Qt's event
// loop, so the two kinds expected here end in this method: ProgramEnded just hides the dialog, and
// a RuntimeError is shown as a message while the dialog stays open. Other exception types are not
// caught.
void SettingsDialog::Run(const std::function<void(AppState&)>& handler) {
  // Without an attached state there is nothing for the handler to work on, so the event is dropped
  // silently.
  if (state_ == nullptr) return;
  try {
    handler(*state_);
  } catch (const ProgramEnded&) {
    hide();
  } catch (const RuntimeError& e) {
    QMessageBox::critical(this, Q(u"鞘並図の自動作図 エラー"), ToQString(e.description()));
  }
}

bool SettingsDialog::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Run(SettingsDialogActivate);
  // A dialog being hidden is not left for another window.
  if (e->type() == QEvent::WindowDeactivate && state_ != nullptr && !isHidden())
    SettingsDialogDeactivate(*state_);
  // The base class still gets every event, including the two looked at above. Without this call
  // the dialog would lose its normal handling of painting, closing and keys.
  return QDialog::event(e);
}

// The window's close box and Escape act as ｷｬﾝｾﾙ: the dialog is only hidden.
void SettingsDialog::closeEvent(QCloseEvent* e) {
  // Ignoring the event keeps Qt from closing the window itself, so whether it disappears is left
  // to the cancel handler.
  e->ignore();
  Run(SettingsCancelClick);
}

// QDialog calls this for Escape. The base version is not called, so no dialog result is set and
// the finished and rejected signals are not sent.
void SettingsDialog::reject() { Run(SettingsCancelClick); }

// The name serves both as the object name and as the key in buttons_, where the caption setters
// look it up again. A second button with the same name would replace the first in the map.
QPushButton* SettingsDialog::MakeButton(const std::string& name, const char16_t* caption,
                                        QWidget* parent,
                                        const std::function<void(AppState&)>& handler) {
  auto* b = new QPushButton(Q(caption), parent);
  b->setObjectName(QString::fromStdString(name));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
  // would then press one of them.
  b->setAutoDefault(false);
  // The handler is captured by value because the reference passed in may be gone by the time of
  // the click.
  connect(b, &QPushButton::clicked, this, [this, handler] { Run(handler); });
  buttons_[name] = b;
  return b;
}

// Builds one group of exclusive radio buttons from its layout table. The value of a choice is used
// three times: in the object name, as the button's id in the group and, with the group, as the key
// in radios_. The id that comes back with a signal is thus the same number the handlers use.
QGroupBox* SettingsDialog::OptionFrame(DialogOption group, QWidget* parent) {
  const DialogOptionLayout& layout = OptionLayout(group);
  auto* frame = new QGroupBox(Q(layout.frame), parent);
  frame->setObjectName(Q(layout.control) + QStringLiteral("Frame"));
  auto* box = new QVBoxLayout(frame);
  box->setSpacing(2);
  auto* buttons = new QButtonGroup(frame);
  buttons->setObjectName(Q(layout.control));
  for (const DialogChoice& c : layout.Choices()) {
    auto* radio = new QRadioButton(Q(c.caption), frame);
    radio->setObjectName(Q(layout.control) + QString::number(c.value));
    // A value of -1 would not survive here, because QButtonGroup takes it as a request to assign
    // an id of its own.
    buttons->addButton(radio, c.value);
    box->addWidget(radio);
    radios_[{group, c.value}] = radio;
  }
  box->addStretch(1);
  // Only a choice becoming selected runs the handler, whoever selected it.
  connect(buttons, &QButtonGroup::idToggled, this, [this, group](int id, bool checked) {
    // Moving from choice 1 to choice 2 sends two signals, one for 1 with false and one for 2 with
    // true. The test lets only the second through, so the handler runs once per change.
    if (checked) Run([group, id](AppState& s) { SettingsOptionClick(s, group, id); });
  });
  // SelectOption needs the group itself, not just its buttons, to clear a selection.
  groups_[group] = buttons;
  return frame;
}

QCheckBox* SettingsDialog::MakeCheck(DialogCheck box, QWidget* parent) {
  const DialogCheckLayout& layout = CheckLayout(box);
  auto* check = new QCheckBox(Q(layout.caption), parent);
  check->setObjectName(Q(layout.control));
  // The toggled signal also comes when the program changes the box, so SetCheck runs the handler
  // as a click does. Setting the state the box already has sends no signal.
  connect(check, &QCheckBox::toggled, this, [this, box](bool on) {
    Run([box, on](AppState& s) { SettingsCheckClick(s, box, on ? 1 : 0); });
  });
  checks_[box] = check;
  return check;
}

QGroupBox* SettingsDialog::CheckFrame(DialogCheck box, QWidget* parent) {
  auto* frame = new QGroupBox(Q(CheckLayout(box).frame), parent);
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(MakeCheck(box, frame));
  layout->addStretch(1);
  return frame;
}

// Boxes that stand alone use item 0, and numbered series start at 1. A width of 0 or less leaves
// the box free to grow with its grid. No signal is connected, so typed text takes effect only when
// a handler reads it through Text.
QLineEdit* SettingsDialog::MakeText(DialogText box, int32_t item, QWidget* parent, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("Txt%1_%2").arg(static_cast<int>(box)).arg(item));
  if (width > 0) edit->setMaximumWidth(width);
  texts_[{box, item}] = edit;
  return edit;
}

// Row 0 holds the file names across all four columns and the frames start at row 1. The SOUENTYOU
// frame covers rows 1 and 2 of column 2, so the next frame in that column goes into row 3.
QWidget* SettingsDialog::BuildTab0() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  auto* files = new QGridLayout;
  AddLabelled(files, 0, 0, u"本体フォルダ名", MakeText(T::FILEDIR, 0, page, 0));
  auto* catalogue = new QComboBox(page);
  catalogue->setObjectName(QStringLiteral("Cbo鞘並"));
  catalogue->setEditable(true);
  combos_[DialogCombo::DATAFILE] = catalogue;
  AddLabelled(files, 1, 0, u"鞘並図変換データファイル名", catalogue);
  auto* quantities = new QComboBox(page);
  quantities->setObjectName(QStringLiteral("Cbo数量"));
  quantities->setEditable(true);
  combos_[DialogCombo::QtyFileName] = quantities;
  AddLabelled(files, 2, 0, u"数量計算変換データファイル名", quantities);
  AddLabelled(files, 3, 0, u"データファイルフォルダ名", MakeText(T::DATADIR, 0, page, 0));
  grid->addLayout(files, 0, 0, 1, 4);

  auto* interval = new QGroupBox(Q(u"測点間距離(ｍ)"), page);
  auto* il = new QHBoxLayout(interval);
  il->addWidget(MakeText(T::LEN, 0, interval, 100));
  il->addWidget(new QLabel(Q(u"ｍ"), interval));
  il->addStretch(1);
  grid->addWidget(interval, 1, 0);
  auto* lines = new QGroupBox(Q(u"罫線太さ (ドット数)"), page);
  auto* ll = new QGridLayout(lines);
  AddLabelled(ll, 0, 0, u"細線", MakeText(T::LINE1, 0, lines, 50));
  AddLabelled(ll, 1, 0, u"太線", MakeText(T::LINE2, 0, lines, 50));
  grid->addWidget(lines, 2, 0);

  grid->addWidget(OptionFrame(O::KIRIKAN, page), 1, 1);
  grid->addWidget(OptionFrame(O::SOUENTYOU, page), 1, 2, 2, 1);
  grid->addWidget(OptionFrame(O::KIRIKATYOUSYO, page), 1, 3);
  grid->addWidget(OptionFrame(O::SUURYOUKEISAN, page), 2, 1);
  grid->addWidget(OptionFrame(O::SOKUTENNKAGENN, page), 2, 3);
  QGroupBox* unit = OptionFrame(O::NAGASAHYOUZI, page);
  // The cast relies on OptionFrame giving its frame a QVBoxLayout. Radio buttons are added there
  // from index 0, so index 2 puts the check box right after the first two choices.
  static_cast<QVBoxLayout*>(unit->layout())->insertWidget(2, MakeCheck(C::SUNNPOUHYOUZI, unit));
  grid->addWidget(unit, 3, 0);
  grid->addWidget(OptionFrame(O::KATAOTIKAN, page), 3, 1);
  grid->addWidget(OptionFrame(O::VPTSKANSYUBETU, page), 3, 2);
  // The empty row below the frames takes up the spare height, so they stay together at the top
  // when the window grows.
  grid->setRowStretch(4, 1);
  return page;
}

QWidget* SettingsDialog::BuildTab1() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  auto* folder = new QGridLayout;
  AddLabelled(folder, 0, 0, u"変換先フォルダ名", MakeText(T::JWCDIR, 0, page, 0));
  grid->addLayout(folder, 0, 0, 1, 5);
  const O column0[] = {O::JWCFILENAME, O::GENTEN, O::SAKUZUHOUKOU};
  const O column1[] = {O::SAKUZU, O::RIDATU, O::VP};
  const O column2[] = {O::MEISYOUSYOURYAKU, O::HYOUZI, O::TYOKUKAN, O::HONSUU};
  const O column3[] = {O::SUNNPOUTI, O::HATAAGE, O::HATAZAIRYOU};
  int row = 1;
  // Row 0 belongs to the folder name, so each column counts its rows from 1. The longest column
  // has four frames, in rows 1 to 4, which leaves row 5 for the stretch further down.
  for (O g : column0) grid->addWidget(OptionFrame(g, page), row++, 0);
  row = 1;
  for (O g : column1) grid->addWidget(OptionFrame(g, page), row++, 1);
  row = 1;
  for (O g : column2) grid->addWidget(OptionFrame(g, page), row++, 2);
  row = 1;
  for (O g : column3) grid->addWidget(OptionFrame(g, page), row++, 3);

  auto* station = new QGroupBox(Q(u"測点No"), page);
  auto* sl = new QGridLayout(station);
  sl->addWidget(MakeCheck(C::SOKUTENNO, station), 0, 0, 1, 2);
  // Kept in a member because SetTextVisible has to hide this label together with the box beside
  // it.
  stationTextLabel_ = new QLabel(Q(u"追加文字"), station);
  stationTextLabel_->setObjectName(QStringLiteral("Lbl測点文字"));
  sl->addWidget(stationTextLabel_, 1, 0);
  sl->addWidget(MakeText(T::SOKUTENMOZI, 0, station, 60), 1, 1);
  grid->addWidget(station, 1, 4);
  grid->addWidget(CheckFrame(C::JWCNO, page), 2, 4);
  grid->addWidget(CheckFrame(C::CUTPIPE, page), 3, 4);
  grid->addWidget(CheckFrame(C::KANTYOUKINYU, page), 4, 4);
  grid->setRowStretch(5, 1);
  return page;
}

QWidget* SettingsDialog::BuildTab2() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);

  auto* sizes = new QGroupBox(Q(u"鞘並寸法(mm)"), page);
  auto* sg = new QGridLayout(sizes);
  const std::u16string_view sizeLabels[] = {
      u"基本寸法",   u"直管複数",    u"直管1本",  u"曲管(T字)短", u"曲管(T字)長",
      u"曲管三角高", u"T字管分岐高", u"片落ち管", kCatShortPipe1, u"ライナー"};
  // Items count from 1 while labels and grid rows count from 0. Item 9, for example, gets the
  // label at index 8, kCatShortPipe1, and stands in row 8. The label array must keep one entry per
  // item.
  for (int i = 1; i <= 10; ++i)
    AddLabelled(sg, i - 1, 0, sizeLabels[i - 1], MakeText(T::SAYANAMISUNPOU, i, sizes, 60));
  grid->addWidget(sizes, 0, 0, 3, 1);

  auto* frame = new QGroupBox(Q(u"図面枠(mm)"), page);
  auto* fg = new QGridLayout(frame);
  AddLabelled(fg, 0, 0, u"横線長さ", MakeText(T::JWCYOKO, 0, frame));
  AddLabelled(fg, 1, 0, u"縦線長さ", MakeText(T::JWCTATE, 0, frame));
  AddLabelled(fg, 2, 0, u"左下座標X", MakeText(T::JWCX, 0, frame));
  AddLabelled(fg, 3, 0, u"Y", MakeText(T::JWCY, 0, frame));
  grid->addWidget(frame, 0, 1);

  auto* dims = new QGroupBox(Q(u"寸法線（mm）"), page);
  auto* dg = new QGridLayout(dims);
  const char16_t* dimLabels[] = {u"文字離隔", u"突出寸法", u"配管～寸法端", u"寸法端～1段",
                                 u"寸法線間"};
  for (int i = 1; i <= 5; ++i)
    AddLabelled(dg, i - 1, 0, dimLabels[i - 1], MakeText(T::SUNPOU, i, dims, 60));
  grid->addWidget(dims, 1, 1);

  auto* arrow = new QGroupBox(Q(u"矢印"), page);
  auto* ag = new QGridLayout(arrow);
  AddLabelled(ag, 0, 0, u"長さ(mm)", MakeText(T::YAZIRUSI, 1, arrow, 60));
  AddLabelled(ag, 1, 0, u"角度(°)", MakeText(T::YAZIRUSI, 2, arrow, 60));
  ag->addWidget(MakeButton("cmd矢印", u"矢\u3000印", arrow, SettingsArrowClick), 2, 0, 1, 2);
  grid->addWidget(arrow, 2, 1);

  auto* kinds = new QGroupBox(Q(u"文字種"), page);
  auto* kg = new QGridLayout(kinds);
  const char16_t* heads[] = {u"No", u"横", u"縦", u"間隔"};
  // Column 0 is left for the names of the kinds, so heading c stands in column c + 1, above the
  // boxes that the loop below places in columns 1 to 4.
  for (int c = 0; c < 4; ++c) kg->addWidget(new QLabel(Q(heads[c]), kinds), 0, c + 1);
  const char16_t* kindLabels[] = {u"寸法(3.5×3.5×0.4)", u"名称(5.0×5.0×0.5)", u"ﾀｲﾄﾙ(7.0×7.0×0.8)",
                                  u"数字(2.5×2.5×0.3)"};
  for (int i = 1; i <= 4; ++i) {
    kg->addWidget(new QLabel(Q(kindLabels[i - 1]), kinds), i, 0);
    kg->addWidget(MakeText(T::MOZISYU, i, kinds, 40), i, 1);
    kg->addWidget(MakeText(T::MOZIYOKO, i, kinds, 50), i, 2);
    kg->addWidget(MakeText(T::MOZITATE, i, kinds, 50), i, 3);
    kg->addWidget(MakeText(T::MOZIKANKAKU, i, kinds, 50), i, 4);
  }
  // The four kinds fill rows 1 to 4, so this group goes into row 5 and spans the label column and
  // the four box columns.
  kg->addWidget(OptionFrame(O::JWCSUNNPOUKETAKUGIRI, kinds), 5, 0, 1, 5);
  grid->addWidget(kinds, 0, 2, 2, 1);

  auto* colours = new QGroupBox(Q(u"線色"), page);
  auto* cg = new QGridLayout(colours);
  cg->addWidget(new QLabel(Q(u"線\u3000種"), colours), 0, 0);
  cg->addWidget(new QLabel(Q(u"線色No"), colours), 0, 1);
  const char16_t* colourLabels[] = {u"寸法線 (細い)", u"配管 （中細）", u"配管 （太い）",
                                    u"図枠 （極太）", u"補助線"};
  for (int i = 1; i <= 5; ++i) {
    cg->addWidget(new QLabel(Q(colourLabels[i - 1]), colours), i, 0);
    cg->addWidget(MakeText(T::SENIRO, i, colours, 40), i, 1);
  }
  grid->addWidget(colours, 2, 2);

  auto* dashed = new QGroupBox(Q(u"既設管線種"), page);
  auto* dl = new QGridLayout(dashed);
  AddLabelled(dl, 0, 0, u"線種No", MakeText(T::JWCHASENN, 0, dashed, 40));
  grid->addWidget(dashed, 3, 0);
  grid->addWidget(OptionFrame(O::JWWVER, page), 3, 1);
  grid->addWidget(MakeButton("CmdJWW設定規定値", u"規定値", page, SettingsDefaultsClick), 3, 2,
                  Qt::AlignRight | Qt::AlignBottom);
  grid->setRowStretch(4, 1);
  return page;
}

QWidget* SettingsDialog::BuildTab3() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  // The order of this list is the order on the tab, filled four to a row. Entry 4, NOPRINT, goes
  // to row 1, column 0, and the last, entry 12, to row 3, column 0. More than 16 groups would run
  // into row 4, which is used for the stretch.
  const O groups[] = {O::KOUKEIZYUN, O::SUIATU,        O::ANGLE,       O::TZIKANN,
                      O::NOPRINT,    O::ZAIRYOUITIRAN, O::HYDRANTNAME, O::AIRVALVENAME,
                      O::ABOVE,      O::NAMEFORM,      O::AIRBOXENTRY, O::VALVECOVERENTRY,
                      O::UNIT};
  int i = 0;
  for (O g : groups) {
    grid->addWidget(OptionFrame(g, page), i / 4, i % 4);
    ++i;
  }
  grid->setRowStretch(4, 1);
  return page;
}

QWidget* SettingsDialog::BuildTab4() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  auto* names = new QGroupBox(Q(u"形状寸法覧材質名称設定"), page);
  auto* ng = new QGridLayout(names);
  // Twelve names in two blocks of six. The block number is doubled because a label and its box use
  // two columns: item 6 stands in row 5, column 0, and item 7 in row 0, column 2.
  for (int i = 1; i <= 12; ++i)
    AddLabelled(ng, (i - 1) % 6, ((i - 1) / 6) * 2, kMaterialNameLabels[i - 1],
                MakeText(T::ZAISITUNAME, i, names, 120));
  grid->addWidget(names, 0, 0, 1, 2);
  grid->addWidget(OptionFrame(O::TSVPHITS, page), 1, 0);
  grid->addWidget(OptionFrame(O::POLYMEI, page), 1, 1);
  grid->setRowStretch(2, 1);
  return page;
}

// Answers null for a choice the group does not have. The port methods for options count on this
// and treat such a choice as absent instead of failing.
QRadioButton* SettingsDialog::radio(DialogOption group, int32_t choice) const {
  auto it = radios_.find({group, choice});
  return it == radios_.end() ? nullptr : it->second;
}

QCheckBox* SettingsDialog::check(DialogCheck box) const { return checks_.at(box); }

// Unlike radio and button, an unknown box or item raises an error here, so callers use the result
// without testing it for null.
QLineEdit* SettingsDialog::textBox(DialogText box, int32_t item) const {
  auto it = texts_.find({box, item});
  if (it == texts_.end()) RaiseError(kErrSubscriptOutOfRange);
  return it->second;
}

QPushButton* SettingsDialog::button(const std::string& name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : it->second;
}

// --- SettingsDialogPort ---------------------------------------------------

void SettingsDialog::SelectOption(DialogOption group, int32_t choice) {
  if (QRadioButton* r = radio(group, choice)) {
    // The exclusive group clears the previous choice by itself. If the choice was not selected
    // before, this also runs SettingsOptionClick; if it was, nothing is signalled.
    r->setChecked(true);
    return;
  }
  // No such choice: none is selected. An exclusive group keeps its checked
  // button, so the exclusivity is dropped around the change.
  QButtonGroup* buttons = groups_.at(group);
  if (QAbstractButton* checked = buttons->checkedButton()) {
    buttons->setExclusive(false);
    // This signals the button with checked false, which OptionFrame filters out, so clearing a
    // group runs no handler.
    checked->setChecked(false);
    buttons->setExclusive(true);
  }
}

// Hiding a choice does not deselect it; a hidden button can remain the selected one.
void SettingsDialog::SetOptionVisible(DialogOption group, int32_t choice, bool visible) {
  if (QRadioButton* r = radio(group, choice)) r->setVisible(visible);
}

void SettingsDialog::SetOptionCaption(DialogOption group, int32_t choice,
                                      std::u16string_view text) {
  if (QRadioButton* r = radio(group, choice)) r->setText(ToQString(text));
}

void SettingsDialog::SetCheck(DialogCheck box, int32_t value) {
  // Only 1 ticks the box; 0, 2 or -1 all clear it.
  checks_.at(box)->setChecked(value == 1);
}

int32_t SettingsDialog::CheckValue(DialogCheck box) { return checks_.at(box)->isChecked() ? 1 : 0; }

void SettingsDialog::SetCheckVisible(DialogCheck box, bool visible) {
  // Only the check box is hidden. A frame made around it by CheckFrame stays visible, and
  // CheckValue still reports the state.
  checks_.at(box)->setVisible(visible);
}

void SettingsDialog::SetCheckCaption(DialogCheck box, std::u16string_view text) {
  checks_.at(box)->setText(ToQString(text));
}

std::u16string SettingsDialog::Text(DialogText box, int32_t item) {
  return FromQString(textBox(box, item)->text());
}

void SettingsDialog::SetText(DialogText box, int32_t item, std::u16string_view text) {
  textBox(box, item)->setText(ToQString(text));
}

void SettingsDialog::SetTextVisible(DialogText box, int32_t item, bool visible) {
  textBox(box, item)->setVisible(visible);
  if (box == T::SOKUTENMOZI) stationTextLabel_->setVisible(visible);
}

// Brings a box in front of the user wherever it sits. The tab is switched first, since a widget on
// a hidden page cannot take the keyboard focus at once. The ancestor test finds the tab even
// though the box is nested inside a scroll area, a page and often a frame.
void SettingsDialog::FocusOnItsTab(QWidget* widget) {
  for (int i = 0; i < tabs_->count(); ++i)
    if (tabs_->widget(i)->isAncestorOf(widget)) tabs_->setCurrentIndex(i);
  widget->setFocus(Qt::OtherFocusReason);
  // The warning that came before has just closed: the keys the user types
  // next are for this box, not for the window the desktop activates.
  if (isVisible()) {
    raise();
    activateWindow();
  }
}

void SettingsDialog::SelectText(DialogText box, int32_t item) {
  QLineEdit* edit = textBox(box, item);
  FocusOnItsTab(edit);
  // With the whole text selected, the next key the user types replaces the old entry.
  edit->selectAll();
}

std::u16string SettingsDialog::ComboText(DialogCombo combo) {
  // Both combo boxes are editable, so this is the text in the edit field, which may be a name that
  // is not in the list.
  return FromQString(combos_.at(combo)->currentText());
}

void SettingsDialog::SetComboText(DialogCombo combo, std::u16string_view text) {
  // Changes only the text shown; nothing is added to the list.
  combos_.at(combo)->setEditText(ToQString(text));
}

void SettingsDialog::AddComboItem(DialogCombo combo, std::u16string_view text) {
  QComboBox* box = combos_.at(combo);
  // Adding the first item would replace the text shown; keep it.
  const QString shown = box->currentText();
  box->addItem(ToQString(text));
  // With an empty list and an empty field, addItem makes the new item current and shows it; this
  // line makes the field empty again. The list itself is not checked for duplicates.
  box->setEditText(shown);
}

void SettingsDialog::SelectComboText(DialogCombo combo) {
  QComboBox* box = combos_.at(combo);
  FocusOnItsTab(box);
  if (QLineEdit* edit = box->lineEdit()) edit->selectAll();
}

void SettingsDialog::SetArrowCaption(std::u16string_view text) {
  // The key must match the name given to MakeButton in BuildTab2, because at() throws for a name
  // it does not find.
  buttons_.at("cmd矢印")->setText(ToQString(text));
}

void SettingsDialog::SetConvertCaption(std::u16string_view text) {
  buttons_.at("Cmd変換")->setText(ToQString(text));
}

// Covers OK and save only; the convert and cancel buttons stay as they are, so the dialog can
// still be left.
void SettingsDialog::SetCommitButtonsVisible(bool visible) {
  buttons_.at("cmdOK")->setVisible(visible);
  buttons_.at("CmdFile")->setVisible(visible);
}

void SettingsDialog::SelectTab(int32_t tab) {
  // Valid numbers are 0 to 4. QTabWidget would quietly ignore any other, so the check turns a
  // wrong number into an error.
  if (tab < 0 || tab >= tabs_->count()) RaiseError(kErrInvalidArgument);
  tabs_->setCurrentIndex(tab);
}

void SettingsDialog::ShowDialog() {
  // Fitted into the screen's free area each time it opens; while it stays
  // open it stays where the user put it.
  FitWindowIntoScreen(this, parentWidget());
  show();
  // Calling show on a window that is already open does not bring it forward, hence the two calls
  // here. The activation then arrives in event, which runs SettingsDialogActivate.
  raise();
  activateWindow();
}

// The widgets and their contents survive, so the next ShowDialog starts from the values left here
// unless a handler changes them.
void SettingsDialog::HideDialog() { hide(); }

}  // namespace sayanami::ui
