#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/popups/HoverPopupRules.h"
#include "container/ChatPopupRequests.h"
#include "notification/INotifcationHandler.h"
#include "windows/CPopupWindow.h"

class CEmojiGifImageUI;
class CEmojiReactionManager;
class CNewAvatarUI;
namespace DuiLib {
class CHorizontalTabBarUI;
class CListUI;
class CListContainerElementUI;
}

// The count a reaction chip or tab shows: nothing for 0 or less (the text stays; a
// negative count is no count), "999+" above 999, else the number. False when
// the text is to stay.
bool ReactionTabCountText(int count, Cmm::CStringT<wchar_t>& text);

// A reaction's tab: its emoji (16 x 16, 6 pixels from the left) and count.
class CEmojiReactionTabItem : public DuiLib::COptionUI {
public:
    using Text = Cmm::CStringT<wchar_t>;
    CEmojiReactionTabItem();
    ~CEmojiReactionTabItem() override;

    LPCTSTR GetClass() const override { return L"EmojiReactionTabItem"; }
    void DoInit() override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    void ReLayout() override;

    // The emoji's characters; its picture loads at once.
    void SetEmoji(const Text& emoji);
    const Text& GetEmoji() const { return emoji_; }
    // The count and its text ("999+" above 999; a count of 0 keeps the text).
    void SetCount(int count);
    int GetCount() const { return count_; }
    bool HasPicture() const;

private:
    void LoadPicture();

    Text emoji_;
    int count_ = 0;
    std::unique_ptr<CEmojiGifImageUI> picture_;
};

// One person of the full reaction list: avatar and name.
class CEmojiReactionFullBuddyItem : public DuiLib::CListContainerElementUI {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr int kLayout = 15374;

    LPCTSTR GetClass() const override { return L"EmojiReactionFullBuddyItem"; }
    // Builds the row's layout with the window's callback.
    void Build(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager);
    // Name, avatar (picture, colour, presence) of a reactor; `recorded` is
    // the name the reaction's record gave, for an id the messenger does not
    // know.
    void Fill(const Text& buddyId, const Text& recorded);
    // The same reactor again (its buddy changed).
    void Refill() { Fill(buddyId_, recordedName_); }
    const Text& GetBuddyId() const { return buddyId_; }
    DuiLib::CLabelUI* GetNameLabel() const { return name_; }
    CNewAvatarUI* GetAvatar() const { return avatar_; }

private:
    CNewAvatarUI* avatar_ = nullptr;
    DuiLib::CLabelUI* name_ = nullptr;
    Text buddyId_;
    Text recordedName_;
};

// The tab bar of the full list: tabs left to right that scroll by whole
// tabs with the two scroll buttons, a grey line along the bottom and a blue
// one under the selected tab.
class CEmojiReactionFullBuddyListWndHeaderTabbar : public DuiLib::CHorizontalTabBarUI {
public:
    LPCTSTR GetClass() const override { return L"EmojiReactionFullBuddyListWndHeaderTabbar"; }
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    void LineLeft() override;
    void LineRight() override;
    void PageLeft() override;
    void PageRight() override;
    void HomeLeft() override;
    void EndRight() override;

    // The buttons (not owned; null unwires).
    void SetScrollButtons(DuiLib::CButtonUI* left, DuiLib::CButtonUI* right);
    // Makes `index` the first visible tab (limited to the range).
    void ScrollTo(int index);
    int GetFirstVisible() const { return first_; }
    int GetLargestFirst() const { return largestFirst_; }

private:
    std::vector<DuiLib::CControlUI*> Tabs() const;
    void UpdateScrollButtons(int available);
    // Scrolls and selects the tab that became the first visible one.
    void MoveTo(int index);
    bool OnScrollButton(void* param);

    int first_ = 0;
    int largestFirst_ = 0;
    DuiLib::CButtonUI* left_ = nullptr;
    DuiLib::CButtonUI* right_ = nullptr;
    std::vector<int> outer_;  // outer width of every visible tab, pixels
};

