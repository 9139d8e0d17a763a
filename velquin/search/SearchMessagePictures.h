#pragma once

#include <cstdint>

namespace DuiLib {
class CRichEditUI;
}

// Inserts the picture of an emoji run (type 2: a legacy emoji by id, type
// 8: a Unicode emoji item) at the edit's selection; a run whose picture
// cannot be had gets U+2BF0 instead. Answers how many positions it added.
int32_t InsertSearchEmojiPicture(DuiLib::CRichEditUI* edit, int32_t type, intptr_t ref);
