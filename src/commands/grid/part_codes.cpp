#include "commands/grid/part_codes.h"

#include <array>
#include <cmath>
#include <string>

#include "codes/category_names.h"
#include "codes/code_classes.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/materials.h"
#include "codes/number_format.h"
#include "codes/pipe_kinds.h"
#include "model/app_state.h"

namespace sayanami {

namespace {

using namespace code_match;

constexpr int32_t kBlankCode = 100;
constexpr std::u16string_view kSlock = u"Sﾛｯｸ";

// The working values of one row and the sum being built.
class PartCodeRules {
 public:
  PartCodeRules(const AppState& state, int32_t n) : state_(state), n_(n) {
    const RouteTable& t = state.route;
    kind_ = NormalizedPipeKind(state, n, 0);
    nextKind_ = NormalizedPipeKind(state, n, 1);
    stored_ = t.ItemCode[n];
    code_ = stored_;
    material_ = RowMaterial(state, n, 0);
    groove_ = RowMaterial(state, n, 10);
    category_ = RowElementCategory(state, n);
    prev_ = t.ItemCode[n - 1];
    next_ = t.ItemCode[n + 1];
    left_ = NeighbourJointTest(state, n, -1);
    right_ = NeighbourJointTest(state, n, 1);
    r_ = t.Restraint[n];
    d_ = t.Diameter[n];
    absD_ = std::fabs(d_);
    bend_ = t.BendPoint[n];
    prevBend_ = t.BendPoint[n - 1];
    rowCategory_ = t.Category[n];
    name_ = t.ItemName[n];
  }

  // The part of a row that is not empty (ComputePartCode tells those).
  PartCodeParts Run() {
    PartCodeParts out;
    p_ = FamilyBase();
    out.base = p_;
    Mirror();
    out.socketRight = d_ < 0;
    if (StartsWith(name_, u"-")) {
      p_ += 50;
      out.reversedName = true;
      if (StartsWith(code_, u"-")) code_ = code_.substr(1);
    }
    Element();
    out.group = group_;
    out.adjustment = adj_;
    out.fixedCode = fixed_;
    out.restraintStage = Restraint();
    out.verticalBend = VerticalBend();
    out.code = p_;
    return out;
  }

 private:
  // --- working-value tests ---
  bool K(Codes kinds) const { return IsOneOf(kind_, kinds); }
  bool M(Codes materials) const { return IsOneOf(material_, materials); }
  bool C(Codes codes) const { return IsOneOf(code_, codes); }
  bool Cs(std::u16string_view prefix) const { return StartsWith(code_, prefix); }
  bool CsAny(Codes prefixes) const { return StartsWithAny(code_, prefixes); }
  bool Ce(std::u16string_view suffix) const { return EndsWith(code_, suffix); }
  bool Cc(std::u16string_view part) const { return Contains(code_, part); }
  bool NameReversed() const { return StartsWith(name_, u"-"); }
  bool RIn(std::initializer_list<int32_t> set) const { return IsAmong(r_, set); }
  bool NoCapBeside() const { return prev_ != u"S" && next_ != u"S"; }
  bool R2NoCap() const { return r_ == 2 && NoCapBeside(); }
  bool GfNoCap() const { return r_ >= 4 && NoCapBeside(); }
  bool Large() const { return K({kKindPN}) || (K({kKindP1, kKindP2}) && absD_ >= 300); }
  static bool EmptyOrX(const std::u16string& c) { return c.empty() || c == u"X"; }
  bool LeftJoined() const { return left_ == 1 && !EmptyOrX(prev_); }
  bool PrevOpenRightFree() const { return EmptyOrX(prev_) && right_ == 0; }
  bool BendFlat() const {
    return IsOneOf(bend_, {u"", u"F", u"B", u"SF", u"SB", u"FW", u"BW", u"SW"}) ||
           prevBend_ == u"B";
  }

  // --- steps ---
  void Mirror() {
    if (d_ < 0) p_ += 25;
  }
  void ReverseMirror() {
    if (d_ < 0) p_ -= 25;
  }
  void Fix(int32_t value) {
    p_ = value;
    fixed_ = true;
  }
  // Records which adjustment of the group applied.
  void A(int32_t k) { adj_ = k; }

  int32_t FamilyBase() const {
    if (K({kKindA})) return 100;
    if (K({kKindK})) return Cc(u"SL") ? 3200 : 200;
    if (K({kKindS2})) return 300;
    if (K({kKindNS})) return Cc(u"SL") ? 3200 : 400;
    if (K({kKindGX})) return 2700;
    if (K({kKindS5})) return 3000;
    if (K({kKindKF})) return 500;
    if (groove_ == kGrooveHVP) return CsAny({u"N", u"AN", u"-N"}) ? 2200 : 600;
    if (K({kKindTV, kKindHTV})) return 700;
    if (K({kKindF})) return 800;
    if (K({kKindZ})) return 900;
    if (K({kKindUF})) return 1000;
    if (K({kKindS})) return 1100;
    if (K({kKindP1}) && absD_ >= 300) return 1200;
    if (K({kKindP2}) && absD_ >= 300) return 1300;
    if (K({kKindU})) return 1400;
    if (K({kKindUS})) return 1500;
    if (K({kKindT})) return 1600;
    if (K({kKindP})) {
      if (M({kMatWPP})) return 3100;
      if (Cc(u"M")) return 2100;
      if (Cs(u"FO")) return 1700;
      if (Cc(u"O") || C({u"2", u"4"})) return 2200;
      return 1700;
    }
    if (K({kKindR})) return 1800;
    if (K({kKindRG})) return 2800;
    if (K({kKindNC}) && Ce(u"R") && !C({u"DR", u"R"})) return 1900;
    if (K({kKindPN})) return 2000;
    if (M({kMatSP})) return 800;
    if (K({kKindPE})) return 2300;
    if (K({kKindRP})) return 2400;
    if (K({kKindFR})) return 2500;
    if (K({kKindTO})) return 2600;
    if (K({kKindNE})) return 3300;
    if (K({kKindX})) return 2900;
    if (M({kMatWVP, kMatWPP})) return 3100;
    if (M({kMatWGP, kMatWZ})) return 3200;
    return 100;
  }

  void Element() {
    using Group = bool (PartCodeRules::*)();
    static constexpr std::array<Group, 58> kGroups = {
        &PartCodeRules::G1,  &PartCodeRules::G2,  &PartCodeRules::G3,  &PartCodeRules::G4,
        &PartCodeRules::G5,  &PartCodeRules::G6,  &PartCodeRules::G7,  &PartCodeRules::G8,
        &PartCodeRules::G9,  &PartCodeRules::G10, &PartCodeRules::G11, &PartCodeRules::G12,
        &PartCodeRules::G13, &PartCodeRules::G14, &PartCodeRules::G15, &PartCodeRules::G16,
        &PartCodeRules::G17, &PartCodeRules::G18, &PartCodeRules::G19, &PartCodeRules::G20,
        &PartCodeRules::G21, &PartCodeRules::G22, &PartCodeRules::G23, &PartCodeRules::G24,
        &PartCodeRules::G25, &PartCodeRules::G26, &PartCodeRules::G27, &PartCodeRules::G28,
        &PartCodeRules::G29, &PartCodeRules::G30, &PartCodeRules::G31, &PartCodeRules::G32,
        &PartCodeRules::G33, &PartCodeRules::G34, &PartCodeRules::G35, &PartCodeRules::G36,
        &PartCodeRules::G37, &PartCodeRules::G38, &PartCodeRules::G39, &PartCodeRules::G40,
        &PartCodeRules::G41, &PartCodeRules::G42, &PartCodeRules::G43, &PartCodeRules::G44,
        &PartCodeRules::G45, &PartCodeRules::G46, &PartCodeRules::G47, &PartCodeRules::G48,
        &PartCodeRules::G49, &PartCodeRules::G50, &PartCodeRules::G51, &PartCodeRules::G52,
        &PartCodeRules::G53, &PartCodeRules::G54, &PartCodeRules::G55, &PartCodeRules::G56,
        &PartCodeRules::G57, &PartCodeRules::G58};
    for (size_t i = 0; i < kGroups.size(); ++i) {
      if ((this->*kGroups[i])()) {
        group_ = static_cast<int32_t>(i) + 1;
        return;
      }
    }
    if (K({kKindZ}) && C({u"RF"})) {
      p_ += 97;
      group_ = kGroupZFlange;
      return;
    }
    p_ = kBlankCode;
    group_ = kGroupNone;
  }

