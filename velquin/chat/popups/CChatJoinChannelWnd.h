#pragma once

#include <windows.h>

#include <cstdint>
#include <map>

#include "Cmm/CmmString.h"
#include "chat/popups/CChatJoinChannelPublicItem.h"
#include "host/IQumoMessenger.h"
#include "sinks/MessengerCallbacks.h"
#include "window/CQUIWindowBaseImpl.h"

class CListUIEx;

// A public channel as the join-channel window lists it.
struct PublicChannelRowData {
    Cmm::CStringT<wchar_t> channelId;
    Cmm::CStringT<wchar_t> name;
    Cmm::CStringT<wchar_t> ownerName;
    int32_t memberCount = 0;
    bool isMember = false;
};

// The window in which the user browses and searches the account's public
// channels and joins one. It drives the messenger's public-channel search as
// its sink: each change of the search text starts a new search, results of
// an older text are dropped, further pages are asked for while the server
// has them. A row's Join sends the join request; a successful join opens the
// channel in the chat page and closes the window. The window container keeps
// one object and builds a new window at each opening. UI thread only.
class CChatJoinChannelWnd : public CQUIWindowBaseImpl,
                            public ns_qumo_messager::IQumoPublicRoomSearchSink,
                            public IChatJoinChannelRowOwner {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    static constexpr UINT kLayout = 409;
    static constexpr DWORD kStyle = 0x06C80000;  // captioned, with a system menu, clipping
    // The search's result count passed to the messenger.
    static constexpr int kSearchCount = 256;

    // A join sent from this window: the request's answer (non-zero: sent),
    // and whether its answer came and was a success.
    struct PendingJoin {
        ns_qumo_messager::qPublicRoomInfo room;  // left empty here
        int sent = 0;
        int finished = 0;
        int succeeded = 0;
    };

    CChatJoinChannelWnd();
    ~CChatJoinChannelWnd() override;

    // Builds the window again (an open one goes first) over `parent`,
    // centred on it, shown, with the focus in the search edit; it opens with
    // the channels of an empty search.
    virtual void Open(HWND parent);

    // A row of the public-channel list, sized and filled as the list shows
    // it (the avatar and the name label both show the channel's name); the
    // caller adds it to its list. Null without a paint manager.
    static CChatJoinChannelPublicItem* MakePublicChannelRow(DuiLib::CPaintManagerUI* manager,
                                                           IChatJoinChannelRowOwner* owner,
                                                           const PublicChannelRowData& channel);

    // Starts a search for the trimmed search text (a running one is
    // cancelled first); nothing without the edit, the messenger or its
    // search object.
    void StartSearch();
    void CancelSearch();
    // Fills the list from the search object's results; with none, shows the
    // empty label instead.
    void RefreshList();
    const std::map<WideText, PendingJoin>& GetPendingJoins() const { return pendingJoins_; }

    // IQumoPublicRoomSearchSink: a page of results (code, unread, more), a
    // join's answer (channel JID, code) and a failed join (its code first).
    void OnPublicRoomSearchResult(int32_t code, INT_PTR reserved, INT_PTR more) override;
    void OnPublicRoomSearchState(const WideText& jid, int32_t code) override;
    void OnPublicRoomSearchPair(ns_qumo_messager::PublicRoomSearchPair pair) override;
    // IChatJoinChannelRowOwner: a row's Join; true when the join went out
    // through the messenger's search object.
    bool OnJoinChannel(CChatJoinChannelPublicItem* row) override;

    // CQUIWindowBaseImpl
    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPJoinChannelWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogCancel() override { PostMessage(WM_CLOSE); }

private:
    void FindControls();
    WideText TrimmedFilter() const;
    void AddChannelRow(const ns_qumo_messager::qPublicRoomInfo& room);
    static bool IsMemberOf(const WideText& channelId);
    bool AllJoinsFinished() const;
    void FinishJoins();
    void ShowJoinResult();
    void ResetControls();

    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CRichEditUI* searchEdit_ = nullptr;
    DuiLib::CButtonUI* closeButton_ = nullptr;
    CListUIEx* channelList_ = nullptr;
    DuiLib::CLabelUI* joinResult_ = nullptr;
    DuiLib::CLabelUI* emptyLabel_ = nullptr;
    // Ordinal order of the channel JIDs.
    std::map<WideText, PendingJoin> pendingJoins_;
};
