// Every option of the program, each under the key by which the settings file
// stores it. 44 options of the settings dialog have a pending copy besides
// the committed value; the computations read the committed value only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/bounded_array.h"

namespace sayanami {

using Int32List10 = BoundedArray<int32_t, IndexRange{0, 10}>;
using DoubleList10 = BoundedArray<double, IndexRange{0, 10}>;
using DoubleList20 = BoundedArray<double, IndexRange{0, 20}>;
using TextList30 = BoundedArray<std::u16string, IndexRange{0, 30}>;

// Values of SOUENTYOU (TotalMode): basis of the total-length column.
enum TotalModeValue : int16_t {
  kTotalCentreByKind = 0,
  kTotalStationByKind = 1,
  kTotalCentreAll = 2,
  kTotalStationAll = 3,
  kTotalPlanByKind = 4,
  kTotalPlanAll = 5,
};

// Values of SOKUTENNKAGENN (StationMode): direction of the next station calculation.
enum StationModeValue : int16_t {
  kStationAsBefore = 0,
  kStationCountUp = 1,
  kStationCountDown = 2,
};

// The 66 settings, in the order of the settings file.
struct SettingValues {
  std::u16string FILEDIR;
  std::u16string DATAFILE;
  std::u16string DATADIR;
  double LEN = 0;
  int32_t LINE1 = 0;
  int32_t LINE2 = 0;
  int16_t KIRIKAN = 0;
  int16_t SOKUTENNKAGENN = 0;
  int16_t SOUENTYOU = 0;
  int16_t KIRIKATYOUSYO = 0;
  int16_t SUURYOUKEISAN = 0;
  int16_t KATAOTIKAN = 0;
  int32_t VPTSKANSYUBETU = 0;
  std::u16string JWCDIR;
  int16_t JWCFILENAME = 0;
  int32_t GENTEN = 0;
  int32_t SAKUZUHOUKOU = 0;
  int16_t RIDATU = 0;
  int16_t VP = 0;
  double JWCYOKO = 0;
  double JWCTATE = 0;
  double JWCX = 0;
  double JWCY = 0;
  int16_t TYOKUKAN = 0;
  int32_t SAKUZU = 0;
  int16_t HYOUZI = 0;
  int32_t JWCNO = 0;
  int32_t HATAAGE = 0;
  int32_t HATAZAIRYOU = 0;
  int32_t HONSUU = 0;
  int16_t CUTPIPE = 0;
  std::u16string SOKUTENMOZI;
  int16_t NAGASAHYOUZI = 0;
  int16_t SUNNPOUHYOUZI = 0;
  int32_t KANTYOUKINYU = 0;
  int32_t SUNNPOUTI = 0;
  int32_t SOKUTENNO = 0;
  Int32List10 SENIRO;
  DoubleList10 YAZIRUSI;
  DoubleList10 SUNPOU;
  DoubleList10 MOZIYOKO;
  DoubleList10 MOZITATE;
  DoubleList10 MOZIKANKAKU;
  Int32List10 MOZISYU;
  DoubleList20 SAYANAMISUNPOU;
  int32_t JWWVER = 0;
  int16_t JWYAZIRUKEIZYOU = 0;
  int16_t JWCSUNNPOUKETAKUGIRI = 0;
  int16_t JWCHASENN = 0;
  int16_t ZAIRYOUITIRAN = 0;
  int16_t NAMEFORM = 0;
  int16_t KOUKEIZYUN = 0;
  int16_t NOPRINT = 0;
  int16_t UNIT = 0;
  int16_t ABOVE = 0;
  int16_t ANGLE = 0;
  int16_t AIRVALVENAME = 0;
  int16_t HYDRANTNAME = 0;
  int16_t TZIKANN = 0;
  int16_t VALVECOVERENTRY = 0;
  int16_t AIRBOXENTRY = 0;
  int16_t MEISYOUSYOURYAKU = 0;
  int16_t SUIATU = 0;
  TextList30 ZAISITUNAME;
  int32_t TSVPHITS = 0;
  int32_t POLYMEI = 0;

