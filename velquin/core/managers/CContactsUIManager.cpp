#include "managers/CContactsUIManager.h"

#include "Cmm/CmmGUID.h"
#include "container/CHVWndContainer.h"
#include "host/IHVPTAppAPI.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"
#include "shell/ExternalOpener.h"
#include "strings/ResourceStrings.h"
#include "toolkit/windows/CAutoCloseTooltipWithXWnd.h"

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

int CContactsUIManager::ConnectContacts() {
    IHVPTAppAPI* host = GetHostAppAPI();
    ns_3rd_contacts_integration::IContactsIntegrationDirectory* integration =
        host ? host->GetContactsIntegrationDirectory() : nullptr;
    if (!integration) return 0;
    // The address opens through the one opener, as every link does.
    const WideText address = integration->GetConnectAddress();
    if (!address.IsEmpty()) OpenWebAddress(address);
    else integration->StartConnection();
    if (!integration->IsEnabled()) integration->Enable();
    return 1;
}

void CContactsUIManager::ShowContactsTip(int show) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (!show) {
        if (tipId_.IsEmpty()) return;
        container.CloseMainFrameTipX(tipId_);
        tipId_ = WideText();
        return;
    }
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVTipState* tips = host ? host->GetTipState() : nullptr;
    IHVUserProfile* profile = GetHostAppAPISlot37();
    if (!tipId_.IsEmpty() || !host || !tips || !profile || !host->IsTipAllowed()) return;
    if (profile->IsTipBlocked(0) || profile->IsTipBlocked(1) || tips->IsTipRecorded(kContactsTip)) return;
    // The title is the tip's message; the link under it opens the page.
    tipId_ = Cmm::CmmGUID().GetStr();
    WideText link;
    link.Format(L"{f 2}{a}%s{/a}{/f}", LoadResString(70351).GetString());
    container.ShowMainFrameTipX(LoadResString(70363), 0, 0, link, 0, static_cast<INewTipXWndActionSink*>(this), tipId_,
                                1, 0);
}

int CContactsUIManager::CanStartContactCall(const WideText& contactId) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    ns_qumo_messager::qBuddyInfo buddy;
    if (!messenger || !messenger->FindBuddy(contactId, buddy)) return 0;
    return buddy.allowsCalls || buddy.kind == 8 ? 1 : 0;
}

int CContactsUIManager::IsRoomSystemLike(const WideText& contactId) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (!messenger || contactId.IsEmpty()) return 0;
    IHostBuddy* buddy = messenger->FindBuddy(contactId, 0, 0);
    // A directory contact may be known to the directory only.
    if (!buddy)
        if (IHostBuddyDirectory* directory = messenger->GetBuddyDirectory()) buddy = directory->FindBuddy(contactId);
    return buddy && (buddy->IsRoomSystem() || buddy->GetKind() == 8) ? 1 : 0;
}

void CContactsUIManager::OnTipLinkAction(const WideText&) { OpenContactsWebPage(); }

void CContactsUIManager::OnTipClosed(const WideText&) { RecordTipOnce(GetHostAppAPI()); }

void CContactsUIManager::OnTipLinkClicked(CAutoCloseTooltipWithXWnd* tip) {
    if (tip) OnTipLinkAction(tip->GetTipId());
}

void CContactsUIManager::OnTipCloseClicked(CAutoCloseTooltipWithXWnd* tip) {
    if (tip) OnTipClosed(tip->GetTipId());
}

bool CContactsUIManager::IsRoomLikeBuddy(const WideText& id) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    return IsRoomLikeBuddy(messenger ? messenger->FindBuddy(id, 0, 0) : nullptr);
}

bool CContactsUIManager::IsRoomLikeBuddy(IHostBuddy* buddy) {
    return buddy && (buddy->GetMarkB() || buddy->GetKind() == 8);
}
