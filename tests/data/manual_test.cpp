// The manual shipped in the program folder (data/manual): its page of item
// codes is exactly what its generator writes from the bundled catalogues and
// lists every item code of every kind as the program's own catalogue reader
// reads the files; every link between its pages leads somewhere; every
// text it quotes in 「」 is one the program shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "files/master_catalog_file.h"
#include "files/settings_file.h"
#include "files/text_file.h"
#include "model/error_report.h"
#include "model/master_catalog.h"
#include "model/string_table.h"
#include "platform/runtime_text.h"
#include "support/temp_folder.h"

namespace sayanami {
namespace {

namespace fs = std::filesystem;

const fs::path kDataDirManual{SAYANAMI_DATA_DIR};
const fs::path kPage = kDataDirManual / "manual" / "codes.html";
constexpr char kRegenerate[] = "regenerate it with: python3 scripts/make_manual_codes.py";

// The catalogue files of the program folder, as the settings dialog lists them.
std::vector<std::string> CatalogueFiles() {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(kDataDirManual)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with("鞘並図") && name.ends_with(".DAT") &&
        name.find("鞘並数量") == std::string::npos)
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ManualCodes, PageIsWhatTheGeneratorWritesFromTheCatalogues) {
  testing::TempFolder dir;
  const fs::path written = dir.path() / "codes.html";
  const fs::path script = kDataDirManual.parent_path() / "scripts" / "make_manual_codes.py";
  const std::string command = "python3 '" + script.string() + "' '" + kDataDirManual.string() +
                              "' '" + written.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_TRUE(testing::ReadBytes(written) == testing::ReadBytes(kPage))
      << kPage.string() << " is not what the bundled catalogues give; " << kRegenerate;
}

// The part of the page from the element with the id to the end of its
// section; a kind shown as the same as an earlier one is followed there.
std::string KindSection(const std::string& page, const std::string& id) {
  const size_t start = page.find("id=\"" + id + "\"");
  if (start == std::string::npos) return {};
  std::string section = page.substr(start, page.find("</section>", start) - start);
  std::smatch same;
  if (std::regex_search(section, same, std::regex("class=\"same\">[^<]*<a href=\"#([^\"]+)\"")))
    return KindSection(page, same[1]);
  return section;
}

std::string Unescaped(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#x27;", "'"}, {"&amp;", "&"}};
  for (auto [entity, c] : entities)
    for (size_t at; (at = text.find(entity)) != std::string::npos;)
      text.replace(at, std::string(entity).size(), c);
  return text;
}

TEST(ManualCodes, TablesListEveryItemCodeTheProgramReads) {
  const std::string page = testing::ReadBytes(kPage);
  const std::vector<std::string> files = CatalogueFiles();
  ASSERT_GE(files.size(), 3u);
  const std::regex row("<tr><td class=\"code\">([^<]*)</td><td>([^<]*)</td>");
  for (size_t n = 0; n < files.size(); ++n) {
    auto c = std::make_unique<MasterCatalog>();
    ParseMasterCatalog(ReadTextFile((kDataDirManual / files[n]).u16string()), *c);
    for (int32_t k = 1; k <= c->KindCount(); ++k) {
      const std::string id = "c" + std::to_string(n + 1) + "-" + ToUtf8(c->ItemCode(k, 0));
      SCOPED_TRACE(files[n] + " " + id);
      // Every item but the size list and the values the program looks up
      // itself (category 0), in the catalogue's order.
      std::vector<std::pair<std::string, std::string>> expected, listed;
      for (int32_t j = 2; j <= c->ItemCount(k); ++j)
        if (c->ItemCategory(k, j) != 0)
          expected.emplace_back(ToUtf8(c->ItemCode(k, j)), ToUtf8(c->ItemName(k, j)));
      const std::string section = KindSection(page, id);
      ASSERT_FALSE(section.empty()) << "no table; " << kRegenerate;
      for (std::sregex_iterator it(section.begin(), section.end(), row), end; it != end; ++it)
        listed.emplace_back(Unescaped((*it)[1]), Unescaped((*it)[2]));
      EXPECT_EQ(listed, expected) << kRegenerate;
    }
  }
}

TEST(Manual, EveryLinkNamesAPageAndAPlaceOnItThatExist) {
  const fs::path folder = kDataDirManual / "manual";
  const std::regex link("href=\"([^\"#]*)(?:#([^\"]*))?\"");
  int32_t links = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    if (e.path().extension() != ".html") continue;
    const std::string page = testing::ReadBytes(e.path());
    for (std::sregex_iterator it(page.begin(), page.end(), link), end; it != end; ++it, ++links) {
      const std::string file = (*it)[1], id = (*it)[2];
      SCOPED_TRACE(e.path().filename().string() + ": " + it->str());
      const fs::path target = file.empty() ? e.path() : folder / file;
      ASSERT_TRUE(fs::is_regular_file(target));
      if (!id.empty()) {
        EXPECT_NE(testing::ReadBytes(target).find("id=\"" + id + "\""), std::string::npos);
      }
    }
  }
  EXPECT_GT(links, 100);
}

