// Random edit sessions on the sample routes and on new routes, each checked
// when it ends (edit_session.h). The data set is loaded once; every session
// runs in a child process forked from there, so that each begins on the
// state a fresh route_driver has after load-data, and a crash, a hang or a
// sanitizer report ends only that child. A failing session is made smaller
// step by step while it still fails the same check, and printed as a
// route_driver command line that repeats it.
//
//   random_edits --data DIR --samples DIR --work DIR [options]
//     --seeds FIRST COUNT   the sessions of seeds FIRST .. FIRST+COUNT-1
//     --seconds N           instead: seeds from FIRST (--first-seed, default
//                           1) on, until N seconds have passed
//     --first-seed S        the first seed of --seconds
//     --driver PATH         route_driver as the printed command lines name it
//     --timeout N           seconds a session may take (default 60)
//     --no-shrink           print the whole failing session
//     --shrink-seconds N    the time all shrinking of the run may take;
//                           later failures are printed whole
//     --plan FILE           replays the plan in FILE (the lines PlanText
//                           writes) instead of seeds
//     --check-views         also builds every view before the save, again in
//                           another order and after opening the saved file,
//                           and checks that they are the same and that none
//                           changes the route
//     --calc-checks         also runs 測点計算 and IP間計算 from other rows
//                           than the first and checks what they give, and
//                           that a calculation that does not run changes
//                           nothing (edit_session.h); ends with a line of
//                           the divisions and end-station differences
//     --station-dims P      P percent of the sessions (chosen by seed) end
//                           with a conversion of the route, whose station
//                           dimensions must be the differences of the
//                           stations at their flags; ends with a line of
//                           the conversions and dimensions compared, and
//                           one of the converted routes with existing pipes
//     --catalogue-routes P  P percent of the sessions (chosen by seed; default
//                           10) type a route from item codes drawn from
//                           every bundled catalogue (catalogue_routes.h)
//                           instead of their edits, and check its stations
//                           against the rows' plan distances; ends with a
//                           line of the routes, stretches and item codes
//     --slope-rows          with --calc-checks: the slope the calculation
//                           checks close on two bends may hold every kind of
//                           row, and the stations inside it, the running
//                           totals, typed 測点間長 and IP間計算 from its station
//                           rows are checked (edit_session.h)
//     --label-sums          with --station-dims: the run labels of each
//                           converted stretch must add up to its plan length
//
// Paths are taken as given, relative to the folder the program starts in,
// and printed so. The work folder gets the saved files and the log of the
// running session (its plan, for --plan). Exit status: 0 when every session
// passed, 1 when one failed, 2 on a bad command line or a failed data load.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/driver/driver_session.h"
#include "tools/random_edits/catalogue_routes.h"
#include "tools/random_edits/edit_session.h"
#include "tools/random_edits/row_command_stations.h"
#include "tools/random_edits/stopped_calculations.h"

#if defined(SAYANAMI_LEAK_CHECK)
#include <sanitizer/lsan_interface.h>
#endif

using namespace sayanami;
using namespace sayanami::random_edits;

