// The joint pair mark of a route row: the joint digits of the pipe or cut
// piece on the row, written to follow its length.
#include "quantities/joint_marks_work.h"

namespace sayanami::joint_marks {

std::u16string RouteJointPairMark(const AppState&, int32_t) { return u""; }

}  // namespace sayanami::joint_marks
