// The route being edited: one row per element of the pipeline, in route
// order, held column-wise over rows -1..506 (BendPoint -10..506).
#pragma once

#include <cstdint>
#include <string>

#include "platform/bounded_array.h"

namespace sayanami {

inline constexpr IndexRange kRouteRows{-1, 506};
// The IP geometry reads the bend codes of the seven rows before any row, which
// from row 1 reaches row -6: those rows exist and stay empty.
inline constexpr IndexRange kBendPointRows{-10, 506};

// Data rows that reading and merging accept.
inline constexpr int16_t MaxRows = 500;
// The automatic-row paths may raise RowCount to this (data up to row 502).
inline constexpr int16_t MaxRowsWithAutomaticRows = 501;
// Rows on a new, empty document.
inline constexpr int16_t EmptyRouteRowCount = 500;
// The material builder's scratch row.
inline constexpr int32_t RouteScratchRow = 505;
// The row holding the material link of the polyethylene pipe joint.
inline constexpr int32_t MaterialLinkRow = 504;

// Special StationNo values.
inline constexpr int16_t EndRowStation = 9999;
inline constexpr int16_t SectionStation = 9998;
// The two are what the user types; a calculation never stores either.
inline constexpr bool IsReservedStation(int32_t no) {
  return no == EndRowStation || no == SectionStation;
}
// A StationLen1 typed or computed as zero, shown as "0" (0 itself is empty).
inline constexpr double ZeroMarker = -0.1;

// The name on the end row.
inline constexpr char16_t kEndRowName[] = u"終　了";

template <class T>
using RouteColumn = BoundedArray<T, kRouteRows>;

struct RouteTable {
  RouteTable();

  int16_t RowCount = EmptyRouteRowCount;

  // Columns in declaration order (CopyRow exchanges them in this order).
  RouteColumn<int16_t> StationNo;
  RouteColumn<double> PlusStation;
  RouteColumn<int16_t> StationNoEntered;
  RouteColumn<int16_t> PlusEntered;
  RouteColumn<int16_t> Subtract;
  RouteColumn<double> Diameter;
  RouteColumn<int16_t> SizeIndex;
  RouteColumn<std::u16string> PipeKind;
  RouteColumn<int16_t> KindIndex;
  RouteColumn<std::u16string> ItemCode;
  RouteColumn<std::u16string> ItemName;
  RouteColumn<int16_t> ItemIndex;
  RouteColumn<int16_t> Restraint;
  RouteColumn<double> Length1;
  RouteColumn<double> Length2;
  RouteColumn<int16_t> Length1Entered;
  RouteColumn<int16_t> Length2Entered;
  RouteColumn<double> StationLen1;
  RouteColumn<double> StationLen2;
  RouteColumn<int16_t> StationLenEntered;
  RouteColumn<double> TotalCentre;
  RouteColumn<double> TotalStation;
  RouteColumn<double> TotalPlan;
  BoundedArray<std::u16string, kBendPointRows> BendPoint;
  RouteColumn<double> CentreLen1;
  RouteColumn<double> CentreLen2;
  RouteColumn<int16_t> Category;
  RouteColumn<int16_t> MaterialRow;
  RouteColumn<int16_t> KindStatus;
  RouteColumn<int16_t> ClassCode;
  RouteColumn<int32_t> PartCode;

  bool operator==(const RouteTable&) const = default;
};

// The values of one row in every column but PartCode, as CopyRow moves them.
struct RouteRowValues {
  int16_t StationNo = 0;
  double PlusStation = 0;
  int16_t StationNoEntered = 0;
  int16_t PlusEntered = 0;
  int16_t Subtract = 0;
  double Diameter = 0;
  int16_t SizeIndex = 0;
  std::u16string PipeKind;
  int16_t KindIndex = 0;
  std::u16string ItemCode;
  std::u16string ItemName;
  int16_t ItemIndex = 0;
  int16_t Restraint = 0;
  double Length1 = 0;
  double Length2 = 0;
  int16_t Length1Entered = 0;
  int16_t Length2Entered = 0;
  double StationLen1 = 0;
  double StationLen2 = 0;
  int16_t StationLenEntered = 0;
  double TotalCentre = 0;
  double TotalStation = 0;
  double TotalPlan = 0;
  std::u16string BendPoint;
  double CentreLen1 = 0;
  double CentreLen2 = 0;
  int16_t Category = 0;
  int16_t MaterialRow = 0;
  int16_t KindStatus = 1;
  int16_t ClassCode = 0;