namespace {

namespace fs = std::filesystem;

struct Options {
  Places places;
  Checks checks;
  std::string samplesFolder;
  std::string driver = "build/tests/route_driver";
  uint64_t firstSeed = 1;
  uint64_t count = 0;
  double seconds = 0;
  int timeout = 60;
  bool shrink = true;
  // Seconds that all shrinking of the run may take; the failures after that
  // are printed whole.
  double shrinkSeconds = 1e9;
  std::string planFile;
};

// The share of sessions that type a catalogue route unless the command line
// gives another.
constexpr int32_t kCatalogueRouteShare = 10;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  for (size_t from = 0;;) {
    const size_t tab = line.find('\t', from);
    fields.push_back(line.substr(from, tab == std::string::npos ? tab : tab - from));
    if (tab == std::string::npos) break;
    from = tab + 1;
  }
  return fields;
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The catalogue route of a session: whether it typed one, its stretches
// checked, refused and unmeasured, and the item codes drawn.
std::string CatalogueLine(const Outcome& o) {
  std::string line = "stationsums\t" + std::string(o.plan.catalogueRoute ? "1" : "0") + '\t' +
                     std::to_string(o.catalogueStretches) + '\t' +
                     std::to_string(o.catalogueRefused) + '\t' +
                     std::to_string(o.catalogueUnmeasured);
  for (const std::string& code : o.codesDrawn) line += '\t' + code;
  return line + '\n';
}

// The session's log in the work folder: the plan, the steps run and, at the
// end, the outcome.
std::string OutcomeLines(const Outcome& o) {
  const Outcome::ViewRuns& v = o.viewRuns;
  return "result\t" + o.failure + '\t' + (o.saveRefused ? "1" : "0") + '\t' +
         std::to_string(o.undoEntries) + '\t' + std::to_string(o.startingRouteAt) + "\ndetail\t" +
         Escaped(o.detail) + "\nwhat\t" + o.what + "\nviews\t" + std::to_string(v.firstSteps) +
         '\t' + std::to_string(v.firstLines) + '\t' + std::to_string(v.secondSteps) + '\t' +
         std::to_string(v.secondLines) + '\t' + (v.thenRoute ? "1" : "0") + "\ncalculations\t" +
         std::to_string(o.divisions) + '\t' + std::to_string(o.largestEndDifference) + '\t' +
         std::to_string(o.pairDivisions) + '\t' + std::to_string(o.largestPairDifference) + '\t' +
         std::to_string(o.refusals) + '\t' + std::to_string(o.typedUsed) + '\t' +
         std::to_string(o.typedNotUsed) + '\t' + std::to_string(o.openSlopes) + "\nstationdims\t" +
         (o.converted ? "1" : "0") + '\t' + std::to_string(o.stationDimensions) + '\t' +
         std::to_string(o.runLabels) + '\t' + std::to_string(o.labelTypings) + "\nmaterials\t" +
         std::to_string(o.materialBuilds) + '\t' + std::to_string(o.quantityBuilds) + '\t' +
         (o.reopenedAfterEsc ? "1" : "0") + "\nrefusedfirst\t" + std::to_string(o.refusedFirst) +
         "\nslopepairs\t" + std::to_string(o.slopePairs) + '\t' + std::to_string(o.wideSlopes) +
         '\t' + std::to_string(o.slopeDivisions) + "\nexisting\t" +
         std::to_string(o.existingPipes) + '\n' + CatalogueLine(o);
}

// The outcome from a log; a log without its result is one of a process that
// died, whose plan and steps run so far it still holds.
Outcome OutcomeFromLog(const std::string& log, bool& complete) {
  Outcome o;
  o.plan = PlanFromText(log);
  complete = false;
  std::istringstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = Fields(line);
    if (f[0] == "R") o.run.emplace_back(f.begin() + 1, f.end());
    if (f[0] == "result" && f.size() >= 5) {
      complete = true;
      o.failure = f[1];
      o.saveRefused = f[2] == "1";
      o.undoEntries = std::stoi(f[3]);
      o.startingRouteAt = std::stoul(f[4]);
    }
    if (f[0] == "detail" && f.size() >= 2) o.detail = Unescaped(f[1]);
    if (f[0] == "what" && f.size() >= 2) o.what = f[1];
    if (f[0] == "calculations" && f.size() >= 6) {
      o.divisions = std::stoi(f[1]);
      o.largestEndDifference = std::stod(f[2]);
      o.pairDivisions = std::stoi(f[3]);
      o.largestPairDifference = std::stod(f[4]);
      o.refusals = std::stoi(f[5]);
      if (f.size() >= 8) {
        o.typedUsed = std::stoi(f[6]);
        o.typedNotUsed = std::stoi(f[7]);
      }
      if (f.size() >= 9) o.openSlopes = std::stoi(f[8]);
    }
    if (f[0] == "stationdims" && f.size() >= 3) {
      o.converted = f[1] == "1";
      o.stationDimensions = std::stoi(f[2]);
      if (f.size() >= 5) {
        o.runLabels = std::stoi(f[3]);
        o.labelTypings = std::stoi(f[4]);
      }
    }
    if (f[0] == "refusedfirst" && f.size() >= 2) o.refusedFirst = std::stoi(f[1]);
    if (f[0] == "existing" && f.size() >= 2) o.existingPipes = std::stoi(f[1]);
    if (f[0] == "materials" && f.size() >= 4) {
      o.materialBuilds = std::stoi(f[1]);
      o.quantityBuilds = std::stoi(f[2]);
      o.reopenedAfterEsc = f[3] == "1";
    }
    if (f[0] == "slopepairs" && f.size() >= 2) o.slopePairs = std::stoi(f[1]);
    if (f[0] == "stationsums" && f.size() >= 5) {
      o.catalogueStretches = std::stoi(f[2]);
      o.catalogueRefused = std::stoi(f[3]);
      o.catalogueUnmeasured = std::stoi(f[4]);
      o.codesDrawn.assign(f.begin() + 5, f.end());
    }
    if (f[0] == "slopepairs" && f.size() >= 4) {
      o.wideSlopes = std::stoi(f[2]);
      o.slopeDivisions = std::stoi(f[3]);
    }
    if (f[0] == "views" && f.size() >= 6)
      o.viewRuns = {std::stoul(f[1]), std::stoul(f[2]), std::stoul(f[3]), std::stoul(f[4]),
                    f[5] == "1"};
  }
  return o;
}

