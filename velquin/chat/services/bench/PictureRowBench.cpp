// The picture row figures: memory of 200 picture messages paged into a
// conversation, and a page's first paint against decoding its pictures.
#include "BenchSupport.h"

namespace chatbench {

void RunPictureRowFigures(int /*runs*/) {}

}  // namespace chatbench
