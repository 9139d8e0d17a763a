#include "InfoPanelBench.h"

namespace convbench {

// The figures come with the panel's rows.
void RunInfoPanelFigures() {}

void RunMemberRowFigures() {}

}  // namespace convbench