// The checks whose failure is shown as the route at two points of the run.
bool ComparesRoutes(const std::string& failure) {
  return failure == kFailedUndo || failure == kFailedIpStations ||
         failure == kFailedStationsTwice || failure == kFailedStationStart ||
         failure == kFailedStationSums || failure == kFailedIpEnd ||
         failure == kFailedRefusedChanged || failure == kFailedBoxTwice ||
         failure == kFailedTypedStation || failure == kFailedOpenSlope ||
         failure == kFailedSlopePair || failure == kFailedEscReopen;
}

class Runner {
 public:
  Runner(const Options& options, driver::DriverSession& loaded)
      : options_(options), loaded_(loaded) {
    const fs::path work = options.places.startFolder / options.places.work;
    logFile_ = work / "session.log";
    errFile_ = work / "session.err";
  }

  // Runs a session in a child process: `session` gets the child's copy of
  // the loaded state and the log.
  Outcome Isolated(const std::function<Outcome(driver::DriverSession&, std::ostream&)>& session) {
    std::cout.flush();
    std::cerr.flush();
    const pid_t child = fork();
    if (child < 0) {
      std::perror("fork");
      std::exit(2);
    }
    if (child == 0) {
      const int err = ::open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err >= 0) dup2(err, 2);
      alarm(static_cast<unsigned>(options_.timeout));
      std::ofstream log(logFile_, std::ios::binary | std::ios::trunc);
      const Outcome o = session(loaded_, log);
#if defined(SAYANAMI_LEAK_CHECK)
      // A leak ends the child here with the sanitizer's report.
      __lsan_do_leak_check();
#endif
      log << OutcomeLines(o);
      log.flush();
      _exit(log ? 0 : 3);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    bool complete = false;
    Outcome o = OutcomeFromLog(ReadText(logFile_), complete);
    if (complete && WIFEXITED(status) && WEXITSTATUS(status) == 0) return o;
    o.failure = kFailedCrash;
    std::ostringstream how;
    if (WIFSIGNALED(status))
      how << "the session died of signal " << WTERMSIG(status) << " ("
          << strsignal(WTERMSIG(status))
          << (WTERMSIG(status) == SIGALRM ? ", it ran past the timeout" : "") << ")";
    else
      how << "the session ended with status " << WEXITSTATUS(status);
    const std::string err = ReadText(errFile_);
    // The sanitizer's one-line summary, when it reported.
    const size_t summary = err.find("SUMMARY: ");
    o.what = summary == std::string::npos ? how.str()
                                          : err.substr(summary, err.find('\n', summary) - summary);
    how << " in its last step\n" << Tail(err, 40);
    o.detail = how.str();
    return o;
  }

  Outcome RunSeed(uint64_t seed) {
    return Isolated([&](driver::DriverSession& s, std::ostream& log) {
      return random_edits::RunSeed(s, options_.places, options_.checks, seed, &log);
    });
  }

  Outcome Replay(const Plan& plan) {
    return Isolated([&](driver::DriverSession& s, std::ostream& log) {
      return random_edits::Replay(s, options_.places, options_.checks, plan, &log);
    });
  }

