#include "DialogsBench.h"

namespace dialogsbench {

void BenchDirectShareDialogs() {}

}  // namespace dialogsbench
