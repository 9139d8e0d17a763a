#pragma once

#include <vector>

#include "Cmm/CmmString.h"
#include "chat/popups/HoverPopupRules.h"
#include "container/ChatPopupRequests.h"
#include "windows/CPopupWindow.h"

class CEmojiReactionManager;

// One name in the reaction tooltip.
class CEmojiReactionBuddyListItem : public DuiLib::CLabelUI {
public:
    LPCTSTR GetClass() const override { return L"EmojiReactionBuddyListItem"; }
};

// A reactor's name as the chat shows it: the buddy's display name (or its
// other names) when the id is a known buddy, else the name the reaction's
// record gave (`recorded`), else the id as it is.
Cmm::CStringT<wchar_t> ReactorDisplayName(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& recorded);

// Who reacted to a message with one emoji, as a dark tooltip above the
// reaction: up to twelve names and a button that opens the full list. It
// hides half a second after the pointer left it and its reaction. The
// window container keeps one.
class CEmojiReactionBuddyListTooltipWnd : public CPopupWindow, public DuiLib::IMessageFilterUI {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr int kLayout = 15372;
    static constexpr int kMaxNames = 12;
    static constexpr int kMinWidth = 50;
    static constexpr int kMaxWidth = 300;
    static constexpr UINT kHideMs = 500;
    static constexpr int kMoreString = 33361;

    CEmojiReactionBuddyListTooltipWnd();
    ~CEmojiReactionBuddyListTooltipWnd() override;

    // The popup over the owner's paint window; the window or null.
    virtual HWND CreatePopup(HWND paintWindow, int flags, int dpi);
    void BindOwnerPaintManager(DuiLib::CPaintManagerUI* owner);
    // Shows the names of `ids` (in order) for the row's `emoji` above
    // `anchor` (screen pixels) without taking the activation; nothing for no
    // ids or no row. The row (not owned) is the tooltip's until it hides.
    void ShowBuddies(const std::vector<Text>& ids, CEmojiReactionManager* row, DuiLib::CPaintManagerUI* owner,
                     const RECT& anchor, const Text& emoji);
    // The container's request: the ids, the row that shows the request's
    // message.
    virtual void ShowFor(const RECT& anchor, const ReactionRequest& request, const ReactionRequest& again,
                         const std::vector<Text>& ids);
    // The 500 ms hide after the pointer left the reaction or the tooltip,
    // and its cancel.
    virtual void StartHideTimer();
    virtual void StopHideTimer();
    // No row, no emoji; the window hides.
    bool Hide() override;

    // The names: existing items reused in order, new ones made for the rest;
    // the show-more button last, shown for more than twelve ids. Nothing
    // without "win_all".
    void FillNames(const std::vector<Text>& ids);
    // The show-more button: the full list for the same row and emoji.
    void OnShowMoreClicked();
    DuiLib::CButtonUI* GetShowMoreButton() const { return showMore_; }
    // The name items shown, in order.
    std::vector<CEmojiReactionBuddyListItem*> ShownItems() const;
    bool IsMouseInside() const { return mouseInside_ != 0; }

    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    // As wide as the widest line (between 50 and 300 logical pixels), as
    // tall as the lines.
    void GetContentSize(SIZE& size) override;

    // The reactions row whose reaction the tooltip shows (not owned; null
    // when hidden), the emoji and the ids listed.
    CEmojiReactionManager* ownerManager = nullptr;
    Text emoji;
    std::vector<Text> names;
    bool hideTimerRunning = false;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPEmojiReactionBuddyListTooltipClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnContentCreated() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

private:
    // The name shown for a reactor's id.
    Text NameOf(const Text& id) const;

    DuiLib::CContainerUI* all_ = nullptr;
    DuiLib::CButtonUI* showMore_ = nullptr;
    CHoverPopupOwner owner_;
    int32_t mouseInside_ = 0;
};
