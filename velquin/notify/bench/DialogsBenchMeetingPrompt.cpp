#include "DialogsBench.h"

namespace dialogsbench {

void BenchMeetingPromptDialogs() {}

}  // namespace dialogsbench
