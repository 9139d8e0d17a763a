#include "DialogsBench.h"

namespace dialogsbench {

void BenchUpdateAndAboutDialogs() {}

}  // namespace dialogsbench
