#pragma once

#include <windows.h>

#include <cstdint>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"
#include "chat/page/ISubControlLayoutChangeSink.h"

// One banner of the chat page: shown over the current conversation while
// its session is current (an empty session id: over every one).
struct ChatPageBanner {
    int priority = 0;  // larger first
    Cmm::CStringT<wchar_t> text;
    Cmm::CStringT<wchar_t> sessionId;
    int id = 0;
    int duration = 0;  // milliseconds; a positive value hides it after that time
};

// The chat page's view (view 3, layout 340): the session-list pane, the
// conversation area in which the controller stacks one view per open
// session or special view, the start-chat placeholder shown while that area
// is empty, and the banner strip that shows the highest-priority banner of
// the current session. It switches between two panes and the list alone.
// UI thread only.
class CChatPagePanel : public CPTUIViewBase,
                       public DuiLib::CContainerUI,
                       public DuiLib::INotifyUI,
                       public DuiLib::IMessageFilterUI,
                       public ISubControlLayoutChangeSink {
public:
    using WideText = Cmm::CStringT<wchar_t>;
    static constexpr UINT kBannerTimer = 5107;

    // Builds layout 340 into the panel with `callback` (borrowed), which
    // creates the list pane; joins the manager's message filters.
    CChatPagePanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    // Tells the controller, leaves the manager's notifiers and filters.
    ~CChatPagePanel() override;
    CChatPagePanel(const CChatPagePanel&) = delete;
    CChatPagePanel& operator=(const CChatPagePanel&) = delete;

    LPCTSTR GetClass() const override { return L"ChatPagePanel"; }
    // Reports view event 0 to the controller, then joins the notifiers.
    void DoInit() override;
    // Finds the controls, hooks their events, sets the placeholder text and
    // leaves the banner strip hidden.
    void InitControls();

    // Two panes (the list at 240 with a draggable separator, the
    // conversation area shown) or the list alone.
    void SetTwoPaneMode(bool on);
    bool IsTwoPaneMode() const { return twoPane; }
    // Adds a conversation view (`add`: owned by the area; otherwise only
    // attached) or removes it (`remove`: destroyed now; otherwise detached
    // and kept alive). The placeholder shows while the area holds nothing
    // else.
    void AddConversationView(DuiLib::CControlUI* view, bool add);
    void RemoveConversationView(DuiLib::CControlUI* view, bool remove);
    // Shows a view of the area; HideAllConversationViews hides every shown
    // one (views are shown only through these two and by being added).
    void ShowConversationView(DuiLib::CControlUI* view);
    void HideAllConversationViews();
    void ShowPlaceholder(bool show);
    // The window exists, is not minimised and was not hidden.
    bool IsShowable() const;

    // Banners. AddBanner returns the new banner's id; the others take an id
    // (0: the top banner) and return the id they acted on, or 0.
    int AddBanner(const WideText& text, int duration, int priority, const WideText& sessionId);
    void CloseBanner(int id, bool notify);
    void RefreshBanner();
    int TopBanner() const;
    int RemoveBanner(int id);
    bool RemoveBannersOfSession(const WideText& sessionId);
    int GetBanner(int id, ChatPageBanner& out) const;
    void ClearBanners();
    const std::vector<ChatPageBanner>& Banners() const { return banners; }

    // The controls of layout 340 (null when the layout lacks them).
    DuiLib::CControlUI* GetListPane() const { return listPane; }
    DuiLib::CContainerUI* GetConversationArea() const { return conversationArea; }
    DuiLib::CControlUI* GetBannerStrip() const { return bannerStrip; }
    DuiLib::CLabelUI* GetBannerText() const { return bannerText; }
    DuiLib::CControlUI* GetPlaceholder() const { return placeholder; }

    // INotifyUI: "asyncop_" requests go to the controller.
    void Notify(DuiLib::TNotifyUI& msg) override;
    // IMessageFilterUI: moves and showing re-place the banner and the hints.
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    // ISubControlLayoutChangeSink
    void OnSubControlLayoutChanged() override { LayoutBanner(); }

    // Posts an "asyncop_shellexecute" request for `target` (`explorer`: a
    // folder-window text); the panel's Notify hands it on. The heap string
    // is freed whatever becomes of the request.
    void PostShellRequest(const WideText& target, bool explorer);

private:
    DuiLib::CControlUI* Find(const wchar_t* name) const;
    void ShowBannerControls(bool show);
    void ShowTopBannerText(int top);
    void LayoutBanner();
    bool UseFullWidthBanner() const;
    int MeasureBannerText(int width) const;
    bool OnBannerNotify(void* param);
    bool OnPaneLayoutChanged(void* param);
    void HookControls(bool hook);
    void RefreshPageHints();

    DuiLib::CPaintManagerUI* paintManager = nullptr;
    DuiLib::CControlUI* listPane = nullptr;
    DuiLib::CContainerUI* conversationArea = nullptr;
    // The area's views whose own visibility is on, the placeholder aside:
    // the area keeps its shown children apart, so hiding them all or
    // finding the one shown visits those alone, not every open view.
    std::vector<DuiLib::CControlUI*> ShownConversationViews() const;
    DuiLib::CControlUI* placeholder = nullptr;
    DuiLib::CControlUI* placeholderPicture = nullptr;
    DuiLib::CLabelUI* placeholderLabel = nullptr;
    DuiLib::CControlUI* bannerStrip = nullptr;
    DuiLib::CControlUI* bannerIcon = nullptr;
    DuiLib::CLabelUI* bannerText = nullptr;
    DuiLib::CControlUI* bannerClose = nullptr;
    bool twoPane = false;
    bool windowHidden = false;
    bool notifier = false;
    bool hooked = false;
    std::vector<ChatPageBanner> banners;
    // Banner ids never repeat while the panel lives, so closing by id never
    // hits a newer banner that took an old number.
    int lastBannerId = 0;
    // Requests posted and not yet delivered; freed with the panel.
    std::set<WideText*> pendingRequests;
};
