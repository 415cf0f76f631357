#include "cad/driver/cad_conversion.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "cad/annotations/material_sheet.h"
#include "cad/driver/drawing_driver.h"
#include "cad/writer/drawing_state.h"
#include "cad/writer/jwc_writer.h"
#include "cad/writer/pens.h"
#include "codes/category_names.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/number_format.h"
#include "codes/number_ranges.h"
#include "codes/pipe_kinds.h"
#include "compute/open_slopes.h"
#include "compute/station_recalculation.h"
#include "compute/station_rows.h"
#include "files/text_file.h"
#include "model/error_report.h"
#include "model/route_transaction.h"
#include "model/string_table.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "quantities/material_table/material_builder.h"

namespace sayanami {

namespace {

constexpr int32_t kCadErrorId = 150;
constexpr int32_t kCadFolderErrorId = 158;

// The running totals and stations of the whole route in the committed total
// mode, stretch by stretch; the walk stops after a missing-length warning.
void RecomputeTotals(AppState& state) {
  RouteTable& route = state.route;
  // A slope that no row of its stretch closes counts for nothing, as in
  // 測点計算.
  const UnclosedSlopesSetAside slopes(state, 1, route.RowCount + 1);
  int32_t r = 1;
  route.TotalCentre[0] = 0;
  do {
    const CalcStatus status = state.services->RecalcRunningTotals(state, r);
    int32_t s = 1;
    state.services->CalculateStationsAndCheckJoints(state, s);
    if (status == CalcStatus::Aborted) break;
    r = r + 1;
    if (route.PipeKind[r].empty()) r = r + 1;
  } while (r < route.RowCount + 1);
}

// Sets the total mode to 0 for the drawing and puts the user's mode back,
// with the route exactly as it was, on every way out of the conversion.
class TotalModeGuard {
 public:
  explicit TotalModeGuard(AppState& state) : state_(state) {}
  TotalModeGuard(const TotalModeGuard&) = delete;
  TotalModeGuard& operator=(const TotalModeGuard&) = delete;
  ~TotalModeGuard() { Restore(); }
  void SetAside() {
    if (state_.settings.SOUENTYOU >= 2) {
      saved_ = state_.settings.SOUENTYOU;
      route_ = std::make_unique<RouteTable>(state_.route);
      openSlopeBend_ = state_.OpenSlopeBend;
      pendingBendAllowance_ = state_.PendingBendAllowance;
      state_.settings.SOUENTYOU = 0;
      RecomputeTotals(state_);
    }
  }
  // The totals of mode 0 were the drawing's: the route and the running
  // values of the walk go back to what they were, not to a recomputation.
  void Restore() {
    if (saved_ == 0) return;
    state_.settings.SOUENTYOU = saved_;
    saved_ = 0;
    state_.route = std::move(*route_);
    route_.reset();
    state_.OpenSlopeBend = std::move(openSlopeBend_);
    state_.PendingBendAllowance = pendingBendAllowance_;
  }