  // Straight pipes.
  bool G1() {
    const bool cutKinds = K({kKindF, kKindNC, kKindSS, kKindSP});
    if (!(C({u"1"}) || (C({u"2"}) && !cutKinds) || (K({kKindZ}) && C({u"V"})) ||
          (K({kKindNC}) && C({u"1R", u"1N"})) || (K({kKindRP}) && C({u"3"})) ||
          (K({kKindFR, kKindTO}) && C({u"US"})) || (K({kKindGX}) && C({u"4"})) || K({kKindX}) ||
          (M({kMatWZ}) && C({u"VO", u"VW", u"VGO", u"VGW"}))))
      return false;
    p_ += 1;
    if (K({kKindPE}) && C({u"2"})) p_ += 2;
    if ((K({kKindGX}) && C({u"4"})) || (K({kKindS5}) && C({u"2"})) || (K({kKindNE}) && C({u"2"}))) {
      p_ += 50, A(1);
    } else if (M({kMatWZ}) && C({u"VO", u"VGO"})) {
      p_ += 49, A(2);
    } else if (M({kMatWZ}) && C({u"VW", u"VGW"})) {
      p_ += 74, A(3);
    }
    return true;
  }

  // Cut pipes.
  bool G2() {
    const bool cutKinds = K({kKindF, kKindNC, kKindSS, kKindSP});
    if (!((C({u"3"}) && !cutKinds) || (C({u"2"}) && cutKinds) ||
          (K({kKindR, kKindRG}) && C({u"3", u"4", u"5"})) ||
          (K({kKindRP}) && C({u"4", u"5", u"6"})) || (K({kKindFR, kKindTO}) && C({u"SS"})) ||
          (K({kKindGX}) && C({u"6", u"7"})) || (K({kKindS5, kKindNE}) && C({u"7"}))))
      return false;
    p_ += 2;
    if ((K({kKindGX}) && C({u"6"})) || (K({kKindS5}) && C({u"3"})) ||
        (K({kKindNE}) && C({u"3"}) && d_ < 0)) {
      p_ += 50, A(1);
    } else if (K({kKindGX, kKindNE, kKindS5}) && C({u"7"})) {
      p_ += 25, A(2);
    } else if (K({kKindZ}) && C({u"3"})) {
      p_ -= 86, A(3);
    }
    return true;
  }

  // Flanged and socket-end pieces.
  bool G3() {
    if (!(C({u"4"}) || CsAny({u"BF", u"FB"}) || (Cc(u"HB") && !K({kKindRP})) ||
          (K({kKindPN}) && C({u"1R", u"2F"})) || (K({kKindNC}) && C({u"4R", u"4N"})) ||
          (K({kKindZ}) && C({u"HV"})) || (K({kKindFR, kKindTO}) && C({u"FF"})) ||
          (K({kKindT}) && C({u"HTF"})) ||
          (M({kMatDIP}) && C({u"DT75M", u"HDM", u"AHDM", u"FBM"})) ||
          (K({kKindT}) && ((Cs(u"UFT") && !C({u"UFT50"})) ||
                           C({u"UA", u"UH", u"UHS", u"AUA", u"AUH", u"AUHS"}))) ||
          (K({kKindRG}) && C({u"UG", u"UR"}))))
      return false;
    p_ += 3;
    const bool s =
        (K({kKindK}) && C({u"FBM"})) ||
        ((M({kMatVP, kMatDIP}) || K({kKindP})) && C({u"BFDM", u"BFDSM", u"FB75", u"FB75M", u"HBDM",
                                                     u"AHBDM", u"HB", u"HBM", u"AHB", u"AHBM"})) ||
        (K({kKindRG}) && C({u"UR"}));
    if (s) {
      p_ += 50, A(1);
      if (M({kMatDIP}) && C({u"BFDM", u"HBDM", u"AHBDM", u"AHBM"})) Fix(254), Mirror(), A(2);
    } else if (K({kKindK}) && Cc(u"HBD")) {
      p_ += 51, A(3);
    } else if (M({kMatDIP}) && Cs(u"DT") && Ce(u"M")) {
      Fix(204), A(4);
    } else if (K({kKindK}) && Cs(u"FB") && !Cc(u"M")) {
      p_ += 10, A(5);
    } else if (K({kKindZ}) && C({u"4"})) {
      p_ -= 100, A(6);
    }
    return true;
  }

  // Three-flange and steel tees.
  bool G4() {
    if (!(Cs(u"3FT") || (M({kMatSP}) && Cs(u"T") && !Ce(u"F")) || (K({kKindPE}) && Cs(u"YS")) ||
          (K({kKindFR, kKindTO}) && C({u"UU"})) || (K({kKindF}) && C({u"HT"})) ||
          (M({kMatWGP}) && (Cs(u"T") || Cs(u"C") || C({u"ST"})))))
      return false;
    p_ += 4;
    if (M({kMatWGP}) && C({u"C"})) {
      p_ += 25, A(1);
    } else if (M({kMatWGP}) && Cs(u"C")) {
      p_ += 75, A(2);
    } else if (M({kMatWGP}) && C({u"ST"})) {
      p_ += 1, A(3);
    }
    return true;
  }

  // Crosses and flanged attachments.
  bool G5() {
    if (!(Cs(u"+") || (groove_ == kGrooveFSP && C({u"A", u"H", u"HS", u"AA", u"AH", u"AHS"})) ||
          (K({kKindP}) && Cs(u"TU")) || (K({kKindPN}) && C({u"1F"}))))
      return false;
    p_ += 4;
    if (Cs(u"+") && !K({kKindNS, kKindT, kKindKF, kKindUF, kKindU})) p_ -= 1, A(1);
    return true;
  }

