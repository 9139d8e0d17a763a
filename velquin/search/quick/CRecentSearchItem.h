#pragma once

#include "search/quick/CSearchFunctionItem.h"

// A recent search of the quick search (layout 438, 32 high): the kind's icon,
// the text and a close button, shown while the row is selected or hovered,
// that forgets the entry.
class CRecentSearchItem : public CSearchFunctionItem {
public:
    static constexpr int kLayout = 438;
    static constexpr int kHeight = 32;

    CRecentSearchItem(DuiLib::CPaintManagerUI* manager, CSearchItemUIEventHandler* handler);

    LPVOID GetInterface(LPCTSTR name) override;
    void SetPos(RECT rc, bool needInvalidate = true) override;
    void RefreshColors() override;
    DuiLib::CButtonUI* GetCloseButton() const { return close_; }

protected:
    void RefreshHoverReturn() override;

private:
    bool OnCloseNotify(void* param);

    DuiLib::CButtonUI* close_ = nullptr;
};
