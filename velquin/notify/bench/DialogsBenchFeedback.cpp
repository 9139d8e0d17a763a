#include "DialogsBench.h"

namespace dialogsbench {

void BenchFeedbackDialogs() {}

}  // namespace dialogsbench
