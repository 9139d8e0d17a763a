#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "Cmm/CmmString.h"
#include "menu/CSafeDrawMenu.h"

namespace DuiLib {
class IScalable;
}

// The notification sub-menu of the session menu: draws its "show the unread
// badge" row (item 59) itself, the text around a "( tip picture )" in place
// of the "%s" of its text; every other row is the base menu's.
class CSessionDrawMenu : public CSafeDrawMenu {
public:
    static constexpr int kUnreadBadgeItem = 59;
    void DrawItem(CDrawMenuItem* item, HDC dc) override;
};

// The right-click and "more" menus of chat sessions, contacts, groups and
// channels: one process-wide helper builds an owner-drawn menu for a session
// id, shows it at a screen point (logical units of `scale`) and carries out
// the chosen command. It owns the menu and three sub-menus (notification
// settings, custom groups, phone numbers) and is their sink. Every Show
// returns 1 when it showed the menu, else 0: never while the menu is open,
// the owner window is gone, or without the host, the chat session service
// or a ready messenger. UI thread only.
class CSessionMenuHelper : public IDrawMenuSink {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // Commands (below 100), sub-menu ranges and separators.
    enum Command : int {
        kChat = 33,
        kMeetVideo = 35,
        kMeetAudio = 36,
        kReturnToMeeting = 37,
        kInviteToMeeting = 38,
        kAddMember = 39,
        kStar = 40,
        kUnstar = 41,
        kAutoAcceptOn = 42,
        kAutoAcceptOff = 43,
        kBlock = 44,
        kUnblock = 45,
        kCall = 46,
        kCustomGroups = 47,
        kAddToCustomGroup = 48,
        kMoveToCustomGroup = 49,
        kRemoveFromCustomGroup = 50,
        kRemoveContact = 51,
        kRemoveMember = 52,
        kNotifications = 53,
        kNotifyHeader = 54,
        kNotifyAll = 55,
        kNotifyPrivate = 56,
        kNotifyNothing = 57,
        kBadgeHeader = 58,
        kUnreadBadge = 59,
        kNewCustomGroup = 61,
        kGroupMeetVideo = 65,
        kGroupMeetAudio = 66,
        kGroupInvite = 67,
        kEditChannel = 68,
        kChannelMembers = 69,
        kLeave = 70,
        kLeaveAndDelete = 71,
        kMarkRead = 72,
        kMarkUnread = 73,
        kCallOnlyNumber = 74,
        kPhoneNumbers = 75,
        kProfile = 77,
        kDeleteChat = 78,
        kCloseChat = 79,
        kListFlag = 83,
        kPhoneAction = 87,
        kFirstCustomGroup = 8001,
        kLastCustomGroup = 8020,
        kFirstTrackedNumber = 8072,
        kLastTrackedNumber = 8099,
        kFirstSubMenuNumber = 8102,
        kLastSubMenuNumber = 8129,
        kFirstSeparator = 5001,
        kLastSeparator = 5013,
    };

    // Which operation showed the menu last, where and for whom (what the
    // lists that open the menus check).
    enum MenuKind {
        kNone = 0,
        kChatListMenu,
        kGroupMenu,
        kContactRequestMenu,
        kPhoneSessionMenu,
        kContactMenu,
        kSessionMenu,
        kPhoneNumberMenu,
    };
    struct ShownMenu {
        MenuKind kind = kNone;
        POINT point = {0, 0};
        Text id;
    };

    CSessionMenuHelper();
    ~CSessionMenuHelper();
    CSessionMenuHelper(const CSessionMenuHelper&) = delete;
    CSessionMenuHelper& operator=(const CSessionMenuHelper&) = delete;

    // Styles the four menus, makes the helper their sink and remembers the
    // owner window (the main frame calls it once).
    void Init(HWND owner);

    // A one-to-one session's row in the chat list; `offerClose` adds the
    // close item.
    int ShowChatListMenu(POINT point, const Text& sessionId, bool offerClose, DuiLib::IScalable* scale);
    // A group or channel.
    int ShowSessionSubMenu(POINT point, const Text& sessionId, bool offerChat, bool offerMark, bool offerClose,
                           DuiLib::IScalable* scale);
    // The contact-request session's row.
    int ShowContactRequestMenu(POINT point, const Text& sessionId, bool offerClose, DuiLib::IScalable* scale);
    // A phone session's row.
    int ShowPhoneSessionMenu(POINT point, const Text& sessionId, bool offerClose, DuiLib::IScalable* scale);
    // A contact in the contacts directory (`inCustomGroup`: the row stands
    // in the custom group `customGroupId`).
    int ShowContactMenu(POINT point, const Text& contactId, bool offerChat, bool inCustomGroup, bool offerPhone,
                        const Text& customGroupId, DuiLib::IScalable* scale);
    // The general contact menu (chat header, message info, contact detail,
    // channel members, search results): `windowKey` is both the chat window
    // the profile card goes to and the group item 52 removes the contact
    // from.
    int ShowSessionMenu(POINT point, const Text& sessionId, bool offerChat, bool offerRemove, const Text& windowKey,
                        DuiLib::IScalable* scale);
    // The contact's phone numbers alone (for two or more numbers).
    int TrackMenu(POINT point, const Text& contactId, DuiLib::IScalable* scale);
    // Closes the open menus and forgets the profile window key.
    void Reset();

