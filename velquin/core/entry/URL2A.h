#pragma once

#include "Cmm/CmmString.h"

namespace Cmm {

// A narrow string holding the URL-decoded bytes of a narrow, URL-encoded
// text; a null text gives an empty string.
class URL2A : public CStringT<char> {
public:
    explicit URL2A(const char* text);
};

}  // namespace Cmm
