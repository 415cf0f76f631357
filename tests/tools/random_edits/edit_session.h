// One random edit session on a route, run through the driver's steps, and
// the checks after it: what is saved, opened and saved again gives the same
// bytes; the last edits taken back with Esc give back the route they started
// from; no step fails; after every step the grid shows what a fresh drawing
// of the route shows; after 測点計算 and after IP間計算 from row 1 (on a
// route where they show no box), only the rows the station walk stops at
// carry a station, and the route IP間計算 leaves is the one 測点計算 then
// gives. With the calculation checks, before those: a U or D bend point
// that no row of its stretch pairs with, typed on a bend, moves no length or
// station in 測点計算 and is named in a warning; a station typed where
// a row's lengths put it moves no station, one further moves the later
// stations of its stretch by the difference where the walk uses it and
// nothing elsewhere (warning 262 names it); 測点計算 from the rows
// of a stretch that carry a station (every typed one and a few others)
// gives that row and the rows after it what 測点計算 from the stretch's
// first row gave; IP間計算 from such station rows either keeps the station
// of the span's end row (to the division's rounding), after which 測点計算
// changes nothing, or shows a warning, and changes no row outside its span
// but for what the calculations give; a calculation that does not run
// leaves the route, the grid and the undo history as they were and shows
// each box once (stopped_calculations.h); in half the
// sessions a calculation is refused off a station row right before each
// station typed and each IP間計算, and a typed station changes no other
// row than its own. With the
// view checks, every view is built on the route the save left, again in
// another order, and again after opening the saved file: each is the same
// every time, and none changes the route; and the route's values after the
// open are those saved. After every Esc (typed over the cell right before
// it now and then), no typing is left for a command to commit. Undo
// sessions mix commits with a modifier held among the undone edits: then
// the Esc presses cannot give back the starting route, and instead what
// they leave must be what opening its save gives, and save, open and save
// give the same bytes. On the route the edits leave, and on the one such
// Esc presses leave, 材料集計 (and in some sessions the quantity export's
// build) runs without error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/driver/driver_session.h"