// Everyone who reacted to a message, a tab per reaction over the people of
// the selected one. The message's reactions row keeps it current while it
// shows; it closes with its button, when deactivated or when its owner
// window moves, resizes, is clicked or scrolled. The window container keeps
// one.
class CEmojiReactionFullBuddyListWnd : public CPopupWindow,
                                       public DuiLib::IMessageFilterUI,
                                       public INotifcationHandler {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr int kLayout = 15373;
    static constexpr int kWidth = 370;
    static constexpr int kHeight = 400;

    CEmojiReactionFullBuddyListWnd();
    ~CEmojiReactionFullBuddyListWnd() override;

    virtual HWND CreatePopup(HWND paintWindow, int flags, int dpi);
    void BindOwnerPaintManager(DuiLib::CPaintManagerUI* owner);
    // The container's request: the row showing the message (when there is
    // one) shows the window for the request's emoji. A row of the message
    // made later registers at its first look (CEmojiReactionManager).
    virtual void ShowFor(const ReactionRequest& request, int value);
    // Shows the window centred over its owner without taking the
    // activation, with the row's reactions; nothing without a row or owner.
    void Show(CEmojiReactionManager* row, DuiLib::CPaintManagerUI* owner, const Text& emoji);
    // Whether the window was shown for this message (never for an empty id).
    bool IsShowingMessage(const Text& sessionId, const Text& messageId) const {
        return !messageId.IsEmpty() && shownRequest.messageId == messageId && shownRequest.sessionId == sessionId;
    }
    // A tab for `emoji` with `count` reactors at `index` (the end when out of
    // range).
    virtual void AddReactionTab(const Text& emoji, int count, int index);
    // Drops the emoji's first tab and selects the tab at its place (the new
    // last one when it was the last); without tabs the window hides.
    virtual void RemoveReactionTab(const Text& emoji);
    // The emoji's tab takes the count; the selected one asks for its people.
    virtual void UpdateReactionTabCount(const Text& emoji, int count);
    // The people of the selected tab's emoji, in order; another emoji's
    // are ignored.
    virtual void SetReactionBuddies(const Text& emoji, const std::vector<Text>& ids);
    // All tabs again from the row's reactions, `emoji`'s selected.
    void BuildTabs(const Text& emoji);
    // Selects the tab at `index` and asks the row for its people.
    void SelectTab(int index);
    int GetSelectedIndex() const { return selected_; }
    // Hides the window: no row, no tabs, no people.
    bool Hide() override;

    CEmojiReactionFullBuddyListWndHeaderTabbar* GetTabBar() const { return tabbar_; }
    DuiLib::CListUI* GetPeopleList() const { return list_; }
    std::vector<CEmojiReactionFullBuddyItem*> ShownPeople() const;

    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

    // The reactions row whose message the window shows (not owned; null
    // when hidden), its tabs (emoji, count) in order, the emoji whose people
    // show and their ids.
    CEmojiReactionManager* ownerManager = nullptr;
    ReactionRequest shownRequest;
    std::vector<std::pair<Text, int>> tabs;
    Text shownEmoji;
    std::vector<Text> names;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPEmojiReactionFullBuddyListWnd"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnContentCreated() override;
    void GetContentSize(SIZE& size) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

private:
    CEmojiReactionTabItem* TabAt(int index) const;
    // The name the row's reactor records gave for `id` (empty: none).
    Text RecordedName(const Text& id) const;
    void ClearTabsAndPeople();
    void ForgetControls();

    DuiLib::CContainerUI* all_ = nullptr;
    CEmojiReactionFullBuddyListWndHeaderTabbar* tabbar_ = nullptr;
    DuiLib::CButtonUI* scrollLeft_ = nullptr;
    DuiLib::CButtonUI* scrollRight_ = nullptr;
    DuiLib::CListUI* list_ = nullptr;
    DuiLib::CButtonUI* close_ = nullptr;
    CHoverPopupOwner owner_;
    int selected_ = -1;
};
