/*
 * Copies the state on construction and moves it back in the destructor unless committed, so an
 * early return or exception that unwinds the command also undoes it.
 */
#include "model/route_transaction.h"

#include <utility>

#include "model/app_state.h"

namespace sayanami {

RouteTransaction::RouteTransaction(AppState& state)
    : state_(state),
      route_(std::make_unique<RouteTable>(state.route)),
      undo_(state.undo),
      openSlopeBend_(state.OpenSlopeBend),
      pendingBendAllowance_(state.PendingBendAllowance),
      totalMode_(state.settings.SOUENTYOU),
      stationMode_(state.settings.SOKUTENNKAGENN) {}

RouteTransaction::~RouteTransaction() {
  if (committed_) return;
  // Route and undo entries return together, because the entries refer to rows by number.
  state_.route = std::move(*route_);
  state_.undo = std::move(undo_);
  state_.OpenSlopeBend = std::move(openSlopeBend_);
  state_.PendingBendAllowance = pendingBendAllowance_;
  state_.settings.SOUENTYOU = totalMode_;
  state_.settings.SOKUTENNKAGENN = stationMode_;
}

}  // namespace sayanami
