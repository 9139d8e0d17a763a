#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "CGifImageUI.h"
#include "UIlib.h"
#include "search/CDeferredShiftRow.h"
#include "search/CSearchDetailListItemBase.h"
#include "IAccListItemContainerImpl.h"
#include "search/CSearchMessageData.h"

class CSearchDetailCommentExpandCollapseItem;
class CSearchDetailItemMessageContent;
class IExpandCollapseCallBack;

// One message hit of the search view (layout 386): its main line, and
// around it the context lines and comment expanders the controller
// unfolds; a command bar over its top-right corner (view context, jump)
// shows while the row is hovered or selected. It reports through its
// paint manager only: "JumpContext" (sent) and "SetContextVisible"
// (posted, wParam 1 to open). UI thread only.
class CSearchDetailItemMessage : public CDeferredShiftRow<CSearchDetailListItemBase>,
                                 public Cmm::CTimerProc,
                                 public DuiLib::IAccListItemContainerImpl {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr int kLayout = 386;
    static constexpr UINT kWaitingTimeoutMs = 3000;

    CSearchDetailItemMessage(DuiLib::CPaintManagerUI* manager, bool hasConversationLine);
    ~CSearchDetailItemMessage() override;

    LPCTSTR GetClass() const override { return L"CSearchDetailItemMessage"; }
    LPVOID GetInterface(LPCTSTR pstrName) override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;
    // The accessible texts of all lines, each followed by a blank.
    DuiLib::CDuiString GetAccDisplayName() override;

    // CSearchDetailListItemBase.
    void OnSelected(bool selected) override;
    void InitControls() override;
    void SetHot(bool hot) override;

    CSearchDetailItemMessageContent* GetMainContent() const { return mainContent_; }
    CSearchDetailItemMessageContent* GetLineAt(int index) const;
    CSearchDetailItemMessageContent* GetNthLine(int n) const;
    DuiLib::CControlUI* GetRowAt(int index) const;
    int GetRowCount() const;
    int GetLineCount() const;
    int IndexOfMainContent() const;
    CSearchDetailItemMessageContent* AddContextLine(const Text& sender, const Text& time, const Text& body,
                                                    int index);
    CSearchDetailCommentExpandCollapseItem* AddExpanderRow(int index, IExpandCollapseCallBack* callback);
    int RemoveLinesBefore();
    int RemoveLinesAfter();
    bool RemoveRowAt(int index);
    CSearchDetailItemMessageContent* FirstReplyLine() const;
    CSearchDetailItemMessageContent* LastReplyLine() const;
    // The main line from the data and the context state.
    void RefreshMainContent();
    void SetWaiting(bool on);
    void StartWaitingTimeout();
    void ShowContextHeader(bool show);
    bool IsCommandFocused() const;
    // Opens or folds the context: posts "SetContextVisible"; opening
    // selects the row.
    void SetContextVisible(bool open);
    bool IsContextOpen() const { return contextOpen_; }

    CSearchMessageData& GetData() { return data_; }
    bool HasConversationLine() const { return hasConversationLine_; }
    bool IsHotRow() const { return hot_; }
    DuiLib::CControlUI* GetCommandBar() const { return commandBar_; }
    DuiLib::CButtonUI* GetViewContextButton() const { return viewButton_; }
    DuiLib::CButtonUI* GetJumpButton() const { return jumpButton_; }
    DuiLib::CLabelUI* GetContextHeader() const { return contextHeader_; }
    DuiLib::CControlUI* GetPulp() const { return pulp_; }
    DuiLib::CControlUI* GetPeel() const { return peel_; }
    DuiLib::CControlUI* GetWaitingArea() const { return waitingArea_; }

private:
    void UpdateVisualState();
    DuiLib::CContainerUI* Lines() const { return lines_; }

    DuiLib::CControlUI* pulp_ = nullptr;
    DuiLib::CControlUI* peel_ = nullptr;
    DuiLib::CContainerUI* lines_ = nullptr;
    DuiLib::CControlUI* commandBar_ = nullptr;
    DuiLib::CContainerUI* commandArea_ = nullptr;
    DuiLib::CControlUI* padding_ = nullptr;
    DuiLib::CButtonUI* viewButton_ = nullptr;
    DuiLib::CButtonUI* jumpButton_ = nullptr;
    DuiLib::CLabelUI* contextHeader_ = nullptr;
    DuiLib::CControlUI* waitingArea_ = nullptr;
    DuiLib::CGifImageUI* waitingGif_ = nullptr;
    CSearchDetailItemMessageContent* mainContent_ = nullptr;
    bool contextOpen_ = false;
    Text accessibleText_;
    CSearchMessageData data_;
    bool hasConversationLine_;
    UINT_PTR timeoutTimer_ = 0;
    bool hot_ = false;
};
