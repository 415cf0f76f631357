/*
 * Rewrites the label of each catalogue kind in place, picking a material name from the settings by
 * the kind's item code. RecalcKindLabels walks the kinds from 1 and RelabelKind chooses the name;
 * code "TV" goes on to RelabelPvcKind, which may also change the settings. A kind whose code
 * matches no case keeps its label.
 */
#include "compute/kind_labels.h"

#include <string>

#include "codes/code_matching.h"
#include "model/app_state.h"

namespace sayanami {

using code_match::Contains;
using code_match::IsOneOf;

namespace {

// Kind "TV": the pending PVC naming choice is committed here, and the PVC
// material name follows it unless the user gave it a name of their own.
void RelabelPvcKind(AppState& state, int32_t k) {
  Settings& s = state.settings;
  CommitPendingTsvphits(s);
  // A reference, so a rename stays in the settings; a second "TV" kind finds it done and only
  // copies the name.
  std::u16string& name = s.ZAISITUNAME[7];
  if (s.pending.TSVPHITS == 1) {
    if (name == u"TSVP") name = u"HI-" + name;
  } else if (s.pending.TSVPHITS == 0) {
    if (name == u"HI-TSVP") name = u"TSVP";
  } else {
    // With any other pending value, both name and label stay as they are.
    return;
  }
  state.catalog.KindLabel[k] = name;
}

void RelabelKind(AppState& state, int32_t k) {
  const Settings& s = state.settings;
  MasterCatalog& cat = state.catalog;
  const std::u16string code = cat.ItemCode(k, 0);
  // The old text is also input: the tests below read it before it is replaced.
  std::u16string& label = cat.KindLabel[k];

  const bool ductileJoint = IsOneOf(code, {u"A", u"K", u"T", u"S2", u"NS", u"F", u"U", u"KF", u"UF",
                                           u"S", u"US", u"GX", u"PN"}) ||
                            (code == u"P1" && Contains(label, u"PⅠ")) ||
                            (code == u"P2" && Contains(label, u"PⅡ"));
  const size_t dash = label.find(u'-');
  // Only the part before the first dash changes: "X-K" with name "Y" becomes "Y-K". Without a
  // dash, "P1" and "P2" can still reach the polyethylene case.
  if (ductileJoint && dash != std::u16string::npos) {
    label = s.ZAISITUNAME[1] + u"-" + label.substr(dash + 1);
  } else if (code == u"NC") {
    label = s.ZAISITUNAME[2];
  } else if (code == u"SS") {
    label = s.ZAISITUNAME[3];
  } else if (code == u"SP") {
    label = s.ZAISITUNAME[4];
  } else if (code == u"V") {
    label = s.ZAISITUNAME[5];
  } else if (code == u"HV") {
    label = s.ZAISITUNAME[6];
  } else if (code == u"TV") {
    RelabelPvcKind(state, k);
  } else if (code == u"P") {
    label = s.ZAISITUNAME[8];
  } else if (IsOneOf(code, {u"P1", u"P2", u"P3", u"P4"}) && !Contains(label, u"D")) {
    // Polyethylene classes; a label with "D" is a ductile-iron one.
    static constexpr std::u16string_view kClassSuffix[] = {u"-Ⅰ", u"-Ⅱ", u"-Ⅲ", u"-Ⅳ"};
    // "P3" gives index 2, hence "-Ⅲ"; the code test above keeps the index within 0..3. Other
    // POLYMEI values leave the label alone.
    if (s.POLYMEI == 1)
      label = s.ZAISITUNAME[8] + std::u16string(kClassSuffix[code[1] - u'1']);
    else if (s.POLYMEI == 0)
      label = s.ZAISITUNAME[8];
  } else if (code == u"R") {
    label = s.ZAISITUNAME[9];
  }
}

}  // namespace

void RecalcKindLabels(AppState& state, int32_t& counter) {
  const int32_t kinds = state.catalog.KindCount();
  for (counter = 1; counter <= kinds; ++counter) RelabelKind(state, counter);
}

}  // namespace sayanami
