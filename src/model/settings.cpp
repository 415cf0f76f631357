/*
 * Describes the settings in one table and lets generic loops copy, compare and find them through
 * member pointers. Committed values are the SettingValues base of Settings, and dialog edits live
 * in its pending member. Opening the dialog copies committed to pending, and OK copies back all
 * paired keys but one, which has its own commit step. The origin and the pressure text are derived
 * from GENTEN and SUIATU, so they must be recomputed after either changes.
 */
#include "model/settings.h"

#include <cstdlib>
#include <filesystem>

#include "platform/paths.h"
#include "platform/runtime_text.h"

namespace sayanami {

namespace {

using W = SettingWidth;
using V = SettingValues;

// The two zeros fill the stored-item range, which has meaning for lists only.
constexpr SettingDescriptor Scalar(std::u16string_view key, W width, SettingMember member,
                                   bool paired, bool inDocument = true) {
  return SettingDescriptor{key, width, member, paired, inDocument, 0, 0};
}
// Lists are never paired, so the dialog's pending copy does not cover them, and they are always
// part of the document.
constexpr SettingDescriptor List(std::u16string_view key, W width, SettingMember member, int first,
                                 int last) {
  return SettingDescriptor{key, width, member, false, true, first, last};
}

// The order is that of the settings file, so a new key's place matters. The first flag is paired,
// the second inDocument. Keep kSettingCount equal to the number of entries: a larger count would
// still compile and leave blank descriptors with null member pointers, which the loops below would
// use. The width is written by hand beside the member and has to match its type.
const std::array<SettingDescriptor, kSettingCount> kDescriptors = {{
    Scalar(u"FILEDIR", W::Text, &V::FILEDIR, false, false),
    Scalar(u"DATAFILE", W::Text, &V::DATAFILE, false),
    Scalar(u"DATADIR", W::Text, &V::DATADIR, false, false),
    Scalar(u"LEN", W::Double, &V::LEN, false),
    Scalar(u"LINE1", W::Int32, &V::LINE1, false, false),
    Scalar(u"LINE2", W::Int32, &V::LINE2, false, false),
    Scalar(u"KIRIKAN", W::Int16, &V::KIRIKAN, true),
    Scalar(u"SOKUTENNKAGENN", W::Int16, &V::SOKUTENNKAGENN, true),
    Scalar(u"SOUENTYOU", W::Int16, &V::SOUENTYOU, true),
    Scalar(u"KIRIKATYOUSYO", W::Int16, &V::KIRIKATYOUSYO, true),
    Scalar(u"SUURYOUKEISAN", W::Int16, &V::SUURYOUKEISAN, true),
    Scalar(u"KATAOTIKAN", W::Int16, &V::KATAOTIKAN, true),
    Scalar(u"VPTSKANSYUBETU", W::Int32, &V::VPTSKANSYUBETU, true),
    Scalar(u"JWCDIR", W::Text, &V::JWCDIR, false, false),
    Scalar(u"JWCFILENAME", W::Int16, &V::JWCFILENAME, true),
    Scalar(u"GENTEN", W::Int32, &V::GENTEN, true),
    Scalar(u"SAKUZUHOUKOU", W::Int32, &V::SAKUZUHOUKOU, true),
    Scalar(u"RIDATU", W::Int16, &V::RIDATU, true),
    Scalar(u"VP", W::Int16, &V::VP, true),
    Scalar(u"JWCYOKO", W::Double, &V::JWCYOKO, false),
    Scalar(u"JWCTATE", W::Double, &V::JWCTATE, false),
    Scalar(u"JWCX", W::Double, &V::JWCX, false),
    Scalar(u"JWCY", W::Double, &V::JWCY, false),
    Scalar(u"TYOKUKAN", W::Int16, &V::TYOKUKAN, true),
    Scalar(u"SAKUZU", W::Int32, &V::SAKUZU, true),
    Scalar(u"HYOUZI", W::Int16, &V::HYOUZI, true),
    Scalar(u"JWCNO", W::Int32, &V::JWCNO, true),
    Scalar(u"HATAAGE", W::Int32, &V::HATAAGE, true),
    Scalar(u"HATAZAIRYOU", W::Int32, &V::HATAZAIRYOU, true),
    Scalar(u"HONSUU", W::Int32, &V::HONSUU, true),
    Scalar(u"CUTPIPE", W::Int16, &V::CUTPIPE, true),
    Scalar(u"SOKUTENMOZI", W::Text, &V::SOKUTENMOZI, false),
    Scalar(u"NAGASAHYOUZI", W::Int16, &V::NAGASAHYOUZI, true),
    Scalar(u"SUNNPOUHYOUZI", W::Int16, &V::SUNNPOUHYOUZI, true),
    Scalar(u"KANTYOUKINYU", W::Int32, &V::KANTYOUKINYU, true),
    Scalar(u"SUNNPOUTI", W::Int32, &V::SUNNPOUTI, true),
    Scalar(u"SOKUTENNO", W::Int32, &V::SOKUTENNO, true),
    List(u"SENIRO", W::Int32List, &V::SENIRO, 1, 7),
    List(u"YAZIRUSI", W::DoubleList, &V::YAZIRUSI, 1, 2),
    List(u"SUNPOU", W::DoubleList, &V::SUNPOU, 1, 2),
    List(u"MOZIYOKO", W::DoubleList, &V::MOZIYOKO, 1, 7),
    List(u"MOZITATE", W::DoubleList, &V::MOZITATE, 1, 7),
    List(u"MOZIKANKAKU", W::DoubleList, &V::MOZIKANKAKU, 1, 7),
    List(u"MOZISYU", W::Int32List, &V::MOZISYU, 1, 7),
    List(u"SAYANAMISUNPOU", W::DoubleList, &V::SAYANAMISUNPOU, 0, 20),
    Scalar(u"JWWVER", W::Int32, &V::JWWVER, true, false),
    Scalar(u"JWYAZIRUKEIZYOU", W::Int16, &V::JWYAZIRUKEIZYOU, true),
    Scalar(u"JWCSUNNPOUKETAKUGIRI", W::Int16, &V::JWCSUNNPOUKETAKUGIRI, true),
    Scalar(u"JWCHASENN", W::Int16, &V::JWCHASENN, false),
    Scalar(u"ZAIRYOUITIRAN", W::Int16, &V::ZAIRYOUITIRAN, true),
    Scalar(u"NAMEFORM", W::Int16, &V::NAMEFORM, true),
    Scalar(u"KOUKEIZYUN", W::Int16, &V::KOUKEIZYUN, true),
    Scalar(u"NOPRINT", W::Int16, &V::NOPRINT, true),
    Scalar(u"UNIT", W::Int16, &V::UNIT, true),
    Scalar(u"ABOVE", W::Int16, &V::ABOVE, true),
    Scalar(u"ANGLE", W::Int16, &V::ANGLE, true),
    Scalar(u"AIRVALVENAME", W::Int16, &V::AIRVALVENAME, true),
    Scalar(u"HYDRANTNAME", W::Int16, &V::HYDRANTNAME, true),
    Scalar(u"TZIKANN", W::Int16, &V::TZIKANN, true),
    Scalar(u"VALVECOVERENTRY", W::Int16, &V::VALVECOVERENTRY, true),
    Scalar(u"AIRBOXENTRY", W::Int16, &V::AIRBOXENTRY, true),
    Scalar(u"MEISYOUSYOURYAKU", W::Int16, &V::MEISYOUSYOURYAKU, true),
    Scalar(u"SUIATU", W::Int16, &V::SUIATU, true),
    List(u"ZAISITUNAME", W::TextList, &V::ZAISITUNAME, 1, 20),
    Scalar(u"TSVPHITS", W::Int32, &V::TSVPHITS, true),
    Scalar(u"POLYMEI", W::Int32, &V::POLYMEI, true),
}};

// Copies the value of one setting between two value sets.
void CopySetting(const SettingDescriptor& d, const SettingValues& from, SettingValues& to) {
  // The visit recovers the member's real type, so one line serves numbers, texts and lists, and a
  // list is copied whole, not just its stored items.
  std::visit([&](auto member) { to.*member = from.*member; }, d.member);
}

// The number after the list is the index of the first item, not a value. The fold assigns from
// left to right, and items beyond the values given keep what they had.
template <class List, class... T>
void SetItems(List& list, int first, T... values) {
  int i = first;
  ((list[i++] = values), ...);
}

}  // namespace

const std::array<SettingDescriptor, kSettingCount>& SettingDescriptors() { return kDescriptors; }

// The match is exact, and the pointer refers to the static table, so it stays valid while the
// program runs.
const SettingDescriptor* FindSetting(std::u16string_view key) {
  for (const SettingDescriptor& d : kDescriptors)
    if (d.key == key) return &d;
  return nullptr;
}

bool SameDocumentSettings(const SettingValues& a, const SettingValues& b) {
  for (const SettingDescriptor& d : kDescriptors) {
    // Whole members are compared, regardless of the stored-item range of a list.
    const bool same = std::visit([&](auto member) { return a.*member == b.*member; }, d.member);
    if (d.inDocument && !same) return false;
  }
  return true;
}

// Sets only the names and the text matching SUIATU 0; the start-up options come from
// ApplySettingDefaults.
Settings::Settings()
    : CfgFileName(u"鞘並図.CFG"), QtyFileName(u"鞘並数量.DAT"), PressureText(u"0.75MPa") {}

DefaultFolders DefaultFoldersFromEnvironment() {
  DefaultFolders folders;
  std::error_code ec;
  // The error_code form reports a failure through ec instead of throwing; an empty path is then
  // used.
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  folders.currentDir = WithTrailingSeparator(ec ? std::u16string() : cwd.u16string());
  const char* home = std::getenv("HOME");
  // An unset and an empty HOME are treated alike, and the CAD folder becomes the current one. The
  // path is only composed here; no folder is created.
  if (home != nullptr && *home != '\0')
    folders.cadDir = WithTrailingSeparator(FromUtf8(home)) + u"jww" + kPathSeparator;
  else
    folders.cadDir = folders.currentDir;
  return folders;
}

// Only committed values are set. The pending copy stays as it was until CopyCommittedToPending
// runs.
void ApplySettingDefaults(Settings& s, const DefaultFolders& folders) {
  s.DATAFILE = u"鞘並図1.DAT";
  s.DATADIR = folders.currentDir;
  s.JWCDIR = folders.cadDir;
  s.LEN = 50;
  s.LINE1 = 1;
  s.LINE2 = 6;
  s.KIRIKAN = 1;
  s.SOKUTENNKAGENN = 0;
  s.SOUENTYOU = 0;
  s.KIRIKATYOUSYO = 0;
  s.SUURYOUKEISAN = 0;
  s.KATAOTIKAN = 0;
  s.VPTSKANSYUBETU = 0;
  s.JWCFILENAME = 1;
  s.GENTEN = 1;
  s.SAKUZUHOUKOU = 0;
  s.RIDATU = 1;
  s.VP = 1;
  s.JWCYOKO = 791;
  s.JWCTATE = 554;
  s.JWCX = 30;
  s.JWCY = 20;
  s.TYOKUKAN = 1;
  s.SAKUZU = 1;
  s.HYOUZI = 1;
  s.JWCNO = 0;
  s.HATAAGE = 0;
  s.HATAZAIRYOU = 0;
  s.HONSUU = 0;
  s.CUTPIPE = 0;
  s.SOKUTENMOZI.clear();
  s.NAGASAHYOUZI = 0;
  s.SUNNPOUHYOUZI = 0;
  s.KANTYOUKINYU = 0;
  s.SUNNPOUTI = 0;
  s.SOKUTENNO = 1;
  // Each list is filled before its items are set, so a repeated call leaves no old values. Here
  // items 1 to 5 become 1, 3, 5, 8, 1 and the others stay 0.
  s.SENIRO.Fill(0);
  SetItems(s.SENIRO, 1, 1, 3, 5, 8, 1);
  s.YAZIRUSI.Fill(0);
  SetItems(s.YAZIRUSI, 1, 2.0, 15.0);
  s.SUNPOU.Fill(0);
  // Items 3 to 5 lie past the stored range 1..2 in this list's descriptor.
  SetItems(s.SUNPOU, 1, 0.5, 0.0, 10.0, 10.0, 10.0);
  s.MOZIYOKO.Fill(0);
  SetItems(s.MOZIYOKO, 1, 3.5, 5.0, 7.0, 2.5);
  s.MOZITATE.Fill(0);
  SetItems(s.MOZITATE, 1, 3.5, 5.0, 7.0, 2.5);
  s.MOZIKANKAKU.Fill(0);
  SetItems(s.MOZIKANKAKU, 1, 0.4, 0.6, 0.8, 0.3);
  s.MOZISYU.Fill(0);
  SetItems(s.MOZISYU, 1, 3, 5, 7, 2);
  s.SAYANAMISUNPOU.Fill(0);
  SetItems(s.SAYANAMISUNPOU, 1, 5.0, 50.0, 25.0, 5.0, 10.0, 2.0, 5.0, 10.0, 5.0, 5.0);
  // Set by itself because items 11 to 19 stay 0.
  s.SAYANAMISUNPOU[20] = 20;
  s.JWWVER = 0;
  s.JWYAZIRUKEIZYOU = 0;
  s.JWCSUNNPOUKETAKUGIRI = 0;
  s.JWCHASENN = 3;
  s.ZAIRYOUITIRAN = 0;
  s.NAMEFORM = 0;
  s.KOUKEIZYUN = 0;
  s.NOPRINT = 0;
  s.UNIT = 0;
  s.ABOVE = 0;
  s.ANGLE = 0;
  s.AIRVALVENAME = 0;
  s.HYDRANTNAME = 0;
  s.TZIKANN = 0;
  s.VALVECOVERENTRY = 0;
  s.AIRBOXENTRY = 0;
  s.MEISYOUSYOURYAKU = 0;
  s.SUIATU = 0;
  s.ZAISITUNAME.Fill(u"");
  // Position counts, not the text: SUS is both item 3 and item 9, FCD both 10 and 11. Items after
  // 12 stay empty.
  SetItems(s.ZAISITUNAME, 1, u"DIP", u"NCP", u"SUS", u"SP", u"RRVP", u"HI-RRVP", u"TSVP", u"HPPE",
           u"SUS", u"FCD", u"FCD", u"SUS304BN");
  s.TSVPHITS = 0;
  s.POLYMEI = 0;
  // Has to follow the assignments of GENTEN and SUIATU, which these two calls read.
  UpdateOrigin(s);
  UpdatePressureText(s);
}

// Passing s itself selects its base part, the committed values.
void CopyCommittedToPending(Settings& s) {
  for (const SettingDescriptor& d : kDescriptors)
    if (d.paired) CopySetting(d, s, s.pending);
}

void CommitPending(Settings& s) {
  // TSVPHITS is held back: with 1 pending and 0 committed, it is still 0 after this loop. Until
  // CommitPendingTsvphits runs, a call of CopyCommittedToPending or DropPending would overwrite
  // the pending 1.
  for (const SettingDescriptor& d : kDescriptors)
    if (d.paired && d.key != u"TSVPHITS") CopySetting(d, s.pending, s);
  // The loop writes GENTEN and SUIATU directly, bypassing their setters, so the derived values are
  // refreshed here.
  UpdateOrigin(s);
  UpdatePressureText(s);
}

void DropPending(Settings& s) { CopyCommittedToPending(s); }

void CommitPendingTsvphits(Settings& s) { s.TSVPHITS = s.pending.TSVPHITS; }

void UpdateOrigin(Settings& s) {
  if (s.GENTEN == 2) {
    s.OriginX = 420.5;
    s.OriginY = 297;
  } else {
    s.OriginX = 0;
    s.OriginY = 0;
  }
}

void UpdatePressureText(Settings& s) {
  switch (s.SUIATU) {
    case 1: s.PressureText = u"1.00MPa"; break;
    case 2: s.PressureText = u"1.60MPa"; break;
    default: s.PressureText = u"0.75MPa"; break;
  }
}

// Changes the committed value and its origin together but not pending.GENTEN, so a later
// CommitPending without a fresh copy would bring the older pending value back.
void SetGenten(Settings& s, int32_t value) {
  s.GENTEN = value;
  UpdateOrigin(s);
}

// Works like SetGenten: pending.SUIATU keeps its value.
void SetSuiatu(Settings& s, int16_t value) {
  s.SUIATU = value;
  UpdatePressureText(s);
}

}  // namespace sayanami
