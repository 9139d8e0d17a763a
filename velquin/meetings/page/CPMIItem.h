#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "IAccListItemContainerImpl.h"
#include "UIlib.h"
#include "list/CCustomizeHoverListContainerElementUI.h"

class CMeetingsPageEventHandler;
class IMenuItemSink;

// The personal-meeting-ID row at the top of the meetings list (layout 818,
// height 107): the number, a start button and a "more" button. UI thread
// only.
class CPMIItem : public CCustomizeHoverListContainerElementUI, public DuiLib::IAccListItemContainerImpl {
public:
    static constexpr int kLayout = 818;
    static constexpr int kHeight = 107;

    // Builds layout 818 (no builder callback). Sink and handler are the page
    // controller's, not owned; either may be null.
    CPMIItem(DuiLib::CPaintManagerUI* manager, IMenuItemSink* sink, CMeetingsPageEventHandler* handler);
    ~CPMIItem() override;

    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;
    void HoverItem(bool hover) override;
    // The row's name for screen readers (the accessibility interface): its
    // accessible text, composed afresh.
    LPVOID GetInterface(LPCTSTR pstrName) override;
    DuiLib::CDuiString GetAccDisplayName() override;

    // Shows `number` grouped with "-".
    void SetPMI(int64_t number);
    int64_t GetPMI() const { return number_; }
    // Look by hover and selection, the start button, the button column.
    void UpdateState();
    // The start button by the meeting options and the meeting state.
    void UpdateStartButton();
    Cmm::CStringT<wchar_t> GetAccessibleText();
    void Detach() {
        sink_ = nullptr;
        handler_ = nullptr;
    }
    DuiLib::CButtonUI* GetStartButton() const { return start_; }
    DuiLib::CButtonUI* GetMoreButton() const { return more_; }
    DuiLib::CLabelUI* GetNumberLabel() const { return numberLabel_; }

private:
    void FindControls();
    bool OnButtonNotify(void* param);
    bool OnTipSize(void* param);

    DuiLib::CPaintManagerUI* manager_;
    IMenuItemSink* sink_;
    CMeetingsPageEventHandler* handler_;
    Cmm::CStringT<wchar_t> accessibleText_;
    int64_t number_ = 0;
    DuiLib::CControlUI* item_ = nullptr;
    DuiLib::CControlUI* buttons_ = nullptr;
    DuiLib::CLabelUI* numberLabel_ = nullptr;
    DuiLib::CLabelUI* tip_ = nullptr;
    DuiLib::CControlUI* line_ = nullptr;
    DuiLib::CButtonUI* start_ = nullptr;
    DuiLib::CButtonUI* more_ = nullptr;
    DWORD colours_[2] = {};
    bool found_ = false;
};
