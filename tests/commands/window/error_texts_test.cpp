#include <gtest/gtest.h>

#include <vector>

#include "model/error_report.h"
#include "model/string_table.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

TEST(ErrorTexts, ExactTextsOfTheTable) {
  const struct {
    int32_t id;
    std::u16string_view text;
  } cases[] = {
      {1, u"鞘並図作成"},
      {14, u"鞘並図(*.SNM)|*.SNM"},
      {18, u"鞘並図(鞘並*.CFG)|鞘並*.CFG"},
      {20, u"ファイルを保存しますか？ ( はい = ファイル保存 )"},
      {21, u"鞘並図\u3000終了"},
      {25, u"データ入力を終了しますか？ ( はい = 終了 )"},
      {26, u"変  換  中"},
      {55, u"名    称"},
      {61, u"呼び径・寸\u3000法"},
      {99, u"鞘並図の自動作図 エラー"},
      {100, u"環境ファイル\u3000エラーNo( "},
      {123, u"材料表pri\u3000エラーNo( "},
      {125, u"ファイルinout\u3000エラーNo("},
      {139, u"セル書込\u3000エラーNo("},
      {158, u"JWW変換先フォルダ名エラーNo("},
      {190, u" ) = "},
      {219,
       u"文字色\u3000緑色 = 直管系 , 黒色 = その他 , 桃色 = 下向き(-)\u3000片落管長(口径小に含) , "
       u"赤色 = 終了  工事名称\u3000修正"},
      {225, u"離脱無し = [0] , 離脱付き = [1] ,離脱付き = [2]"},
      {0, u""},
      {3, u""},
      {115, u""},
      {226, u"口径( %1 )は管種( %2 )に有りません、確認してください。\u3000口径 = [ %3 ]"},
      {227, u"管種( %1 )は有りません、確認してください。"},
      {228, u"長さ( %1 )は負の値です、0以上の値を入力してください。"},
      {229, u"( %1 )は入力できません、先に%2を入力してください。"},
      {230, u"終了行には( %1 )を入力できません、確認してください。"},
      {231,
       u"ファイル( %1 )は他で変更されています。上書きしますか？ ( はい = 上書き保存 , いいえ = "
       u"ファイル名変更保存 )"},
      {232, u"ファイル( %1 )が見つかりません。何も読込みませんでした。"},
      {233, u"( %1 )の ( %2 ) はファイルに保存できない文字です、別の文字で入力してください。"},
      {234, u"ファイルに保存できない文字 ( %1 ) があるため、ファイルは書き込みませんでした。"},
      {235, u"%1( %2 )は設定ファイルに保存できません、1～%3文字で入力してください。"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorText(c.id), c.text) << c.id;
}

TEST(ErrorTexts, FilledTextsPutEachArgumentInOnePass) {
  const struct {
    int32_t id;
    std::vector<std::u16string_view> args;
    std::u16string_view text;
  } cases[] = {
      // A typed "%2" stays as typed; an argument is used as often as marked.
      {kTextCodeNotListed,
       {u"%2", u"NS"},
       u"名称コード( %2 )は管種( NS )に有りません、確認してください。"},
      {kTextColumnFirst, {u"5", u"管種"}, u"( 5 )は入力できません、先に管種を入力してください。"},
      {kTextColumnFirst, {u"%2", u"口径"}, u"( %2 )は入力できません、先に口径を入力してください。"},
      // A mark without an argument stays.
      {kTextColumnFirst, {u"5"}, u"( 5 )は入力できません、先に%2を入力してください。"},
      {kTextDocumentNotFound,
       {u"C:\\a.SNM"},
       u"ファイル( C:\\a.SNM )が見つかりません。何も読込みませんでした。"},
  };
  for (const auto& c : cases) {
    std::u16string text;
    switch (c.args.size()) {
      case 1: text = FilledText(c.id, {c.args[0]}); break;
      default: text = FilledText(c.id, {c.args[0], c.args[1]}); break;
    }
    EXPECT_EQ(text, c.text) << c.id;
  }
}

TEST(ErrorTexts, OnlyThePrefixesFrom100To123EndInABlank) {
  int prefixes = 0;
  for (int32_t id = 100; id <= 191; ++id) {
    const std::u16string t = ErrorText(id);
    if (t.find(u"エラーNo(") == std::u16string::npos) continue;
    ++prefixes;
    EXPECT_TRUE(t.ends_with(u"エラーNo( ") == (id <= 123)) << id;
    if (id > 123) {
      EXPECT_TRUE(t.ends_with(u"エラーNo(")) << id;
    }
  }
  EXPECT_EQ(prefixes, 23 + 44);
}

TEST(ReportError, OneCriticalOkBoxUnderTheErrorTitle) {
  testing::TestEnvironment env;
  ReportError(env.state, 101, 5, u"プロシージャの呼び出し、または引数が不正です。");
  ReportError(env.state, 129, RuntimeError(13));
  ASSERT_EQ(env.boxes.shown.size(), 2u);
  const MessageBoxRequest& box = env.boxes.shown[0];
  EXPECT_EQ(box.text, u"終了\u3000エラーNo( 5 ) = プロシージャの呼び出し、または引数が不正です。");
  EXPECT_EQ(box.title, u"鞘並図の自動作図 エラー");
  EXPECT_EQ(box.icon, MsgIcon::Critical);
  EXPECT_EQ(box.buttons, MsgButtons::Ok);
  EXPECT_EQ(env.boxes.shown[1].text, u"戻る\u3000エラーNo(13 ) = " + StandardErrorDescription(13));
}

}  // namespace
}  // namespace sayanami