  // Tees.
  bool G6() {
    const bool tee =
        Cs(u"T") && code_.size() >= 3 &&
        !CsAny({u"TU", u"T1M", u"T1L", u"T1S", u"T1K", u"T2M", u"T2K", u"T2S", u"TN", u"TB"}) &&
        !Ce(u"F");
    if (!(tee || (Cs(u"NT") && !C({u"NT1", u"NTU"})) || Cs(u"VT") || (M({kMatVP}) && Cs(u"HT")) ||
          (Cs(u"UT") && !M({kMatVP}) && !K({kKindNE})) || (K({kKindP}) && Cs(u"TO")) ||
          (K({kKindPE}) && Cs(u"Y")) || (K({kKindRP}) && C({u"T"})) || C({u"BT"})))
      return false;
    p_ += 5;
    if (K({kKindT}) && C({u"UT50"})) {
      p_ += 16, A(1);
    } else if ((K({kKindT}) && Cs(u"UT")) || (M({kMatDIP}) && Ce(u"M"))) {
      p_ += 8, A(2);
      if (K({kKindA, kKindK}) && Cs(u"T") && R2NoCap()) p_ += 1000;
    } else if (K({kKindT}) && ParseCellNumber(std::u16string_view(code_).substr(1)) == 500000) {
      p_ += 17, A(3);
    } else if (K({kKindP}) && Cs(u"VT")) {
      p_ += 25, A(4);
    } else if (K({kKindV, kKindHV}) && Cs(u"TS")) {
      A(5);
      if (p_ > 650)
        p_ += 40;
      else if (C({u"TS90"}))
        Fix(708);
      else
        p_ += 65;
    } else if (M({kMatWPP}) && Cs(u"TG")) {
      p_ += 25, A(6);
    }
    return true;
  }

  // Socket branches on large polyethylene and flanges on R.
  bool G7() {
    if (!((C({u"UK"}) && Large()) || (K({kKindR, kKindRG}) && C({u"H", u"A"})))) return false;
    p_ += 5;
    return true;
  }

  // Flanged reducers on steel.
  bool G8() {
    if (!(K({kKindSP, kKindNC, kKindSS}) && Cs(u"K") && Ce(u"F"))) return false;
    p_ += 5;
    return true;
  }

  // Reducers.
  bool G9() {
    if (!((K({kKindF}) && Cs(u"K")) ||
          (M({kMatVP, kMatWVP}) && ((Cs(u"K") && !C({u"KS"})) || Cs(u"NK"))) ||
          (K({kKindP}) && Cs(u"K")) || (M({kMatSP}) && Cs(u"K")) ||
          (K({kKindNC}) && CsAny({u"NK", u"RK"})) ||
          (K({kKindR, kKindRG, kKindT, kKindRP}) && Cs(u"K")) || (C({u"US2", u"US"}) && Large()) ||
          (K({kKindPE}) && Cs(u"N"))))
      return false;
    p_ += 6;
    const RouteTable& t = state_.route;
    if (K({kKindPE}) && Cs(u"NS")) {
      p_ += 17, A(1);
    } else if ((K({kKindT}) && C({u"K50"})) ||
               (K({kKindT}) && Cs(u"K") &&
                (std::fabs(t.Diameter[n_ - 1]) == 50 || std::fabs(t.Diameter[n_ + 1]) == 50))) {
      p_ += 17, A(2);
    } else if (K({kKindT}) && Cs(u"K")) {
      p_ += 67, A(3);
    }
    return true;
  }

  // Water-service steel reducers and sockets.
  bool G10() {
    if (!(M({kMatWGP}) && (Cs(u"K") || C({u"RS", u"US"})))) return false;
    p_ += 6;
    if (C({u"RS", u"US"})) p_ += 50, A(1);
    return true;
  }

  // Large polyethylene socket pieces.
  bool G11() {
    if (!(Large() && (C({u"UKF", u"UUF"}) || Cs(u"K")))) return false;
    p_ += 7;
    return true;
  }

  // Spigot-socket pieces and material transitions.
  bool G12() {
    if (!(Cs(u"SU") || Cs(u"T2K") ||
          (M({kMatVP}) && CsAny({u"US", u"NUS", u"CV2K", u"VC2K", u"PVSK"})) ||
          (K({kKindP}) && (CsAny({u"SBU", u"SBO", u"CPK", u"PCK", u"PVSK"}) || C({u"PCKM"}))) ||
          (K({kKindPE}) && Cs(u"SBS")) || (K({kKindR}) && Cs(u"F")) ||
          (K({kKindRG}) && C({u"F"})) || (K({kKindF}) && C({u"FA"})) ||
          (M({kMatDIP}) && CsAny({u"VC2K", u"CV2K", u"PCK", u"CPK"}))))
      return false;
    p_ += 7;
    if (K({kKindP}) && Cs(u"SBU") && BendFlat()) {
      p_ += 50, A(1);
      if (NameReversed()) p_ -= 25;
    } else if (CsAny({u"T2K", u"CV2K", u"VC2K"})) {
      p_ += 50, A(2);
      if (M({kMatDIP})) Fix(657), Mirror();
    } else if (K({kKindR}) && Cs(u"F") && code_.size() > 1) {
      p_ += 25, A(3);
    } else if (M({kMatDIP}) && Cs(u"CPK")) {
      Fix(2107), Mirror(), A(4);
    } else if (M({kMatHPPE}) && Cs(u"PVSK")) {
      p_ += 50, A(5);
    } else if (M({kMatVP}) && Cs(u"PVSK")) {
      Fix(2157), Mirror(), A(6);
    } else if (K({kKindGX}) && C({u"SU50"})) {
      p_ += 300, A(7);
    } else if (M({kMatDIP}) && Cs(u"PCK")) {
      Fix(2107), Mirror(), A(8);
    }
    return true;
  }

  // Socket-spigot reducers and flexible sockets.
  bool G13() {
    if (!((Cs(u"US") && code_.size() > 3 && !K({kKindFR, kKindTO, kKindP})) ||
          (M({kMatDIP}) && C({u"K50M", u"K75M", u"K100M"})) ||
          (K({kKindNE}) && Cs(u"K") && !C({u"KS"}))))
      return false;
    p_ += 6;
    const bool restrained = RIn({1, 15, 19});
    if (C({u"K50M", u"K75M", u"K100M"})) {
      Fix(256), Mirror(), A(1);
    } else if (K({kKindGX}) && C({u"US50"})) {
      p_ += 300, A(2);
    } else if (K({kKindNE}) && restrained &&
               ((left_ == 1 && !prev_.empty()) || (prev_.empty() && right_ == 0))) {
      p_ += 1, A(3);
    } else if (K({kKindNE}) && restrained && (right_ == 1 || prev_.empty())) {
      p_ += 50, A(4);
    }
    return true;
  }

  // Bends.
  bool G14() {
    if (!(C({u"90", u"45", u"22", u"11", u"5", u"907", u"457", u"L90"}) ||
          (C({u"U90", u"U45", u"U22", u"U11"}) && absD_ >= 75 &&
           !K({kKindNS, kKindS2, kKindGX, kKindUF, kKindNE})) ||
          (K({kKindNC}) && C({u"90N", u"45N", u"90R", u"45R"})) || (K({kKindPN}) && C({u"UNS"})) ||
          (M({kMatVP}) && C({u"N90",  u"N45",  u"N22",  u"N11",  u"N5",   u"NB90", u"NB45",
                             u"NB22", u"NB11", u"NB5",  u"90M",  u"45M",  u"22M",  u"11M",
                             u"5M",   u"S90M", u"S45M", u"S22M", u"S11M", u"S5M"})) ||
          (K({kKindP}) && C({u"90M", u"45M", u"22M", u"11M", u"O90", u"O45", u"O22", u"O11"})) ||
          (K({kKindRP}) && C({u"B90", u"B45"})) || C({u"SL45", u"SL22"}) ||
          (M({kMatWGP}) && (C({u"90", u"45", u"SL"}) || Cs(u"SL") || Cs(u"L")))))
      return false;
    p_ += 8;
    if (K({kKindPE}) && C({u"5"})) {
      p_ += 2, A(1);
    } else if (C({u"U90", u"U45", u"U22", u"U11", u"U5"}) ||
               (K({kKindK}) && C({u"90M", u"45M", u"22M", u"11M"}))) {
      p_ += 16, A(2);
      if (K({kKindK}) && R2NoCap()) p_ += 1000;
    } else if (M({kMatWGP}) && C({u"SL", u"SL45"})) {
      p_ -= 1, A(3);
    } else if (M({kMatWGP}) && Cs(u"SL")) {
      p_ += 2, A(4);
    } else if (M({kMatWGP}) && Cs(u"L")) {
      p_ += 1, A(5);
    }
    return true;
  }

