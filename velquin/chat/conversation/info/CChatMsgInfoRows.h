#pragma once

#include <windows.h>

#include <cstdint>
#include <set>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"

// The plain rows of the info side panel. Their controls and painting come
// with the conversation view; until then each keeps what its controller set,
// so the controller's work can be read back. UI thread only.

// A section header: title, collapsed flag, accessible name.
class CChatMsgInfoClassifiedTagItem : public CChatMsgInfoItemBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    void SetTagSink(IChatMsgInfoClassifiedTagItemSink* sink) { tagSink = sink; }
    void SetAccSink(IChatMsgInfoAccEventSink* sink) { accSink = sink; }
    void SetTitle(const Text& text) { title = text; }
    const Text& GetTitle() const { return title; }
    void SetCollapsed(bool value) { collapsed = value; }
    bool IsCollapsed() const { return collapsed; }
    // A click flips the flag (and repaints).
    void ToggleCollapsed() { collapsed = !collapsed; }
    void Repaint() {}
    void SetAccName(const Text& text) { accName = text; }
    const Text& GetAccName() const { return accName; }

    IChatMsgInfoClassifiedTagItemSink* tagSink = nullptr;
    IChatMsgInfoAccEventSink* accSink = nullptr;

private:
    Text title;
    Text accName;
    bool collapsed = true;
};

// A member row (also the add-members row, whose member id is the session's).
class CChatMsgInfoGroupMemberItem : public CChatMsgInfoItemBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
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

// The contact-profile row of a one-to-one session.
class CChatMsgInfoContactProfileItem : public CChatMsgInfoItemBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    void FillFromBuddy(const Text& id) { buddyId = id; }
    void LayoutRow() {}
    Text buddyId;
};

// The description row of a group.
class CChannelDescriptionUI : public CChatMsgInfoItemBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    void SetSessionId(const Text& id) { sessionId = id; }
    void LoadText() { loaded = true; }
    void LayoutRow() {}
    Text sessionId;
    bool loaded = false;
};

// The notification-settings row: three options and a check box.
class CChatMsgInfoNotificationsItem : public CChatMsgInfoItemBase {
public:
    void SetSinks(IChatMsgInfoNotificationsItemSink* sink, IChatMsgInfoAccEventSink* acc) {
        notificationsSink = sink;
        accSink = acc;
    }
    // 1-3 selects an option, 0 none.
    void SelectChoice(int value) { choice = value; }
    void SetCheckedQuietly(bool value) { checked = value; }

    IChatMsgInfoNotificationsItemSink* notificationsSink = nullptr;
    IChatMsgInfoAccEventSink* accSink = nullptr;
    int choice = 0;
    bool checked = false;
};

// A row of the more-options section.
class CChatMsgInfoMoreOptionItem : public CChatMsgInfoItemBase {
public:
    void SetSinks(IChatMsgInfoMoreOptionItemSink* sink, IChatMsgInfoAccEventSink* acc) {
        optionSink = sink;
        accSink = acc;
    }
    void SetCode(int value) { code = value; }
    int GetCode() const { return code; }
    void SetLabelColor(DWORD value) { color = value; }
    void SetGroupFlag(bool value) { groupFlag = value; }
    // Sets the row's text from its code and group flag.
    void UpdateText() { ++textUpdates; }

    IChatMsgInfoMoreOptionItemSink* optionSink = nullptr;
    IChatMsgInfoAccEventSink* accSink = nullptr;
    int code = 0;
    DWORD color = 0;
    bool groupFlag = false;
    int textUpdates = 0;
};

// "View all" under a long section.
class CChatMsgInfoViewAllItem : public CChatMsgInfoItemBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    void SetSinks(IChatMsgInfoViewAllItemSink* sink, IChatMsgInfoAccEventSink* acc) {
        viewAllSink = sink;
        accSink = acc;
    }
    IChatMsgInfoViewAllItemSink* viewAllSink = nullptr;
    IChatMsgInfoAccEventSink* accSink = nullptr;
    Text text;
};

// The text of an empty section.
class CChatMsgInfoEmptyDescriptionItem : public CChatMsgInfoItemBase {
public:
    Cmm::CStringT<wchar_t> text;
};

// A section still waiting for the host.
class CChatMsgInfoLoadingItem : public CChatMsgInfoItemBase {
public:
    void StartAnimation() { animating = true; }
    bool animating = false;
};

// The line that closes an expanded section; never takes the focus.
class CChatMsgInfoBottomLineItem : public CChatMsgInfoItemBase {
public:
    CChatMsgInfoBottomLineItem() { SetEnabled(false); }
    void TakeFocus() override {}
};

// Older shared images or files are past the history the server keeps.
class CChatMsgInfoOutdatedTipsItem : public CChatMsgInfoItemBase {
public:
    void LayoutRow() {}
};
