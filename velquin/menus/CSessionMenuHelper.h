#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

class IDrawMenuSink;

// The context menus of chat sessions (contacts, groups, the contact
// requests entry, directory contacts). The menus themselves come with the
// menus area; until then showing one only records what was asked, so the
// lists that open them behave as they will.
class CSessionMenuHelper {
public:
    // Which menu was asked for last.
    enum MenuKind {
        kNone = 0,
        kContactMenu,
        kGroupMenu,
        kContactRequestMenu,
        kDirectoryContactMenu,
        kMemberMenu,
        kPhoneNumberMenu,
        kDirectoryRowMenu
    };
    struct ShownMenu {
        MenuKind kind = kNone;
        POINT point = {0, 0};
        Cmm::CStringT<wchar_t> id;
        bool recent = false;
        IDrawMenuSink* owner = nullptr;
        // The member menu's session and the user's right to manage it.
        Cmm::CStringT<wchar_t> sessionId;
        bool iAmAdmin = false;
        // The phone-number menu's owner window and the popup it opens from.
        HWND ownerWindow = nullptr;
        const void* ownerPopup = nullptr;
        // The directory row's menu: opened by keyboard, the row stands in a
        // custom group (of `groupJid`), the text message sits in the chat
        // button, and the view that asked.
        bool byKeyboard = false;
        bool customGroup = false;
        bool sessionFolded = false;
        Cmm::CStringT<wchar_t> groupJid;
        const void* view = nullptr;
    };
    // The commands of the phone-number menu, one per number of the person.
    static constexpr int kFirstPhoneNumberCommand = 8071;
    static constexpr int kLastPhoneNumberCommand = 8100;

    // The menu of a member row in a conversation's info panel (`a` as the
    // caller passes it); its commands go to the anchor's owner.
    void ShowSessionMenu(POINT point, const Cmm::CStringT<wchar_t>& memberId, int /*a*/, bool iAmAdmin,
                         const Cmm::CStringT<wchar_t>& sessionId, void* /*anchor*/, IDrawMenuSink* owner) {
        Record(kMemberMenu, point, memberId, false, owner);
        shown_.sessionId = sessionId;
        shown_.iAmAdmin = iAmAdmin;
    }
    // The contact menu of a contact, own or room-system session.
    void ShowContactMenu(POINT point, const Cmm::CStringT<wchar_t>& id, bool recent, IDrawMenuSink* owner) {
        Record(kContactMenu, point, id, recent, owner);
    }
    // The context menu of a contact's row in the contacts directory; its
    // commands come back to the directory as contacts commands.
    void ShowContactMenu(POINT point, const Cmm::CStringT<wchar_t>& id, bool byKeyboard, bool customGroup,
                         bool sessionFolded, const Cmm::CStringT<wchar_t>& groupJid, const void* view) {
        Record(kDirectoryRowMenu, point, id, false, nullptr);
        shown_.byKeyboard = byKeyboard;
        shown_.customGroup = customGroup;
        shown_.sessionFolded = sessionFolded;
        shown_.groupJid = groupJid;
        shown_.view = view;
    }
    // The group session menu (`a`, `b` as the caller passes them).
    void ShowSessionSubMenu(POINT point, const Cmm::CStringT<wchar_t>& id, int /*a*/, int /*b*/, bool recent,
                            IDrawMenuSink* owner) {
        Record(kGroupMenu, point, id, recent, owner);
    }
    // The same for a channel's row on the contacts page: its commands come
    // back to the page; `view` is the channel list that asked.
    void ShowSessionSubMenu(POINT point, const Cmm::CStringT<wchar_t>& id, int a, int b, bool recent,
                            const void* view) {
        ShowSessionSubMenu(point, id, a, b, recent, static_cast<IDrawMenuSink*>(nullptr));
        shown_.view = view;
    }
    void ShowContactRequestMenu(POINT point, const Cmm::CStringT<wchar_t>& id, bool recent, IDrawMenuSink* owner) {
        Record(kContactRequestMenu, point, id, recent, owner);
    }
    void ShowDirectoryContactMenu(POINT point, const Cmm::CStringT<wchar_t>& id, bool recent, IDrawMenuSink* owner) {
        Record(kDirectoryContactMenu, point, id, recent, owner);
    }
    // The numbers a text message can go to for `id`, at a screen point,
    // owned by `window` and opened from `popup` (the profile card); nothing
    // while a menu is open.
    void TrackMenu(const Cmm::CStringT<wchar_t>& id, POINT point, HWND window, const void* popup) {
        if (shown_.kind == kPhoneNumberMenu) return;
        Record(kPhoneNumberMenu, point, id, false, nullptr);
        shown_.ownerWindow = window;
        shown_.ownerPopup = popup;
    }
    // Whether the helper's menu window exists (the last two menus need it).
    bool HasMenuWindow() const { return true; }
    // Closes the session menus and forgets the current session.
    void Reset() { shown_ = ShownMenu(); }
    const ShownMenu& GetLastShown() const { return shown_; }
    // The close-chat shortcut's keys, shown beside the close item (the
    // shortcuts keep it up to date).
    void SetCloseChatShortcutText(const Cmm::CStringT<wchar_t>& text) { closeChatShortcutText_ = text; }
    const Cmm::CStringT<wchar_t>& GetCloseChatShortcutText() const { return closeChatShortcutText_; }

private:
    void Record(MenuKind kind, POINT point, const Cmm::CStringT<wchar_t>& id, bool recent, IDrawMenuSink* owner) {
        shown_.kind = kind;
        shown_.point = point;
        shown_.id = id;
        shown_.recent = recent;
        shown_.owner = owner;
        shown_.sessionId = Cmm::CStringT<wchar_t>();
        shown_.iAmAdmin = false;
        shown_.ownerWindow = nullptr;
        shown_.ownerPopup = nullptr;
        shown_.byKeyboard = shown_.customGroup = shown_.sessionFolded = false;
        shown_.groupJid = Cmm::CStringT<wchar_t>();
        shown_.view = nullptr;
    }
    ShownMenu shown_;
    Cmm::CStringT<wchar_t> closeChatShortcutText_ = L"Ctrl+W";
};

// The one session menu helper.
inline CSessionMenuHelper* GetSessionMenuHelper() {
    static CSessionMenuHelper helper;
    return &helper;
}
