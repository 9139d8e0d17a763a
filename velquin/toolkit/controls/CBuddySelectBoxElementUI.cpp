#include "controls/CBuddySelectBoxElementUI.h"

#include "chat/services/ISessionService.h"
#include "controls/CBuddySelectBoxUI.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

const wchar_t kSelectedImage[] = L"res='dockvideoframe_selected.png' restype='QPIMGRES' corner='5,5,5,5' ";

bool IsExternal(const Cmm::CStringT<wchar_t>& id) {
    ISessionService* sessions = GetChatSubManager2();
    return sessions && sessions->IsExternalBuddy(id) != 0;
}

}  // namespace

LPCTSTR CBuddySelectBoxElementUI::GetClass() const {
    return L"BuddySelectBoxElementUI";
}

LPVOID CBuddySelectBoxElementUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"BuddySelectBoxElement") == 0) return static_cast<IBuddySelectBoxElementUI*>(this);
    return CButtonUI::GetInterface(pstrName);
}

UINT CBuddySelectBoxElementUI::GetControlFlags() const {
    return UIFLAG_SETCURSOR;
}

void CBuddySelectBoxElementUI::DoInit() {
    CButtonUI::DoInit();
    SetAutoCalcWidth(true);
    OnNotify -= DuiLib::MakeDelegate(this, &CBuddySelectBoxElementUI::OnOwnNotify);
    OnNotify += DuiLib::MakeDelegate(this, &CBuddySelectBoxElementUI::OnOwnNotify);
}

bool CBuddySelectBoxElementUI::OnOwnNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != DUI_MSGTYPE_CLICK || msg->pSender != this) return true;
    // A click on a pick takes it out of the box; nobody else handles it.
    msg->pSender = nullptr;
    if (owner_) owner_->Remove(this);
    return true;
}

void CBuddySelectBoxElementUI::SetText(LPCTSTR pstrText) {
    rawText_ = pstrText ? pstrText : L"";
    UpdateShownText();
}

void CBuddySelectBoxElementUI::SetId(const Cmm::CStringT<wchar_t>& id) {
    id_ = id;
    UpdateShownText();
}

void CBuddySelectBoxElementUI::UpdateShownText() {
    Cmm::CStringT<wchar_t> shown = rawText_;
    if (!id_.IsEmpty() && !rawText_.IsEmpty() && IsExternal(id_)) shown += L" " + LoadResString(20199);
    CButtonUI::SetText(shown.c_str());
}

void CBuddySelectBoxElementUI::SetSelected(bool selected) {
    selected_ = selected;
    SetBkImage(selected ? kSelectedImage : L"");
    if (!selected) return;
    // Scrolled into view inside its container, with a little room.
    if (auto* parent = dynamic_cast<DuiLib::CContainerUI*>(GetParent())) {
        const RECT mine = GetPos(), box = parent->GetPos();
        const RECT inset = parent->GetInset(true);
        const int visibleBottom = box.bottom - inset.bottom, visibleTop = box.top + inset.top;
        SIZE pos = parent->GetScrollPos();
        if (mine.bottom > visibleBottom) {
            pos.cy += mine.bottom - visibleBottom + Scale(5);
            parent->SetScrollPos(pos);
        } else if (mine.top < visibleTop) {
            pos.cy -= visibleTop - mine.top + Scale(5);
            parent->SetScrollPos(pos);
        }
    }
    // The resource text's %s is a wide string.
    DuiLib::CDuiString announcement;
    announcement.Format(LoadResString(15298).c_str(), GetText().GetData());
    AnnounceText(announcement);
}
