#pragma once
// Turns SVG text into an NSVGimage (see README.md for the supported subset).
#include <memory>
#include <string>

#include "SvgImage.h"

namespace DuiLib {

// Parses a whole SVG document. Null when the text is not well-formed
// markup, has no <svg> root element, or the root has no usable size.
// Unsupported elements are skipped with their content.
std::unique_ptr<NSVGimage> SvgParse(const std::string& text);

}  // namespace DuiLib