  // Restrained, raised and socket bends.
  bool G15() {
    if (!(C({u"B90",   u"B45",   u"B22",   u"B11",   u"B5",    u"90R",   u"45R",   u"22R",
             u"11R",   u"5R",    u"U90",   u"U45",   u"U22",   u"U11",   u"U5",    u"R90",
             u"R45",   u"R22",   u"R11",   u"R5",    u"W90",   u"W45",   u"W22",   u"W11",
             u"W5",    u"B1",    u"B1S2",  u"SLU90", u"SLU45", u"SLU22", u"SLU11", u"SLU5",
             u"PC45M", u"PC90M", u"NBO90", u"NBO45", u"NBO22", u"NBO11", u"NBO5"}) ||
          (K({kKindK}) && C({u"90M", u"45M", u"22M", u"11M"})) ||
          (K({kKindRG}) && C({u"F90", u"F45", u"F22", u"F11", u"F5"})) ||
          (M({kMatWPP}) && C({u"B60"}))))
      return false;
    p_ += 9;
    const bool e = K({kKindGX, kKindNE}) && C({u"U45", u"U22"}) && RIn({1, 15, 19});
    if (e && left_ == 1 && (right_ == 0 || EmptyOrX(next_))) {
      p_ += 1, A(1);
    } else if (e && right_ == 1 && (left_ == 0 || EmptyOrX(prev_))) {
      p_ += 25, A(2);
    } else if (M({kMatDIP}) && C({u"PC45M", u"PC90M"})) {
      Fix(2109), Mirror(), A(3);
      if (StartsWith(stored_, u"-")) p_ += 50;
    } else if (M({kMatWPP}) && Cs(u"TG")) {
      p_ += 25, A(4);
    }
    return true;
  }

  // Transition bends.
  bool G16() {
    if (!(M({kMatDIP, kMatVP}) && C({u"CV45M", u"CV90M"}))) return false;
    Fix(210), Mirror();
    if (StartsWith(stored_, u"-")) p_ += 50;
    return true;
  }

  // Drain and air-valve outlets.
  bool G17() {
    if (!((K({kKindP}) && (CsAny({u"FTU", u"DT"}) ||
                           C({u"AD", u"HD", u"AAD", u"AHD", u"ADM", u"HDM", u"AADM", u"AHDM"}))) ||
          (M({kMatVP}) &&
           (CsAny({u"DT", u"NDT"}) || Cc(u"AD") || Cc(u"HD") || Cc(u"HSD") || C({u"AAD"}))) ||
          (K({kKindT}) && C({u"UFT50"}))))
      return false;
    p_ += 10;
    return true;
  }

  bool FlangeKindLonger(std::u16string_view prefix) const {
    return K({kKindFR, kKindTO}) && Cs(prefix) && code_ != prefix;
  }

  bool G18() {
    if (!(C({u"FA"}) || FlangeKindLonger(u"US"))) return false;
    p_ += 8;
    return true;
  }

  bool G19() {
    if (!(C({u"FAU"}) || FlangeKindLonger(u"UU"))) return false;
    p_ += 9;
    return true;
  }

  // Steel flanged bends.
  bool G20() {
    if (!(K({kKindSP, kKindNC, kKindSS}) && C({u"90F", u"45F"}))) return false;
    p_ += 10;
    return true;
  }

  bool G21() {
    if (!(C({u"FAS"}) || FlangeKindLonger(u"SS") || (K({kKindRG}) && C({u"6"})))) return false;
    p_ += 10;
    if (C({u"FAS"})) p_ += 42, A(1);
    return true;
  }

  bool G22() {
    if (!(M({kMatWPP}) && CsAny({u"B90", u"B60"}))) return false;
    p_ += 10;
    return true;
  }

  bool G23() {
    if (!FlangeKindLonger(u"FS")) return false;
    p_ += 11;
    return true;
  }

  bool G24() {
    if (!(M({kMatWGP}) && CsAny({u"NS", u"B"}))) return false;
    p_ += 11;
    if (Cs(u"B")) {
      p_ += 50, A(1);
    } else if (C({u"NS"})) {
      p_ += 70, A(2);
    }
    return true;
  }

  bool G25() {
    if (!FlangeKindLonger(u"FF")) return false;
    p_ += 12;
    if (r_ == 8) {
      p_ += 2, A(1);
      if (p_ == 2564 || p_ == 2664) p_ -= 25;
    }
    return true;
  }

  bool G26() {
    const bool pv = C({u"PV45M", u"PV90M", u"-PV45M", u"-PV90M"});
    if (!(FlangeKindLonger(u"FU") || pv)) return false;
    p_ += 13;
    if (M({kMatVP}) && pv) p_ += 1500, A(1);
    return true;
  }

  // Hydrant and flanged tees.
  bool G27() {
    if (!((TestCodeClass(state_, n_, 1) == 0 &&
           !(Cc(u"HU") || Cc(u"HSU") || Cc(u"HB") || Cc(u"SLA") || Cc(u"SLH"))) ||
          (Cs(u"AF") && category_ != kCatFlangedBranch) || CsAny({u"2FT", u"NFT"}) ||
          (Cs(u"FT") && !Cs(u"FTP")) || (K({kKindR, kKindRG}) && C({u"HS", u"HL", u"HG"})) ||
          (K({kKindRP}) && C({u"HB", u"H"})) || (M({kMatVP}) && Cs(u"HFT")) ||
          (K({kKindNC, kKindSS, kKindSP}) && Cs(u"T") && Ce(u"F"))))
      return false;
    p_ += 11;
    if (M({kMatDIP}) && ((Cs(u"FT") && Ce(u"M")) || C({u"AM", u"AAM", u"HM", u"AHM"}))) {
      Fix(222), A(1);
      if (NameReversed()) p_ += 50;
      if (r_ >= 4) p_ += 2;
    } else if (K({kKindA, kKindK}) && Cs(u"FT") && GfNoCap()) {
      p_ += 1000, A(2);
    }
    return true;
  }

  // Hydrant and socket branches.
  bool G28() {
    if (!(Cs(u"HF") || (C({u"HU", u"HUM", u"AHU", u"AHUM"}) && !M({kMatVP})) ||
          C({u"HSU", u"AHSU"}) ||
          (K({kKindP}) && (Cs(u"FTP") || C({u"HF75M", u"HUM", u"HUP", u"AHUP"}))) || Cs(u"NSB") ||
          (K({kKindR}) && C({u"HM"})) || (K({kKindRG}) && C({u"HA"})) ||
          (K({kKindRP}) && C({u"HM", u"HMB"})) ||
          (K({kKindF, kKindNC, kKindSS, kKindSP, kKindV, kKindHV, kKindTV}) && C({u"R", u"R7"})) ||
          (M({kMatWPP}) && C({u"OL"}))))
      return false;
    p_ += 12;
    if (M({kMatVP}) && C({u"HF75M"})) {
      p_ += 10, A(1);
    } else if (K({kKindP}) && C({u"HF75P", u"HUP", u"AHUP"})) {
      p_ += 25, A(2);
    } else if (K({kKindA, kKindK}) && Cs(u"HF") && GfNoCap()) {
      p_ += 1000, A(3);
    } else if (K({kKindA, kKindK}) && (Cs(u"HF") || C({u"HU", u"HSU", u"AHU", u"AHSU"})) &&
               r_ == 0 && (prev_ == u"S" || next_ == u"S")) {
      p_ += 1000, A(4);
    }
    return true;
  }

