#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"

// A member row (also the add-members row, whose member id is the session's).
class CChatMsgInfoGroupMemberItem : public CChatMsgInfoItemBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    using CChatMsgInfoItemBase::CChatMsgInfoItemBase;
    void SetSinks(IChatMsgInfoGroupMemberItemSink* member, IChatMsgInfoAccEventSink* acc) {
        memberSink = member;
        accSink = acc;
    }
    void ApplyStyle() { styled = true; }
    // The mark control exists once the row's look is built.
    bool HasMarkControl() const { return false; }
    void ReapplyMarkVisibility() {}
    void RedrawActionButtons() { ++actionRedraws; }
    void RefreshState() { ++stateRefreshes; }

    // The row's own flag: set on the member rows and the add-members row
    // the controller builds.
    void SetOwnFlag(bool value) { ownFlag = value; }
    bool GetOwnFlag() const { return ownFlag; }

    IChatMsgInfoGroupMemberItemSink* memberSink = nullptr;
    IChatMsgInfoAccEventSink* accSink = nullptr;
    Text memberId, displayName, secondLine, avatarPath;
    DWORD avatarColor = 0;
    int presence = -1;
    bool styled = false, actionEnabled = false, highlighted = false;
    bool isMyself = false, isAdmin = false, iAmAdmin = false, tag = false;
    bool avatarVisible = true;
    bool ownFlag = false;
    int actionRedraws = 0, stateRefreshes = 0;
};
