/*
 * Checks the labels that RecalcRow gives the catalogue's kinds in the mode KindLabels. They follow
 * from the kind code, the old label, the names in ZAISITUNAME and the settings POLYMEI and
 * TSVPHITS. LabelCatalogue holds a fresh state with default settings; a test changes names or
 * settings, adds kinds, runs the mode and reads each label back by the index AddKind returned.
 */
#include "compute/kind_labels.h"

#include <gtest/gtest.h>

#include "compute/recalc_catalog_fixture.h"
#include "compute/recalc_row.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

using testing::AddKind;

struct LabelCatalogue {
  testing::TestEnvironment env;
  // Both references point into env, so env must stay declared before them.
  AppState& state = env.state;
  Settings& s = env.state.settings;

  LabelCatalogue() { ApplySettingDefaults(s, {u"/tmp/", u"/tmp/"}); }

  // The run happens inside this call, so names and settings have to be set before it.
  std::u16string Label(std::u16string code, std::u16string label) {
    const int32_t k = AddKind(state, std::move(code), {100}, std::move(label));
    Run();
    return state.catalog.KindLabel[k];
  }
  void Run() {
    int32_t counter = 1;
    RecalcRow(state, counter, RecalcMode::KindLabels);
  }
};

// For K and NS the text before the first "-" gives way to ZAISITUNAME[1], so "X-NS-2" becomes
// "鋳鉄-NS-2". For P3 labelled "old", POLYMEI 0 gives the bare name, 1 adds "-Ⅲ" and 2 leaves the
// label alone.
TEST(KindLabels, RulesByKindCode) {
  struct Case {
    std::u16string code, label;
    int32_t polymei;
    std::u16string expected;
  } cases[] = {
      {u"K", u"DIP-K", 0, u"鋳鉄-K"},
      {u"NS", u"X-NS-2", 0, u"鋳鉄-NS-2"},  // after the first "-"
      {u"GX", u"GX", 0, u"GX"},             // no "-": unchanged
      {u"P1", u"DIP-PⅠ", 1, u"鋳鉄-PⅠ"},    // a ductile joint, whatever POLYMEI says
      {u"NC", u"old", 0, u"NCP"},
      {u"SS", u"old", 0, u"SUS"},
      {u"SP", u"old", 0, u"SP"},
      {u"V", u"old", 0, u"RRVP"},
      {u"HV", u"old", 0, u"HI-RRVP"},
      {u"P", u"old", 0, u"ポリ"},
      {u"P3", u"old", 1, u"ポリ-Ⅲ"},
      {u"P1", u"old", 1, u"ポリ-Ⅰ"},
      {u"P3", u"old", 0, u"ポリ"},
      {u"P3", u"old", 2, u"old"},
      {u"P4", u"HPPE-D", 1, u"HPPE-D"},  // a label with "D" stays
      {u"R", u"old", 0, u"SUS"},
      {u"Q", u"old", 0, u"old"},
      {u" K", u"DIP-K", 0, u"DIP-K"},  // the kind code is compared as stored
  };
  for (const Case& c : cases) {
    LabelCatalogue f;
    // Neither name occurs in a starting label, so finding one in a result shows that it was read
    // from the settings.
    f.s.ZAISITUNAME[1] = u"鋳鉄";
    f.s.ZAISITUNAME[8] = u"ポリ";
    f.s.POLYMEI = c.polymei;
    EXPECT_EQ(ToUtf8(f.Label(c.code, c.label)), ToUtf8(c.expected)) << ToUtf8(c.code);
  }
}

// The second run starts from labels the first one wrote. Putting the name in front instead of
// replacing the old one would turn "DIP-K" into "DIP-DIP-K".
TEST(KindLabels, SecondRunGivesTheSameLabels) {
  LabelCatalogue f;
  f.s.POLYMEI = 1;
  const int32_t k = AddKind(f.state, u"K", {100}, u"DIP-K");
  const int32_t p = AddKind(f.state, u"P3", {100}, u"old");
  f.Run();
  EXPECT_EQ(f.state.catalog.KindLabel[k], u"DIP-K");
  EXPECT_EQ(f.state.catalog.KindLabel[p], u"HPPE-Ⅲ");
  f.Run();
  EXPECT_EQ(f.state.catalog.KindLabel[k], u"DIP-K");
  EXPECT_EQ(f.state.catalog.KindLabel[p], u"HPPE-Ⅲ");
}

TEST(KindLabels, PendingPvcChoiceIsCommitted) {
  struct Case {
    std::u16string name;
    int32_t pending;
    std::u16string expectedName;
    int32_t expectedCommitted;
  } cases[] = {
      {u"TSVP", 1, u"HI-TSVP", 1}, {u"HI-TSVP", 1, u"HI-TSVP", 1}, {u"HI-TSVP", 0, u"TSVP", 0},
      {u"塩ビ", 1, u"塩ビ", 1},    {u"塩ビ", 0, u"塩ビ", 0},
  };
  for (const Case& c : cases) {
    LabelCatalogue f;
    const int32_t tv = AddKind(f.state, u"TV", {100}, u"old");
    f.s.ZAISITUNAME[7] = c.name;
    // The committed value starts as the opposite of the pending one, so the check below passes
    // only if the run copies it.
    f.s.TSVPHITS = 1 - c.pending;
    f.s.pending.TSVPHITS = c.pending;
    // The second run finds the choice already committed and must not add "HI-" again or drop the
    // name just set.
    for (int run = 0; run < 2; ++run) {
      f.Run();
      EXPECT_EQ(ToUtf8(f.s.ZAISITUNAME[7]), ToUtf8(c.expectedName)) << ToUtf8(c.name);
      EXPECT_EQ(ToUtf8(f.state.catalog.KindLabel[tv]), ToUtf8(c.expectedName)) << ToUtf8(c.name);
      EXPECT_EQ(f.s.TSVPHITS, c.expectedCommitted) << ToUtf8(c.name);
    }
  }

  // Another pending value is committed but changes no name or label.
  LabelCatalogue other;
  const int32_t tv = AddKind(other.state, u"TV", {100}, u"old");
  other.s.pending.TSVPHITS = 2;
  other.Run();
  EXPECT_EQ(other.s.TSVPHITS, 2);
  EXPECT_EQ(other.s.ZAISITUNAME[7], u"TSVP");
  EXPECT_EQ(other.state.catalog.KindLabel[tv], u"old");

  // Without a kind "TV" nothing of the PVC choice moves.
  LabelCatalogue none;
  AddKind(none.state, u"K", {100}, u"DIP-K");
  none.s.pending.TSVPHITS = 1;
  none.Run();
  EXPECT_EQ(none.s.TSVPHITS, 0);
  EXPECT_EQ(none.s.ZAISITUNAME[7], u"TSVP");
}

}  // namespace
}  // namespace sayanami
