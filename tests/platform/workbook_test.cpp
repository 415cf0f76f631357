/*
 * Checks the in-memory workbook through small hand-built sheets, then the writer that saves one as
 * an xlsx file. Copy takes a range from a named sheet, Select picks the sheet to work on, and
 * Paste puts the copy there with its top left cell at the given row and column, so a paste needs
 * both earlier calls. The tests read the result straight from the sheet's cells, merges and
 * breaks. Refused operations are expected as RuntimeError, in places with its number.
 */
#include "platform/workbook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/errors.h"
#include "platform/runtime_text.h"
#include "platform/xlsx_writer.h"
#include "support/temp_folder.h"

namespace sayanami {
namespace {

TEST(Workbook, ParsesAddressesAndRefusesOthers) {
  struct Case {
    const char16_t* address;
    CellRange range;
  };
  // Ranges are first row, first column, last row, last column, all counted from 1. Letters count
  // in base 26 without a zero, in either case: "aa" is 1*26+1 = 27 and "ab" is 28. A single cell
  // gives a range whose corners are equal.
  for (const Case& c : {Case{u"A1:N46", {1, 1, 46, 14}}, Case{u"P4", {4, 16, 4, 16}},
                        Case{u"$B$1:$M$46", {1, 2, 46, 13}}, Case{u"G1:S60", {1, 7, 60, 19}},
                        Case{u"aa10:ab12", {10, 27, 12, 28}}})
    EXPECT_EQ(ParseRange(c.address), c.range) << ToUtf8(c.address);
  // Row 0, a missing corner, a third corner and corners in reverse order are refused, not repaired
  // or swapped.
  for (const char16_t* bad : {u"", u"1A", u"A0", u"A1:", u"B2:A1", u"A1:A1:A2", u"A1-B2"}) {
    try {
      ParseRange(bad);
      ADD_FAILURE() << ToUtf8(bad);
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), kErrWorkbookOperation) << ToUtf8(bad);
    }
  }
  EXPECT_EQ(ColumnLetters(1), u"A");
  EXPECT_EQ(ColumnLetters(26), u"Z");
  EXPECT_EQ(ColumnLetters(28), u"AB");
}

// A pasted range replaces the target's cells and merges, values and looks
// alike; what lies beside the target stays.
TEST(Workbook, PasteReplacesTheTargetRangeWhole) {
  Workbook book;
  Worksheet& form = book.AddSheet(u"form", false);
  form.At(1, 1).value = std::u16string(u"head");
  form.At(2, 2).style.bottom = BorderLine::Thin;
  form.merged.push_back({1, 1, 1, 2});
  Worksheet& out = book.AddSheet(u"out", true);
  out.At(10, 1).value = 5.0;             // inside the target, empty in the copy
  out.At(10, 3).value = 6.0;             // beside it
  out.merged.push_back({11, 2, 12, 2});  // overlaps the target

  book.Copy(u"form", u"A1:B2");
  book.Select(u"out");
  book.Paste(10, 1);

  EXPECT_EQ(out.Find(10, 1)->value, CellValue(std::u16string(u"head")));
  EXPECT_EQ(out.Find(11, 2)->style.bottom, BorderLine::Thin);
  EXPECT_EQ(out.Find(10, 3)->value, CellValue(6.0));
  ASSERT_EQ(out.merged.size(), 1u);
  // The copied merge moves with its cells: from A1 to row 10 is 9 rows down, so {1,1,1,2} becomes
  // {10,1,10,2}. The old merge in rows 11 to 12 is gone although only its first row lay in the
  // target.
  EXPECT_EQ(out.merged[0], (CellRange{10, 1, 10, 2}));
  // Pasting again from the same copy works; a paste without a copy does not.
  book.Paste(20, 1);
  EXPECT_NE(out.Find(20, 1), nullptr);
  Workbook empty;
  empty.AddSheet(u"s", true);
  empty.Select(u"s");
  EXPECT_THROW(empty.Paste(1, 1), RuntimeError);
}

