#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"

// A section header of the channel list (layout 433): key 1 the starred
// channels, 0 all others. Disabled, so never selected.
class CContactsChannelCategoryItem : public DuiLib::CListContainerElementUI {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr UINT kLayout = 433;
    static constexpr int kHeight = 40;

    CContactsChannelCategoryItem(DuiLib::CPaintManagerUI* manager, int key);
    int GetKey() const { return key_; }
    void SetText(LPCTSTR text) override;
    DuiLib::CDuiString GetText() const override;
    Text GetAccessibilityText() const;

private:
    DuiLib::CControlUI* icon_ = nullptr;
    DuiLib::CLabelUI* name_ = nullptr;
    int key_ = 0;
};
