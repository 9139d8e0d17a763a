#include "managers/CContactsUIManager.h"

#include "Cmm/CmmGUID.h"
#include "container/CHVWndContainer.h"
#include "host/IHVPTAppAPI.h"
#include "registry/PTUIAccessors.h"
#include "shell/ExternalOpener.h"
#include "strings/ResourceStrings.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

// The contacts tip's entry in the host's tip-state object.
constexpr int kContactsTip = 1;

void RecordTipOnce(IHVPTAppAPI* host) {
    IHVTipState* tips = host ? host->GetTipState() : nullptr;
    if (tips && !tips->IsTipRecorded(kContactsTip)) tips->RecordTip(kContactsTip);
}

}  // namespace

int CContactsUIManager::OpenContactsWebPage() {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host) return 0;
    IHVUserProfile* profile = GetHostAppAPISlot37();
    const WideText address = profile ? profile->GetWebAddress() : WideText();
    if (!address.IsEmpty()) OpenWebAddress(address);
    else host->RequestAccountText(1);
    RecordTipOnce(host);
    return 1;
}

void CContactsUIManager::ShowContactsTip(int show) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (!show) {
        if (tipId_.IsEmpty()) return;
        // The stacked tips are closed by their text.
        container.CloseMainFrameTipX(tipText_);
        tipId_ = tipText_ = WideText();
        return;
    }
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVTipState* tips = host ? host->GetTipState() : nullptr;
    IHVUserProfile* profile = GetHostAppAPISlot37();
    if (!tipId_.IsEmpty() || !host || !tips || !profile || !host->IsTipAllowed()) return;
    if (profile->IsTipBlocked(0) || profile->IsTipBlocked(1) || tips->IsTipRecorded(kContactsTip)) return;
    tipId_ = Cmm::CmmGUID().GetStr();
    tipText_ = WideText(L"{f 2}{a}") + LoadResString(70351) + L"{/a}{/f}";
    container.ShowMainFrameTipX(tipText_, 0, 0, 0, 0, static_cast<INewTipXWndActionSink*>(this), LoadResString(70363),
                                1, 0);
}

int CContactsUIManager::CanStartContactCall(const WideText& contactId) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    ns_qumo_messager::qBuddyInfo buddy;
    if (!messenger || !messenger->FindBuddy(contactId, buddy)) return 0;
    return buddy.allowsCalls || buddy.kind == 8 ? 1 : 0;
}

void CContactsUIManager::OnTipLinkAction(const WideText&) { OpenContactsWebPage(); }

void CContactsUIManager::OnTipClosed(const WideText&) { RecordTipOnce(GetHostAppAPI()); }