// Many pastes over a sheet of many merges and cells give what a plain
// (row, col) map and an order-keeping erase give, cells walked in order.
TEST(Workbook, PastesOverManyMergesMatchAPlainModel) {
  Workbook book;
  Worksheet& form = book.AddSheet(u"form", false);
  form.At(1, 2).value = std::u16string(u"upper");
  form.At(3, 3).style.bold = true;  // rows 2 and 3 of col 2 stay empty
  form.merged.push_back({1, 3, 2, 3});
  Worksheet& out = book.AddSheet(u"out", true);
  std::map<std::pair<int32_t, int32_t>, double> cells;
  std::vector<CellRange> merges;
  for (int32_t k = 0; k < 150; ++k) {
    // Each k owns two rows, so the starting merges never overlap. For k = 7 the merge spans
    // columns 1 to 5 of rows 15 and 16; for k = 8 it is column 4 of rows 17 and 18.
    const CellRange m = k % 7 == 0 ? CellRange{2 * k + 1, 1, 2 * k + 2, 5}
                                   : CellRange{2 * k + 1, 2 + k % 3, 2 * k + 2, 2 + k % 3};
    out.merged.push_back(m);
    merges.push_back(m);
    for (int32_t col = 1; col <= 5; col += 2) {
      out.At(2 * k + 1, col).value = double(k);
      cells[{2 * k + 1, col}] = k;
    }
  }
  book.Copy(u"form", u"B1:C3");
  book.Select(u"out");
  // The rows are out of order on purpose: 141 and 142 overlap, as do 3 and 1, while 299 runs past
  // the last filled row and 310 lies wholly beyond it.
  for (const int32_t row : {141, 3, 299, 64, 142, 310, 1}) {
    for (const int32_t col : {1, 3}) {
      book.Paste(row, col);
      // The target is three rows by two columns. A merge that shares even one cell with it is
      // dropped whole, and the others keep their order.
      std::erase_if(merges, [&](const CellRange& m) {
        return !(m.lastRow < row || m.firstRow > row + 2 || m.lastCol < col ||
                 m.firstCol > col + 1);
      });
      merges.push_back({row, col + 1, row + 1, col + 1});
      for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 2; ++j) cells.erase({row + i, col + j});
      // Only the keys of this map are compared later, so -1 and -2 merely mark the two cells the
      // copy really holds.
      cells[{row, col}] = -1;
      cells[{row + 2, col + 1}] = -2;
    }
  }
  EXPECT_EQ(std::vector<CellRange>(out.merged.begin(), out.merged.end()), merges);
  std::vector<std::pair<int32_t, int32_t>> walked, expected;
  for (const auto& [at, cell] : out.cells) walked.push_back(at);
  for (const auto& [at, value] : cells) expected.push_back(at);
  EXPECT_EQ(walked, expected);
  // No later paste reaches rows 64 to 66. Cell (65, 1) held 32 at the start, and the empty cell of
  // the copy removed it rather than leaving a blank one.
  EXPECT_EQ(out.Find(64, 1)->value, CellValue(std::u16string(u"upper")));
  EXPECT_TRUE(out.Find(66, 2)->style.bold);
  EXPECT_EQ(out.Find(65, 1), nullptr);
}

TEST(Workbook, ColoursOutsideThePaletteAndBreaksOutOfOrder) {
  Workbook book;
  book.AddSheet(u"s", true);
  EXPECT_THROW(book.Select(u"none"), RuntimeError);
  book.Select(u"s");
  book.SetFontColourIndex(1, 1, 3);
  // Indexes outside the palette are ignored without an error, so the colour set before stays.
  for (int32_t none : {0, 57, -1}) book.SetFontColourIndex(1, 1, none);
  EXPECT_EQ(book.Active().Find(1, 1)->style.colourIndex, 3);

  // The first argument is the break's place in the list, from 1: a new place appends, a used one
  // is overwritten, so 47 becomes 50. With two breaks set, place 4 would leave a gap and raises an
  // error.
  book.SetPageBreak(1, 47);
  book.SetPageBreak(2, 93);
  book.SetPageBreak(1, 50);
  EXPECT_EQ(book.Active().rowBreaks, (std::vector<int32_t>{50, 93}));
  EXPECT_THROW(book.SetPageBreak(4, 200), RuntimeError);
}

// The writer replaces a file only with a complete workbook; a folder it
// cannot write to leaves the old file as it was.
TEST(XlsxWorkbookWriter, WritesAZipAndKeepsTheOldFileOnFailure) {
  testing::TempFolder folder;
  Workbook book;
  book.AddSheet(u"form", false).At(1, 1).value = std::u16string(u"not written");
  Worksheet& out = book.AddSheet(u"データ", true);
  out.At(1, 1).value = std::u16string(u"値");
  out.At(2, 1).value = Formula{u"=SUM(A3:A4)", 7};
  out.merged.push_back({5, 1, 6, 1});
  out.printArea = u"$A$1:$B$6";
  out.rowBreaks = {4};
  const std::filesystem::path path = folder.path() / "book.xlsx";
  XlsxWorkbookWriter writer;
  writer.Write(book, path.u16string());
  std::ifstream in(path, std::ios::binary);
  std::string magic(2, '\0');
  in.read(magic.data(), 2);
  EXPECT_EQ(magic, "PK");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "book.xlsx.tmp"));

  const auto size = std::filesystem::file_size(path);
  // Without the write bit no file can be created or renamed in the folder; the execute bit stays
  // so that the old file's size can still be read.
  std::filesystem::permissions(
      folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // Root is not bound by permission bits, so the write would succeed and the check would mean
  // nothing.
  if (::geteuid() != 0) {
    try {
      writer.Write(book, path.u16string());
      ADD_FAILURE() << "wrote into a read-only folder";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), kErrPathFileAccess);
    }
    EXPECT_EQ(std::filesystem::file_size(path), size);
  }
  // Entries of a folder without write permission cannot be deleted, so it is given back before the
  // temporary folder goes out of scope.
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace sayanami