  // Caps, plugs and end pieces.
  bool G29() {
    if (!(C({u"HT"}) || stored_ == u"-HT" || (K({kKindP, kKindTV, kKindPE}) && Cs(u"SB")) ||
          (K({kKindRG}) && C({u"SG", u"SR"})) || (Cs(u"SLT") && !C({u"SLT1", u"SLTU"})) ||
          (K({kKindK}) && Cs(u"T") && Ce(u"M") && !C({u"T1M", u"TUM"}) && !Cs(u"T1K")) ||
          (M({kMatWPP}) && C({u"O", u"OM"}))))
      return false;
    p_ += 13;
    const bool gxCap = K({kKindGX}) && C({u"HT", u"-HT"}) && r_ == 1;
    if (M({kMatWPP}) && C({u"O"})) {
      A(1);
    } else if (M({kMatWPP}) && C({u"OM"})) {
      p_ += 50, A(2);
    } else if ((K({kKindP}) && BendFlat()) || (K({kKindRG}) && C({u"SR"}))) {
      p_ += 50, A(3);
      if (NameReversed()) p_ -= 25;
    } else if (gxCap && (LeftJoined() || PrevOpenRightFree())) {
      p_ += 7, A(4);
    } else if (gxCap && (right_ == 1 || EmptyOrX(next_))) {
      p_ += 25, A(5);
    } else if (K({kKindA, kKindK}) && C({u"HT"}) && R2NoCap()) {
      p_ += 1000, A(6);
    }
    return true;
  }

  // Collars, sleeves and couplings.
  bool G30() {
    if (!(C({u"TU", u"TUO", u"RS", u"PS", u"PSM", u"TUM", u"NRS", u"NTU", u"SLTU", u"PC50M",
             u"VC50M"}) ||
          (Cs(u"PS") && !C({u"PS2"})) || (K({kKindR, kKindRG, kKindP, kKindPE}) && C({u"D"})) ||
          (K({kKindRP}) && C({u"AD"})) || (K({kKindF}) && C({u"4F"}))))
      return false;
    p_ += 14;
    const bool t = K({kKindGX, kKindS5, kKindNE}) && C({u"TU"}) && r_ == 1;
    if (t && (LeftJoined() || PrevOpenRightFree() ||
              (K({kKindNE}) && left_ == 0 && prev_ != u"1" && prev_ != u"S"))) {
      p_ += 7, A(1);
    } else if (t && (right_ == 1 || EmptyOrX(next_) || prev_ == u"S")) {
      p_ += 2, A(2);
    } else if (K({kKindP}) && C({u"D"})) {
      p_ += 400, A(3);
    }
    if ((K({kKindRP}) && C({u"AD"}) && absD_ == 75) || (K({kKindGX, kKindS5}) && C({u"RS"}))) {
      p_ += 50, A(adj_ * 10 + 4);
      if (K({kKindGX, kKindS5}) && C({u"RS"}) && r_ == 1) {
        if (LeftJoined() || PrevOpenRightFree())
          p_ -= 25;
        else if (right_ == 1 || EmptyOrX(next_))
          p_ += 25;
      }
    } else if (K({kKindA, kKindK, kKindT}) && Cs(u"TU") && R2NoCap()) {
      p_ += 1000, A(adj_ * 10 + 5);
    } else if (K({kKindGX, kKindNE}) && C({u"TUM", u"TULM"}) && R2NoCap()) {
      Fix(1214), A(adj_ * 10 + 6);
    } else if (C({u"VC50M", u"PC50M"})) {
      Fix(C({u"VC50M"}) ? 3019 : 3020), A(adj_ * 10 + 7);
      if (r_ == 2) p_ += 50;
      Mirror();
    } else if (M({kMatWPP}) && Cs(u"PS")) {
      p_ += 4, A(adj_ * 10 + 8);
      if (!C({u"PS"})) p_ += 46;
    }
    return true;
  }

  // Short pipes.
  bool G31() {
    if (!((category_ == kCatShortPipe1 && !K({kKindGP})) || Cs(u"T1K") ||
          (K({kKindR}) && C({u"T1", u"T2"})) || (K({kKindFR, kKindTO}) && C({u"FU"})) ||
          (K({kKindF}) && C({u"Y45"})) || (K({kKindT}) && C({u"T3"})) ||
          (K({kKindRG}) && C({u"T2"})) || (K({kKindP}) && C({u"PEN"})) ||
          (M({kMatWPP}) && (C({u"W", u"B", u"BM"}) || Cs(u"M")))))
      return false;
    p_ += 15;
    if (K({kKindT}) && C({u"T1"}) && (d_ == 50 || d_ == -50)) {
      p_ += 5, A(1);
    } else if (C({u"PEN"})) {
      p_ += 50, A(2);
    } else if (Cs(u"T1K")) {
      p_ += 50, A(3);
    } else if (K({kKindA, kKindK}) && Cs(u"T1") && GfNoCap()) {
      p_ += 1000, A(4);
    } else if (C({u"T1M", u"T1LM"}) && (StartsWith(name_, u"ＶＣ") || StartsWith(name_, u"VC"))) {
      Fix(615), A(5);
      if (d_ <= 0) p_ += 25;
    } else if (C({u"T1M", u"T1LM"}) && !M({kMatHPPE, kMatVP})) {
      Fix(215), A(6);
      if (d_ <= 0) p_ += 25;
      if (r_ >= 4) p_ += 1000;
    } else if (K({kKindGX, kKindNE, kKindT, kKindF}) && C({u"T1M"}) &&
               (RIn({1, 15, 19}) || r_ >= 4) && NoCapBeside()) {
      Fix(11215), Mirror(), A(7);
      if (r_ >= 4) p_ -= 10000;
    } else if (M({kMatWPP}) && (C({u"BM"}) || Cs(u"MM"))) {
      p_ += 50, A(8);
    }
    return true;
  }

  // Valves and drains.
  bool G32() {
    const bool vs = Cs(u"VS") || C({u"DM", u"DLM", u"VAS", u"MVAS"});
    if (!((C({u"T2", u"D"}) && !K({kKindP})) || (!K({kKindZ}) && vs) || Cs(u"VA") ||
          (C({u"3"}) && K({kKindF, kKindNC, kKindSS, kKindSP, kKindZ})) ||
          (K({kKindPE}) && C({u"F"})) || (K({kKindRG}) && C({u"UU", u"SS"})) ||
          (K({kKindRP}) && C({u"T3"})) || (K({kKindFR, kKindTO}) && C({u"FS"})) ||
          (K({kKindP}) && C({u"PF", u"PEU"})) || CsAny({u"PVK", u"VPK"}) || C({u"T4"}) ||
          (M({kMatWPP}) && C({u"O"}))))
      return false;
    p_ += 16;
    if (vs) {
      p_ += M({kMatWVP}) ? 2450 : 25, A(1);
    } else if (M({kMatWPP}) && C({u"O"})) {
      p_ += 900, A(2);
    } else if (C({u"VA", u"VAM"}) || (K({kKindRG}) && C({u"UU"}))) {
      p_ += 50, A(3);
    } else if (Cs(u"VAK")) {
      p_ += 51, A(4);
    } else if (K({kKindV, kKindHV, kKindTV}) && Cs(u"PVK")) {
      p_ += 1500, A(5);
      if (K({kKindTV})) p_ -= 100;
    } else if (Cs(u"VPK")) {
      p_ += 50, A(6);
      if (K({kKindV, kKindHV}))
        p_ += 1500;
      else if (K({kKindTV}))
        p_ += 1400;
    } else if (C({u"PEU"})) {
      p_ += 50, A(7);
    }
    return true;
  }