void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The string literals of one C++ source file, decoded; literals written one
// after the other (with only blanks between) are one text, as the compiler
// joins them. Comments and character literals are passed over.
std::vector<std::string> Literals(const std::string& src) {
  std::vector<std::string> texts;
  bool joinNext = false;
  for (size_t i = 0; i < src.size();) {
    const char c = src[i];
    if (src.compare(i, 2, "//") == 0) {
      i = src.find('\n', i);
      if (i == std::string::npos) break;
    } else if (src.compare(i, 2, "/*") == 0) {
      i = src.find("*/", i);
      if (i == std::string::npos) break;
      i += 2;
    } else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(src[i - 1])))) {
      for (++i; i < src.size() && src[i] != '\''; ++i)
        if (src[i] == '\\') ++i;
      ++i;
    } else if (c == '"') {
      std::string text;
      for (++i; i < src.size() && src[i] != '"'; ++i) {
        if (src[i] != '\\') {
          text += src[i];
          continue;
        }
        const char e = src[++i];
        if (e == 'u' || e == 'U') {
          const int digits = e == 'u' ? 4 : 8;
          AppendUtf8(text,
                     static_cast<uint32_t>(std::stoul(src.substr(i + 1, digits), nullptr, 16)));
          i += digits;
        } else {
          text += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e == '0' ? '\0' : e;
        }
      }
      ++i;
      if (joinNext)
        texts.back() += text;
      else
        texts.push_back(text);
      size_t next = i;
      while (next < src.size() && std::isspace(static_cast<unsigned char>(src[next]))) ++next;
      joinNext = next < src.size() && (src[next] == '"' || src.compare(next, 2, "u\"") == 0 ||
                                       src.compare(next, 3, "u8\"") == 0);
      if (joinNext) i = src[next] == '"' ? next : src.find('"', next);
      continue;
    } else {
      ++i;
    }
    joinNext = false;
  }
  return texts;
}

// Every text the program can show: the string table, the captions of menus,
// buttons and labels, the guidance lines, the message texts. A caption's
// access key, as in "終了(&X)", is left out, as the menu shows it; a grid's
// column heads are the parts of its format text between the "|", without
// their alignment mark; a text with %1, %2 stands for the texts put in there.
std::set<std::string> ProgramTexts() {
  std::set<std::string> texts;
  const fs::path src = kDataDirManual.parent_path() / "src";
  const std::regex accessKey("\\(&.\\)|&(?=[^&])");
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(src)) {
    const fs::path ext = e.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    for (const std::string& text : Literals(testing::ReadBytes(e.path()))) {
      texts.insert(text);
      texts.insert(std::regex_replace(text, accessKey, ""));
      // A message ending in a line break before the text put after it.
      texts.insert(text.substr(0, text.find_last_not_of(" \n") + 1));
      if (text.find('|') == std::string::npos) continue;
      for (size_t from = 0, to; from <= text.size(); from = to + 1) {
        to = std::min(text.find('|', from), text.size());
        const std::string head = text.substr(from, to - from);
        texts.insert(head.find_first_of("^<>") == 0 ? head.substr(1) : head);
      }
    }
  }
  return texts;
}

// The texts a page quotes in 「」, outermost brackets only: a quote may hold
// quotes of its own, as the program's messages do.
std::vector<std::string> Quotes(const std::string& page) {
  static const std::string open = "「", close = "」";
  std::vector<std::string> quotes;
  size_t depth = 0, start = 0;
  for (size_t i = 0; i < page.size();) {
    if (page.compare(i, open.size(), open) == 0) {
      if (depth++ == 0) start = i + open.size();
      i += open.size();
    } else if (page.compare(i, close.size(), close) == 0) {
      if (depth > 0 && --depth == 0) quotes.push_back(page.substr(start, i - start));
      i += close.size();
    } else {
      ++i;
    }
  }
  return quotes;
}

// A quote as the program would show it: the parts the program fills in
// (<var>) stand as %1, %2 ... in order; other tags dropped; entities read.
// A message put together from texts and values passes when each text
// between the values is one of the program's.
std::string QuotedText(const std::string& quote) {
  std::string text;
  int32_t vars = 0;
  static const std::regex var("<var>[^<]*</var>");
  std::sregex_token_iterator it(quote.begin(), quote.end(), var, {-1, 0}), end;
  for (; it != end; ++it) {
    if (it->str().starts_with("<var>"))
      text += "%" + std::to_string(++vars);
    else
      text += it->str();
  }
  text = std::regex_replace(text, std::regex("<[^>]*>"), "");
  for (size_t at; (at = text.find("&nbsp;")) != std::string::npos;) text.replace(at, 6, " ");
  return Unescaped(text);
}

