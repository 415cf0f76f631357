/*
 * Checks the settings' start-up values, their descriptors, and the path from pending to committed
 * values. Render reads any setting through its descriptor's member pointer and turns it into text,
 * so one table of expected strings covers numbers, texts and lists alike. The later tests follow
 * the values derived from GENTEN and SUIATU and the dialog cycle: copy committed to pending, edit,
 * then commit or drop.
 */
#include "model/settings.h"

#include <gtest/gtest.h>

#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

// A setting's committed (or pending) value as text; lists give every item
// from 0 to their last index, separated by ",".
std::u16string Render(const SettingDescriptor& d, const SettingValues& v) {
  // The descriptor holds a variant of member pointers; visit compiles the lambda once for each
  // member type, and the constexpr branches pick the matching conversion.
  return std::visit(
      [&](auto member) -> std::u16string {
        const auto& value = v.*member;
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::u16string>) {
          return value;
        } else if constexpr (std::is_arithmetic_v<T>) {
          // Widening to double lets one formatter serve the integer and floating-point settings,
          // so a 16-bit 1 and a double 50 come out as "1" and "50".
          return NumberText(static_cast<double>(value));
        } else {
          std::u16string out;
          for (int32_t i = T::Lo(); i <= T::Hi(); ++i) {
            // The separator depends on the position, not on the text so far, so empty items still
            // show: an empty item 0 followed by DIP gives ",DIP".
            if (i > T::Lo()) out += u",";
            if constexpr (std::is_same_v<std::decay_t<decltype(value[i])>, std::u16string>)
              out += value[i];
            else
              out += NumberText(static_cast<double>(value[i]));
          }
          return out;
        }
      },
      d.member);
}

// What one setting should look like at start-up. The value is the text that Render produces, and
// paired tells whether the setting has a pending copy.
struct Expected {
  const char16_t* key;
  SettingWidth width;
  bool paired;
  const char16_t* value;
};

using W = SettingWidth;
// The order is part of the expectation, since the test matches these entries with the descriptors
// index by index; a new setting has to be inserted at the same position in both. List values start
// with item 0, so SENIRO's first real-looking value 1 is item 1.
const Expected kDefaults[] = {
    {u"FILEDIR", W::Text, false, u""},
    {u"DATAFILE", W::Text, false, u"鞘並図1.DAT"},
    {u"DATADIR", W::Text, false, u"/work/here/"},
    {u"LEN", W::Double, false, u"50"},
    {u"LINE1", W::Int32, false, u"1"},
    {u"LINE2", W::Int32, false, u"6"},
    {u"KIRIKAN", W::Int16, true, u"1"},
    {u"SOKUTENNKAGENN", W::Int16, true, u"0"},
    {u"SOUENTYOU", W::Int16, true, u"0"},
    {u"KIRIKATYOUSYO", W::Int16, true, u"0"},
    {u"SUURYOUKEISAN", W::Int16, true, u"0"},
    {u"KATAOTIKAN", W::Int16, true, u"0"},
    {u"VPTSKANSYUBETU", W::Int32, true, u"0"},
    {u"JWCDIR", W::Text, false, u"/home/user/jww/"},
    {u"JWCFILENAME", W::Int16, true, u"1"},
    {u"GENTEN", W::Int32, true, u"1"},
    {u"SAKUZUHOUKOU", W::Int32, true, u"0"},
    {u"RIDATU", W::Int16, true, u"1"},
    {u"VP", W::Int16, true, u"1"},
    {u"JWCYOKO", W::Double, false, u"791"},
    {u"JWCTATE", W::Double, false, u"554"},
    {u"JWCX", W::Double, false, u"30"},
    {u"JWCY", W::Double, false, u"20"},
    {u"TYOKUKAN", W::Int16, true, u"1"},
    {u"SAKUZU", W::Int32, true, u"1"},
    {u"HYOUZI", W::Int16, true, u"1"},
    {u"JWCNO", W::Int32, true, u"0"},
    {u"HATAAGE", W::Int32, true, u"0"},
    {u"HATAZAIRYOU", W::Int32, true, u"0"},
    {u"HONSUU", W::Int32, true, u"0"},
    {u"CUTPIPE", W::Int16, true, u"0"},
    {u"SOKUTENMOZI", W::Text, false, u""},
    {u"NAGASAHYOUZI", W::Int16, true, u"0"},
    {u"SUNNPOUHYOUZI", W::Int16, true, u"0"},
    {u"KANTYOUKINYU", W::Int32, true, u"0"},
    {u"SUNNPOUTI", W::Int32, true, u"0"},
    {u"SOKUTENNO", W::Int32, true, u"1"},
    {u"SENIRO", W::Int32List, false, u"0,1,3,5,8,1,0,0,0,0,0"},
    {u"YAZIRUSI", W::DoubleList, false, u"0,2,15,0,0,0,0,0,0,0,0"},
    {u"SUNPOU", W::DoubleList, false, u"0,0.5,0,10,10,10,0,0,0,0,0"},
    {u"MOZIYOKO", W::DoubleList, false, u"0,3.5,5,7,2.5,0,0,0,0,0,0"},
    {u"MOZITATE", W::DoubleList, false, u"0,3.5,5,7,2.5,0,0,0,0,0,0"},
    {u"MOZIKANKAKU", W::DoubleList, false, u"0,0.4,0.6,0.8,0.3,0,0,0,0,0,0"},
    {u"MOZISYU", W::Int32List, false, u"0,3,5,7,2,0,0,0,0,0,0"},
    {u"SAYANAMISUNPOU", W::DoubleList, false, u"0,5,50,25,5,10,2,5,10,5,5,0,0,0,0,0,0,0,0,0,20"},
    {u"JWWVER", W::Int32, true, u"0"},
    {u"JWYAZIRUKEIZYOU", W::Int16, true, u"0"},
    {u"JWCSUNNPOUKETAKUGIRI", W::Int16, true, u"0"},
    {u"JWCHASENN", W::Int16, false, u"3"},
    {u"ZAIRYOUITIRAN", W::Int16, true, u"0"},
    {u"NAMEFORM", W::Int16, true, u"0"},
    {u"KOUKEIZYUN", W::Int16, true, u"0"},
    {u"NOPRINT", W::Int16, true, u"0"},
    {u"UNIT", W::Int16, true, u"0"},
    {u"ABOVE", W::Int16, true, u"0"},
    {u"ANGLE", W::Int16, true, u"0"},
    {u"AIRVALVENAME", W::Int16, true, u"0"},
    {u"HYDRANTNAME", W::Int16, true, u"0"},
    {u"TZIKANN", W::Int16, true, u"0"},
    {u"VALVECOVERENTRY", W::Int16, true, u"0"},
    {u"AIRBOXENTRY", W::Int16, true, u"0"},
    {u"MEISYOUSYOURYAKU", W::Int16, true, u"0"},
    {u"SUIATU", W::Int16, true, u"0"},
    {u"ZAISITUNAME", W::TextList, false,
     u",DIP,NCP,SUS,SP,RRVP,HI-RRVP,TSVP,HPPE,SUS,FCD,FCD,SUS304BN,,,,,,,,,,,,,,,,,,"},
    {u"TSVPHITS", W::Int32, true, u"0"},
    {u"POLYMEI", W::Int32, true, u"0"},
};

