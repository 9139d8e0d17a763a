#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"

class CChatSystemNotificationController;
class CChatSystemNotificationItem;
class CListUIEx;

// The contact-request page (layout 441): its star check box, the list of
// requests and the empty state. View id 10015.
class CChatSystemNotificationPanel : public CPTUIViewBase,
                                     public DuiLib::CContainerUI,
                                     public DuiLib::IMessageFilterUI {
public:
    CChatSystemNotificationPanel(DuiLib::CPaintManagerUI* manager, CChatSystemNotificationController* controller);
    ~CChatSystemNotificationPanel() override;

    // Finds the controls, sets their texts and the star, listens to them.
    void DoInit() override;
    // Up and Down move between the rows (and round, in a wrapping list).
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    // The controller is going first.
    void Detach();

    // The list (true) or the empty state (false).
    void ShowRequestList(bool show);
    int GetItemCount() const;
    CChatSystemNotificationItem* ItemAt(int index) const;
    // A new row at the end; null when it could not be made.
    CChatSystemNotificationItem* AppendItem();
    void RemoveItemAt(int index);
    // The star check box from the session's star, without a change event.
    void RefreshStarCheck();
    // The list goes to its end after its next layout pass.
    void ScrollToEndLater();

    CListUIEx* GetList() const { return list; }
    DuiLib::CControlUI* GetEmptyState() const { return emptyState; }
    DuiLib::CCheckBoxUI* GetStarCheck() const { return starCheck; }

private:
    bool OnStarNotify(void* param);
    bool OnListNotify(void* param);
    void UpdateStarTooltip();
    void Hook(bool on);
    // The row the arrow keys move from, or -1.
    int CurrentRow() const;

    DuiLib::CPaintManagerUI* paintManager;
    CChatSystemNotificationController* controller;
    CListUIEx* list = nullptr;
    DuiLib::CControlUI* emptyState = nullptr;
    DuiLib::CLabelUI* tipLabel = nullptr;
    DuiLib::CLabelUI* headerLabel = nullptr;
    DuiLib::CCheckBoxUI* starCheck = nullptr;
    int scrollToEndPending = 0;
    bool hooked = false;
    bool refreshingStar = false;
};