  bool G33() {
    if (!(M({kMatWGP}) && C({u"S"}))) return false;
    p_ += 16;
    return true;
  }

  bool G34() {
    if (!(M({kMatWGP}) && C({u"P"}))) return false;
    p_ += 17;
    return true;
  }

  // Plugs and drain pieces.
  bool G35() {
    if (!((C({u"S"}) && !K({kKindPE})) || C({u"DR"}))) return false;
    p_ += 17;
    if (C({u"DR"})) {
      p_ += 50, A(1);
    } else if (K({kKindNS, kKindGX, kKindNE})) {
      p_ -= 1, A(2);
    }
    return true;
  }

  bool G36() {
    if (!(M({kMatWVP}) && Cs(u"WS"))) return false;
    p_ += 2467;
    return true;
  }

  // Blank flanges and covers.
  bool G37() {
    if (!(C({u"B", u"BM", u"B1M", u"B2M"}) || (K({kKindPE}) && C({u"C"})))) return false;
    p_ += 17;
    if (K({kKindP})) {
      p_ += 5, A(1);
    } else if (M({kMatDIP}) && !C({u"B"})) {
      Fix(217), Mirror(), A(2);
    }
    return true;
  }

  // Branches.
  bool G38() {
    if (!(category_ == kCatBranch ||
          ((Cs(u"U") || Cs(u"-U")) && !C({u"U45", u"U22", u"U11", u"U5"}) &&
           !CsAny({u"US", u"UT", u"-UT"}) && category_ != kCatBend && category_ != kCatReducer) ||
          Cs(u"NU") || C({u"UM"})))
      return false;
    p_ += 18;
    if (Cs(u"UH")) {
      A(1);
      if (K({kKindA, kKindK, kKindT}))
        p_ += 7;
      else if (!K({kKindV}))
        p_ += 1;
    } else if (K({kKindK}) && (Cs(u"U") || Cs(u"-U")) && Ce(u"M")) {
      p_ += Contains(name_, kSlock) ? 3000 : 7, A(2);
    } else if (Cs(u"US")) {
      p_ += 7, A(3);
    } else if (K({kKindPE}) && C({u"S"})) {
      p_ += 1, A(4);
    }
    return true;
  }

  bool G39() {
    if (!(M({kMatWVP}) && (C({u"US"}) || Cs(u"ZWL")))) return false;
    p_ += 2443;
    if (Cs(u"ZWL")) p_ += 25, A(1);
    return true;
  }

  // Flanged branches.
  bool G40() {
    const bool flangedBranch = category_ == kCatFlangedBranch;
    if (!(((flangedBranch || C({u"F", u"-F", u"NF", u"FM"})) && !K({kKindR})) ||
          (K({kKindPE}) && C({u"S"})) || (M({kMatVP}) && Cs(u"FB")) || (K({kKindRP}) && Cs(u"F")) ||
          Cs(u"SLK") || (K({kKindGP}) && Cs(u"F")) || (K({kKindR, kKindRG}) && C({u"7"}))))
      return false;
    p_ += 19;
    if (K({kKindRP}) && Cs(u"F") && code_.size() > 1) {
      p_ += 25, A(1);
    } else if (K({kKindP}) && Cs(u"FO")) {
      p_ += d_ > 0 ? 15 : -6, A(2);
    } else if (K({kKindP}) && Cs(u"FS")) {
      p_ += d_ > 0 ? 16 : -5, A(3);
    } else if (K({kKindK}) && flangedBranch && (Cs(u"F") || Cs(u"-F")) && Ce(u"M")) {
      p_ += Contains(name_, kSlock) ? 3000 : 51, A(4);
    } else if (flangedBranch && (Cc(u"FA") || Cc(u"FF"))) {
      A(5);
      if (K({kKindS2, kKindNS, kKindF, kKindNC, kKindSS, kKindSP})) {
        p_ -= 1;
        if (r_ == 0 && Cc(u"FF")) p_ += 2;
      } else if (K({kKindK}) && Cc(u"FA")) {
        p_ -= 5;
      } else if (K({kKindKF, kKindUF}) && Cc(u"FA")) {
        p_ += 1;
      } else {
        p_ += 2;
      }
    } else if (M({kMatWVP})) {
      p_ += 2400, A(6);
    } else if (M({kMatWPP}) && C({u"FR"})) {
      p_ += 29, A(7);
    } else if (M({kMatWGP}) && Cs(u"F")) {
      p_ += 53, A(8);
    }
    return true;
  }

  bool G41() {
    if (!(K({kKindZ}) && C({u"M", u"ST", u"MF"}))) return false;
    p_ += 27;
    if (M({kMatWZ}) && C({u"M"})) {
      p_ += 2242, A(1);
    } else if (M({kMatWZ}) && C({u"ST"})) {
      p_ += 2267, A(2);
    } else if (C({u"ST"})) {
      p_ += 1, A(3);
    }
    return true;
  }

