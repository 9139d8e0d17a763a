#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"
#include "notification/INotifcationHandler.h"

class CAddMessageHandler;
class CListUIEx;

// The room-system page: layout 434 with the message list and the Meet and
// Call buttons, kept current with the host's meeting status (73), the
// room's details (105) and the meeting options (283). Every instance has
// view id 10019.
class CChatQumoRoomPanel : public CPTUIViewBase,
                           public DuiLib::CContainerUI,
                           public INotifcationHandler {
public:
    CChatQumoRoomPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CChatQumoRoomPanel() override;

    void DoInit() override;
    void RegisterNotifications() override;
    void OnNotification(int code, UINT_PTR data, INT_PTR value) override;
    // Finds the list and the buttons, names the buttons and listens to them.
    void AttachControls();
    // The controller lets go (it may be destroyed before the page's tree).
    void Detach();
    void SetRoomSessionId(const Cmm::CStringT<wchar_t>& id);

    // The buttons from the meet and phone action states; the Meet button
    // from the host's meeting status and type.
    void UpdateActionButtons();
    void OnMeetingStatusChanged();
    void UpdateMeetButton(bool visible, bool enabled, bool withVideo);

    // The list goes to its end after its next layout pass.
    void ScrollToEndLater();
    // True without a list, or when its vertical position is at its range.
    bool IsListAtBottom() const;
    // Relabels the date dividers shown (today's may have become yesterday's).
    void RefreshDateDividers();
    int RemoveMessageRow(const Cmm::CStringT<wchar_t>& messageId);
    int ClearRows();

    DuiLib::CButtonUI* GetMeetButton() const { return meetButton; }
    DuiLib::CButtonUI* GetCallButton() const { return callButton; }
    CListUIEx* GetList() const { return list; }

private:
    bool OnButtonNotify(void* param);
    bool OnListNotify(void* param);
    void HookControls(bool hook);
    DuiLib::CPaintManagerUI* paintManager;
    DuiLib::IDialogBuilderCallback* builderCallback;
    CAddMessageHandler* builder = nullptr;  // owned
    CListUIEx* list = nullptr;
    DuiLib::CButtonUI* meetButton = nullptr;
    DuiLib::CButtonUI* callButton = nullptr;
    DuiLib::CControlUI* yesterdayDivider = nullptr;
    DuiLib::CControlUI* todayDivider = nullptr;
    Cmm::CStringT<wchar_t> sessionId;
    int scrollToEndPending = 0;
    bool hooked = false;
};
