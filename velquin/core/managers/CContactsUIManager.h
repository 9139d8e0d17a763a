#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "managers/IPTUIContactsManager.h"
#include "toolkit/windows/INewTipXWndActionSink.h"

class IHostBuddy;

// The contacts tip and web page; the tip window's answers come back here.
class CContactsUIManager : public IPTUIContactsManager, public INewTipXWndActionSink {
public:
    int OpenContactsWebPage() override;
    void ShowContactsTip(int show) override;
    int CanStartContactCall(const Cmm::CStringT<wchar_t>& contactId) override;
    int IsRoomSystemLike(const Cmm::CStringT<wchar_t>& contactId) override;
    int ConnectContacts() override;
    // A buddy the messenger knows that carries the host's mark B or is of
    // kind 8 (a room-like contact); false otherwise.
    static bool IsRoomLikeBuddy(const Cmm::CStringT<wchar_t>& id);
    // The same test for a buddy already found (null: false).
    static bool IsRoomLikeBuddy(IHostBuddy* buddy);

    // INewTipXWndActionSink: the tip's link opens the page; closing it
    // records that it was seen.
    void OnTipShown(CAutoCloseTooltipWithXWnd*) override {}
    void OnTipClicked(CAutoCloseTooltipWithXWnd*) override {}
    void OnTipLinkClicked(CAutoCloseTooltipWithXWnd* tip) override;
    void OnTipCloseClicked(CAutoCloseTooltipWithXWnd* tip) override;
    void OnTipLinkAction(const Cmm::CStringT<wchar_t>& tipId);
    void OnTipClosed(const Cmm::CStringT<wchar_t>& tipId);

    // The id of the tip now shown; empty when none.
    const Cmm::CStringT<wchar_t>& ShownTipId() const { return tipId_; }

private:
    Cmm::CStringT<wchar_t> tipId_;
};
