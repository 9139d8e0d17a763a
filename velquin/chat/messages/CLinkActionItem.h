#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"

// A link row of a message list (kind 3: the load-more link at the top).
// Until the message list's renderers land it is a plain container that
// keeps its kind and text.
class CLinkActionItem : public DuiLib::CContainerUI {
public:
    static constexpr int kLoadMore = 3;
    void SetText(const Cmm::CStringT<wchar_t>& value) { text = value; }

    int linkKind = 0;
    Cmm::CStringT<wchar_t> text;
};