namespace sayanami::random_edits {

struct BundledCatalogue;

// A driver step with its arguments, as on route_driver's command line.
using Step = std::vector<std::string>;

// The folders and files a session uses, each as given on the command line
// (so that the steps printed for a failure read as typed there), relative
// to `startFolder`.
struct Places {
  std::filesystem::path startFolder;
  std::string data;
  std::vector<std::string> samples;
  // The saved files go here.
  std::string work;
};

// What a session does after the data load. A plan made from a seed is
// replayed step for step, also with steps left out.
struct Plan {
  // A route document to open, or empty for a new route.
  std::string start;
  std::vector<Step> edits;
  // Undo sessions: edits made after `edits`, each then taken back with Esc
  // (as many Esc as these edits left entries on the undo stack).
  bool undoSession = false;
  std::vector<Step> undone;
  // The session ends with a conversion of the route, whose station
  // dimensions are checked against its flags, after these settings steps
  // (drawing style, direction, units ...).
  bool convert = false;
  std::vector<Step> drawingSettings;
  // The material checks also run the quantity export's build (a share of
  // the sessions, chosen by seed: it clears a large table every time).
  bool quantityExport = false;
  // The calculation checks refuse a calculation (IP間計算 and 測点計算 in
  // turn, off a station row) right before each station they type and each
  // IP間計算 they run (half the sessions, chosen by seed).
  bool refuseFirst = false;
  // A route typed from item codes drawn from the bundled catalogues
  // (catalogue_routes.h) instead of the edits of other sessions, whose
  // stations are checked against the rows' plan distances right after it.
  bool catalogueRoute = false;
};

// Checks a session makes besides the bytes, the undo and the steps.
struct Checks {
  // The views: the route grid, the input-data printout, the document, and
  // for the list and the summary the material table, the links, the
  // cut-pipe schedule and the material printout.
  bool views = false;
  // The calculations from other rows than the first: 測点計算 from the
  // station rows of each stretch, IP間計算 from the station rows, and
  // calculations that do not run.
  bool calculations = false;
  // The session in which the grid check draws the route afresh after every
  // step: made once, with the data loaded, before the sessions are forked
  // (each session's process then draws in its own copy). None: a session
  // makes its own.
  driver::DriverSession* freshDrawing = nullptr;
  // The share of sessions (percent, chosen by seed) that end with a
  // conversion of the route, whose station dimensions and run labels are
  // checked; the calculation checks of such a session also compare the run
  // labels before and after one station typed further.
  int32_t stationDimensions = 0;
  // The bundled catalogues, and the share of sessions (percent, chosen by
  // seed) that type a catalogue route.
  const std::vector<BundledCatalogue>* catalogues = nullptr;
  int32_t catalogueRoutes = 0;
  // The slope-pair check also lays its slope over every kind of row (gate
  // valves, tees, hydrants, reducers, existing pipes, S-bends, rows with a
  // typed station or 測点間長), and after it checks the stations inside, the
  // running totals in every basis, IP間計算 from every station row inside
  // or touching it (spans that fit, and one whose end is typed further) and
  // that no calculation changes a typed 測点間長 (`slope-rows`).
  bool slopeRows = false;
  // The run-label check also adds up each converted stretch's labels and
  // compares them with its plan length (`label-sums`); off by default, as
  // drawings of some routes still write labels that do not add up.
  bool labelSums = false;
};

// The checks, by the name a failure reports.
inline constexpr char kFailedStep[] = "step";      // a step ended the run
inline constexpr char kFailedReopen[] = "reopen";  // the saved file did not open cleanly
inline constexpr char kFailedResave[] = "resave";  // the reopened route did not save
inline constexpr char kFailedBytes[] = "bytes";    // the two saved files differ
inline constexpr char kFailedUndo[] = "undo";      // Esc did not give back the route
inline constexpr char kFailedCrash[] = "crash";    // the process died, hung or a sanitizer reported
// The station checks.
inline constexpr char kFailedStationRows[] = "station-rows";  // a row the walk passes has a station
inline constexpr char kFailedIpStations[] = "ip-stations";  // 測点計算 changed IP間計算's route
// A second 測点計算 of the same stretch changed the route the first one left.
inline constexpr char kFailedStationsTwice[] = "stations-twice";
// 測点計算 from a row that carries a station gave that row or a row after it
// another station, station distance or running total than 測点計算 from the
// first row of its stretch.
inline constexpr char kFailedStationStart[] = "station-start";
// IP間計算 moved the station of its span's end row by more than the
// division rounds, or neither divided nor showed a warning.
inline constexpr char kFailedIpEnd[] = "ip-end";
// A calculation that did not run changed the route, the grid or the undo
// history.
inline constexpr char kFailedRefusedChanged[] = "refused-changed";
// A station typed on a row (after a refused calculation, in the sessions
// that refuse one first) changed what the user gave another row, or an
// IP間計算 changed it on a row outside its span (its start row to its end
// row): a kind, size, code, length, bend point, or a typed station or
// distance. A calculation refused off a station row asks for nothing but
// its own retry on the row it was refused on.
inline constexpr char kFailedOwnSpan[] = "own-span";
// A station typed on a row moved other stations than it should: the one its
// lengths give moved any, one d further on a row the walk uses did not move
// every later station of its stretch by d, or one on another row moved any
// or was not named in warning 262 (with the next station row).
inline constexpr char kFailedTypedStation[] = "typed-station";
// A U or D bend point typed on a bend that no row of its stretch pairs with
// moved a station, 管芯長, 測点間長 or running total of the stretch in the
// 測点計算 after it, or the calculation did not name it once.
inline constexpr char kFailedOpenSlope[] = "open-slope";
// U and D typed on two bends of a stretch: the stations between them and
// after them are not the projection of the pipe between them; or a plane
// code before the slope moved a station, or a slope code before it that
// the nearer one leaves over moved one or was not named once.
inline constexpr char kFailedSlopePair[] = "slope-pair";
// With the slope laid over every kind of row: a station row inside it does
// not stand at its projected distance (within a millimetre), a calculation
// changed a typed 測点間長, a running total falls along a run of the slope,
// or IP間計算 from a station row inside or touching it refused or changed a
// span whose pipes fit, or did not reach a station typed further.
inline constexpr char kFailedSlopeRows[] = "slope-rows";
// A station dimension of the converted drawing is not the difference of the
// stations at the flags at its ends.
inline constexpr char kFailedStationDims[] = "station-dims";
// A drawn stretch of the converted drawing lacks its 工事始点 or 工事終点
// flag, or one of them shows no station.
inline constexpr char kFailedEndFlags[] = "end-flags";
inline constexpr char kFailedFlagStations[] = "flag-stations";
// A run label of a converted drawing whose two sides differ by another
// length than its spans show, or, after a station typed d further, run
// labels other than the one whose station side grows by d changed.
inline constexpr char kFailedRunLabels[] = "run-labels";
// The run labels of a drawn stretch (each run once) do not add up to its
// plan length, the station of its 工事終点 flag less that of its 工事始点.
inline constexpr char kFailedLabelSums[] = "label-sums";
// A station row of a catalogue route does not stand at its stretch's first
// station plus the plan distances of the rows before it.
inline constexpr char kFailedStationSums[] = "station-sums";
// The grid as an edit step left it is not the grid a fresh drawing of the
// route gives (texts, colours, pictures); checked after every step.
inline constexpr char kFailedGrid[] = "grid";
// Esc left typing in the editor that the next command would commit.
inline constexpr char kFailedEscTyping[] = "esc-typing";
// Esc over changes it did not record (commits with a modifier held among
// the undone edits) left a route that opening its save does not give: a
// value of it, a derived one too, differs after the open. (When the saved
// and the resaved file differ, the check is "bytes".)
inline constexpr char kFailedEscReopen[] = "esc-reopen";
// 材料集計 or the quantity export's build on the route the edits (or the
// Esc presses) left ended the run or showed an error box.
inline constexpr char kFailedMaterials[] = "materials";
// The view checks; `what` names the view.
inline constexpr char kFailedViewError[] = "view-error";   // a view failed or showed an error box
inline constexpr char kFailedViewRoute[] = "view-route";   // building a view changed the route
inline constexpr char kFailedViewOrder[] = "views-order";  // a view depends on the views before it
inline constexpr char kFailedViewReopen[] = "views-reopen";  // a view differs after save and open

// Where the converted route has existing pipes (pipe kind X): between two
// rows, ending a stretch or beginning one, with a length (lower 長さ) or
// without.
inline constexpr int32_t kExistingBetweenRows = 1;
inline constexpr int32_t kExistingBetweenRowsLengthless = 2;
inline constexpr int32_t kExistingEndsStretch = 4;
inline constexpr int32_t kExistingEndsStretchLengthless = 8;
// The first row of a stretch (row 1 or the row after one without a pipe
// kind), with a length or without.
inline constexpr int32_t kExistingBeginsStretch = 16;
inline constexpr int32_t kExistingBeginsStretchLengthless = 32;

struct Outcome {
  // Empty when every check held, else one of the names above.
  std::string failure;
  std::string detail;
  Plan plan;
  // Every step run after the data load, the checks' own included.
  std::vector<Step> run;
  // Undo sessions: how many steps of `run` came before the starting route
  // was taken (for the ip-stations check: the route IP間計算 left), and how
  // many Esc were pressed.
  size_t startingRouteAt = 0;
  int32_t undoEntries = 0;
  // The first save reported an error or wrote no file: nothing to reopen.
  bool saveRefused = false;
  // The calculation checks: how many IP間計算 divided and kept their end
  // station, the largest difference among them (mm), the same for the
  // spans whose ends form a slope or offset pair, and how many calculations
  // did not run.
  int32_t divisions = 0;
  double largestEndDifference = 0;
  int32_t pairDivisions = 0;
  double largestPairDifference = 0;
  int32_t refusals = 0;
  // The typed-station check: the stations it typed (and then calculated) on
  // rows the walk uses, and on other rows.
  int32_t typedUsed = 0;
  int32_t typedNotUsed = 0;
  // The open-slope check: the slopes no row closes it typed and calculated.
  int32_t openSlopes = 0;
  // The calculations refused right before a typed station or an IP間計算.
  int32_t refusedFirst = 0;
  // The slope-pair check: the slopes it typed on two bends and calculated;
  // of them, those laid over other rows than pipes, collars and fittings of
  // one kind, and the IP間計算 it ran from their station rows.
  int32_t slopePairs = 0;
  int32_t wideSlopes = 0;
  int32_t slopeDivisions = 0;
  // The conversion: whether the session converted, and how many station
  // dimensions it compared with their flags; how many run labels its
  // conversions compared with their spans, and how many stations typed
  // further it compared the labels of before and after.
  bool converted = false;
  // The existing pipes of the converted route (kExisting... bits).
  int32_t existingPipes = 0;
  int32_t stationDimensions = 0;
  int32_t runLabels = 0;
  int32_t labelTypings = 0;
  // The material checks: the builds of 材料集計 and of the quantity export
  // they ran, and whether the session opened what Esc left over commits it
  // did not record.
  int32_t materialBuilds = 0;
  int32_t quantityBuilds = 0;
  bool reopenedAfterEsc = false;
  // The catalogue route: its stretches checked, those 測点計算 refused for
  // an input error (a joint), those with a row no route of its own could
  // measure; and the item codes drawn ("FILE KIND CODE").
  int32_t catalogueStretches = 0;
  int32_t catalogueRefused = 0;
  int32_t catalogueUnmeasured = 0;
  std::vector<std::string> codesDrawn;
  // What differs, in a few words that failures of one cause share: the
  // names of the route's values that Esc did not give back, or the field of
  // the first line in which the two saved files differ; for the view
  // checks, the view.
  std::string what;
  // The view checks that compare: two runs, each the first steps of `run`
  // (and print-route after them when `thenRoute`), whose outputs end in the
  // two builds of the view that differ, of so many lines each.
  struct ViewRuns {
    size_t firstSteps = 0;
    size_t firstLines = 0;
    size_t secondSteps = 0;
    size_t secondLines = 0;
    bool thenRoute = false;
  } viewRuns;
};

// Makes the plan of `seed` on the session as it stands (the data loaded),
// running each step as it is chosen (the next choice reads the route the
// step left), then the checks. The log, when given, gets the plan as it is
// made and each step before it runs (as PlanText and StepLine "R" lines),
// so that a process that dies leaves what it was doing.
Outcome RunSeed(driver::DriverSession& session, const Places& places, const Checks& checks,
                uint64_t seed, std::ostream* log = nullptr);

// Runs a plan step for step, then the checks; the log gets the plan first.
Outcome Replay(driver::DriverSession& session, const Places& places, const Checks& checks,
               const Plan& plan, std::ostream* log = nullptr);

// The plan as text, one line each for its start, whether it is an undo
// session, and every step ("E" edits, "U" undone edits), and back; the
// lines of other tags are left out. A tab, a line end or a backslash in a
// step's word is written with a backslash (Escaped).
std::string PlanText(const Plan& plan);
Plan PlanFromText(const std::string& text);

// One step as a line of the log: the tag, then the step's words, each after
// a tab (escaped as below).
std::string StepLine(const char* tag, const Step& step);

// A text for one field of a log line: a backslash, a line end or a tab
// written with a backslash ("\\", "\n", "\r", "\t"); and back.
std::string Escaped(const std::string& text);
std::string Unescaped(const std::string& text);

}  // namespace sayanami::random_edits
