// The main window: menus, toolbar, view caption and file label, the route
// grid with its in-cell editor, the calculation and page buttons and the
// input-help group. It implements the window port of the commands; its grid
// implements the grid port. Every menu item and button runs one command
// through Run, so that no exception reaches Qt's event loop.
#pragma once

#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/window_ports.h"
#include "ui/about_box.h"
#include "ui/qt_grid.h"
#include "ui/window_fit.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace sayanami {
struct AppState;
}

namespace sayanami::ui {

class MainWindow : public QMainWindow, public MainWindowPort {
  Q_OBJECT

 public:
  MainWindow();
  ~MainWindow() override;

  // The state the commands run on; set once before the window is used.
  void Attach(AppState& state);
  QtGrid& grid() { return *grid_; }
  QTableWidget* table() const { return table_; }
  // The menu item or toolbar button of a control name (for example "File読込").
  QAction* action(const std::string& name) const;

  // MainWindowPort
  std::u16string Title() override;
  void SetTitle(std::u16string_view text) override;
  void SetFileLabel(std::u16string_view text) override;
  std::u16string EditorText() override;
  void SetEditorText(std::u16string_view text) override;
  void SelectEditorText() override;
  void SetEditorVisible(bool visible) override;
  void SetCalcButtonsVisible(bool visible) override;
  void CheckTotalModeItem(int32_t totalMode) override;
  void SetTotalButtonCaption(std::u16string_view text) override;
  void CheckStationModeItem(int32_t item) override;
  void SetHelpControlsVisible(bool visible) override;
  void ShowSavedMark(bool saved) override;
  void PlaceWindow(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void ShowWindow() override;
  void SetEditorGeometry(const CellRect& rect) override;
  void FocusEditor() override;
  void SetHelpText(HelpControl control, std::u16string_view text) override;
  void SetHelpColour(HelpControl control, int32_t colour) override;
  void SetHelpVisible(HelpControl control, bool visible) override;
  int32_t HelpLeft(HelpControl control) override;
  void SetHelpLeft(HelpControl control, int32_t left) override;
  int32_t HelpWidth(HelpControl control) override;
  void ShowAboutBox() override;

  QLineEdit* editor() const { return editor_; }
  // The About box while it is open.
  AboutBox* aboutBox() const { return about_; }

  // Runs one command; whatever escapes it stops here.
  void Run(const std::function<void(AppState&)>& command);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QAction* AddAction(QMenu* menu, const std::string& name, const char16_t* caption,
                     const QKeySequence& shortcut = {},
                     std::function<void(AppState&)> command = {});
  void BuildMenus();
  void BuildToolbar();
  QWidget* BuildCentre();
  QWidget* HelpWidget(HelpControl control) const;
  // The legend line holds the legend's labels: it is shown while the
  // calculation group is, or while one of its labels is to be seen.
  void FitLegendLine();
  // The window manager's frame around the window; estimated from the style
  // until the window has been framed.
  QMargins FrameMargins() const;
  // Puts the editor back over the cell the cell entry placed it on, where
  // the table has moved its cells since.
  void FollowEditorCell();

  AppState* state_ = nullptr;
  QTableWidget* table_ = nullptr;
  std::unique_ptr<QtGrid> grid_;
  QLabel* title_ = nullptr;
  QLabel* fileLabel_ = nullptr;
  QLineEdit* editor_ = nullptr;
  // The table line and column of the cell the editor stands over (-1:
  // none), and how far the editor reaches past its edges.
  int editorLine_ = -1;
  int editorCol_ = -1;
  QMargins editorMargins_;
  std::vector<QWidget*> calcGroup_;
  bool calcGroupShown_ = true;
  QWidget* legendLine_ = nullptr;
  std::vector<QWidget*> helpGroup_;
  QPushButton* totalButton_ = nullptr;
  std::map<std::string, QAction*> actions_;
  QAction* saveButton_ = nullptr;
  std::map<HelpControl, QWidget*> help_;
  QPointer<AboutBox> about_;
};

// The caption of the main window: title, version and month of the build.
QString WindowCaption();

}  // namespace sayanami::ui