  bool operator==(const SettingValues&) const = default;
};

// The settings: the committed values (read directly by key), the pending copy
// that the settings dialog edits (only its 44 paired keys are meaningful),
// and the values kept beside them that the settings file does not store.
struct Settings : SettingValues {
  Settings();

  SettingValues pending;

  std::u16string CfgFileName;
  std::u16string DocPath;
  std::u16string DocTitle;
  // The content stamp of the file at DocPath as this window last read or
  // wrote it; none while it has done neither.
  std::optional<uint64_t> DocStamp;
  std::u16string QtyFileName;
  double OriginX = 0;
  double OriginY = 0;
  std::u16string PressureText;
  // The cut-pipe schedule's list (0) or summary (1) choice, saved with each
  // route document but not in the settings file.
  int16_t CutListMode = 0;
  // The document chosen for appending to the open route.
  std::u16string MergePath;
  // The data-set number named by a document of the oldest layout.
  int16_t DataSetNo = 0;
};

// What a setting holds.
enum class SettingWidth { Text, Int16, Int32, Double, Int32List, DoubleList, TextList };

using SettingMember = std::variant<std::u16string SettingValues::*, int16_t SettingValues::*,
                                   int32_t SettingValues::*, double SettingValues::*,
                                   Int32List10 SettingValues::*, DoubleList10 SettingValues::*,
                                   DoubleList20 SettingValues::*, TextList30 SettingValues::*>;

struct SettingDescriptor {
  std::u16string_view key;
  SettingWidth width;
  SettingMember member;
  // Has a pending copy edited by the settings dialog.
  bool paired;
  // Saved with every route document (all but six folder, print and CAD-version keys).
  bool inDocument;
  // List settings: the items the settings file stores.
  int firstStoredItem;
  int lastStoredItem;
};

inline constexpr size_t kSettingCount = 66;

// The 66 settings in the order of the settings file.
const std::array<SettingDescriptor, kSettingCount>& SettingDescriptors();
// nullptr when no setting has that key.
const SettingDescriptor* FindSetting(std::u16string_view key);
// Whether a and b hold the same value of every setting a route document saves.
bool SameDocumentSettings(const SettingValues& a, const SettingValues& b);

// Folders used for the defaults that depend on the machine. Each ends in the
// path separator.
struct DefaultFolders {
  std::u16string currentDir;  // DATADIR
  std::u16string cadDir;      // JWCDIR
};

// The folders of a fresh start: the current directory, and a folder in the
// user's home for the CAD text file.
DefaultFolders DefaultFoldersFromEnvironment();

// The start-up defaults of every setting but FILEDIR, with the values that
// follow GENTEN and SUIATU.
void ApplySettingDefaults(Settings& settings, const DefaultFolders& folders);

// The settings dialog's opening: committed -> pending for the 44 paired keys.
void CopyCommittedToPending(Settings& settings);
// The dialog's OK and 保存: pending -> committed for the paired keys except
// TSVPHITS, then the derived origin and pressure text.
void CommitPending(Settings& settings);
// The dialog's cancel: the pending values are dropped (reset to the committed ones).
void DropPending(Settings& settings);
// The kind-label step commits the pending TSVPHITS.
void CommitPendingTsvphits(Settings& settings);

// GENTEN sets the drawing origin: (420.5, 297) for 2, else (0, 0).
void UpdateOrigin(Settings& settings);
// SUIATU sets the pressure text: "1.00MPa" for 1, "1.60MPa" for 2, else "0.75MPa".
void UpdatePressureText(Settings& settings);
void SetGenten(Settings& settings, int32_t value);
void SetSuiatu(Settings& settings, int16_t value);

}  // namespace sayanami
