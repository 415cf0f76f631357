// The last phase of the schedule builder: the pipe class at the end of each
// line's size prefix, then for every pipe its remainder, its cuts (切断工),
// grooves (溝切工), and whether its remainder keeps the socket (受口残) or the
// spigot end (挿口残); in list mode the section names of the lines.
#include <array>

#include "codes/number_format.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "quantities/cut_schedule/cut_schedule_work.h"
#include "quantities/linking/joint_marks.h"
#include "quantities/linking/joint_marks_work.h"

namespace sayanami::cut_schedule {

namespace {

constexpr int32_t kLast = kCutLastPiece;

template <size_t N>
bool OneOf(std::u16string_view s, const std::array<std::u16string_view, N>& words) {
  for (std::u16string_view w : words)
    if (s == w) return true;
  return false;
}

bool IsAkt(std::u16string_view w) {
  return OneOf(w, std::array<std::u16string_view, 3>{u"A", u"K", u"T"});
}

double Frac(double x) { return x - Int(x); }

// The joint names of a size prefix after its material word: J1 up to the
// next "-", J2 after it when the rest is longer than 4 characters and names
// no "PF".
struct PrefixNames {
  std::u16string j1;
  std::u16string j2;
};

PrefixNames NamesOf(std::u16string_view sp) {
  const std::u16string rest = Mid(sp, InStr(sp, u"-") + 1);
  PrefixNames n;
  const int32_t dash = InStr(rest, u"-");
  if (dash > 0 && Len(rest) > 4 && !Contains(rest, u"PF")) {
    n.j2 = Mid(rest, dash + 1);
    const int32_t next = InStr(n.j2, u"-");
    if (next > 0) n.j2 = Left(n.j2, next - 1);
  }
  n.j1 = dash > 0 ? Left(rest, dash - 1) : rest;
  return n;
}

// Step 1: the first line of the schedule when it is the single row 1.
void AdjustSingleRowLine(Work& w, int32_t j) {
  const int32_t r = w.LineFirstRow(j);
  std::u16string& sp = w.Text(j, kLineSizePrefix);
  const PrefixNames n = NamesOf(sp);
  if (!n.j2.empty() && w.Cell(r, kCutFirstPiece) != 0 &&
      (w.Cell(r, 5) != 0 || w.Cell(r, kLast) != 0)) {
    if (w.Cell(r, 5) == 0) return;
    SwapVariants(w.Cell(r, 5), w.Cell(r, kLast));
    const double x = w.Cell(r, kLast);
    std::u16string name = n.j2;
    if (RoundHalfEven(RoundHalfEven(10 * x) - (10 * x + 0.0001)) == 0) {
      const std::u16string digitName =
          JointDigitName(ToInt32(RoundHalfEven((x - Int(x + 0.0001)) * 10)));
      if (!digitName.empty()) name = digitName;
    }
    const std::u16string head = Left(sp, InStr(sp, u"-")) + n.j1;
    sp = name == n.j1 ? head + u"-1" : head + u"-" + name + u"-1";
  } else if (!IsAkt(n.j1) && Contains(NumberText(w.Cell(r, kLast)), u".11")) {
    for (int32_t c = 5; c >= 2; --c) {
      if (w.Cell(r, c) == 0) {
        SwapVariants(w.Cell(r, kLast), w.Cell(r, c));
        return;
      }
    }
  }
}

bool PassesTestA(Work& w, int32_t r, const PrefixNames& n) {
  const double first = w.Cell(r, kCutFirstPiece);
  if (first == 0 && w.Cell(r, 5) == 0 && Frac(w.Cell(r, kLast)) > 0.29) return false;
  if (joint_marks::NeedsGroovedEnd(w.s, r)) return false;
  bool plainSeconds = true;
  for (int32_t c = 2; c <= 5; ++c) plainSeconds = plainSeconds && Frac(w.Cell(r, c)) <= 0.09;
  static constexpr std::array<std::u16string_view, 4> kGrooved{u"GX", u"NS", u"S2", u"KF"};
  const bool plainLine =
      !OneOf(n.j1, kGrooved) && !OneOf(n.j2, kGrooved) && (n.j2 == n.j1 || n.j2.empty());
  if (!(plainSeconds || plainLine)) return false;
  return Frac(10 * first) <= 0.29;
}

bool PassesTestB(Work& w, int32_t r, const PrefixNames& n) {
  if (!((IsAkt(n.j1) && n.j2.empty()) || IsAkt(n.j2))) return false;
  for (int32_t c = 1; c <= 6; ++c) {
    const double v = w.Cell(r, c);
    const std::u16string text = NumberText(v);
    if (!(Contains(text, u".2") || Contains(text, u".12") || Frac(v) < 0.11 || v == 0))
      return false;
  }
  return true;
}

// Step 2: the class at the end of line j's size prefix from the marks of
// its pipes.
void SetLineClass(Work& w, int32_t j) {
  std::u16string& sp = w.Text(j, kLineSizePrefix);
  const PrefixNames n = NamesOf(sp);
  const std::u16string cls = Right(sp, 1);
  int32_t f = 0;
  const int32_t first = w.LineFirstRow(j);
  const int32_t last = w.LineLastRow(j);
  if (cls == u"1") {
    for (int32_t r = first; r <= last; ++r) {
      if (!PassesTestA(w, r, n)) {
        f = 0;
        break;
      }
      f = 3;
    }
  } else if ((cls == u"3" || (cls == u"S" && n.j1 != u"NS")) && n.j2 != u"K") {
    for (int32_t r = first; r <= last; ++r) {
      if (!joint_marks::NeedsGroovedEnd(w.s, r) || PassesTestB(w, r, n)) {
        f = 0;
      } else {
        f = 1;
        break;
      }
    }
  } else if (cls == u"S" && n.j1 != u"NS" && n.j2 == u"K") {
    for (int32_t r = first; r <= last; ++r) {
      const std::u16string lastText = NumberText(w.Cell(r, kLast));
      if (w.Cell(r, kCutFirstPiece) == 0 && w.Cell(r, 5) == 0 && Contains(lastText, u".1")) {
        f = 0;
        continue;
      }
      if (!n.j2.empty() && ((Contains(lastText, u".3") && n.j1 == u"GX") ||
                            (Contains(lastText, u".4") && n.j1 == u"NS") ||
                            (Contains(lastText, u".5") && n.j1 == u"S2") ||
                            (Contains(lastText, u".6") && n.j1 == u"KF") ||
                            (Contains(lastText, u".8") && n.j1 == u"UF"))) {
        f = 1;
        break;
      }
      if (!n.j2.empty() && n.j1 == u"S" && Contains(lastText, u".7")) {
        sp = Left(sp, InStr(sp, n.j1) + 1) + u"1";
        f = 1;
        break;
      }
      if (Contains(NumberText(w.Cell(r, kCutFirstPiece)), u".1") && w.Cell(r, 5) == 0 &&
          w.Cell(r, kLast) == 0) {
        f = 0;
        continue;
      }
      f = 1;
      break;
    }
  }

  auto setClass = [&](std::u16string_view c) { sp = Left(sp, Len(sp) - 1) + std::u16string(c); };
  if (n.j1 != u"S50" && f == 1) {
    const std::u16string& heading = w.Text(j, kLineHeading);
    const int32_t times = InStr(heading, u"×");
    if (times == 0) RaiseError(kErrTypeMismatch);
    const int32_t diameter = ToInt32(TextToDouble(Mid(heading, 2, times - 2)));
    setClass(Contains(sp, u"NS") && diameter >= 500 ? u"S" : u"1");
  } else if (f == 3 || (n.j1 == u"GX" && f == 0 && sp.ends_with(u"3"))) {
    setClass(u"3");
    if (n.j1 == u"GX") setClass(u"S");
  }
}

// The marks of a piece value to two decimals: f, its tenths t and its
// hundredths h.
struct Marks {
  double f;
  double t;
  double h;
};

Marks MarksOf(double x) {
  Marks m;
  m.f = RoundHalfEven(x - Int(x), 2);
  m.t = RoundHalfEven(Int(m.f * 10 + 0.00001) / 10, 1);
  m.h = RoundHalfEven(m.f - m.t, 2);
  return m;
}

// Step 4: grooves of pipe r on a line whose joint is j1.
int32_t Grooves(Work& w, int32_t r, const std::u16string& j1, bool grooved,
                const std::u16string& sp) {
  const bool gx = j1 == u"GX";
  int32_t n = 0;
  const double first = w.Cell(r, kCutFirstPiece);
  if (first >= 1) {
    const Marks m = MarksOf(first);
    if (grooved || m.h >= 0.03) {
      n += 1;
      if (gx) {
        if (m.f <= 0.1 || m.h == 0.01 || m.h == 0.02) n -= 1;
      } else if (m.f == 0.1 || m.f == 0.2 || m.h == 0.01 || m.h == 0.02) {
        n -= 1;
      }
    }
  }
  for (int32_t c = 2; c <= 5; ++c) {
    const double x = w.Cell(r, c);
    if (x < 1) continue;
    const Marks m = MarksOf(x);
    if (!(grooved || m.h >= 0.03)) continue;
    n += 2;
    if (gx && (m.f == 0.38 || m.f == 0.11)) {
      n -= 2;
    } else if (gx && m.f == 0.31) {
      n -= 1;
    } else if (m.t == 0.1 || m.t == 0.2 || m.h == 0.01 || m.h == 0.02) {
      n -= 1;
    } else if (m.f == 0) {
      n -= 2;
    }
  }
  const double last = w.Cell(r, kLast);
  if (last >= 1) {
    const Marks m = MarksOf(last);
    if (grooved || m.f >= 0.3) {
      n += 1;
      const int32_t gxAt = InStr(sp, u"GX");
      if (gx && (m.f == 0 || m.f == 0.38 || m.f == 0.11)) {
        n -= 1;
      } else if (m.f >= 0.1 && m.f <= 0.29) {
        n -= 1;
      } else if (m.f == 0.3 && gxAt > Len(w.state.settings.ZAISITUNAME[1]) + 3) {
        n -= 1;
      } else if (m.f == 0.13 || m.f == 0.23 || m.f == 0.31 || m.f == 0.32) {
        n -= 1;
      } else if (m.f == 0) {
        n -= 1;
      }
    } else if (m.f == 0 && n > 0) {
      n -= 1;
    }
  }
  return n < 0 ? 0 : n;
}

// Step 6 reads the material table and the line table around the walk; rows
// outside 1..506 and lines past 100 read as empty.
const std::u16string& NameAt(const MaterialTable& t, int32_t m) {
  static const std::u16string kEmpty;
  return m >= 1 && m <= kMaterialRows.hi ? t.Name[m] : kEmpty;
}
const std::u16string& UnitAt(const MaterialTable& t, int32_t m) {
  static const std::u16string kEmpty;
  return m >= 1 && m <= kMaterialRows.hi ? t.Unit[m] : kEmpty;
}

void NameSections(Work& w) {
  const MaterialTable& t = w.state.materials;
  if (w.state.settings.CutListMode != 0) return;
  auto lineNumber = [&](int32_t k, int32_t column) {
    return k >= kCutScheduleLineRange.lo && k <= kCutScheduleLineRange.hi ? w.Number(k, column) : 0;
  };
  auto blockOf = [&](int32_t k) { return lineNumber(k, kLineBlock); };
  // The blocks built so far: the block count of the table is written only
  // once the last block is built, and until then holds an earlier build's.
  const int32_t end = t.MaterialBlockStart[w.block + 1];
  int32_t c = 1;
  bool cut = false;
  for (int32_t m = 1; m <= end; ++m) {
    const std::u16string& name = NameAt(t, m);
    if (name == u"甲切管" || name == u"受切管" || name == u"乙切管" || name == u"挿切管")
      cut = true;
    while (blockOf(c - 1) != 0 && blockOf(c - 1) == blockOf(c)) ++c;
    if (name.empty() && !NameAt(t, m + 1).empty() && UnitAt(t, m).empty()) {
      if (cut) ++c;
      cut = false;
      if (blockOf(c - 1) == blockOf(c)) ++c;
    } else if (NameAt(t, m - 1).empty() && !name.empty() && UnitAt(t, m).empty() &&
               lineNumber(c, kLineLastRow) != 0) {
      w.Text(c, kLineName) = name;
    }
  }
}

}  // namespace

void SetPipeClasses(Work& w) {
  for (int32_t j = w.FirstLine(); j <= w.LastLine(); ++j)
    if (w.LineLastRow(j) == 1) AdjustSingleRowLine(w, j);
  for (int32_t j = w.FirstLine(); j <= w.LastLine(); ++j) SetLineClass(w, j);
}

void CountWork(Work& w) {
  const Settings& set = w.state.settings;
  static constexpr std::array<std::u16string_view, 8> kGroovedJoints{u"NS", u"GX", u"KF", u"UF",
                                                                     u"S2", u"SⅡ", u"S",  u"PⅡ"};
  for (int32_t j = w.FirstLine(); j <= w.LastLine(); ++j) {
    const double standard = w.StandardLength(j);
    for (int32_t r = w.LineFirstRow(j); r <= w.LineLastRow(j); ++r) {
      w.Rem(r, standard);
      w.Cell(r, kCutLine) = j;
    }
    w.SetNumber(j, kLineBlock, w.block);
  }
  for (int32_t j = w.FirstLine(); j <= w.LastLine(); ++j) {
    const std::u16string& sp = w.Text(j, kLineSizePrefix);
    const int32_t dash1 = InStr(sp, u"-");
    const int32_t dash2 = dash1 > 0 ? InStr(dash1 + 1, sp, u"-") : 0;
    if (dash2 == 0) continue;
    const std::u16string j1 = Mid(sp, dash1 + 1, dash2 - dash1 - 1);
    const bool grooved = OneOf(j1, kGroovedJoints);
    if (!grooved && !IsAkt(j1)) continue;
    for (int32_t r = w.LineFirstRow(j); r <= w.LineLastRow(j); ++r)
      w.Cell(r, kCutGrooves) = Grooves(w, r, j1, grooved, sp);
  }
  for (int32_t j = w.FirstLine(); j <= w.LastLine(); ++j) {
    const std::u16string& sp = w.Text(j, kLineSizePrefix);
    for (int32_t r = w.LineFirstRow(j); r <= w.LineLastRow(j); ++r) {
      int32_t n = 0;
      for (int32_t c = kCutFirstPiece; c <= kLast; ++c)
        if (w.Cell(r, c) >= 1) ++n;
      if (w.Cell(r, 5) > 0 && w.Cell(r, kLast) == 0) ++n;
      if (w.Cell(r, kCutRemainder) < 1) --n;
      w.Cell(r, kCutCuts) = n;
      double socket = 0;
      if (w.Cell(r, kCutFirstPiece) == 0) {
        const bool noSocket = (Contains(sp, set.ZAISITUNAME[8]) && !Contains(sp, u"EF")) ||
                              BeginsWith(sp, u"VP") || BeginsWith(sp, u"HI-VP");
        socket = noSocket ? 0 : 1;
      }
      w.Cell(r, kCutSocketRemainder) = socket;
      w.Cell(r, kCutSpigotRemainder) = w.Cell(r, kLast) == 0 ? 1 : 0;
    }
  }
  NameSections(w);
}

}  // namespace sayanami::cut_schedule
