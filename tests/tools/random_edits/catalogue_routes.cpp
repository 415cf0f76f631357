#include "tools/random_edits/catalogue_routes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "codes/category_names.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/pipe_kinds.h"
#include "commands/editor/bend_point_commit.h"
#include "files/file_operations.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "model/route_table.h"
#include "model/string_table.h"
#include "platform/runtime_text.h"
#include "tools/random_edits/random_numbers.h"

namespace sayanami::random_edits {

namespace {

namespace fs = std::filesystem;

std::string SizeText(double diameter) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", diameter);
  return text;
}

std::string Millimetres(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

Step Key(int32_t line, int32_t col, std::string text) {
  return {"key", std::to_string(line), std::to_string(col), std::move(text), "Enter", "0"};
}

// The last route row that holds anything.
int32_t LastUsedRow(const RouteTable& t) {
  for (int32_t r = std::min<int32_t>(t.RowCount, kRouteRows.hi - 1); r >= 1; --r)
    if (!t.PipeKind[r].empty() || !t.ItemName[r].empty() || t.StationNo[r] != 0 ||
        t.PlusStation[r] != 0)
      return r;
  return 0;
}

// Two 曲点 codes that form a pair: the letters U and D, or S and O, and the
// same text after them. The rows of a pair take the distances of its
// projection or triangle, which no route of their own gives.
bool Pairs(const std::u16string& a, const std::u16string& b) {
  if (a.empty() || b.empty()) return false;
  const std::u16string letters{a[0], b[0]};
  return (letters == u"UD" || letters == u"DU" || letters == u"SO" || letters == u"OS") &&
         a.substr(1) == b.substr(1);
}

// The boxes but the question whether the input is finished, which 測点計算
// asks on a route without an end row (9999) before it calculates.
std::string WithoutEndOfInputQuestion(const std::string& boxes) {
  const std::string question = ToUtf8(ErrorText(kTextEndOfInputPrompt));
  std::istringstream in(boxes);
  std::string kept, line;
  while (std::getline(in, line))
    if (line.find(question) == std::string::npos) kept += line + '\n';
  return kept;
}

// ---------------------------------------------------------------------------
// The items of a catalogue.

struct Item {
  int32_t kind = 0;
  int32_t item = 0;
  std::string kindCode;
  std::string code;
  // The diameters at which the catalogue lists the item (not marked -1).
  std::vector<double> diameters;
};

std::vector<Item> ItemsOf(const MasterCatalog& c) {
  std::vector<Item> items;
  for (int32_t k = 1; k <= c.KindCount(); ++k) {
    const std::string kind = ToUtf8(c.ItemCode(k, 0));
    if (kind.empty()) continue;
    for (int32_t j = 2; j <= c.ItemCount(k); ++j) {
      Item it{k, j, kind, ToUtf8(c.ItemCode(k, j)), {}};
      if (it.code.empty()) continue;
      for (int32_t m = 1; m <= c.SizeCount(k); ++m)
        if (c.Value(k, 1, m, 0) > 0 && c.Value(k, j, m, 1) != -1)
          it.diameters.push_back(c.Value(k, 1, m, 0));
      if (!it.diameters.empty()) items.push_back(std::move(it));
    }
  }
  return items;
}

bool Lists(const Item& it, double diameter) {
  return std::find(it.diameters.begin(), it.diameters.end(), diameter) != it.diameters.end();
}

// The size index of `diameter` in kind k, 0 when the kind lists none.
int32_t SizeIndex(const MasterCatalog& c, int32_t k, double diameter) {
  for (int32_t m = 1; m <= c.SizeCount(k); ++m)
    if (c.Value(k, 1, m, 0) == diameter) return m;
  return 0;
}

int32_t KindIndex(const MasterCatalog& c, const std::string& kind) {
  for (int32_t k = 1; k <= c.KindCount(); ++k)
    if (ToUtf8(c.ItemCode(k, 0)) == kind) return k;
  return 0;
}

// The kinds whose straight pipe (item 2) the catalogue lists at `diameter`:
// the kinds a run of pipe may have (not valves and joints Z, nor existing
// pipes X).
std::vector<std::string> RunKinds(const MasterCatalog& c, double diameter) {
  std::vector<std::string> kinds;
  for (int32_t k = 1; k <= c.KindCount(); ++k) {
    const std::u16string kind = c.ItemCode(k, 0);
    if (kind.empty() || kind == kKindZ || kind == kKindX || c.ItemCount(k) < 2) continue;
    const int32_t m = SizeIndex(c, k, diameter);
    if (m > 0 && c.Value(k, 2, m, 1) != -1) kinds.push_back(ToUtf8(kind));
  }
  return kinds;
}

// The small diameter of a reducer's code (its last digits), 0 when none.
double ReducerDiameter(const std::string& code) {
  size_t at = code.size();
  while (at > 0 && code[at - 1] >= '0' && code[at - 1] <= '9') --at;
  return at == code.size() ? 0 : std::atof(code.c_str() + at);
}

// ---------------------------------------------------------------------------
// A session beside the route's own, for the routes the checks type and
// throw away: loaded as the printed command lines load it, then given the
// catalogue and the settings of the route's session.

class SideSession {
 public:
  // Takes the catalogue and settings of `s`, and its route (drawn afresh)
  // when `withRoute`; false when that ended the run.
  bool Begin(const AppState& s, bool withRoute) {
    if (!session_) {
      session_.emplace();
      // The current folder is the data folder.
      if (!Run({"load-data", "."})) return false;
      loadedFlags_ = session_->State().flags;
    }
    AppState& own = session_->State();
    if (own.settings.DATAFILE != s.settings.DATAFILE || !catalogueTaken_) {
      own.catalog = s.catalog;
      catalogueTaken_ = true;
    }
    own.settings = s.settings;
    if (!withRoute) {
      // As after the data load: "new" asks nothing then.
      own.flags = loadedFlags_;
      return true;
    }
    own.route = s.route;
    own.flags = s.flags;
    return Run({"refresh"});
  }

  // Runs a step; `output` and `boxes` get what it printed and the boxes it
  // showed. False when it ended the run (`error` says why).
  bool Run(const Step& step) {
    std::ostringstream printed, shown, err;
    std::streambuf* out = std::cout.rdbuf(printed.rdbuf());
    std::streambuf* boxesBefore = std::cerr.rdbuf(shown.rdbuf());
    const int status = session_->Run(step, err);
    std::cout.rdbuf(out);
    std::cerr.rdbuf(boxesBefore);
    output = printed.str();
    boxes = shown.str();
    error = err.str();
    return status == 0;
  }

  AppState& State() { return session_->State(); }

  std::string output;
  std::string boxes;
  std::string error;

 private:
  std::optional<driver::DriverSession> session_;
  bool catalogueTaken_ = false;
  decltype(AppState::flags) loadedFlags_;
};

// A 測点計算 that ran and showed no input error (the question whether the
// input is finished aside).
bool RanClean(const CatalogueHost& host, const std::string& output, const std::string& boxes) {
  int32_t stop = 0, shown = -1;
  return std::sscanf(output.c_str(), "recalc-stations %*d: stop row %d, boxes %d", &stop, &shown) ==
             2 &&
         host.onlyCalculationWarnings(WithoutEndOfInputQuestion(boxes));
}

// ---------------------------------------------------------------------------
// A route typed row by row.

struct TypedRow {
  std::string station;
  std::string kind;
  std::string size;
  std::string code;
  std::string upper;
  std::string lower;
};

class RouteTyping {
 public:
  RouteTyping(const CatalogueHost& host, const BundledCatalogue& catalogue, Rng& rng,
              std::vector<std::string>& drawn)
      : host_(host),
        file_(catalogue.file),
        c_(*catalogue.catalog),
        items_(ItemsOf(c_)),
        rng_(rng),
        drawn_(drawn) {}

  bool Type() {
    if (items_.empty()) return true;
    for (const Step& step : CatalogueSteps(file_, host_.loadedCatalogue))
      if (!host_.type(step)) return false;
    const int32_t stretches = rng_.Chance(60) ? 1 : rng_.Chance(75) ? 2 : 3;
    int32_t stationNo = rng_.Between(0, 5);
    const auto type = [this](const Step& step) { return host_.type(step); };
    for (int32_t n = 0; n < stretches; ++n) {
      bool typed = false;
      if (!Stretch(std::to_string(stationNo), typed)) return false;
      if (!typed) continue;
      stationNo += rng_.Between(1, 4);
      if (n + 1 < stretches) {
        if (!TypeRow({"9998", "", "", "", "", ""}, host_.state().route, type)) return false;
      } else if (rng_.Chance(50)) {
        if (!TypeRow({"9999", "", "", "", "", ""}, host_.state().route, type)) return false;
      }
    }
    return BendCodes();
  }

 private:
  // A straight pipe of `kind` at `diameter`: one to two pipes, of the
  // catalogue's length where it has one.
  std::optional<TypedRow> Pipe(const std::string& kind, double diameter) {
    const int32_t k = KindIndex(c_, kind);
    const int32_t m = k == 0 ? 0 : SizeIndex(c_, k, diameter);
    if (m == 0 || c_.ItemCount(k) < 2) return std::nullopt;
    TypedRow row{
        "", kind, SizeText(diameter), ToUtf8(c_.ItemCode(k, 2)), std::to_string(rng_.Between(1, 2)),
        ""};
    if (c_.Value(k, 2, m, 1) <= 0) row.lower = "4000";
    return row;
  }

  // An item row at `diameter`; a length typed where the catalogue gives the
  // item none at that size (cut pipes, short pipes).
  TypedRow ItemRow(const Item& it, double diameter) {
    TypedRow row{"", it.kindCode, SizeText(diameter), it.code, "", ""};
    const int32_t m = SizeIndex(c_, it.kind, diameter);
    if (it.item == 2) {
      row.upper = std::to_string(rng_.Between(1, 2));
      if (c_.Value(it.kind, 2, m, 1) <= 0) row.lower = "4000";
    } else if (c_.Value(it.kind, it.item, m, 0) == 0 && c_.Value(it.kind, it.item, m, 1) == 0) {
      row.lower = std::to_string(rng_.Between(300, 3000));
    }
    return row;
  }

  // The first item of `kind` at `diameter` whose code `wanted` accepts.
  template <class Wanted>
  std::optional<TypedRow> Context(const std::string& kind, double diameter, Wanted wanted) {
    for (const Item& it : items_)
      if (it.kindCode == kind && Lists(it, diameter) && wanted(it.code))
        return ItemRow(it, diameter);
    return std::nullopt;
  }

  // An item drawn, with what stands before it, and the run after it.
  struct Candidate {
    std::vector<TypedRow> rows;
    std::string drawn;
    std::string runKind;
    double runDiameter = 0;
  };

  // The first item of a stretch is of any kind and size; the others at the
  // run's size (a joint of two sizes is refused), most of them of the run's
  // kind or valves and joints (a joint of two kinds often is). Before it:
  // a straight pipe of the run, the same item, a gate valve, a bend, an
  // S-bend, a pipe of another kind, or nothing.
  Candidate Draw(std::string runKind, double runDiameter, bool first) {
    Candidate c;
    const Item* drawn = &rng_.Pick(items_);
    if (!first) {
      std::vector<const Item*> fitting;
      const bool sameKind = rng_.Chance(60);
      for (const Item& it : items_)
        if (Lists(it, runDiameter) &&
            (!sameKind || it.kindCode == runKind || it.kindCode == ToUtf8(kKindZ)))
          fitting.push_back(&it);
      if (fitting.empty()) return c;
      drawn = rng_.Pick(fitting);
    }
    const Item& it = *drawn;
    c.drawn = file_ + ' ' + it.kindCode + ' ' + it.code;
    const double diameter = Lists(it, runDiameter) ? runDiameter : rng_.Pick(it.diameters);
    const bool ownRun = it.kindCode != ToUtf8(kKindZ) && it.kindCode != ToUtf8(kKindX);
    const std::vector<std::string> kinds = RunKinds(c_, diameter);
    if (ownRun)
      runKind = it.kindCode;
    else if (std::find(kinds.begin(), kinds.end(), runKind) == kinds.end())
      runKind = kinds.empty() ? std::string() : rng_.Pick(kinds);
    std::optional<TypedRow> before;
    const int32_t roll = rng_.Below(100);
    if (roll < 30 && !runKind.empty()) {
      before = Pipe(runKind, diameter);
    } else if (roll < 40) {
      before = ItemRow(it, diameter);
    } else if (roll < 50) {
      before =
          Context(ToUtf8(kKindZ), diameter, [](const std::string& code) { return code == "V"; });
    } else if (roll < 60 && !runKind.empty()) {
      before = Context(runKind, diameter, [](const std::string& code) {
        return code == "45" || code == "22" || code == "11" || code == "90";
      });
    } else if (roll < 70 && !runKind.empty()) {
      before = Context(runKind, diameter, [](const std::string& code) {
        return code.find("SB") != std::string::npos;
      });
    } else if (roll < 80) {
      std::vector<std::string> others;
      for (const std::string& kind : kinds)
        if (kind != runKind) others.push_back(kind);
      if (!others.empty()) before = Pipe(rng_.Pick(others), diameter);
    }
    if (before) c.rows.push_back(*before);
    c.rows.push_back(ItemRow(it, diameter));
    c.runKind = runKind;
    c.runDiameter = diameter;
    // A reducer leaves the run at its small diameter.
    const double small = ReducerDiameter(it.code);
    if (it.code.starts_with("K") && small > 0 && small < diameter) c.runDiameter = small;
    return c;
  }

  // The rows typed after the route as it stands, in a side session, leave
  // a stretch (from route row `first`) whose 測点計算 shows no input error.
  bool Joins(const std::vector<TypedRow>& rows, int32_t first) {
    if (!side_.Begin(host_.state(), true)) return false;
    const auto run = [this](const Step& step) { return side_.Run(step); };
    for (const TypedRow& row : rows)
      if (!TypeRow(row, side_.State().route, run)) return false;
    return side_.Run({"recalc-stations", std::to_string(first)}) &&
           RanClean(host_, side_.output, side_.boxes);
  }

  // A stretch of up to four drawn items, typed one by one: each (with what
  // stands before it) only where 測点計算 of the stretch then shows no input
  // error, tried in a side session, else drawn again, six times at most;
  // then now and then a pipe after the last. The first row gets the
  // station. `typed` turns true when a row was typed.
  bool Stretch(const std::string& station, bool& typed) {
    const int32_t first = LastUsedRow(host_.state().route) + 1;
    const auto type = [this](const Step& step) { return host_.type(step); };
    std::string runKind;
    double runDiameter = 0;
    auto place = [&](Candidate c) -> std::optional<bool> {
      if (c.rows.empty()) return false;
      if (!typed) c.rows.front().station = station;
      if (!Joins(c.rows, first)) return false;
      for (const TypedRow& row : c.rows)
        if (!TypeRow(row, host_.state().route, type)) return std::nullopt;
      if (!c.drawn.empty()) drawn_.push_back(c.drawn);
      runKind = c.runKind;
      runDiameter = c.runDiameter;
      typed = true;
      return true;
    };
    for (int32_t n = rng_.Between(1, 4); n > 0; --n) {
      bool placed = false;
      for (int32_t attempt = 0; attempt < 6 && !placed; ++attempt) {
        const std::optional<bool> done = place(Draw(runKind, runDiameter, !typed));
        if (!done) return false;
        placed = *done;
      }
      if (!placed) break;
    }
    if (typed && !runKind.empty() && rng_.Chance(50))
      if (std::optional<TypedRow> after = Pipe(runKind, runDiameter))
        if (!place({{*after}, "", runKind, runDiameter})) return false;
    return true;
  }

  // Types a row after the last row in use of `t` (a code may have brought a
  // row of its own), as a user types it: station, kind, size, code,
  // lengths. False when a step ended the run.
  static bool TypeRow(const TypedRow& row, const RouteTable& t,
                      const std::function<bool(const Step&)>& run) {
    const int32_t r = LastUsedRow(t) + 1;
    const int32_t line = 2 * r - 1;
    std::vector<Step> steps;
    if (!row.station.empty()) steps.push_back(Key(line, 1, row.station));
    if (!row.kind.empty()) {
      steps.push_back(Key(line, 3, row.kind));
      steps.push_back(Key(line, 4, row.size));
      steps.push_back(Key(line, 5, row.code));
    }
    for (const Step& step : steps)
      if (!run(step)) return false;
    // The lengths go on the row's own lines: a liner its code brought
    // before it took the line the row was typed on.
    int32_t own = r;
    while (own < LastUsedRow(t) &&
           !(ToUtf8(t.PipeKind[own]) == row.kind && ToUtf8(t.ItemCode[own]) == row.code))
      ++own;
    if (!row.kind.empty() && !row.upper.empty() && !run(Key(2 * own - 1, 6, row.upper)))
      return false;
    if (!row.kind.empty() && !row.lower.empty() && !run(Key(2 * own, 6, row.lower))) return false;
    return true;
  }

  // A 曲点 code on some rows of the route as typed: one the row's cell takes
  // where the row stands, and none that pairs with a code of its stretch.
  bool BendCodes() {
    std::vector<std::u16string> stretchCodes;
    for (int32_t r = 1; r <= LastUsedRow(host_.state().route); ++r) {
      const AppState& s = host_.state();
      const RouteTable& t = s.route;
      if (t.PipeKind[r].empty()) {
        stretchCodes.clear();
        continue;
      }
      if (!t.BendPoint[r].empty()) stretchCodes.push_back(t.BendPoint[r]);
      if (!rng_.Chance(40)) continue;
      const std::u16string kind = NormalizedPipeKind(s, r, 0);
      std::string angle = ToUtf8(t.ItemCode[r]);
      if (angle.empty() || angle.find_first_not_of("0123456789") != std::string::npos) angle = "22";
      std::vector<std::string> taken;
      for (const std::string& code :
           {std::string("U"),  std::string("D"),   "U" + angle,        "D" + angle,
            "S" + angle,       "O" + angle,        std::string("F"),   std::string("B"),
            std::string("S"),  std::string("UF"),  std::string("UB"),  std::string("DF"),
            std::string("DB"), std::string("FW"),  std::string("DFW"), std::string("UFW"),
            std::string("BW"), std::string("DBW"), std::string("UBW"), std::string("SF"),
            std::string("SB"), std::string("SW"),  std::string("SU"),  std::string("FB"),
            std::string("W")}) {
        const std::u16string wide = FromUtf8(code);
        if (KeptBendCode(s, r, kind, wide).kept != wide) continue;
        if (std::any_of(stretchCodes.begin(), stretchCodes.end(),
                        [&](const std::u16string& other) { return Pairs(other, wide); }))
          continue;
        taken.push_back(code);
      }
      if (taken.empty()) continue;
      const std::string code = rng_.Pick(taken);
      if (!host_.type(Key(2 * r - 1, 8, code))) return false;
      if (!host_.state().route.BendPoint[r].empty())
        stretchCodes.push_back(host_.state().route.BendPoint[r]);
    }
    return true;
  }

  const CatalogueHost& host_;
  std::string file_;
  const MasterCatalog& c_;
  std::vector<Item> items_;
  Rng& rng_;
  std::vector<std::string>& drawn_;
  SideSession side_;
};

// ---------------------------------------------------------------------------
// A row's plan distance, measured in a route of its own.

// A row as the route holds it, with the run around it.
struct RowSignature {
  std::string runKind;
  std::string runSize;
  // The size after the row (a reducer's small side), else runSize.
  std::string afterSize;
  std::string kind;
  std::string size;
  std::string code;
  double length1 = 0;
  double length2 = 0;
  // Signed: the way the fitting faces.
  double diameter = 0;
  std::string bend;
  std::string Key() const {
    return runKind + '|' + runSize + '|' + afterSize + '|' + kind + '|' + size + '|' + code + '|' +
           Millimetres(length1) + '|' + Millimetres(length2) + '|' + Millimetres(diameter) + '|' +
           bend;
  }
};

// Where a row is measured: between two pipes, or at the start or the end
// of its run as it stands in the stretch (a code or an item that a row
// takes only at a run's end).
enum class Place { Between, AtStart, AtEnd };

struct Measured {
  bool ok = false;
  // What the row, with the rows its code brought after it (a liner), adds
  // from the start of the row to the end of the last: between the two
  // pipes, or from its station at a run's start, or to the run's end.
  double distance = 0;
  // The kind and code of each row its code brought after it.
  std::vector<std::string> brought;
  // Where the station of each of those rows stands from the row's start,
  // for the rows that carry one in the route (a tee or a valve stands at
  // its centre).
  std::vector<std::optional<double>> offsets;
  // The steps of the route (after the catalogue's), and why it could not
  // be measured.
  std::vector<Step> steps;
  std::string why;
};

std::string StepsText(const std::vector<Step>& steps) {
  std::string text;
  for (const Step& step : steps)
    for (const std::string& word : step) {
      const bool plain = !word.empty() && word.find_first_of(" '\"\\$`") == std::string::npos;
      text += ' ' + (plain ? word : "'" + word + "'");
    }
  return text;
}

class Measurer {
 public:
  explicit Measurer(const CatalogueHost& host) : host_(host) {}

  // Between two pipes; the first row of a stretch at a run's start, with
  // the stretch's station typed on it: that station stands at the row's
  // own point (a bend's intersection point, a tee's or a valve's centre),
  // which only such a route tells. A last row that cannot be measured
  // between two pipes (an item or a code a row takes only at a run's end)
  // at a run's end.
  const Measured& Distance(const RowSignature& row, bool first, bool last) {
    const std::string key = row.Key() + (first ? "|first" : "") + (last ? "|last" : "");
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    std::vector<Place> places = {first ? Place::AtStart : Place::Between};
    if (last && !first) places.push_back(Place::AtEnd);
    Measured m;
    for (Place place : places) {
      // The 曲点 typed with the route whole; then one the row takes only at
      // the end of a run typed before the pipe after it.
      for (bool bendFirst : {false, true}) {
        if (bendFirst && row.bend.empty()) continue;
        Measured tried = Measure(row, place, bendFirst);
        if (tried.ok || m.steps.empty()) m = std::move(tried);
        if (m.ok) break;
      }
      if (m.ok) break;
    }
    return cache_.emplace(key, std::move(m)).first->second;
  }

 private:
  Measured Measure(const RowSignature& row, Place place, bool bendFirst) {
    Measured m;
    bool ran = side_.Begin(host_.state(), false);
    const RouteTable& t = side_.State().route;
    auto run = [&](Step step) {
      m.steps.push_back(std::move(step));
      if (ran) ran = side_.Run(m.steps.back());
    };
    // A pipe after the last row in use.
    auto pipe = [&](const std::string& size) {
      const int32_t line = 2 * (LastUsedRow(t) + 1) - 1;
      if (line == 1) run(Key(line, 1, "0"));
      run(Key(line, 3, row.runKind));
      run(Key(line, 4, size));
      run(Key(line, 5, "1"));
      // The pipe's count goes on its own row: the code may have brought a
      // row before it (a liner after an S-bend or a bend).
      run(Key(ran ? 2 * LastUsedRow(t) - 1 : line, 6, "1"));
    };
    run({"new"});
    if (place != Place::AtStart) pipe(row.runSize);
    const int32_t r = LastUsedRow(t) + 1;
    const int32_t line = 2 * r - 1;
    // The lengths the row holds, typed where the catalogue gives others.
    auto lengths = [&] {
      if (ran && t.Length1[r] != row.length1) run(Key(line, 6, SizeText(row.length1)));
      if (ran && t.Length2[r] != row.length2) run(Key(line + 1, 6, SizeText(row.length2)));
    };
    if (r == 1) run(Key(line, 1, "0"));
    run(Key(line, 3, row.kind));
    run(Key(line, 4, row.size));
    run(Key(line, 5, row.code));
    lengths();
    if (bendFirst) run(Key(line, 8, row.bend));
    if (place != Place::AtEnd) pipe(row.afterSize);
    if (!bendFirst && !row.bend.empty()) run(Key(line, 8, row.bend));
    lengths();
    run({"recalc-stations", "1"});
    if (!ran) {
      m.why = "a step of its route ended the run: " + side_.error;
      return m;
    }
    if (!RanClean(host_, side_.output, side_.boxes)) {
      m.why = "its route's 測点計算 gave: " + side_.output + side_.boxes;
      return m;
    }
    return Finish(m, row, place, r);
  }

  // Row r of the measuring route is the row as the stretch holds it,
  // between its pipes (the rows its code brought after it aside), and the
  // row after the last ends the route: the distance is the end station
  // less the station of row 1 and the pipes' lengths.
  Measured& Finish(Measured& m, const RowSignature& row, Place place, int32_t r) {
    const RouteTable& t = side_.State().route;
    const double interval = side_.State().settings.LEN;
    const int32_t last = LastUsedRow(t);
    auto pipe = [&](int32_t q) {
      return ToUtf8(t.PipeKind[q]) == row.runKind && t.ItemCode[q] == u"1";
    };
    std::string differs;
    if ((place != Place::AtStart && !pipe(1)) || (place != Place::AtEnd && !pipe(last)))
      differs = "the pipes around it";
    if (ToUtf8(t.PipeKind[r]) != row.kind || ToUtf8(t.ItemCode[r]) != row.code)
      differs = "its kind or code";
    if (ToUtf8(t.BendPoint[r]) != row.bend)
      differs = "its 曲点 " + row.bend + " (" + ToUtf8(t.BendPoint[r]) + ")";
    if (t.Length1[r] != row.length1 || t.Length2[r] != row.length2) differs = "its lengths";
    if (t.Diameter[r] != row.diameter)
      differs = "its size or the way it faces: " + row.kind + " " + row.code + " " +
                Millimetres(row.diameter) + " (" + Millimetres(t.Diameter[r]) + ")";
    if (!differs.empty()) {
      m.why = "its route holds another row than the stretch: " + differs;
      return m;
    }
    auto station = [&](int32_t q) { return (t.StationNo[q] * interval + t.PlusStation[q]) * 1000; };
    const double before = place == Place::AtStart ? 0 : t.Length1[1] * t.Length2[1];
    const double after = place == Place::AtEnd ? 0 : t.Length1[last] * t.Length2[last];
    // (At a run's start, from No.0, where the row starts: its station may
    // stand at its own point past that, see CheckStationSums.)
    const double start = place == Place::AtStart ? 0 : station(1) + before;
    const int32_t broughtTo = place == Place::AtEnd ? last : last - 1;
    m.distance = station(last + 1) - start - after;
    for (int32_t q = r; q <= broughtTo; ++q) {
      if (q > r) m.brought.push_back(ToUtf8(t.PipeKind[q]) + ' ' + ToUtf8(t.ItemCode[q]));
      if (q > 1 && (t.StationNo[q] != 0 || t.PlusStation[q] != 0))
        m.offsets.emplace_back(station(q) - start);
      else
        m.offsets.emplace_back(q == 1 ? std::optional<double>(station(1) - start) : std::nullopt);
    }
    m.ok = true;
    return m;
  }

  const CatalogueHost& host_;
  SideSession side_;
  std::map<std::string, Measured> cache_;
};

// The row r of a stretch (rows first to end-1) as its own route types it:
// between two straight pipes of its kind, or for a valve or joint (kind Z)
// of the pipe kind before it in the stretch, else after it; after a reducer
// at its small size.
RowSignature Signature(const AppState& s, int32_t r, int32_t first, int32_t end) {
  const RouteTable& t = s.route;
  RowSignature sig;
  sig.kind = ToUtf8(t.PipeKind[r]);
  sig.size = SizeText(std::fabs(t.Diameter[r]));
  sig.code = ToUtf8(t.ItemCode[r]);
  sig.bend = ToUtf8(t.BendPoint[r]);
  sig.length1 = t.Length1[r];
  sig.length2 = t.Length2[r];
  sig.diameter = t.Diameter[r];
  sig.runKind = sig.kind;
  sig.runSize = sig.size;
  if (t.PipeKind[r] == kKindZ) {
    sig.runKind.clear();
    auto take = [&](int32_t q) {
      if (!sig.runKind.empty() || t.PipeKind[q] == kKindZ || t.PipeKind[q] == kKindX) return;
      sig.runKind = ToUtf8(t.PipeKind[q]);
      sig.runSize = SizeText(std::fabs(t.Diameter[q]));
    };
    for (int32_t q = r - 1; q >= first; --q) take(q);
    for (int32_t q = r + 1; q < end; ++q) take(q);
    if (sig.runKind.empty()) sig.runKind = ToUtf8(kKindNS);
  }
  sig.afterSize = sig.runSize;
  if (RowElementCategory(s, r) == kCatReducer) {
    const double small = ReducerDiameter(sig.code);
    if (small > 0) sig.afterSize = SizeText(small);
  }
  return sig;
}

}  // namespace

std::vector<BundledCatalogue> LoadBundledCatalogues(driver::DriverSession& loaded) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(fs::current_path())) {
    const std::string name = e.path().filename().string();
    if (name.starts_with("鞘並図") && name.ends_with(".DAT")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::vector<BundledCatalogue> catalogues;
  for (const std::string& name : names) {
    driver::DriverSession reader;
    reader.State().settings = loaded.State().settings;
    reader.State().catalog = loaded.State().catalog;
    if (LoadMasterCatalog(reader.State(), FromUtf8(name)) == FileOpResult::Failed) continue;
    catalogues.push_back({name, std::make_shared<const MasterCatalog>(reader.State().catalog)});
  }
  return catalogues;
}

size_t CatalogueItemCount(const std::vector<BundledCatalogue>& catalogues) {
  size_t n = 0;
  for (const BundledCatalogue& c : catalogues) n += ItemsOf(*c.catalog).size();
  return n;
}

std::vector<Step> CatalogueSteps(const std::string& file, const std::string& loaded) {
  if (file == loaded) return {};
  return {{"settings-open"}, {"settings-text", "DATAFILE", file}, {"settings-ok"}};
}

bool TypeCatalogueRoute(const CatalogueHost& host, const std::vector<BundledCatalogue>& catalogues,
                        uint64_t seed, std::vector<std::string>& drawn) {
  if (catalogues.empty()) return true;
  Rng rng(seed);
  // A catalogue by its share of the item codes, so that each code is drawn
  // as often.
  std::vector<size_t> counts;
  size_t total = 0;
  for (const BundledCatalogue& c : catalogues)
    total += counts.emplace_back(ItemsOf(*c.catalog).size());
  size_t pick = static_cast<size_t>(rng.Below(std::max<size_t>(total, 1)));
  size_t chosen = 0;
  while (chosen + 1 < counts.size() && pick >= counts[chosen]) pick -= counts[chosen++];
  return RouteTyping(host, catalogues[chosen], rng, drawn).Type();
}

bool CheckStationSums(const CatalogueHost& host, StationSums& sums) {
  Measurer measurer(host);
  std::ostringstream d;
  for (int32_t first = 1;;) {
    const RouteTable& t0 = host.state().route;
    const int32_t last = LastUsedRow(t0);
    while (first <= last && t0.PipeKind[first].empty()) ++first;
    if (first > last) break;
    if (!host.run({"recalc-stations", std::to_string(first)})) return false;
    const std::string boxes = host.boxes();
    const std::string output = host.output();
    const AppState& s = host.state();
    const RouteTable& t = s.route;
    int32_t end = first;
    while (end < kRouteRows.hi - 1 && !t.PipeKind[end].empty()) ++end;
    const int32_t next = end;
    // A stretch whose first row has no typed station (one a smaller
    // session left) counts from where no row of its own route tells.
    if (t.StationNoEntered[first] == 0 && t.PlusEntered[first] == 0) {
      first = next;
      continue;
    }
    ++sums.stretches;
    // A calculation that shows an input error (a joint the checks refuse)
    // may stop before its stations are given.
    if (!RanClean(host, output, boxes)) {
      ++sums.refused;
      first = next;
      continue;
    }
    // The rows checked: up to the first that opens a pair with a later code
    // of the stretch (the rows of a pair take the distances of its
    // projection or triangle).
    int32_t checkedTo = end;
    for (int32_t r = first; r < end && checkedTo == end; ++r)
      for (int32_t q = r + 1; q < end; ++q)
        if (Pairs(t.BendPoint[r], t.BendPoint[q])) checkedTo = r;
    const double interval = s.settings.LEN;
    auto station = [&](int32_t r) { return (t.StationNo[r] * interval + t.PlusStation[r]) * 1000; };
    // Each row's distance, measured; then the station of each row's start,
    // from the first row's (its typed station less where that stands in the
    // row), and the station of each row that carries one, that start plus
    // where the row's station stands.
    std::vector<const Measured*> measured;
    std::ostringstream rows;
    const Measured* unmeasured = nullptr;
    for (int32_t r = first; r < checkedTo && r < end && unmeasured == nullptr;) {
      const RowSignature sig = Signature(s, r, first, end);
      const Measured& m = measurer.Distance(sig, r == first, r + 1 == end);
      rows << "  row " << r << " (" << sig.kind << ' ' << sig.size << ' ' << sig.code
           << (sig.bend.empty() ? "" : " 曲点 " + sig.bend)
           << "): " << (m.ok ? Millimetres(m.distance) + " mm" : m.why)
           << (m.brought.empty() ? "" : " with the rows its code brings")
           << ", measured by: route_driver load-data " << host.data
           << StepsText(CatalogueSteps(ToUtf8(s.settings.DATAFILE), host.loadedCatalogue))
           << StepsText(m.steps) << " print-route\n";
      if (!m.ok) unmeasured = &m;
      // The rows the code brought in its own route stand after it here too.
      for (size_t b = 0; b < m.brought.size() && unmeasured == nullptr; ++b) {
        const int32_t q = r + 1 + static_cast<int32_t>(b);
        if (q >= end || ToUtf8(t.PipeKind[q]) + ' ' + ToUtf8(t.ItemCode[q]) != m.brought[b])
          unmeasured = &m;
      }
      measured.push_back(&m);
      r += 1 + static_cast<int32_t>(m.brought.size());
    }
    if (unmeasured != nullptr) {
      ++sums.unmeasured;
      first = next;
      continue;
    }
    // The station of each row's start, from the first row's station (a
    // row measured at a run's start stands at its station); and of each row
    // that carries a station, that start plus where the row's station
    // stands in its own route.
    bool held = true;
    double rowStart = station(first);
    if (!measured.empty() && !measured.front()->offsets.empty())
      rowStart -= measured.front()->offsets.front().value_or(0);
    // A fitting of two legs that starts the stretch with only its station
    // No. typed shows its station at its start (No.＋0); a route saved
    // before may still hold its own point, its first distance on. The walk
    // counts from its start, the typed No., either way. Its own route may
    // show the other one.
    const bool ownPointOrStart =
        t.PlusStation[first] == 0 ||
        std::fabs(t.PlusStation[first] * 1000 - t.StationLen1[first]) <= 0.5;
    if (t.StationNoEntered[first] != 0 && t.PlusEntered[first] == 0 && t.StationNo[first] >= 0 &&
        t.Subtract[first] == 0 && t.Length1[first] > 0 && t.Length2[first] > 0 && ownPointOrStart)
      rowStart = t.StationNo[first] * interval * 1000;
    int32_t r = first;
    for (const Measured* m : measured) {
      for (size_t j = 0; j < m->offsets.size(); ++j, ++r) {
        if (r == first || (t.StationNo[r] == 0 && t.PlusStation[r] == 0)) continue;
        double expected = rowStart + m->offsets[j].value_or(0);
        // A row that carries no station in its own route and one in the
        // stretch (a reducer or a pipe of another kind, where the size or
        // the kind changes) stands at its start or at its end: the walk
        // marks the change at the end before a fitting or another kind.
        // Either is the sum of the distances of the rows before it; only
        // the distance the row itself adds is in question, and the rows
        // after it check that.
        if (!m->offsets[j] && j == 0 && std::fabs(station(r) - (rowStart + m->distance)) <= 1.0)
          expected = rowStart + m->distance;
        // So does an S-bend before a change of kind that its own route puts
        // at its start: where the pipe after it carries its station at its
        // own end (before a tee), the walk marks the change on the S-bend,
        // where the S-bend ends and the pipe starts.
        const bool kindChangesAfter = m->offsets.size() == 1 && r + 1 < end &&
                                      !t.PipeKind[r + 1].empty() &&
                                      t.PipeKind[r + 1] != t.PipeKind[r];
        if (kindChangesAfter && t.ItemCode[r].find(u"SB") != std::u16string::npos &&
            std::fabs(station(r) - (rowStart + m->distance)) <= 1.0)
          expected = rowStart + m->distance;
        // A fitting of two legs that its own route can only hold at a
        // run's end, where it carries no station (an S-bend leg item,
        // whose socket no pipe after it takes), stands at its own point
        // where the stretch gives it a station (after a change of kind or
        // a valve): its first leg past its start, as a tee stands at its
        // centre after a change of joint. Its distance is checked by the
        // rows after it.
        const bool twoLegs = t.Length1[r] > 0 && t.Length2[r] > 0 &&
                             RowElementCategory(s, r) != kCatStraight &&
                             RowElementCategory(s, r) != kCatStraight2;
        // A welded S-bend where the kind changes to it stands at its bend
        // point too, its first leg past its start: the welded allowance its
        // own route puts before its station comes after it here, in the
        // distance of the row after it.
        const bool weldedSBendAtChange = r > first && t.PipeKind[r - 1] != t.PipeKind[r] &&
                                         t.ItemCode[r].find(u"SB") != std::u16string::npos &&
                                         t.BendPoint[r].find(u'W') != std::u16string::npos;
        if ((!m->offsets[j] || weldedSBendAtChange) && j == 0 && twoLegs &&
            std::fabs(station(r) - (rowStart + t.Length1[r])) <= 1.0)
          expected = rowStart + t.Length1[r];
        rows << "  row " << r << " stands at " << Millimetres(station(r))
             << " mm, the distances give " << Millimetres(expected) << '\n';
        if (std::fabs(station(r) - expected) > 1.0) held = false;
      }
      rowStart += m->distance;
    }
    if (r <= checkedTo && (t.StationNo[r] != 0 || t.PlusStation[r] != 0)) {
      rows << "  row " << r << " stands at " << Millimetres(station(r))
           << " mm, the distances give " << Millimetres(rowStart) << '\n';
      if (std::fabs(station(r) - rowStart) > 1.0) held = false;
    }
    if (!held && sums.what.empty()) {
      sums.what = "station is not the sum of the distances";
      d << "stretch from row " << first << ", first station " << Millimetres(station(first))
        << " mm (catalogue " << ToUtf8(s.settings.DATAFILE) << "):\n"
        << rows.str();
    }
    first = next;
  }
  sums.detail = d.str();
  return true;
}

}  // namespace sayanami::random_edits
