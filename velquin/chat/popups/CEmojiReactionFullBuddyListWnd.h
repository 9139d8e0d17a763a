#pragma once

#include <utility>
#include <vector>

#include "Cmm/CmmString.h"
#include "container/ChatPopupRequests.h"
#include "window/CPlaceholderWindow.h"

class CEmojiReactionManager;

// The full list of contacts who reacted to a message, one tab per emoji. Its
// window comes with its own subsystem; until then it creates none, and the
// operations below keep what they are given and do nothing more.
class CEmojiReactionFullBuddyListWnd : public CPlaceholderWindow {
public:
    using Text = Cmm::CStringT<wchar_t>;

    virtual HWND CreatePopup(HWND /*paintWindow*/, int /*flags*/, int /*dpi*/) { return nullptr; }
    // Shows the reactors of the request's message. The window then belongs
    // to that message's reactions row and registers with it at once, so the
    // row going away hides it; a row of the message made later registers it
    // at its first look (CEmojiReactionManager).
    virtual void ShowFor(const ReactionRequest& request, int value);
    // Whether the window was shown for this message (never for an empty id).
    bool IsShowingMessage(const Text& sessionId, const Text& messageId) const {
        return !messageId.IsEmpty() && shownRequest.messageId == messageId && shownRequest.sessionId == sessionId;
    }
    // A tab for `emoji` with `count` reactors at `index` of the tab bar.
    virtual void AddTab(const Text& emoji, int count, int index) {
        if (index < 0 || index > static_cast<int>(tabs.size())) index = static_cast<int>(tabs.size());
        tabs.insert(tabs.begin() + index, std::make_pair(emoji, count));
    }
    // Drops the emoji's tab; without tabs the window hides.
    virtual void RemoveTab(const Text& emoji) {
        for (auto it = tabs.begin(); it != tabs.end(); ++it) {
            if (it->first == emoji) {
                tabs.erase(it);
                break;
            }
        }
        if (tabs.empty()) Hide();
    }
    virtual void SetTabCount(const Text& emoji, int count) {
        for (auto& tab : tabs)
            if (tab.first == emoji) tab.second = count;
    }
    // The reactors of the emoji, shown when its tab is the selected one.
    virtual void FillReactors(const Text& emoji, const std::vector<Text>& reactorNames) {
        shownEmoji = emoji;
        names = reactorNames;
    }
    // Hides the window: no manager owns it any more.
    virtual void Hide() {
        ownerManager = nullptr;
        shownRequest = ReactionRequest();
        tabs.clear();
        names.clear();
        shownEmoji.Empty();
        if (::IsWindow(GetHWND())) ::ShowWindow(GetHWND(), SW_HIDE);
    }

    // The reactions row whose message the window shows (not owned; null when
    // hidden), its tabs (emoji, count) in order and the names listed.
    CEmojiReactionManager* ownerManager = nullptr;
    ReactionRequest shownRequest;
    std::vector<std::pair<Text, int>> tabs;
    Text shownEmoji;
    std::vector<Text> names;
};
