#include "DialogsBench.h"

namespace dialogsbench {

void BenchContactsAndDomainDialogs() {}

}  // namespace dialogsbench
