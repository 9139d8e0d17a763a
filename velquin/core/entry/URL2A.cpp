#include "entry/URL2A.h"

#include <cstring>

#include "Cmm/CmmConvert.h"

namespace Cmm {

URL2A::URL2A(const char* text) {
    if (!text) return;
    // The decoder writes at most the source's length plus a terminator.
    std::string& bytes = str();
    bytes.assign(std::strlen(text) + 1, '\0');
    const int length = cmm_urldec(text, &bytes[0]);
    bytes.resize(length > 0 ? static_cast<size_t>(length) : 0);
}

}  // namespace Cmm
