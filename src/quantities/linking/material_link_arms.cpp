// Arms A and B of the link search. Arm A takes a candidate whose name
// contains the route row's name: ductile straight and cut pipes by the joints
// named in their size texts, then lengths, reducers, tees and a default link.
// Arm B takes one whose name tail (after its full-width blank) the route
// row's name holds: bends by angle, tees and crosses by branch size, valves,
// hydrant fittings, reducers and short pipes.
#include <string>

#include "codes/category_names.h"
#include "codes/code_classes.h"
#include "codes/code_matching.h"
#include "codes/cut_pipe_code.h"
#include "codes/kind_names.h"
#include "codes/pipe_kinds.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "quantities/linking/material_link_search.h"

namespace sayanami::link_detail {

using code_match::IsOneOf;
using code_match::StartsWith;

namespace {

Effect LinkWhen(bool link) { return link ? Effect::Link : Effect::Reject; }

// Both names have t, or neither.
bool Parity(const LinkSearch& s, std::u16string_view t) {
  return Has(s.ItemName(), t) == Has(s.Name(), t);
}
bool Pair(const LinkSearch& s, std::u16string_view t) {
  return Has(s.ItemName(), t) && Has(s.Name(), t);
}

// --- Arm A: ductile straight and cut pipes -------------------------------

// Pipes beside a change of joint type ("31", "-31"): the size text must name
// the neighbour's joint J.
Effect JointChangePipe(const LinkSearch& s, const std::u16string& j) {
  const std::u16string& size = s.Size();
  const bool s2 = Has(size, u"SⅡ") && j == kKindS2;
  const bool p1 = Has(size, u"PⅠ") && j == kKindP1;
  const bool p2 = Has(size, u"PⅡ") && j == kKindP2;
  if (Has(size, s.KindHere) || Has(size, u"SⅡ")) return LinkWhen(s2 || p1 || p2 || Has(size, j));
  if (Has(size, u"PⅠ") && s.KindHere == kKindP1) return LinkWhen(p2 || Has(size, j));
  if (Has(size, u"PⅡ") && s.KindHere == kKindP2) return LinkWhen(p1 || Has(size, j));
  return Effect::Reject;
}

// Straight pipes ("1"): a size text that names no second joint after its
// own, and no SⅡ beyond the first six characters.
Effect StraightPipe(const LinkSearch& s, int32_t nsEOffset) {
  const std::u16string& size = s.Size();
  const int32_t s2 = InStr(size, u"SⅡ");
  if (s2 > 6) return Effect::Reject;
  const struct {
    std::u16string_view token;
    int32_t offset;
  } tokens[] = {{s.KindHere, 3}, {u"SⅡ", 3},  {u"PⅠ", 3},
                {u"PⅡ", 3},      {u"S50", 4}, {u"NS-E", nsEOffset}};
  for (const auto& t : tokens) {
    const int32_t p = InStr(size, t.token);
    if (!HasFrom(size, int64_t{p} + t.offset, u"-")) return Effect::Link;
  }
  return Effect::Reject;
}

Effect OtherPipe(const LinkSearch& s) {
  const std::u16string& size = s.Size();
  const double dia = s.Dia();
  if (s.KindHere == kKindZ) {
    if (dia > 0 && Has(size, JunctionJointType(s.state, s.row, 1))) return Effect::Link;
    if (dia < 0 && Has(size, JunctionJointType(s.state, s.row, -1))) return Effect::Link;
    if (dia > 0 && Has(size, s.JointNext)) return Effect::Link;
    if (dia < 0 && Has(size, s.JointPrev)) return Effect::Link;
  }
  const std::u16string junctionNext = JunctionJointType(s.state, s.row, 1);
  auto nextIs = [&](std::u16string_view j) {
    return s.KindNext == j || junctionNext == j || s.JointNext == j;
  };
  if (nextIs(kKindS2) && Has(size, u"SⅡ")) return Effect::Link;
  if (nextIs(kKindP1) && Has(size, u"PⅠ")) return Effect::Link;
  if (nextIs(kKindP2) && Has(size, u"PⅡ")) return Effect::Link;
  if (s.KindHere == kKindPN) {
    if (Has(s.ItemName(), u"リング") && Has(s.Name(), u"リング")) return Effect::Link;
    if (Has(s.ItemName(), u"フランジ") && Has(s.Name(), u"フランジ")) return Effect::Link;
    const std::u16string& name = s.ItemName();
    const int32_t kan = InStr(name, u"管");
    const std::u16string t = kan > 0 ? Mid(name, kan + 1) : name;
    if (Has(s.Name(), u"受挿し短管") && Has(size, t)) return Effect::Link;
  }
  return Effect::Reject;
}

Effect DuctilePipe(const LinkSearch& s) {
  const std::u16string cut = CutPipeCode(s.state, s.row);
  const double dia = s.Dia();
  if (cut == u"31") return JointChangePipe(s, s.JointNext);
  if (cut == u"1" && dia > 0) return StraightPipe(s, 3);
  if (cut == u"-31") return JointChangePipe(s, s.JointPrev);
  if (cut == u"1" && dia < 0) return StraightPipe(s, 5);
  return OtherPipe(s);
}

// --- Arm A: lengths, reducers, tees and the rest ---------------------------

Effect LengthAndReducer(LinkSearch& s) {
  s.CutSizeAfterTimes();
  s.TakeSizeTail();
  const RouteTable& r = s.route;
  const std::u16string& size = s.Size();
  const std::u16string& name = s.Name();
  const std::u16string& code = s.ItemCode();
  const std::u16string& mt = s.MatchText;
  const double n = CellNumber(mt);
  const double dia = s.Dia();
  if (s.MaterialHere == kMatR && Has(size, mt) && Has(name, u"レデューサ"))
    return Effect::SizeMatch;
  if (s.CategoryHere == kCatReducer && IsOneOf(s.MaterialHere, {kMatSP, kMatHPPE}) &&
      Has(size, mt) &&
      (HasAny(name, {u"レデューサ", u"レジューサ"}) || Pair(s, u"MP-K") || Pair(s, u"２型")))
    return Effect::SizeMatch;
  if (IsOneOf(s.MaterialHere, {kMatDIP, kMatVP}) && Has(size, mt) &&
      (s.CategoryHere == kCatReducer || Has(name, u"径違")))
    return Effect::SizeMatch;
  if (s.KindHere != kKindF && !IsOneOf(code, {u"3P", u"4P", u"PNSM"}) && n != 0 &&
      n != r.Length2[s.row])
    return Effect::Reject;
  if ((s.KindHere == kKindF || s.MaterialHere == kMatSP) &&
      IsOneOf(code, {u"3P", u"4P", u"3", u"4"}) && n != 0 &&
      n != r.Length1[s.row] + r.Length2[s.row])
    return Effect::Reject;
  if (s.MaterialHere == kMatHPPE && IsOneOf(code, {u"PNSM", u"PS2"}) && name == s.ItemName())
    return Effect::Link;
  if (IsOneOf(s.KindHere, {kKindV, kKindHV}) && IsOneOf(code, {u"1", u"2", u"3"}) &&
      Has(size, u"RRVP"))
    return Effect::Link;
  auto namesKind = [&](const std::u16string& k) { return Has(size, k) || Has(size, u"SⅡ"); };
  if (dia < 0 && !s.KindPrev.empty() && s.KindPrev != s.KindHere && namesKind(s.KindPrev))
    return Effect::Link;
  if (dia > 0 && !s.KindNext.empty() && s.KindNext != s.KindHere && namesKind(s.KindNext))
    return Effect::Link;
  if (dia > 0 && !s.KindPrev.empty() && s.KindPrev != s.KindHere && namesKind(s.KindPrev))
    return Effect::Link;
  // Exactly one of the last cases applies; its candidate test decides.
  const bool sizeHas = Has(size, mt);
  if (!s.SizeTail.empty() && mt != u"0") return LinkWhen(sizeHas);
  const auto loose = [](const std::u16string& category) {
    return !IsOneOf(category, {kCatSocket, kCatCollar, kCatReducer});
  };
  const auto otherJoint = [&](const std::u16string& j) {
    return j != s.KindHere && !IsOneOf(j, {kKindZ, kKindX, u""});
  };
  if (s.SizeTail.empty() && loose(s.CategoryPrev) && dia < 0 && otherJoint(s.JointPrev) &&
      s.KindHere != kKindF)
    return LinkWhen(sizeHas || mt == u"0");
  if (s.SizeTail.empty() && loose(s.CategoryNext) && dia > 0 && otherJoint(s.JointNext) &&
      s.KindHere != kKindF && !IsOneOf(s.MaterialHere, {kMatSP, kMatR}) && r.ClassCode[s.row] != 8)
    return LinkWhen(sizeHas || mt == u"0");
  return Effect::Link;
}

// The text after "管" in a fitting's name, past a word in parentheses
// right after it ("Ｆ付Ｔ字管(EF)100": the branch size is 100, not the
// "EF)100" that the tests of a flange's F would cut).
std::u16string TextAfterPipeWord(std::u16string_view item) {
  std::u16string t = TextAfter(item, u"管");
  if (StartsWith(t, u"(") && Has(t, u")")) t = TextAfter(t, u")");
  return t;
}

// A tee, cross or 乙字管 by the size after "管" in its name.
Effect TeeBySize(LinkSearch& s) {
  std::u16string& mt = s.MatchText;
  mt = TextAfterPipeWord(s.ItemName());
  if (Has(mt, u"FT")) {
    mt = TextAfter(mt, u"T");
  } else if (Has(mt, u"F")) {
    mt = Trim(Mid(mt, 2));
  } else if (Has(mt, u")")) {
    mt = TextAfter(mt, u")");
  }
  return Effect::SizeMatch;
}

Effect ArmAChain(LinkSearch& s) {
  const RouteTable& r = s.route;
  const std::u16string& name = s.Name();
  const std::u16string& size = s.Size();
  const std::u16string& item = s.ItemName();
  const std::u16string& code = s.ItemCode();
  if (RestraintRejects(s)) return Effect::Reject;
  if (r.Category[s.row] == 1 && Has(size, u"×") && Lacks(name, u"片落")) return LengthAndReducer(s);
  if (HasAny(name, {kCatValve, u"バルブ", u"弁"}) && name != item) return Effect::Reject;
  if (Has(name, u"消火栓") && name != item) return Effect::Reject;
  if (Has(name, u"可とう管") && name != item) return Effect::Reject;
  if (Has(name, u"割Ｔ字管") && Left(size, 1) != Left(code, 1)) return Effect::Reject;
  if (Has(code, u"WTV") && Lacks(size, kCatValve)) return Effect::Reject;
  if (HasAny(item, {kCatTee, u"十字管", u"乙字"})) return TeeBySize(s);
  if (Has(code, u"FA") && name != item) return Effect::Reject;
  if (Has(item, u"F-K") != Has(name, u"F-K")) return Effect::Reject;
  if (Has(item, u"V-K") != Has(name, u"V-K")) return Effect::Reject;
  return Effect::Link;
}

// --- Arm B ------------------------------------------------------------------

bool IsBend(const LinkSearch& s) {
  return HasAny(s.ItemName(), {kCatBend, u"ベンド", u"ﾍﾞﾝﾄﾞ", u"エルボ", u"-B", u"MVB"});
}

Effect Bend(LinkSearch& s) {
  const std::u16string& item = s.ItemName();
  std::u16string& mt = s.MatchText;
  mt = NumberTextOf(Right(item, 3));
  if (mt == u"0" && Has(item, u"5")) mt.assign(1, u'5');
  if (mt == u"7" || mt == u"57") {
    // The two characters before the last two (those that exist in a
    // shorter name).
    int64_t start = int64_t{Len(item)} - 3;
    int64_t count = 2;
    if (start < 1) {
      count += start - 1;
      start = 1;
    }
    mt = NumberTextOf(count > 0 ? Mid(item, start, count) : u"");
    return LinkWhen(Has(s.Remark(), u"7") && HasAfterTimes(s.Size(), mt));
  }
  const std::u16string& size = s.Size();
  if (!HasAfterTimes(size, mt)) return Effect::Reject;
  if (mt == u"5" && Mid(size, int64_t{InStr(size, u"×")} + 1, 1) != u"5") return Effect::Reject;
  if (!Parity(s, u"両受")) return Effect::Reject;
  if (s.KindHere == kKindNC) {
    if (Pair(s, u"ネック") || Pair(s, u"リング")) return Effect::Link;
    return LinkWhen(Lacks(item, u"(") && Lacks(s.Name(), u"（"));
  }
  return Effect::Link;
}

bool EitherForm(std::u16string_view x, std::u16string_view a, std::u16string_view b) {
  return Has(x, a) || Has(x, b);
}

bool MarkersDisagree(const LinkSearch& s) {
  const std::u16string& item = s.ItemName();
  const std::u16string& name = s.Name();
  for (std::u16string_view one_way : {u"排水", u"渦巻", u"TF-U", u"浅埋"})
    if (Has(item, one_way) && Lacks(name, one_way)) return true;
  for (std::u16string_view both : {u"TF-D", u"台", u"TF", u"Ｆ付"})
    if (!Parity(s, both)) return true;
  if (EitherForm(item, u"Ｆ型", u"F型") != EitherForm(name, u"Ｆ型", u"F型")) return true;
  if (EitherForm(item, u"ＦＳ型", u"FS型") != EitherForm(name, u"ＦＳ型", u"FS型")) return true;
  for (std::u16string_view both : {u"MP-T", u"MP-TF", u"MP-T-V"})
    if (!Parity(s, both)) return true;
  return false;
}

// The branch size in the name of a Ｔ字管, 十字管 or 乙字 row.
void BranchText(LinkSearch& s) {
  std::u16string& mt = s.MatchText;
  mt = TextAfterPipeWord(s.ItemName());
  if (Has(mt, u"FT")) {
    mt = TextAfter(mt, u"T");
  } else if (Has(mt, u"F") || Has(mt, u"T")) {
    mt = Trim(Mid(mt, 2));
  } else if (Has(mt, u")")) {
    mt = TextAfter(mt, u")");
  } else if (Has(mt, u"SBB")) {
    mt = TextAfter(mt, u"B");
    if (Has(mt, u"US")) {
      mt = TextAfter(mt, u"S");
    } else if (Has(mt, u"B")) {
      mt = TextAfter(mt, u"B");
    }
  }
}

bool IsCheese(std::u16string_view x) { return EitherForm(x, u"チーズ", u"ﾁｰｽﾞ"); }

// Valves, hydrant fittings, reducers and short pipes: the end of arm B.
Effect ValvesAndShortPipes(LinkSearch& s) {
  const RouteTable& r = s.route;
  const std::u16string& item = s.ItemName();
  const std::u16string& name = s.Name();
  const std::u16string& size = s.Size();
  const std::u16string& code = s.ItemCode();
  const int32_t kan = InStr(item, u"管");
  const std::u16string afterKan = kan > 0 ? Mid(item, kan + 1) : item;
  if (Has(item, u"片") && Lacks(name, u"片")) return Effect::Reject;
  if (s.MaterialHere != kMatR && Has(name, kCatValve)) return Effect::Reject;
  if (Has(name, u"可とう管")) return Effect::Reject;
  if (IsOneOf(s.KindHere, {kKindP1, kKindP2, kKindPN}) && Has(name, u"受挿し短管") &&
      Lacks(size, afterKan))
    return Effect::Reject;
  if (s.KindHere == kKindPN) {
    return LinkWhen(Pair(s, u"リング") || Pair(s, u"フランジ") ||
                    (Has(name, u"受挿し短管") && Has(size, afterKan)));
  }
  if (Has(code, u"FA")) return Effect::Reject;
  if (!Parity(s, u"F-K") || !Parity(s, u"V-K")) return Effect::Reject;
  if (s.MaterialHere == kMatHPPE && Has(item, u"ジョイント２型") && Lacks(name, u"ジョイント２型"))
    return Effect::Reject;
  if (TestCodeClass(s.state, s.row, 10) == 0) {
    const bool uzu = Has(item, u"渦");
    const bool meka = Has(item, u"メカ");
    return LinkWhen(
        (uzu && Has(name, u"MV") && Has(name, u"U")) ||
        (meka && Has(name, u"MP") && Has(name, u"TF-D")) ||
        (uzu && Has(name, u"MP") && Has(name, u"TF-U")) ||
        (meka && !uzu && Lacks(item, u"台") && Has(name, u"MP") && Has(name, u"TF")) ||
        (s.KindHere == kKindRG && Has(item, name) &&
         ((code == u"HG" && Has(size, u"埋設")) || (code == u"HL" && Has(size, u"露出")))));
  }
  if (!(Has(size, u"×") && r.Category[s.row] == 1)) return Effect::Link;
  s.CutSizeAfterTimes();
  const std::u16string& mt = s.MatchText;
  if (Has(item, mt)) {
    if (s.MaterialHere == kMatR && Has(name, u"レデューサ")) return Effect::SizeMatch;
    if (s.CategoryHere == kCatReducer && IsOneOf(s.MaterialHere, {kMatSP, kMatHPPE})) {
      for (std::u16string_view t :
           {u"ｽﾋﾟ", u"片受", u"メカ", u"片落", u"MP-K", u"MP-V-K", u"MV-P-K", u"MD-P-K", u"２型50"})
        if (Pair(s, t)) return Effect::SizeMatch;
    }
    if (IsOneOf(s.MaterialHere, {kMatDIP, kMatVP}) &&
        (s.CategoryHere == kCatReducer || Has(name, u"径違")))
      return Effect::SizeMatch;
  }
  const double n = CellNumber(mt);
  if (n == 0) return Effect::Link;
  if (s.KindHere == kKindF && IsOneOf(code, {u"3P", u"4P"}))
    return LinkWhen(r.Length1[s.row] + r.Length2[s.row] == n);
  if (s.KindHere == kKindF || IsOneOf(code, {u"3P", u"4P", u"PNSM"})) return Effect::Link;
  return LinkWhen(r.Length2[s.row] == n);
}

Effect TeesAndCrosses(LinkSearch& s) {
  if (MarkersDisagree(s)) return Effect::Reject;
  const std::u16string& item = s.ItemName();
  const std::u16string& name = s.Name();
  const std::u16string& size = s.Size();
  const std::u16string& code = s.ItemCode();
  std::u16string& mt = s.MatchText;
  if (Pair(s, u"MP-TF")) {
    mt = TextAfter(item, u"F");
    if (Has(item, u"MP-TF-U")) mt = TextAfter(item, u"U");
    if (Has(item, u"MP-TF-D")) mt = TextAfter(item, u"D");
    return Effect::SizeMatch;
  }
  if (Pair(s, u"MP-T-V")) {
    mt = TextAfter(item, u"V");
    return Effect::SizeMatch;
  }
  if (Pair(s, u"MP-T") && !Has(item, u"MP-TF") && !Has(name, u"MP-TF") && !Has(item, u"MP-T-V") &&
      !Has(name, u"MP-T-V")) {
    mt = TextAfter(item, u"T");
    if (Has(mt, u")")) mt = TextAfter(mt, u")");
    return Effect::SizeMatch;
  }
  if (IsCheese(item) && IsCheese(name) && Pair(s, u"両受")) {
    mt = TextAfter(item, u")");
    if (Has(mt, u")")) mt = TextAfter(mt, u")");
    return Effect::SizeMatch;
  }
  if (Has(name, u"割Ｔ字管") && Left(size, 1) != Left(code, 1))
    return LinkWhen(StartsWith(code, u"D") && StartsWith(size, u"FCD"));
  if (Has(code, u"WTV") && Lacks(size, kCatValve)) return Effect::Reject;
  if (HasAny(item, {kCatTee, u"十字管", u"乙字"})) {
    BranchText(s);
    if (s.MaterialHere == kMatVP && Has(code, u"N") && Lacks(s.Remark(), u"内蔵"))
      return Effect::Reject;
    if (s.MaterialHere == kMatDIP && !Parity(s, u"SBB-US")) return Effect::Reject;
    return Effect::SizeMatch;
  }
  if (IsCheese(item) && IsOneOf(Trim(s.route.PipeKind[s.row]), {kKindR, kKindRG})) {
    mt = TextAfter(item, u")");
    return Effect::SizeMatch;
  }
  if (s.MaterialHere == kMatSP) {
    if (Pair(s, u"ネック") || Pair(s, u"リング")) return Effect::Link;
    return LinkWhen(Lacks(item, u"(") && Lacks(name, u"（"));
  }
  return ValvesAndShortPipes(s);
}

}  // namespace

Effect ArmA(LinkSearch& s) {
  if (Has(s.Name(), kCatStraight) && Has(s.Size(), u"-") && s.MaterialHere == kMatDIP)
    return DuctilePipe(s);
  return ArmAChain(s);
}

Effect ArmB(LinkSearch& s) {
  if (RestraintRejects(s)) return Effect::Reject;
  if (IsBend(s)) return Bend(s);
  return TeesAndCrosses(s);
}

}  // namespace sayanami::link_detail
