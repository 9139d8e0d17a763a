#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"
// After the library: the animation control builds on its controls.
#include "CGifImageUI.h"
#include "search/CDeferredShiftRow.h"

// The status row at the end of a search result list (layout 439): an
// end-of-results text (state 0) or a loading animation (state 1), the
// animation with a text under it (state 2, announced).
class CSearchTipItem : public CDeferredShiftRow<DuiLib::CListContainerElementUI> {
public:
    static constexpr int kLayout = 439;

    explicit CSearchTipItem(DuiLib::CPaintManagerUI* manager);

    LPCTSTR GetClass() const override { return L"CSearchTipItem"; }
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;
    unsigned GetSkinResourceId() const { return kLayout; }

    // 0: the text page, animation stopped; 1: the animation page, playing;
    // other values change nothing.
    void SetTipState(int state);
    // State 2: the animation with `text` under it, announced to screen
    // readers; other states hide the text, then as SetTipState.
    void SetTipStateWithText(int state, const Cmm::CStringT<wchar_t>& text);

    DuiLib::CTabLayoutUI* GetPages() const { return pages_; }
    DuiLib::CLabelUI* GetTipLabel() const { return tipLabel_; }
    DuiLib::CGifImageUI* GetAnimation() const { return animation_; }
    DuiLib::CLabelUI* GetTextBelow() const { return textBelow_; }

private:
    void FindControls();

    DuiLib::CTabLayoutUI* pages_ = nullptr;
    DuiLib::CLabelUI* tipLabel_ = nullptr;
    DuiLib::CGifImageUI* animation_ = nullptr;
    DuiLib::CLabelUI* textBelow_ = nullptr;
};