  // Transition couplings.
  bool G42() {
    const bool general =
        (K({kKindA, kKindK, kKindT, kKindS2, kKindNS, kKindGX, kKindNE, kKindS5, kKindF}) ||
         M({kMatVP})) &&
        (C({u"VC",   u"CV",    u"VCM", u"CVM",  u"VCL",   u"CV1",  u"VCLM",  u"CVLM",
            u"VC2M", u"VC2LM", u"PC",  u"PCM",  u"PDM",   u"PVM",  u"PV50M", u"PCS",
            u"PGX",  u"PNS",   u"PS2", u"PNSM", u"PC50M", u"PCSM", u"PCPM"}) ||
         CsAny({u"CA", u"VCK", u"CV2", u"VC2", u"CVK", u"DVK", u"PKK", u"PGXK", u"PNSK", u"PCSK"}));
    const bool hppe =
        M({kMatHPPE}) && (C({u"PC", u"PCM", u"PDM", u"PVM", u"PV50M", u"PAM", u"PCPM", u"PCS",
                             u"PCSM", u"PGX", u"PNS", u"PS2", u"PNSM", u"PC50M"}) ||
                          CsAny({u"PCSK", u"PKK", u"PGXK", u"PNSK"}));
    if (!(general || hppe || (K({kKindRP}) && C({u"VC"})))) return false;
    p_ += 20;
    if (M({kMatDIP, kMatVP}) && C({u"VC2M", u"VC2LM", u"CV2M", u"VC2", u"CV2"})) {
      Fix(267), Mirror(), A(1);
    } else if (CsAny({u"VCK", u"CVK", u"DVK"})) {
      Fix(269), Mirror(), A(2);
    } else if (C({u"PCPM", u"PCSM", u"PCS"})) {
      Fix(2149), ReverseMirror(), A(3);
    } else if (Cs(u"PCSK")) {
      Fix(2199), ReverseMirror(), A(4);
    } else if (C({u"PNSM"})) {
      Fix(2121), Mirror(), A(5);
    } else if (Cs(u"PKK")) {
      Fix(1772), Mirror(), A(6);
    } else if (C({u"PGX"})) {
      Fix(1721), Mirror(), A(7);
    } else if (Cs(u"PGXK") && !C({u"PGXK"})) {
      Fix(1771), Mirror(), A(8);
    } else if (C({u"PNS"})) {
      Fix(1723), Mirror(), A(9);
    } else if (Cs(u"PNSK")) {
      Fix(1773), Mirror(), A(10);
    } else if (C({u"PS2"})) {
      Fix(1774), Mirror(), A(11);
    } else if (C({u"PGXK"})) {
      Fix(1770), Mirror(), A(12);
    } else if (K({kKindK}) && C({u"PCM", u"PDM"})) {
      p_ += 1950, A(13);
    } else if (C({u"PC", u"PCM", u"PC50M", u"PDM"})) {
      Fix(2170), Mirror(), A(14);
    } else if (C({u"CA", u"CAM"})) {
      Fix(270), A(15);
    } else if (C({u"CAKM"})) {
      Fix(264), Mirror(), A(16);
    } else if (M({kMatVP}) && C({u"PVM"})) {
      p_ += 1500, A(17);
      if (K({kKindTV})) Fix(2145);
    } else if (K({kKindP}) && C({u"PAM"})) {
      p_ += 3, A(18);
    } else if (M({kMatDIP}) &&
               C({u"VC", u"CV", u"VCM", u"VCLM", u"CVM", u"CVLM", u"CV1", u"VC1"})) {
      Fix(620), Mirror(), A(19);
    }
    return true;
  }

  bool G43() {
    if (!((K({kKindNS, kKindS2, kKindGX, kKindS5, kKindNE}) && C({u"R"})) ||
          ((K({kKindP}) || M({kMatDIP})) && C({u"PK"})) ||
          (K({kKindR, kKindRG}) && C({u"VB", u"VF"})) || (K({kKindZ}) && C({u"H"})) ||
          (K({kKindPE}) && C({u"TJ"})) || (K({kKindRP}) && C({u"VB", u"VP", u"V"}))))
      return false;
    p_ += 20;
    if (K({kKindRP}) && C({u"V"})) {
      p_ += 25, A(1);
    } else if (K({kKindRP}) && C({u"VP"})) {
      p_ += 50, A(2);
    } else if (K({kKindRP}) && C({u"VB"})) {
      p_ += 75, A(3);
    } else if (M({kMatDIP}) && C({u"PK"})) {
      Fix(1720), Mirror(), A(4);
    }
    return true;
  }

  bool G44() {
    if (!(M({kMatWVP}) && Cs(u"WL"))) return false;
    p_ += 2420;
    return true;
  }

  bool G45() {
    if (!(M({kMatVP, kMatDIP}) && C({u"KS", u"VCS", u"VAS"}))) return false;
    p_ += 21;
    if (M({kMatDIP}) && C({u"VCS"})) {
      Fix(621), Mirror(), A(1);
    } else if (C({u"KS"})) {
      Fix(672), Mirror(), A(2);
    }
    return true;
  }

  // Air valves and tapping pieces.
  bool G46() {
    if (!(C({u"A1", u"3P"}) || (K({kKindP}) && C({u"PS2", u"PNSM", u"CPT2K50M"})) ||
          (K({kKindNS}) && C({u"CPT2K50M"})) || (K({kKindS2}) && C({u"PS2"})) ||
          (K({kKindR, kKindRG, kKindRP}) && C({u"TE", u"TM"})) || (Cc(u"WT") && !Cc(u"WTV"))))
      return false;
    p_ += 21;
    if (K({kKindR, kKindRG}) && C({u"TE"})) {
      p_ += 3, A(1);
    } else if (M({kMatWVP})) {
      p_ += 2400, A(2);
    } else if (M({kMatWZ}) && Cc(u"WTF")) {
      p_ += 1, A(3);
    } else if (M({kMatWZ}) && Cc(u"WTO")) {
      p_ += 2202, A(4);
    } else if (M({kMatWZ}) && Cc(u"WTW")) {
      p_ += 2252, A(5);
    } else if (K({kKindS2}) && C({u"PS2"})) {
      Fix(1746), A(6);
    }
    if (K({kKindK, kKindT}) && C({u"A1"}) && GfNoCap()) p_ += 1000;
    return true;
  }

  // The position (from 1) of the first occurrence of part, 0 when none.
  int32_t At(std::u16string_view part) const {
    const size_t i = code_.find(part);
    return i == std::u16string::npos ? 0 : static_cast<int32_t>(i) + 1;
  }

  bool G47() {
    if (!(C({u"A2", u"4P", u"SLFT75", u"SLA", u"SLH", u"ASLA", u"ASLH", u"AM", u"HM", u"AAM",
             u"AHM"}) ||
          ((K({kKindP}) || M({kMatVP})) && C({u"PV", u"PVPM", u"PVSM"})) ||
          (K({kKindR}) && C({u"TN"})) || (K({kKindRG}) && CsAny({u"TN", u"TB"})) ||
          (K({kKindRP}) && C({u"TN", u"TB"})) || Cc(u"WTV") ||
          (groove_ == kGrooveHVP && (Cs(u"UT") || Cc(u"HU"))) || (Cs(u"FT") && Ce(u"M")) ||
          (M({kMatWPP}) && C({u"PC"}))))
      return false;
    p_ += 22;
    if (C({u"4P"}) && ((r_ == 7 && d_ > 0) || (r_ == 6 && d_ < 0))) {
      p_ -= 2, A(1);
    } else if (K({kKindK}) && Cs(u"FT") && Ce(u"M") && r_ >= 4) {
      p_ += 1, A(2);
    } else if (C({u"PVPM", u"PVSM"})) {
      p_ -= 400, A(3);
      if (K({kKindV})) p_ += 1500;
    } else if (C({u"PV"}) && !K({kKindP})) {
      p_ += 1100, A(4);
      if (K({kKindTV})) Fix(1722);
    } else if (K({kKindRG}) && C({u"TB50"})) {
      p_ += 50, A(5);
    } else if (Cc(u"WTV")) {
      A(6);
      if (At(u"NS") >= 5)
        p_ -= 18;
      else if (At(u"S") >= 6)
        p_ -= 8;
      else if (At(u"NU") >= 5)
        p_ -= 17;
      else if (At(u"KU") >= 5)
        p_ += 2;
    }
    return true;
  }

  bool G48() {
    if (!(M({kMatWVP}) && C({u"CO"}))) return false;
    p_ += 2446;
    return true;
  }

  bool G49() {
    if (!(K({kKindR, kKindRG, kKindRP}) && Cs(u"J"))) return false;
    p_ += 23;
    return true;
  }

  bool G50() {
    if (!((K({kKindNS}) && Cs(u"SBU")) || Cs(u"SLSBU"))) return false;
    p_ += 21;
    return true;
  }

  bool G51() {
    if (!(((K({kKindK, kKindNS, kKindS2, kKindGX}) || M({kMatVP})) && Cs(u"SB")) || Cs(u"SLSB")))
      return false;
    p_ += 23;
    return true;
  }

  bool G52() {
    if (!(K({kKindZ}) && C({u"CV"}))) return false;
    p_ += 23;
    return true;
  }

