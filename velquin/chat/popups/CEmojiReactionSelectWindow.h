#pragma once

#include <vector>

#include "Cmm/CmmString.h"
#include "chat/popups/HoverPopupRules.h"
#include "chat/popups/IEmojiReactionSelectWindowSink.h"
#include "container/ChatPopupRequests.h"
#include "notification/INotifcationHandler.h"
#include "windows/CPopupWindow.h"

class CEmojiReactionSelectItem;

// The six default reactions, in the bar's order ("1f44d", "2764-fe0f", ...).
const std::vector<Cmm::CStringT<wchar_t>>& DefaultReactionCodes();
// The bar's six emoji (characters): the defaults first, as many as the
// recent emoji (characters, most recent first) leave room for, each default
// taking away its equal from the recent ones; then the recent ones in order.
std::vector<Cmm::CStringT<wchar_t>> ComposeReactionSet(const std::vector<Cmm::CStringT<wchar_t>>& defaults,
                                                       std::vector<Cmm::CStringT<wchar_t>> recent);

// The bar of six quick reactions above a message's reaction button, ending
// in a "more" button that hands over to the full emoji picker. It shows for
// one sink at a time, marks the reactions the user made already and hides
// one second after the pointer left it. The window container keeps one.
class CEmojiReactionSelectWindow : public CPopupWindow,
                                   public DuiLib::IMessageFilterUI,
                                   public INotifcationHandler {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr int kLayout = 15370;
    static constexpr int kCells = 6;
    static constexpr UINT kHideMs = 1000;

    CEmojiReactionSelectWindow();
    ~CEmojiReactionSelectWindow() override;

    // The popup over the owner's paint window (flags and dpi as the container
    // passes them); the window or null.
    virtual HWND CreatePopup(HWND paintWindow, int flags, int dpi);
    // The owner's paint manager takes the window's owner-window filter.
    void BindOwnerPaintManager(DuiLib::CPaintManagerUI* owner);
    // Shows the bar for `sink` (not owned) above `anchor` (screen pixels);
    // another sink attached is told the bar hid first.
    virtual void Show(IEmojiReactionSelectWindowSink* sink, DuiLib::CPaintManagerUI* owner, const RECT& anchor);
    // The bar for the reactions row showing the request's message (its
    // sink); for nobody when no row shows it.
    virtual void ShowFor(const ReactionRequest& request, const RECT& anchor);
    // Hides the window, tells the sink and forgets it, stops the hide timer.
    bool Hide() override;
    // The hide timer after the pointer left the bar or its button.
    virtual void StartHideTimer(unsigned ms);
    virtual void StopHideTimer();
    bool IsShown() const { return shown; }

    // The six reactions again from the emoji helper's recent emoji and skin
    // tone. Nothing without the helper or the cells.
    void RefreshSet();
    // A cell picked (its effective code): the sink hears it and the base
    // emoji becomes the most recent one.
    void OnCellClicked(CEmojiReactionSelectItem* cell);
    void OnMoreClicked();
    // Arrow keys: among the cells and to the more button and back.
    void MoveFocus(UINT key);

    std::vector<CEmojiReactionSelectItem*> Cells() const { return cells_; }
    DuiLib::CButtonUI* GetMoreButton() const { return more_; }
    DuiLib::CControlUI* GetSeparator() const { return separator_; }
    bool IsRefreshPending() const { return refreshPending_ != 0; }
    bool IsMouseInside() const { return mouseInside_ != 0; }

    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    // Read by the callers and their tests: the sink while shown (not owned),
    // the anchor, and the hide timer's period while it runs (0: stopped).
    IEmojiReactionSelectWindowSink* sink = nullptr;
    RECT anchor = {0, 0, 0, 0};
    bool shown = false;
    unsigned hideTimerMs = 0;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPEmojiReactionSelectWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnContentCreated() override;
    void GetContentSize(SIZE& size) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

private:
    void ForgetControls();

    CHoverPopupOwner owner_;
    int32_t refreshPending_ = 0;
    DuiLib::CContainerUI* container_ = nullptr;
    DuiLib::CControlUI* separator_ = nullptr;
    DuiLib::CButtonUI* more_ = nullptr;
    int32_t mouseInside_ = 0;
    std::vector<CEmojiReactionSelectItem*> cells_;
};
