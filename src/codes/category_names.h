// The words of the element categories (what RowElementCategory answers) and
// of the names the rules compare with them, named once.
#pragma once

#include <string_view>

namespace sayanami {

// Gives each element category one compile-time text constant, so that the rules answering a
// category and the code testing for it share one spelling. The views point at static literals, so
// copying them is cheap and nothing needs freeing. A row without a category is answered by an
// empty string, which has no constant here.
inline constexpr std::u16string_view kCatStraight = u"直管";
// The 2 is a half-width digit, while the numbered short pipes below use full-width ones; an exact
// comparison tells them apart.
inline constexpr std::u16string_view kCatStraight2 = u"直管2";
// Cut rows with class code 6 or 7 are answered as kCatShortPipe2 instead, and those with 8 as
// kCatShortPipe.
inline constexpr std::u16string_view kCatFirstCut = u"甲切";
inline constexpr std::u16string_view kCatSecondCut = u"乙切";
inline constexpr std::u16string_view kCatBend = u"曲管";
inline constexpr std::u16string_view kCatShortPipe = u"短管";
inline constexpr std::u16string_view kCatShortPipe1 = u"短管１号";
inline constexpr std::u16string_view kCatShortPipe2 = u"短管２号";
inline constexpr std::u16string_view kCatFrShortPipe = u"FR短管";
inline constexpr std::u16string_view kCatToShortPipe = u"TO短管";
inline constexpr std::u16string_view kCatReducer = u"片落管";
inline constexpr std::u16string_view kCatTee = u"Ｔ字管";
inline constexpr std::u16string_view kCatCollar = u"継ぎ輪";
inline constexpr std::u16string_view kCatSocket = u"ソケット";
inline constexpr std::u16string_view kCatSBend = u"乙字管";
inline constexpr std::u16string_view kCatSocketSpigot = u"受挿";
inline constexpr std::u16string_view kCatDoubleSpigot = u"両挿";
inline constexpr std::u16string_view kCatSplitTee = u"割Ｔ";
inline constexpr std::u16string_view kCatFlexible = u"可撓管";
inline constexpr std::u16string_view kCatValve = u"仕切弁";
inline constexpr std::u16string_view kCatReducingValve = u"減圧弁";
inline constexpr std::u16string_view kCatBranch = u"分岐";
inline constexpr std::u16string_view kCatFlangedBranch = u"F分岐";
inline constexpr std::u16string_view kCatPlug = u"栓";
inline constexpr std::u16string_view kCatCap = u"帽";
inline constexpr std::u16string_view kCatJointPiece = u"接合材";
inline constexpr std::u16string_view kCatLiner = u"ライナ";

}  // namespace sayanami