  bool G53() {
    if (!((K({kKindP}) && C({u"PF", u"T2", u"T2S"})) || (K({kKindRP}) && Cs(u"B")) ||
          (K({kKindGX}) && C({u"PL"})) || (K({kKindNE}) && C({u"UT"}))))
      return false;
    p_ += 24;
    return true;
  }

  bool G54() {
    if (!((M({kMatVP, kMatDIP}) && Cs(u"VCT")) || C({u"CV2", u"VC2", u"CV2M", u"VC2M", u"VC2LM"})))
      return false;
    p_ += 24;
    if (M({kMatDIP}) && C({u"VCT", u"VCTM"})) Fix(624), Mirror(), A(1);
    return true;
  }

  bool G55() {
    if (!(M({kMatWZ}) && Cc(u"SW"))) return false;
    p_ += 2224;
    return true;
  }

  // Gate valves.
  bool G56() {
    if (category_ != kCatValve) return false;
    struct Step {
      std::u16string_view code;
      int32_t add;
    };
    static constexpr Step kSteps[] = {{u"VK", 10},  {u"VN", 11}, {u"VNU", 12}, {u"VS", 13},
                                      {u"VV", 14},  {u"VP", 82}, {u"VPU", 84}, {u"VG", 17},
                                      {u"VGU", 92}, {u"VE", 19}, {u"VEU", 69}, {u"VS5", 18}};
    for (const Step& s : kSteps) {
      if (code_ == s.code) {
        p_ += s.add;
        A(1);
        break;
      }
    }
    if (r_ != 1 || !C({u"VGU", u"VEU"})) return true;
    const std::u16string_view x = C({u"VGU"}) ? u"GX" : u"NE";
    if (left_ == 1 || (EmptyOrX(prev_) && nextKind_ == x)) {
      p_ -= 1, A(2);
      if (prev_.empty() && right_ == 1) p_ += 2;
    } else if (right_ == 1 || EmptyOrX(next_) || nextKind_ != x) {
      p_ += 1, A(3);
      if (next_.empty() && left_ == 1) p_ -= 2;
    }
    return true;
  }

  bool G57() {
    if (!(K({kKindZ}) && C({u"GV"}))) return false;
    p_ += 18;
    return true;
  }

  // Flexible joints.
  bool G58() {
    if (category_ != kCatFlexible) return false;
    if (C({u"FJ"})) {
      p_ += 2, A(1);
      if (r_ == 7)
        p_ += 25;
      else if (r_ == 8)
        p_ += 50;
      return true;
    }
    if (Ce(u"FU")) {
      p_ += 50;
    } else if (Ce(u"FS")) {
      p_ += 51;
    } else if (Ce(u"UU")) {
      p_ += 52;
    } else if (Ce(u"US")) {
      p_ += 53;
      if (Cs(u"GPJ")) p_ -= 37;
    } else if (Ce(u"SS")) {
      p_ += 54;
      if (Cs(u"NPJ"))
        p_ -= 48;
      else if (Cs(u"KPJ"))
        p_ -= 47;
      else if (Cs(u"GPJ"))
        p_ -= 39;
      else
        ReverseMirror();
    } else if (Ce(u"UF")) {
      p_ += 50;
    } else if (Ce(u"SF")) {
      p_ += 51;
    } else if (Ce(u"SU")) {
      p_ += 53;
    }
    A(2);
    if (CsAny({u"KJ", u"KPJ", u"NPJ"})) {
    } else if (Cs(u"S2J")) {
      p_ += 5;
    } else if (Cs(u"NSJ")) {
      p_ += 10;
    } else if (Cs(u"KFJ")) {
      p_ += 15;
      if (Ce(u"JSS")) p_ += 25;
    } else if (Cs(u"SJ")) {
      p_ += 20;
    } else if (Cs(u"GXJ")) {
      const bool uu = r_ == 1 && Ce(u"UU");
      if (uu && (left_ == 1 || (EmptyOrX(prev_) && nextKind_ == kKindGX))) {
        p_ += 4, A(3);
      } else if (uu && (right_ == 1 || EmptyOrX(next_) || nextKind_ != kKindGX)) {
        p_ += 7, A(4);
      } else if (RIn({5, 9, 15, 19}) && Ce(u"FU")) {
        p_ += 4, A(5);
      } else if (RIn({1, 15, 19}) && Ce(u"FU")) {
        p_ += 5, A(6);
      } else if (r_ >= 5 && Ce(u"FS")) {
        p_ += 6, A(7);
      } else {
        p_ += 10010, A(8);
      }
    }
    return true;
  }

  // The final stage's restraint: 0, 10000 or 20000 (the GF family).
  int32_t Restraint() {
    if (r_ < 4 || r_ >= 10) {
      if (r_ > 0) {
        p_ += 10000;
        return 10000;
      }
      return 0;
    }
    p_ += 20000;
    if (M({kMatSP}) && r_ == 8) {
      if (TestCodeClass(state_, n_, 1) == 0 || Cs(u"T"))
        p_ += 19;
      else if (C({u"90", u"45", u"N90", u"N45"}))
        p_ += 16;
      else
        p_ += 50;
      return 20000;
    }
    const bool g = (r_ == 7 || r_ == 8) &&
                   ((K({kKindF}) && !C({u"B1", u"B1S2", u"Y45"}) && !Cs(u"K")) || M({kMatSP}) ||
                    (K({kKindZ}) && C({u"HV", u"FA"})) || K({kKindFR}) || K({kKindTO}));
    if (g) {
      p_ += 25;
      if (K({kKindFR, kKindTO}) && r_ == 8) p_ += 25;
      if ((C({u"4P"}) && r_ == 7) || (Cs(u"K") && d_ > 0 && !Ce(u"F"))) p_ -= 25;
    } else if (K({kKindSP, kKindNC, kKindSS}) && Cs(u"K") && Ce(u"F")) {
      p_ += 5000;
    }
    return 20000;
  }

  // The final stage's vertical bend: 1 up, -1 down, 0 none.
  int32_t VerticalBend() {
    const bool up = Contains(bend_, u"U") && bend_ != u"SU";
    const bool down = Contains(bend_, u"D");
    if (!up && !down) return 0;
    if (rowCategory_ != 3 && !Cc(u"SB")) return 0;
    p_ += 5000;
    return up ? 1 : -1;
  }

  const AppState& state_;
  const int32_t n_;
  std::u16string kind_, nextKind_, stored_, code_, material_, groove_, category_, prev_, next_;
  std::u16string bend_, prevBend_, name_;
  int32_t left_ = 0, right_ = 0, r_ = 0, rowCategory_ = 0;
  double d_ = 0, absD_ = 0;
  int32_t p_ = 0, group_ = kGroupNone, adj_ = 0;
  bool fixed_ = false;
};

}  // namespace

PartCodeParts ComputePartCode(const AppState& state, int32_t n) {
  if (n < 1 || n > 505) {
    PartCodeParts out;
    out.empty = true;
    return out;
  }
  // An empty row is told before its neighbours are looked at: a new route
  // draws hundreds of them.
  const RouteTable& t = state.route;
  if (t.ItemName[n].empty() ||
      (t.ItemCode[n].empty() && NormalizedPipeKind(state, n, 0) != kKindX)) {
    PartCodeParts out;
    out.empty = true;
    out.code = kBlankCode;
    return out;
  }
  return PartCodeRules(state, n).Run();
}

}  // namespace sayanami