Settings DefaultSettings() {
  Settings s;
  // Fixed folders keep the expected DATADIR and JWCDIR texts the same on every machine.
  ApplySettingDefaults(s, DefaultFolders{u"/work/here/", u"/home/user/jww/"});
  return s;
}

TEST(Settings, StartUpDefaultsOfAll66Keys) {
  // Stops the build when a setting is added without an entry here, before the loop could index
  // past the table.
  static_assert(std::size(kDefaults) == kSettingCount);
  Settings s = DefaultSettings();
  const auto& descriptors = SettingDescriptors();
  for (size_t i = 0; i < kSettingCount; ++i) {
    const Expected& e = kDefaults[i];
    const SettingDescriptor& d = descriptors[i];
    SCOPED_TRACE(ToUtf8(e.key));
    EXPECT_EQ(d.key, e.key) << "settings-file order";
    EXPECT_EQ(d.width, e.width);
    EXPECT_EQ(d.paired, e.paired);
    EXPECT_EQ(Render(d, s), e.value);
    // Compares addresses: the lookup has to return the very element of the descriptor table, not
    // an equal copy.
    EXPECT_EQ(FindSetting(e.key), &d);
  }
  EXPECT_EQ(FindSetting(u"NOSUCHKEY"), nullptr);
}

TEST(Settings, PairsDocumentKeysAndStoredListItems) {
  int paired = 0, inDocument = 0;
  for (const SettingDescriptor& d : SettingDescriptors()) {
    // A bool adds 0 or 1, so the sums count the descriptors that have the flag set.
    paired += d.paired;
    inDocument += d.inDocument;
  }
  EXPECT_EQ(paired, 44);
  // The 66 keys less these 60 leave six, which are the keys named in the loop below.
  EXPECT_EQ(inDocument, 60);
  for (const char16_t* key : {u"FILEDIR", u"DATADIR", u"LINE1", u"LINE2", u"JWCDIR", u"JWWVER"})
    EXPECT_FALSE(FindSetting(key)->inDocument) << ToUtf8(key);
  const SettingDescriptor* sayanami = FindSetting(u"SAYANAMISUNPOU");
  EXPECT_EQ(sayanami->firstStoredItem, 0);
  EXPECT_EQ(sayanami->lastStoredItem, 20);
  const SettingDescriptor* names = FindSetting(u"ZAISITUNAME");
  // Both ends of the stored range are inclusive, hence the + 1. SAYANAMISUNPOU's range 0 to 20
  // therefore covers 21 items.
  EXPECT_EQ(names->lastStoredItem - names->firstStoredItem + 1, 20);
  // The list itself runs on to item 10, but its stored range ends at item 2, so the default 10s in
  // items 3 to 5 lie outside that range.
  EXPECT_EQ(FindSetting(u"SUNPOU")->lastStoredItem, 2);
}