  // Leaves steps out while the plan still fails the same way: halves,
  // quarters and so on down to single steps, then the undo part as a whole;
  // until `deadline`. The same way is the same check, and for a failed
  // step, a failed reopen, a crash or a view check also the same first
  // words or view (so that a step left with a row the shorter route lacks
  // does not pass for it).
  Plan Shrink(Plan plan, const Outcome& first, std::chrono::steady_clock::time_point deadline) {
    const bool sameWords = !ComparesRoutes(first.failure) && first.failure != kFailedBytes;
    auto fails = [&](const Plan& p) {
      const Outcome o = Replay(p);
      return o.failure == first.failure && (!sameWords || o.what == first.what);
    };
    auto timeLeft = [&] { return std::chrono::steady_clock::now() < deadline; };
    auto total = [](const Plan& p) { return p.edits.size() + p.undone.size(); };
    for (size_t chunk = std::max<size_t>(total(plan) / 2, 1);; chunk /= 2) {
      for (size_t i = 0; i < total(plan) && timeLeft();) {
        Plan candidate = Without(plan, i, chunk);
        if (fails(candidate))
          plan = std::move(candidate);
        else
          i += chunk;
      }
      if (chunk <= 1) break;
    }
    if (plan.undoSession && first.failure != kFailedUndo && timeLeft()) {
      Plan candidate = plan;
      candidate.undoSession = false;
      candidate.undone.clear();
      if (fails(candidate)) plan = std::move(candidate);
    }
    return plan;
  }

 private:
  static Plan Without(const Plan& plan, size_t from, size_t count) {
    Plan p = plan;
    std::vector<Step> all = p.edits;
    all.insert(all.end(), p.undone.begin(), p.undone.end());
    const size_t split = p.edits.size();
    const size_t to = std::min(from + count, all.size());
    p.edits.clear();
    p.undone.clear();
    for (size_t i = 0; i < all.size(); ++i) {
      if (i >= from && i < to) continue;
      (i < split ? p.edits : p.undone).push_back(all[i]);
    }
    return p;
  }

  static std::string Tail(const std::string& text, int32_t lines) {
    size_t at = text.size();
    for (int32_t n = 0; n <= lines && at > 0; ++n) {
      const size_t nl = text.rfind('\n', at - 1);
      if (nl == std::string::npos) return text;
      at = nl;
      if (n == lines) return text.substr(at + 1);
    }
    return text;
  }

  const Options& options_;
  driver::DriverSession& loaded_;
  fs::path logFile_;
  fs::path errFile_;
};

