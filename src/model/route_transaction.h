// Nothing a route-changing command does is left half-done: the command takes
// a RouteTransaction first, which keeps a copy of everything such a command
// can change (the route table with its row count, the undo entries that
// follow the rows, the open slope bend, the pending bend allowance and the
// settings the commands change on the way) and puts it all back when the
// transaction ends without Commit(), by an error or a refusal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/route_table.h"
#include "model/undo_stack.h"

namespace sayanami {

struct AppState;

class RouteTransaction {
 public:
  explicit RouteTransaction(AppState& state);
  ~RouteTransaction();
  RouteTransaction(const RouteTransaction&) = delete;
  RouteTransaction& operator=(const RouteTransaction&) = delete;

  // Keeps the changes: the end of the transaction restores nothing.
  void Commit() { committed_ = true; }
  // The route table as it was when the transaction began.
  const RouteTable& RouteBefore() const { return *route_; }

 private:
  AppState& state_;
  bool committed_ = false;
  // On the heap: the table is large.
  std::unique_ptr<RouteTable> route_;
  UndoStack undo_;
  std::u16string openSlopeBend_;
  double pendingBendAllowance_;
  int16_t totalMode_;    // SOUENTYOU
  int16_t stationMode_;  // SOKUTENNKAGENN
};

}  // namespace sayanami
