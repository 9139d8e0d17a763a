#include "menus/CPMISubMenuController.h"

#include <algorithm>
#include <iterator>

#include "UIlib.h"
#include "controls/ControlUtils.h"
#include "host/HostServices.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "managers/IMeetingControlUIManager.h"
#include "menus/CNewMeetingMenuController.h"
#include "menus/CNewMeetingMenuWnd.h"
#include "registry/PTUIAccessors.h"
#include "windows/CPTAccNotifyWnd.h"
#include "strings/ResourceStrings.h"

namespace {

const SubMenuEntry kPMIEntries[] = {
    {L"ele_copy_pmi", L"lb_copy_pmi", 20005, CPMISubMenuController::kCopyId, 0},
    {L"ele_copy_invitation", L"lb_copy_invitation", 2595, CPMISubMenuController::kCopyInvitation, 0},
    {L"ele_edit", L"lb_edit", 20031, CPMISubMenuController::kEdit, 0},
};

// Pending actions of the meeting-control manager, run when the requested
// personal meeting arrives.
constexpr int kPendingCopyInvitation = 4;
constexpr int kPendingEditPersonal = 9;

}  // namespace

CPMISubMenuWnd::CPMISubMenuWnd()
    : CEntrySubMenuWnd(kPMISubMenuControllerId, kPMIEntries, static_cast<int>(std::size(kPMIEntries)),
                       L"list_menu") {}

void CPMISubMenuWnd::SetUp() {
    SetUpControls();
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!pm) return;
    int width = 0;
    for (int i = 0; i < GetEntryCount(); ++i) {
        auto* label = dynamic_cast<DuiLib::CLabelUI*>(labels_[i]);
        if (!rows_[i] || !label) continue;
        const int text = MeasureLabelTextWidth(Cmm::CStringT<wchar_t>(label->GetText().GetData()), label, false);
        const RECT inset = MenuInsetOf(rows_[i]);
        width = std::max(width, DuiLib::CHighDpi::ToLogicByFactor(text, pm->GetScaleFactor()) +
                                    static_cast<int>(inset.left + inset.right));
    }
    const RECT layoutInset = MenuInsetOf(pm->FindControl(L"menu_layout"));
    width += static_cast<int>(layoutInset.left + layoutInset.right);
    width_ = width + 2;
    RECT client = {};
    GetClientRectHdpi(&client);
    SetMenuSize(width_, client.bottom - client.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CPMISubMenuController::~CPMISubMenuController() {
    DropMethodInvokes(this);
    window_ = nullptr;
    delete pmi_;
    pmi_ = nullptr;
}

void* CPMISubMenuController::CreateView(DuiLib::CPaintManagerUI*) {
    if (!pmi_) pmi_ = new CPMISubMenuWnd();
    pmi_->Bind(this, this, this);
    window_ = pmi_;
    return static_cast<CPTUIViewBase*>(pmi_);
}

void CPMISubMenuController::OnViewEvent(int kind, int32_t code, INT_PTR, BOOL*) {
    if (kind == kViewEventInit) {
        if (pmi_ && pmi_->IsWindow()) pmi_->SetUp();
        return;
    }
    if (kind != kViewEventCommand) return;
    if (CPTUIControllerBase* parent = GetParent())
        if (auto* newMeeting = dynamic_cast<CNewMeetingMenuController*>(parent)) newMeeting->Close();
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    if (code == kCopyId) {
        if (control && control->CopyPersonalMeetingNumber()) AnnounceText(LoadResString(33160).c_str());
    } else if (code == kEdit) {
        PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(this, &CPMISubMenuController::EditPersonalMeeting));
    } else if (code == kCopyInvitation) {
        CopyInvitation();
    }
}

void CPMISubMenuController::EditPersonalMeeting() {
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    if (!control) return;
    control->EditPersonalMeeting();
    control->SetPendingFlag(kPendingEditPersonal);
}

void CPMISubMenuController::CopyInvitation() {
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    IHVMeetingService* service = GetHostAppAPI() ? GetHostAppAPISlot10() : nullptr;
    if (!control || !service) return;
    const int64_t number = service->GetPersonalMeetingNumber();
    IHVMeetingItem* meeting = service->FindItemByNumber(number);
    if (!meeting) return;
    if (meeting->GetInvitationText().IsEmpty()) {
        control->RequestPersonalMeetingInfo();
        control->SetPendingFlag(kPendingCopyInvitation);
    } else if (control->CopyMeetingInvitation(number)) {
        AnnounceText(LoadResString(33161).c_str());
    }
}