// A word for the shell: as it is when that is safe, else in single quotes;
// one that holds a control character (a pasted text) as $'...', where each
// is written by its code.
std::string ShellWord(const std::string& word) {
  if (!word.empty() &&
      word.find_first_not_of(
          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./:+-=,") ==
          std::string::npos)
    return word;
  auto control = [](char c) { return c >= 0 && (c < ' ' || c == 0x7f); };
  if (std::any_of(word.begin(), word.end(), control)) {
    std::string quoted = "$'";
    for (char c : word) {
      if (c == '\'' || c == '\\') {
        quoted += {'\\', c};
      } else if (control(c)) {
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned>(c));
        quoted += code;
      } else {
        quoted += c;
      }
    }
    return quoted + "'";
  }
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string CommandLine(const Options& options, const std::vector<Step>& steps, size_t count,
                        const char* last = nullptr) {
  std::string line = ShellWord(options.driver) + " load-data " + ShellWord(options.places.data);
  for (size_t i = 0; i < count && i < steps.size(); ++i)
    for (const std::string& word : steps[i]) line += ' ' + ShellWord(word);
  if (last != nullptr) line += std::string(" ") + last;
  return line;
}

// The failing session as command lines that repeat it.
std::string Repeat(const Options& options, const Outcome& o) {
  const std::string work = options.places.work.empty() || options.places.work.back() == '/'
                               ? options.places.work
                               : options.places.work + '/';
  const std::string saved = ShellWord(work + "saved.SNM");
  const std::string resaved = ShellWord(work + "resaved.SNM");
  if (ComparesRoutes(o.failure)) {
    return "diff <(" + CommandLine(options, o.run, o.startingRouteAt, "print-route") + ") \\\n" +
           "     <(" + CommandLine(options, o.run, o.run.size(), "print-route") + ")\n";
  }
  std::string line =
      "rm -f " + saved + ' ' + resaved + "; " + CommandLine(options, o.run, o.run.size());
  if (o.failure == kFailedBytes) line += " && cmp " + saved + ' ' + resaved;
  return line + '\n';
}

// The grid check: the run ending in the grid as its last step left it, and
// in a fresh drawing of the same route, each cut to the grid's lines.
std::string RepeatGrid(const Options& options, const Outcome& o) {
  const std::string gridLines = " | sed '0,/^grid\\t/d'";
  return "diff <(" + CommandLine(options, o.run, o.run.size(), "print-grid") + gridLines +
         ") \\\n     <(" + CommandLine(options, o.run, o.run.size(), "refresh print-grid") +
         gridLines + ")\n";
}

// A view check that compares: the two runs, each cut to the view's lines.
std::string RepeatViews(const Options& options, const Outcome& o) {
  const std::string work = options.places.work.empty() || options.places.work.back() == '/'
                               ? options.places.work
                               : options.places.work + '/';
  const Outcome::ViewRuns& v = o.viewRuns;
  const char* last = v.thenRoute ? "print-route" : nullptr;
  const std::string first = ShellWord(work + "first.txt");
  const std::string second = ShellWord(work + "second.txt");
  return CommandLine(options, o.run, v.firstSteps, last) + " | tail -n " +
         std::to_string(v.firstLines) + " > " + first + "\n" +
         CommandLine(options, o.run, v.secondSteps, last) + " | tail -n " +
         std::to_string(v.secondLines) + " > " + second + "\ndiff " + first + ' ' + second + '\n';
}

bool ComparesViews(const std::string& failure) {
  return failure == kFailedViewRoute || failure == kFailedViewOrder || failure == kFailedViewReopen;
}

std::string Indented(const std::string& text) {
  std::string out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out += "    " + line + '\n';
  return out;
}

const std::map<std::string, std::string>& CheckNames() {
  static const std::map<std::string, std::string> names = {
      {kFailedStep, "a step ended the run"},
      {kFailedReopen, "the saved file did not open cleanly"},
      {kFailedResave, "the reopened route did not save"},
      {kFailedBytes, "save, open and save gave other bytes"},
      {kFailedUndo, "k edits and k Esc did not give back the starting route"},
      {kFailedCrash, "the session crashed, hung or a sanitizer reported"},
      {kFailedStationRows, "a row the station walk passes carries a station"},
      {kFailedIpStations, "測点計算 changed the route IP間計算 left"},
      {kFailedStationsTwice, "a second 測点計算 changed the route the first one left"},
      {kFailedStationStart, "測点計算 from a station row differs from the stretch's first row's"},
      {kFailedIpEnd, "IP間計算 moved its end station or did not say why it did not divide"},
      {kFailedRefusedChanged, "a calculation that did not run changed the route"},
      {kFailedBoxTwice, "a calculation that did not run showed a box twice"},
      {kFailedOwnSpan, "a typed station or an IP間計算 changed rows beyond its row or span"},
      {kFailedTypedStation, "a typed station moved other stations than it should"},
      {kFailedOpenSlope, "a slope no row closes moved a length or station, or was not named"},
      {kFailedSlopePair,
       "a closed slope's stations are not its projection, or a code before it "
       "moved one or was not named"},
      {kFailedSlopeRows,
       "a slope over other rows: a station inside off its projection, a typed 測点間長 "
       "changed, a total falls, or IP間計算 in it refused, changed or missed its span"},
      {kFailedGrid, "the grid as a step left it is not a fresh drawing's"},
      {kFailedEscTyping, "Esc left typing for the next command to commit"},
      {kFailedEscReopen, "Esc over unrecorded changes left a route its save does not open to"},
      {kFailedMaterials, "材料集計 or the quantity export's build failed"},
      {kFailedStationSums, "a station is not its stretch's first station plus the rows' distances"},
      {kFailedStationDims, "a station dimension is not the difference of its flags' stations"},
      {kFailedRunLabels, "a run label does not carry what its spans show"},
      {kFailedLabelSums, "a stretch's run labels do not add up to its plan length"},
      {kFailedEndFlags, "a drawn stretch lacks an end flag or its station"},
      {kFailedFlagStations, "a station the grid shows is on no flag of the drawing"},
      {kFailedRowCommandStations, "a row insertion or deletion changed another stretch's stations"},
      {kFailedViewError, "a view failed"},
      {kFailedViewRoute, "a view changed the route"},
      {kFailedViewOrder, "views depend on order"},
      {kFailedViewReopen, "views differ after reopen"}};
  return names;
}

// A line that the failures of one cause are likely to share: the check,
// what differs, and the steps of the (smallest) session by their kind: the
// column and key of a keystroke, the name of any other step.
std::string Cause(const Outcome& o) {
  std::string cause = o.failure + " | " + o.what + " | " + (o.plan.start.empty() ? "new" : "open");
  auto add = [&](const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      if (step[0] == "key" && step.size() >= 5)
        cause += " key:" + step[2] + ':' + step[4];
      else
        cause += ' ' + step[0];
    }
  };
  add(o.plan.edits);
  if (o.plan.undoSession) {
    cause += " /";
    add(o.plan.undone);
  }
  return cause;
}

