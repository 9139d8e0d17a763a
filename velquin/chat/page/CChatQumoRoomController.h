#pragma once

#include "bases/CPTUIDataSourceBase.h"
#include "chat/page/CChatQumoRoomPanel.h"
#include "chat/page/CPanelPageController.h"

// The page of one room-system session (a chat page child in 10019..10419):
// Meet and Call for the room, and a message list that is only trimmed or
// cleared here. Nobody chats with a room system: a message handed to it is
// taken and dropped. Its times start at -1. (The controller base is the
// layout's builder callback.)
class CChatQumoRoomController : public CPanelPageController<CChatQumoRoomPanel>, public CPTUIDataSourceBase {
public:
    CChatQumoRoomController(CPTUIControllerBase* parent, int32_t id);

    // The room layout's controls: the page list's, and the message list's
    // system and incoming-call rows (the latter made with the paint manager
    // and this controller).
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

    // 0: the panel is ready (it finds its controls); 1: it is going; 5: a
    // link row's action (`object` the row): the load-more row's is taken
    // (handled set) and nothing follows.
    void OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL* handled) override;

    void SetSessionId(const Cmm::CStringT<wchar_t>& id) override;
    // The first activation only checks the buttons; later ones also
    // relabel the date dividers and go back to the list's end when it was
    // left there.
    void OnActivate() override;
    // Remembers whether the list was at its end.
    void OnDeactivate() override;
    int AddMessage(const ChatMessageItem& /*item*/) override { return 1; }
    int RemoveMessage(const Cmm::CStringT<wchar_t>& messageId) override;
    int ClearMessages() override;
    void RefreshMessageList(bool closeContextList) override;
    int IsAtBottom() override;
    int CompactIfLong() override { return 1; }
    // Kinds 1 and 2 (and any kind while the session service is missing) are
    // taken once the page has its view; nothing changes.
    int OnSessionUpdated(int kind) override;

protected:
    void OnPanelMade() override;

private:
    int wasAtBottom = 0;
    int firstActivation = 1;
};
