#pragma once

#include "IAccListItemContainerImpl.h"
#include "UIlib.h"

namespace DuiLib {
class CGifAnimUI;
}

// The loading row of message and result lists: a waiting animation while a
// page is fetched, or a hint (a retry link) when the fetch failed. A plain
// list element, invisible to whatever looks for message rows.
class CMsgLoadingItem : public DuiLib::CListContainerElementUI, public DuiLib::IAccListItemContainerImpl {
public:
    // Builds layout 505 into the row; `callback` (may be null) and `manager`
    // are borrowed.
    CMsgLoadingItem(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager);

    void DoInit() override;
    // Shows or hides the hint and the waiting animation (playing only while
    // shown) and sets the row's fixed height (logical units).
    void SetLoadingState(bool showHint, bool showWaiting, int height);
    // The hint's text (markup allowed: a link notifies the row's owner).
    void SetHintText(const wchar_t* text);
    bool IsHintShown() const;
    bool IsWaitingShown() const;
    // The hint's text and CR LF while the hint shows, else empty; it is
    // the row's name for screen readers.
    DuiLib::CDuiString GetAccessibleName();
    DuiLib::CDuiString GetAccDisplayName() override { return GetAccessibleName(); }
    LPVOID GetInterface(LPCTSTR pstrName) override;

    DuiLib::CLabelUI* GetHintLabel() const { return hintLabel_; }

private:
    void FindParts();

    DuiLib::CLabelUI* hintLabel_ = nullptr;
    DuiLib::CGifAnimUI* waiting_ = nullptr;
    DuiLib::CDuiString accText_;
    DuiLib::CPaintManagerUI* builderManager_;
};
