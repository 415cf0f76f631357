// The words of the element categories (what RowElementCategory answers) and
// of the names the rules compare with them, named once. Arrays rather than
// views, so that each stands wherever its literal did.
#pragma once

namespace sayanami {

inline constexpr char16_t kCatStraight[] = u"直管";
inline constexpr char16_t kCatStraight2[] = u"直管2";
inline constexpr char16_t kCatFirstCut[] = u"甲切";
inline constexpr char16_t kCatSecondCut[] = u"乙切";
inline constexpr char16_t kCatBend[] = u"曲管";
inline constexpr char16_t kCatShortPipe[] = u"短管";
inline constexpr char16_t kCatShortPipe1[] = u"短管１号";
inline constexpr char16_t kCatShortPipe2[] = u"短管２号";
inline constexpr char16_t kCatFrShortPipe[] = u"FR短管";
inline constexpr char16_t kCatToShortPipe[] = u"TO短管";
inline constexpr char16_t kCatReducer[] = u"片落管";
inline constexpr char16_t kCatTee[] = u"Ｔ字管";
inline constexpr char16_t kCatCollar[] = u"継ぎ輪";
inline constexpr char16_t kCatSocket[] = u"ソケット";
inline constexpr char16_t kCatSBend[] = u"乙字管";
inline constexpr char16_t kCatSocketSpigot[] = u"受挿";
inline constexpr char16_t kCatDoubleSpigot[] = u"両挿";
inline constexpr char16_t kCatSplitTee[] = u"割Ｔ";
inline constexpr char16_t kCatFlexible[] = u"可撓管";
inline constexpr char16_t kCatValve[] = u"仕切弁";
inline constexpr char16_t kCatReducingValve[] = u"減圧弁";
inline constexpr char16_t kCatBranch[] = u"分岐";
inline constexpr char16_t kCatFlangedBranch[] = u"F分岐";
inline constexpr char16_t kCatPlug[] = u"栓";
inline constexpr char16_t kCatCap[] = u"帽";
inline constexpr char16_t kCatJointPiece[] = u"接合材";
inline constexpr char16_t kCatLiner[] = u"ライナ";

}  // namespace sayanami