  bool operator==(const RouteRowValues&) const = default;
};

// Calls f(column, field) for the 30 columns that move with a row (every
// column but PartCode), in declaration order, with pointers to the
// RouteTable column and the RouteRowValues field.
template <class F>
void ForEachMovingColumn(F&& f) {
  using T = RouteTable;
  using V = RouteRowValues;
  f(&T::StationNo, &V::StationNo);
  f(&T::PlusStation, &V::PlusStation);
  f(&T::StationNoEntered, &V::StationNoEntered);
  f(&T::PlusEntered, &V::PlusEntered);
  f(&T::Subtract, &V::Subtract);
  f(&T::Diameter, &V::Diameter);
  f(&T::SizeIndex, &V::SizeIndex);
  f(&T::PipeKind, &V::PipeKind);
  f(&T::KindIndex, &V::KindIndex);
  f(&T::ItemCode, &V::ItemCode);
  f(&T::ItemName, &V::ItemName);
  f(&T::ItemIndex, &V::ItemIndex);
  f(&T::Restraint, &V::Restraint);
  f(&T::Length1, &V::Length1);
  f(&T::Length2, &V::Length2);
  f(&T::Length1Entered, &V::Length1Entered);
  f(&T::Length2Entered, &V::Length2Entered);
  f(&T::StationLen1, &V::StationLen1);
  f(&T::StationLen2, &V::StationLen2);
  f(&T::StationLenEntered, &V::StationLenEntered);
  f(&T::TotalCentre, &V::TotalCentre);
  f(&T::TotalStation, &V::TotalStation);
  f(&T::TotalPlan, &V::TotalPlan);
  f(&T::BendPoint, &V::BendPoint);
  f(&T::CentreLen1, &V::CentreLen1);
  f(&T::CentreLen2, &V::CentreLen2);
  f(&T::Category, &V::Category);
  f(&T::MaterialRow, &V::MaterialRow);
  f(&T::KindStatus, &V::KindStatus);
  f(&T::ClassCode, &V::ClassCode);
}

// Row `row` in every column but PartCode; a bad row raises error 9.
RouteRowValues ReadRouteRow(const RouteTable& table, int32_t row);
// Writes the values into row `row`, PartCode left; a bad row raises error 9
// and changes nothing.
void WriteRouteRow(RouteTable& table, int32_t row, const RouteRowValues& values);

// Blanks one row: every column 0 or empty and KindStatus 1, but TotalPlan and
// PartCode keep their values. A bad row number raises error 9 and changes
// nothing.
void ClearRow(RouteTable& table, int32_t row);

// Exchanges rows dst and dst+delta in every column but PartCode. A bad row
// number raises error 9, an overflowing dst+delta error 6; either leaves the
// table unchanged.
void CopyRow(RouteTable& table, int32_t dst, int32_t delta);

// Deletes row r: RowCount falls by one and rows r+1.. move up by one; the
// deleted row's contents end just past the new data (row RowCount+2).
void DeleteRouteRow(RouteTable& table, int32_t row);

// Opens a row at r: RowCount rises by one and rows r.. move down by one; row
// r then holds what was in row RowCount+1 (the caller clears and fills it).
// The automatic-row paths pass MaxRowsWithAutomaticRows as the cap.
void OpenRouteRow(RouteTable& table, int32_t row, int16_t maxRowCount = INT16_MAX);

// An empty document: RowCount 500 and every row 0..506 cleared.
void ResetRoute(RouteTable& table);

// Clears the rows past the data (RowCount+2 .. 506), as after a document write.
void ClearRowsPastData(RouteTable& table);

}  // namespace sayanami