 private:
  AppState& state_;
  int16_t saved_ = 0;
  std::unique_ptr<RouteTable> route_;
  std::u16string openSlopeBend_;
  double pendingBendAllowance_ = 0;
};

// The first rows of the stretches whose end row carries no station though
// their rows have lengths (they were never calculated, or an edit since
// their 測点計算 cleared the stations): their flags would show none. Not
// asked of a drawing without station texts, nor of a stretch counting its
// stations down, which may end at No.0.
std::vector<int32_t> StretchesWithoutStations(const AppState& state) {
  std::vector<int32_t> firsts;
  const Settings& s = state.settings;
  if (s.SOKUTENNO == 0 && s.SAKUZU != 3) return firsts;
  if (s.SOKUTENNKAGENN == kStationCountDown) return firsts;
  const RouteTable& t = state.route;
  const int32_t last = std::min<int32_t>(t.RowCount + 1, kRouteRows.hi - 1);
  for (int32_t first = 1; first <= last;) {
    if (t.PipeKind[first].empty()) {
      ++first;
      continue;
    }
    int32_t end = first;
    bool lengths = false;
    bool down = false;
    for (; end <= last && !t.PipeKind[end].empty(); ++end) {
      lengths |= t.Length1[end] > 0 || t.Length2[end] > 0;
      down |= t.Subtract[end] != 0;
    }
    if (end > last) break;
    const bool station = t.StationNo[end] != 0 || t.PlusStation[end] != 0 ||
                         t.StationNoEntered[end] != 0 || t.PlusEntered[end] != 0;
    if (lengths && !down && !station) firsts.push_back(first);
    first = end + 1;
  }
  return firsts;
}

// Shows the guidance of the ＋測点 column again on every way out.
class GuidanceGuard {
 public:
  explicit GuidanceGuard(CadConversionUi& ui) : ui_(ui) {}
  GuidanceGuard(const GuidanceGuard&) = delete;
  GuidanceGuard& operator=(const GuidanceGuard&) = delete;
  ~GuidanceGuard() {
    try {
      ui_.ShowColumnGuidance(2, 1);
    } catch (...) {
    }
  }

 private:
  CadConversionUi& ui_;
};

// Steps 4 to 15 of the conversion: the file is built and saved, the total
// mode set aside and restored, the guidance shown again on every way out.
// An empty result: the drawing was cut short and reported, nothing saved.
std::u16string WriteCadFile(AppState& state, CadConversionUi& ui, DrawingServices* drawing) {
  GuidanceGuard guidance(ui);
  // The stations of stretches never calculated are drawn from the lengths,
  // as 測点計算 would give them; the route goes back as it was afterwards
  // (after the total mode's guard, declared after it, has put its own back).
  std::optional<RouteTransaction> stationsForTheDrawing;
  TotalModeGuard totals(state);

  // An index or file error ends only the step it happens in; the file is
  // still completed, then reported instead of saved.
  std::optional<RuntimeError> cutShort;
  auto resumable = [&cutShort](auto&& step) {
    try {
      step();
    } catch (const RuntimeError& e) {
      if (e.number() != kErrSubscriptOutOfRange && e.number() != kErrFileNotFound) throw;
      if (!cutShort) cutShort = e;
    }
  };

  resumable([&] { BuildMaterialTable(state); });
  const std::u16string path = CadOutputPath(state.settings);
  if (const std::vector<int32_t> firsts = StretchesWithoutStations(state); !firsts.empty()) {
    stationsForTheDrawing.emplace(state);
    for (const int32_t first : firsts)
      CalculateStationsQuietly(state, StretchWalkStart(state, first));
  }
  totals.SetAside();
  CheckCadOutputPath(path);
  DrawingState ds(state);
  if (drawing != nullptr) ds.services = drawing;
  {
    // The drawing changes no row: the slopes are paired once for all of it.
    const HeldSlopesScope slopes(state);
    resumable([&] { WriteJwcHeader(ds); });
    resumable([&] { DrawPipelineSchematic(ds); });
    resumable([&] { DrawMaterialTable(ds); });
  }
  ds.JwcFile.WriteLine(u"lg0");
  ds.JwcFile.WriteLine(u"ly0");
  ds.JwcFile.WriteLine(u"lc" + NumberText(state.settings.SENIRO[1]));
  ds.JwcFile.WriteLine(u"lt1");
  ds.JwcFile.WriteLine(u"cn" + NumberText(state.settings.MOZISYU[1]));
  if (cutShort) {
    totals.Restore();
    ReportError(state, kCadErrorId, *cutShort);
    return {};
  }
  SaveJwcFile(ds.JwcFile, path);
  totals.Restore();
  state.flags.CadExported = 1;
  return path;
}

}  // namespace

std::u16string CadOutputPath(const Settings& settings) {
  switch (settings.JWCFILENAME) {
    case 1: return settings.JWCDIR + u"ZTEMP.TXT";
    case 2: return settings.JWCDIR + u"JWC_TEMP.TXT";
    case 3: return settings.JWCDIR + settings.DocTitle + u".TXT";
    default: return {};
  }
}

void CheckCadOutputPath(std::u16string_view path) {
  if (path.empty()) RaiseError(kErrPathFileAccess);
  const std::filesystem::path folder = ToFsPath(path).parent_path();
  std::error_code ec;
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) RaiseError(kErrPathNotFound);
}

