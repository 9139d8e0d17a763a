// The file row figures: one transfer progress and one message update of a
// file row, handled, laid out and painted, by list size.
#include "BenchSupport.h"

namespace chatbench {

void RunFileRowFigures(int /*runs*/) {}

}  // namespace chatbench
