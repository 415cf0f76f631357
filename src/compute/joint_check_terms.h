// Shared pieces of the NE, S5, GX and material checks: the outcome of a
// chain, and exact tests of membership in fixed sets and of code prefixes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "compute/joint_check_messages.h"
#include "compute/station_context.h"

namespace sayanami::joint_terms {

using code_match::IsAmong;
using code_match::IsOneOf;
using code_match::StartsWith;
using code_match::StartsWithAny;

using Texts = std::initializer_list<std::u16string_view>;

// What a chain decided: the message to show, or nothing when it passed (or
// found nothing to say).
struct CheckOutcome {
  MessageForm form;
  JointMessage message;
};
using Decision = std::optional<CheckOutcome>;

inline Decision Pair(JointMessage m) { return CheckOutcome{MessageForm::Pair, m}; }
inline Decision CurrentRow(JointMessage m) { return CheckOutcome{MessageForm::CurrentRow, m}; }
inline Decision PreviousRow(JointMessage m) { return CheckOutcome{MessageForm::PreviousRow, m}; }

// "PK" and every code that begins with "PKK".
inline bool IsPkCode(std::u16string_view c) { return c == u"PK" || StartsWith(c, u"PKK"); }

// The straight and cut pipe categories.
inline bool IsPipeCategory(std::u16string_view cat) {
  return IsOneOf(cat, {kCatStraight, kCatStraight2, kCatFirstCut, kCatSecondCut});
}

inline bool IsCutCategory(std::u16string_view cat) {
  return cat == kCatFirstCut || cat == kCatSecondCut;
}

// A transition piece (a polyethylene or PVC adapter) at a junction where the
// restrained joint `joint` (NE or GX) meets another material, judged by the
// materials beyond the pieces: the NE and GX chains ask it alike.
Decision TransitionPieceDecision(const StationContext& c, std::u16string_view joint);

// A kind that counts as no neighbour: empty, or "X" (a free-text row).
inline bool NoneOrX(std::u16string_view kind) { return kind.empty() || kind == u"X"; }

}  // namespace sayanami::joint_terms