namespace {

constexpr char16_t kCadErrorTitle[] = u"JWC変換エラー";

// The first straight-pipe row that the drawing would lay out pipe by pipe
// (作図様式 農水仕様, or 直管の本数 本数記入) with more pipes than the 長さ
// column takes; 0 when there is none. Each pipe takes one stub's length of
// the drawn line, so such a row (read from a document, or divided by an
// older version) would run the drawing far off the sheet into a file of
// hundreds of megabytes.
int32_t RowWithTooManyPipesToDraw(const AppState& state) {
  const Settings& s = state.settings;
  if (s.TYOKUKAN != 2 && s.SAKUZU != 3) return 0;
  const RouteTable& t = state.route;
  for (int32_t r = 1; r <= t.RowCount; ++r)
    if (t.Length1[r] > kMostPipes && t.Category[r] == 1 &&
        NormalizedPipeKind(state, r, 0) != kKindX && RowElementCategory(state, r) == kCatStraight)
      return r;
  return 0;
}

// The folder the file goes into as the user can find it: a folder named
// relative to the current one, or none, is shown from the current one.
std::u16string CadFolderShown(const Settings& settings) {
  const std::u16string folder = NativePath(settings.JWCDIR);
  return ToFsPath(folder).is_absolute() ? folder : CurrentDirectory() + folder;
}

// A file written into a folder named relative to the current one, or into
// the current one itself, is named with its full path.
void TellWhereWritten(AppState& state, const std::u16string& path) {
  if (ToFsPath(state.settings.JWCDIR).is_absolute()) return;
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(ToFsPath(path), ec);
  MessageBoxRequest box;
  box.text =
      FilledText(kTextCadFileWritten, {ec ? path : FromUtf8(full.lexically_normal().string())});
  box.title = ErrorText(kTextProgramTitle);
  box.icon = MsgIcon::Information;
  box.buttons = MsgButtons::Ok;
  state.platform.messageBoxes.Show(box);
}

}  // namespace

std::u16string RunCadConversion(AppState& state, CadConversionUi& ui, DrawingServices* drawing) {
  if (state.settings.DocTitle.empty()) {
    state.platform.messageBoxes.Show({u"ﾌｧｲﾙ名を指定し、ファイルを記録してから変換してください",
                                      kCadErrorTitle, MsgIcon::Critical, MsgButtons::Ok});
    ui.HideDialog();
    return {};
  }
  try {
    ui.CommitDialogSettings();
    if (const int32_t row = RowWithTooManyPipesToDraw(state)) {
      state.platform.messageBoxes.Show(
          {FilledText(kTextCadTooManyPipes,
                      {NumberText(row), FormatGrouped(state.route.Length1[row], 0),
                       FormatGrouped(kMostPipes, 0)}),
           kCadErrorTitle, MsgIcon::Critical, MsgButtons::Ok});
      return {};
    }
    ui.ShowColumnGuidance(20, 1);
    const std::u16string written = WriteCadFile(state, ui, drawing);
    if (!written.empty()) {
      ui.HideDialog();
      TellWhereWritten(state, written);
    }
    return written;
  } catch (const RuntimeError& e) {
    const int32_t n = e.number();
    if (n == kErrPathNotFound || n == kErrPathFileAccess)
      ReportError(state, kCadFolderErrorId, n,
                  e.description() + u"\n" +
                      FilledText(kTextCadFolderNotWritable, {CadFolderShown(state.settings)}));
    else if (n != kErrCancelled)
      ReportError(state, kCadErrorId, e);
  }
  return {};
}

}  // namespace sayanami
