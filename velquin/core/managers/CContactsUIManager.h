#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "managers/IPTUIContactsManager.h"
#include "managers/INewTipXWndActionSink.h"


// The contacts tip and web page; the tip window's answers come back here.
class CContactsUIManager : public IPTUIContactsManager, public INewTipXWndActionSink {
public:
    int OpenContactsWebPage() override;
    void ShowContactsTip(int show) override;
    int CanStartContactCall(const Cmm::CStringT<wchar_t>& contactId) override;

    // INewTipXWndActionSink
    void OnTipLinkAction(const Cmm::CStringT<wchar_t>& tipId) override;
    void OnTipClosed(const Cmm::CStringT<wchar_t>& tipId) override;

    // The id of the tip now shown; empty when none.
    const Cmm::CStringT<wchar_t>& ShownTipId() const { return tipId_; }

private:
    Cmm::CStringT<wchar_t> tipId_;
};