    // IDrawMenuSink
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int id) override;
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}

    CSafeDrawMenu* GetMainMenu() const { return main_.get(); }
    CSessionDrawMenu* GetNotificationMenu() const { return notification_.get(); }
    CSafeDrawMenu* GetCustomGroupMenu() const { return customGroup_.get(); }
    CSafeDrawMenu* GetPhoneMenu() const { return phone_.get(); }
    HWND GetOwnerWindow() const { return owner_; }
    bool IsInitialized() const { return initialized_; }
    const ShownMenu& GetLastShown() const { return shown_; }
    const Text& GetProfileWindowKey() const { return profileWindowKey_; }

    // The close-chat shortcut's keys, the close item's right-hand text (the
    // shortcuts keep it up to date).
    void SetCloseChatShortcutText(const Cmm::CStringT<wchar_t>& text) { closeChatShortcutText_ = text; }
    const Cmm::CStringT<wchar_t>& GetCloseChatShortcutText() const { return closeChatShortcutText_; }

private:
    struct Facts;
    bool CanShow(bool full);
    void BeginMenu(const Text& sessionId);
    int FinishAndShow(MenuKind kind, POINT point, const Text& id, DuiLib::IScalable* scale);
    Facts ReadFacts(const Text& id);

    // Item builders.
    void AddItem(int id, int textId, const Text& right = Text());
    void AddSeparator(int id);
    void AddChatItem();
    void AddMeetItems(const Text& id);
    void AddGroupMeetItems();
    bool AddPhoneActionItem(const Text& id);
    void AddPhoneNumberItems(const Text& id);
    void AddListFlagItem(const Text& id);
    bool AddReadItems(const Text& id);
    void AddStarItems(const Text& id, int starText, int unstarText, bool groupForm);
    void AddCustomGroupItem(const Text& id);
    void AddDirectoryCustomGroupItems(const Text& id, bool inCustomGroup, const Text& groupId);
    void AddCallItem(const Text& id, const Facts& facts);
    void AddAutoAcceptItems(const Text& id);
    void AddBlockItems(const Facts& facts);
    void AddDeleteChatItem();
    void AddRemoveMemberItem(const Text& data);
    void AddCloseItem(const Text& id, int textId);
    void AddNotificationItem(const Text& id);
    void AddGroupManagementItems(const Text& id, bool groupFlag);
    bool FillNotificationMenu(const Text& id);
    bool FillCustomGroupMenu(const Text& id);
    int FillNumberMenu(CSafeDrawMenu* menu, const Text& id, int firstId, int lastId);
    void AttachSubMenu(int itemId, CSafeDrawMenu* subMenu);

    // Commands.
    void CallNumber(int id);
    void MarkRead(const Text& id);
    void MarkUnread(const Text& id);
    void ShowProfileCard();
    void ChooseCustomGroup(int id);
    void CloseChat(const Text& id);
    void ConfirmBlock(const Text& id);

    std::unique_ptr<CSafeDrawMenu> main_;
    std::unique_ptr<CSessionDrawMenu> notification_;
    std::unique_ptr<CSafeDrawMenu> customGroup_;
    std::unique_ptr<CSafeDrawMenu> phone_;
    HWND owner_ = nullptr;
    bool initialized_ = false;
    Text profileWindowKey_;
    ShownMenu shown_;
    Cmm::CStringT<wchar_t> closeChatShortcutText_ = L"Ctrl+W";
};

// The module's session menu helper, made on first use (never null).
CSessionMenuHelper* GetSessionMenuHelper();

// Whether the last message of a session may be marked unread: not my own;
// a message of kind 2, 3 or 7 outside threads; inside a thread, kind 2 when
// I own the thread (any case) and kind 7.
bool CanMarkLastMessageUnread(const Cmm::CStringT<wchar_t>& myId, const Cmm::CStringT<wchar_t>& senderId, int kind,
                              bool threadReply, const Cmm::CStringT<wchar_t>& threadOwnerId);