TEST(Manual, EveryQuotedTextIsOneTheProgramShows) {
  const std::set<std::string> texts = ProgramTexts();
  ASSERT_TRUE(texts.contains("データ入力を終了しますか？ ( はい = 終了 )"));
  ASSERT_TRUE(texts.contains("ファイルを開く"));
  // What the user types is quoted as <kbd> and is not the program's.
  const std::regex typed("\\s*<kbd>[^<]*</kbd>\\s*");
  int32_t checked = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(kDataDirManual / "manual")) {
    if (e.path().extension() != ".html") continue;
    for (const std::string& quote : Quotes(testing::ReadBytes(e.path()))) {
      if (std::regex_match(quote, typed)) continue;
      ++checked;
      const std::string text = QuotedText(quote);
      bool known = texts.contains(text);
      if (!known && text.find('%') != std::string::npos) {
        const std::string pieces = std::regex_replace(text, std::regex("%[0-9]"), "%");
        known = true;
        for (size_t from = 0, to; from <= pieces.size(); from = to + 1) {
          to = std::min(pieces.find('%', from), pieces.size());
          if (to > from && !texts.contains(pieces.substr(from, to - from))) known = false;
        }
      }
      EXPECT_TRUE(known) << e.path().filename().string() << ": 「" << quote
                         << "」 is no text of the program";
    }
  }
  EXPECT_GT(checked, 50);
}

// What the pages say of the messages of the CAD conversion, the merge, a
// document cut between two rows or holding more rows than it counts or than
// the table takes, a name refused in the save dialog, a
// heading where none may stand, １行貼り付け with nothing copied, the
// calculations' row without a 名称, typed station passed over and slope no
// row closes, a division into more pipes than a row holds, a bend code
// refused (and the guidance
// of a 曲点 that takes none), and the settings file: each of those messages
// is quoted where its behaviour is described, and the settings page names
// the length each kind of box takes, as the settings file gives it back.
TEST(Manual, PagesQuoteTheMessagesOfWhatTheyDescribe) {
  const fs::path folder = kDataDirManual / "manual";
  auto quotes = [&](const char* page) {
    std::set<std::string> texts;
    for (const std::string& q : Quotes(testing::ReadBytes(folder / page)))
      texts.insert(QuotedText(q));
    return texts;
  };
  const struct {
    const char* page;
    int32_t id;
  } messages[] = {
      {"outputs.html", kTextCadFolderNotWritable},
      {"outputs.html", kTextCadFileWritten},
      {"first.html", kTextCadFileWritten},
      {"commands.html", kTextMergeOtherInterval},
      {"input.html", kTextTextLinePlace},
      {"input.html", kTextNoRowCopied},
      {"commands.html", kTextNoRowCopied},
      {"commands.html", kTextRowWithoutName},
      {"first.html", kTextRowWithoutName},
      {"commands.html", kTextStationPassedOver},
      {"commands.html", kTextDocumentOpenedInPart},
      {"commands.html", kTextDocumentRowsMissing},
      {"commands.html", kTextDocumentOpenedPastCount},
      {"commands.html", kTextDocumentMergedPastCount},
      {"commands.html", kTextDocumentOpenedTooLong},
      {"commands.html", kTextHiddenFileName},
      {"commands.html", kTextIpEndMoved},
      {"input.html", kTextBendPointNotTaken},
      {"input.html", kTextBendPointNoneTaken},
      {"input.html", kTextNoBendCodeHint},
      {"commands.html", kTextSlopeNotClosed},
      {"commands.html", kTextSlopeCrossed},
      {"commands.html", kTextStationCalcAtStretchEnd},
      {"commands.html", kTextWindowsNameCharacters},
      {"commands.html", kTextWindowsDeviceName},
      {"commands.html", kTextFileNameTooLong},
      {"commands.html", kTextIpTooManyPipes},
      {"outputs.html", kTextCadTooManyPipes},
  };
  for (const auto& m : messages) {
    SCOPED_TRACE(std::string(m.page) + " " + std::to_string(m.id));
    EXPECT_TRUE(quotes(m.page).contains(ToUtf8(ErrorText(m.id))));
  }

  // The material names and the JWW number boxes: the message with the
  // length filled in for each.
  const std::string settings = testing::ReadBytes(folder / "settings.html");
  for (auto [what, length] :
       {std::pair{"材質の名前では", kSettingsNameMaxLength},
        std::pair{"JWW設定タブの数値の欄では", kSettingsListNumberMaxLength}}) {
    SCOPED_TRACE(what);
    const std::string quoted =
        std::string(what) +
        "「<var>欄の名前</var>( <var>入力</var> )は設定ファイルに保存できません、1～<var>" +
        std::to_string(length) + "</var>文字で入力してください。」";
    EXPECT_NE(settings.find(quoted), std::string::npos);
  }
}

}  // namespace
}  // namespace sayanami