// Prints a failure with the smallest session found that fails the same
// check, and returns that session's outcome.
Outcome Report(const Options& options, Runner& runner, const std::string& what,
               const Outcome& first, std::chrono::steady_clock::time_point shrinkDeadline) {
  Outcome o = first;
  if (options.shrink && std::chrono::steady_clock::now() < shrinkDeadline) {
    const Plan smaller = runner.Shrink(first.plan, first, shrinkDeadline);
    Outcome again = runner.Replay(smaller);
    if (again.failure == first.failure) o = again;
  }
  const bool views = o.failure.starts_with("view") || o.failure == kFailedGrid;
  const std::string repeat = o.failure == kFailedGrid   ? RepeatGrid(options, o)
                             : ComparesViews(o.failure) ? RepeatViews(options, o)
                                                        : Repeat(options, o);
  std::cout << what << ": " << o.failure << ": " << CheckNames().at(o.failure)
            << (views ? ": " + o.what : std::string()) << '\n'
            << Indented(o.detail) << "  repeat with:\n"
            << Indented(repeat) << "  cause: " << Cause(o) << '\n'
            << std::flush;
  return o;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  std::vector<std::string> a(argv + 1, argv + argc);
  for (size_t i = 0; i < a.size(); ++i) {
    auto next = [&]() -> std::string {
      if (i + 1 >= a.size()) throw std::invalid_argument(a[i] + " needs a value");
      return a[++i];
    };
    if (a[i] == "--data")
      o.places.data = next();
    else if (a[i] == "--samples")
      o.samplesFolder = next();
    else if (a[i] == "--work")
      o.places.work = next();
    else if (a[i] == "--driver")
      o.driver = next();
    else if (a[i] == "--seeds") {
      o.firstSeed = std::stoull(next());
      o.count = std::stoull(next());
    } else if (a[i] == "--seconds")
      o.seconds = std::stod(next());
    else if (a[i] == "--first-seed")
      o.firstSeed = std::stoull(next());
    else if (a[i] == "--timeout")
      o.timeout = std::stoi(next());
    else if (a[i] == "--no-shrink")
      o.shrink = false;
    else if (a[i] == "--shrink-seconds")
      o.shrinkSeconds = std::stod(next());
    else if (a[i] == "--plan")
      o.planFile = next();
    else if (a[i] == "--check-views")
      o.checks.views = true;
    else if (a[i] == "--calc-checks")
      o.checks.calculations = true;
    else if (a[i] == "--station-dims")
      o.checks.stationDimensions = std::stoi(next());
    else if (a[i] == "--catalogue-routes")
      o.checks.catalogueRoutes = std::stoi(next());
    else if (a[i] == "--slope-rows")
      o.checks.slopeRows = true;
    else if (a[i] == "--label-sums")
      o.checks.labelSums = true;
    else
      throw std::invalid_argument("unknown option " + a[i]);
  }
  if (o.places.data.empty() || o.places.work.empty())
    throw std::invalid_argument("--data and --work are needed");
  if (o.count == 0 && o.seconds <= 0 && o.planFile.empty())
    throw std::invalid_argument("--seeds, --seconds or --plan is needed");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  options.checks.catalogueRoutes = kCatalogueRouteShare;
  try {
    ParseOptions(argc, argv, options);
  } catch (const std::exception& e) {
    std::cerr << "random_edits: " << e.what() << "\nusage: random_edits --data DIR --samples DIR"
              << " --work DIR (--seeds FIRST COUNT | --seconds N [--first-seed S] | --plan FILE)"
              << " [--driver PATH] [--timeout N] [--no-shrink] [--check-views] [--calc-checks]"
              << " [--station-dims PERCENT] [--catalogue-routes PERCENT] [--slope-rows]"
              << " [--label-sums]\n";
    return 2;
  }
  Places& places = options.places;
  places.startFolder = fs::current_path();
  fs::create_directories(places.startFolder / places.work);
  if (!options.samplesFolder.empty()) {
    for (const fs::directory_entry& e :
         fs::directory_iterator(places.startFolder / options.samplesFolder))
      if (e.path().extension() == ".SNM")
        places.samples.push_back(
            (fs::path(options.samplesFolder) / e.path().filename()).generic_string());
    std::sort(places.samples.begin(), places.samples.end());
  }

  driver::DriverSession loaded;
  {
    std::ostringstream err;
    std::ostringstream out;
    std::streambuf* coutBuf = std::cout.rdbuf(out.rdbuf());
    const int status = loaded.Run({"load-data", places.data}, err);
    std::cout.rdbuf(coutBuf);
    if (status != 0) {
      std::cerr << "random_edits: load-data " << places.data << " failed: " << err.str();
      return 2;
    }
  }
  // The grid check's drawings are made in a session of their own, with
  // the catalogue loaded here once for every session's process.
  driver::DriverSession fresh;
  fresh.State().catalog = loaded.State().catalog;
  options.checks.freshDrawing = &fresh;
  // The catalogue routes' catalogues, read once.
  const std::vector<BundledCatalogue> catalogues = LoadBundledCatalogues(loaded);
  options.checks.catalogues = &catalogues;
  Runner runner(options, loaded);
  const auto shrinkDeadline =
      std::chrono::steady_clock::now() +
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(std::min(options.shrinkSeconds, 1e8)));

  int32_t sessions = 0;
  int32_t undoSessions = 0;
  int32_t savesRefused = 0;
  // The calculation checks and the station dimensions, summed over the
  // sessions.
  Outcome calculations;
  int32_t conversions = 0;
  // Converted sessions with existing pipes, by where (the kExisting...
  // bits, in their order).
  std::array<int32_t, 6> existing{};
  int32_t reopenedAfterEsc = 0;
  // The catalogue routes: how many, how many the joint checks refused
  // whole (every stretch), and the item codes drawn.
  int32_t catalogueRoutes = 0;
  int32_t catalogueSkipped = 0;
  std::set<std::string> codesDrawn;
  std::map<std::string, int32_t> failures;
  // The failures by their cause line.
  std::map<std::string, int32_t> causes;
  // Counts the session and reports a failure.
  auto count = [&](const Outcome& o, const std::string& what) {
    ++sessions;
    if (o.plan.undoSession) ++undoSessions;
    if (o.saveRefused) ++savesRefused;
    Outcome& c = calculations;
    c.divisions += o.divisions;
    c.largestEndDifference = std::max(c.largestEndDifference, o.largestEndDifference);
    c.pairDivisions += o.pairDivisions;
    c.largestPairDifference = std::max(c.largestPairDifference, o.largestPairDifference);
    c.refusals += o.refusals;
    c.typedUsed += o.typedUsed;
    c.typedNotUsed += o.typedNotUsed;
    c.openSlopes += o.openSlopes;
    c.refusedFirst += o.refusedFirst;
    c.slopePairs += o.slopePairs;
    c.wideSlopes += o.wideSlopes;
    c.slopeDivisions += o.slopeDivisions;
    if (o.converted) ++conversions;
    for (size_t b = 0; b < existing.size(); ++b)
      if (o.existingPipes & (1 << b)) ++existing[b];
    c.stationDimensions += o.stationDimensions;
    c.runLabels += o.runLabels;
    c.labelTypings += o.labelTypings;
    c.materialBuilds += o.materialBuilds;
    c.quantityBuilds += o.quantityBuilds;
    if (o.reopenedAfterEsc) ++reopenedAfterEsc;
    if (o.plan.catalogueRoute) {
      ++catalogueRoutes;
      if (o.catalogueStretches > 0 && o.catalogueRefused == o.catalogueStretches)
        ++catalogueSkipped;
      c.catalogueStretches += o.catalogueStretches;
      c.catalogueRefused += o.catalogueRefused;
      c.catalogueUnmeasured += o.catalogueUnmeasured;
      codesDrawn.insert(o.codesDrawn.begin(), o.codesDrawn.end());
    }
    if (o.failure.empty()) return;
    ++failures[o.failure];
    ++causes[Cause(Report(options, runner, what, o, shrinkDeadline))];
  };

  if (!options.planFile.empty()) {
    const Plan plan = PlanFromText(ReadText(places.startFolder / options.planFile));
    count(runner.Replay(plan), "plan " + options.planFile);
  } else {
    const auto start = std::chrono::steady_clock::now();
    auto timeLeft = [&] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
             options.seconds;
    };
    for (uint64_t seed = options.firstSeed;
         options.count > 0 ? seed < options.firstSeed + options.count : timeLeft(); ++seed) {
      count(runner.RunSeed(seed), "seed " + std::to_string(seed));
    }
  }

  int32_t failed = 0;
  std::cout << "random_edits: " << sessions << " sessions (" << undoSessions << " with Esc, "
            << savesRefused << " saves refused)";
  for (const auto& [check, n] : failures) {
    std::cout << ", " << n << ' ' << check;
    failed += n;
  }
  std::cout << (failed == 0 ? ", every check held\n" : " failed\n");
  const Outcome& c = calculations;
  if (options.checks.calculations)
    std::cout << "random_edits: " << c.divisions << " IP間計算 divided, end stations kept to "
              << c.largestEndDifference << " mm (" << c.pairDivisions
              << " with a slope or offset pair, to " << c.largestPairDifference << " mm); "
              << c.refusals << " calculations did not run; " << c.typedUsed + c.typedNotUsed
              << " stations typed (" << c.typedUsed << " on rows the walk uses); " << c.openSlopes
              << " slopes no row closes typed; " << c.slopePairs << " slopes closed on two bends ("
              << c.wideSlopes << " over other rows, " << c.slopeDivisions
              << " IP間計算 from their station rows)\n";
  if (options.checks.calculations)
    std::cout << "random_edits: " << c.refusedFirst
              << " calculations refused right before a typed station or an IP間計算\n";
  if (options.checks.stationDimensions > 0)
    std::cout << "random_edits: " << conversions << " sessions converted, " << c.stationDimensions
              << " station dimensions compared with their flags, " << c.runLabels
              << " run labels with their spans (" << c.labelTypings
              << " drawings after a station typed further)\n"
              << "random_edits: converted routes with existing pipes: " << existing[0]
              << " between two rows with a length, " << existing[1] << " without, " << existing[2]
              << " ending a stretch with a length, " << existing[3] << " without, " << existing[4]
              << " beginning a stretch with a length, " << existing[5] << " without\n";
  std::cout << "random_edits: " << c.materialBuilds << " 材料集計 and " << c.quantityBuilds
            << " quantity-export builds on the routes the edits left; " << reopenedAfterEsc
            << " sessions reopened what Esc left over commits it did not record\n";
  if (options.checks.catalogueRoutes > 0) {
    std::cout << "random_edits: " << catalogueRoutes << " catalogue routes (" << catalogueSkipped
              << " skipped, a joint refused in every stretch), " << c.catalogueStretches
              << " stretches (" << c.catalogueRefused << " refused for a joint, "
              << c.catalogueUnmeasured << " with a row no route of its own measures), "
              << codesDrawn.size() << " of " << CatalogueItemCount(catalogues)
              << " item codes drawn\n";
    std::cout << "random_edits: item codes drawn:";
    for (const std::string& code : codesDrawn) std::cout << '\t' << code;
    std::cout << '\n';
  }
  for (const auto& [cause, n] : causes) std::cout << "  " << n << " x " << cause << '\n';
  return failed == 0 ? 0 : 1;
}