TEST(Settings, ValuesKeptBeside) {
  Settings s = DefaultSettings();
  // The fields checked here have no key of their own in the table above, so the loop over the
  // descriptors does not reach them.
  EXPECT_EQ(s.CfgFileName, u"鞘並図.CFG");
  EXPECT_EQ(s.QtyFileName, u"鞘並数量.DAT");
  EXPECT_EQ(s.DocPath, u"");
  EXPECT_EQ(s.DocTitle, u"");
  EXPECT_EQ(s.PressureText, u"0.75MPa");
  EXPECT_EQ(s.OriginX, 0);
  EXPECT_EQ(s.OriginY, 0);
}

TEST(Settings, OriginFollowsGentenAndPressureTextFollowsSuiatu) {
  Settings s = DefaultSettings();
  struct Origin {
    int32_t genten;
    double x, y;
  };
  // Only 2 moves the origin. Following it with 3 shows that an unlisted value sets the origin back
  // to 0, 0 instead of leaving the last one.
  for (Origin o : {Origin{0, 0, 0}, {1, 0, 0}, {2, 420.5, 297}, {3, 0, 0}}) {
    SetGenten(s, o.genten);
    EXPECT_EQ(s.OriginX, o.x) << o.genten;
    EXPECT_EQ(s.OriginY, o.y) << o.genten;
  }
  struct Pressure {
    int16_t suiatu;
    const char16_t* text;
  };
  // Values other than 1 and 2 give the text of 0. The 5 comes straight after 2, so a text left
  // over from the previous call would be noticed.
  for (Pressure p : {Pressure{0, u"0.75MPa"},
                     {1, u"1.00MPa"},
                     {2, u"1.60MPa"},
                     {5, u"0.75MPa"},
                     {-1, u"0.75MPa"}}) {
    SetSuiatu(s, p.suiatu);
    EXPECT_EQ(s.PressureText, p.text) << p.suiatu;
  }
}

TEST(Settings, CommitCopiesEveryPendingValueButTsvphits) {
  Settings s = DefaultSettings();
  // Fills the pending side first; otherwise the commit below would carry its initial values over
  // the settings that the test does not edit.
  CopyCommittedToPending(s);
  EXPECT_EQ(s.pending.KIRIKAN, 1);
  EXPECT_EQ(s.pending.SOKUTENNO, 1);
  // Unpaired settings have no pending copy.
  EXPECT_EQ(s.pending.LEN, 0);

  s.pending.KIRIKAN = 2;
  s.pending.GENTEN = 2;
  s.pending.SUIATU = 1;
  s.pending.POLYMEI = 1;
  s.pending.TSVPHITS = 1;
  s.pending.LEN = 20;  // not paired: the commit leaves LEN alone
  // Committing also has to bring the derived values along: GENTEN 2 moves OriginX to 420.5, and
  // SUIATU 1 changes the pressure text.
  CommitPending(s);
  EXPECT_EQ(s.KIRIKAN, 2);
  EXPECT_EQ(s.GENTEN, 2);
  EXPECT_EQ(s.OriginX, 420.5);
  EXPECT_EQ(s.PressureText, u"1.00MPa");
  EXPECT_EQ(s.POLYMEI, 1);
  // TSVPHITS is paired, yet this commit passes it over; its pending 1 waits for
  // CommitPendingTsvphits.
  EXPECT_EQ(s.TSVPHITS, 0);
  EXPECT_EQ(s.LEN, 50);

  CommitPendingTsvphits(s);
  EXPECT_EQ(s.TSVPHITS, 1);
}

TEST(Settings, DroppingPendingValuesKeepsTheCommittedOnes) {
  Settings s = DefaultSettings();
  CopyCommittedToPending(s);
  s.pending.KIRIKAN = 2;
  s.pending.SOUENTYOU = 3;
  DropPending(s);
  EXPECT_EQ(s.KIRIKAN, 1);
  EXPECT_EQ(s.SOUENTYOU, 0);
  // Dropping also sets the pending side back, so the abandoned 2 does not linger there.
  EXPECT_EQ(s.pending.KIRIKAN, 1);
  // Reopening the dialog starts again from the committed values.
  CopyCommittedToPending(s);
  EXPECT_EQ(s.pending.SOUENTYOU, 0);
}

}  // namespace
}  // namespace sayanami
