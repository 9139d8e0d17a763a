#include "meetings/schedule/CSchedulerPwdTipHelper.h"

#include "host/IHVMeetingSettings.h"
#include "meetings/schedule/CSchedulerPwdTip.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {
constexpr int kErrorAnnouncement = 2111;
constexpr float kArrowPosition = 0.3f;
constexpr int kBelow = 1, kGap = -5;
}  // namespace

const wchar_t* const CSchedulerPwdTipHelper::kNormalImage =
    L"res='input_box.svg' restype='QPIMGRES' corner='10,10,10,10'";
const wchar_t* const CSchedulerPwdTipHelper::kFocusedImage =
    L"res='input_box.svg?focus' restype='QPIMGRES' corner='10,10,10,10'";
const wchar_t* const CSchedulerPwdTipHelper::kErrorImage =
    L"res='input_box.svg?error' restype='QPIMGRES' corner='10,10,10,10'";

CSchedulerPwdTipHelper::CSchedulerPwdTipHelper() = default;

CSchedulerPwdTipHelper::~CSchedulerPwdTipHelper() {
    Detach();
    DestroyTip();
}

void CSchedulerPwdTipHelper::DestroyTip() {
    if (tip_ && tip_->IsWindow()) tip_->DestroyWindow();
    tip_.reset();
}

void CSchedulerPwdTipHelper::Attach(DuiLib::CControlUI* edit, DuiLib::CControlUI* errorLabel,
                                    ISchedulePwdValidateSink* sink) {
    Detach();
    edit_ = edit;
    errorLabel_ = errorLabel;
    sink_ = sink;
    parent_ = edit ? edit->GetParent() : nullptr;
    manager_ = parent_ ? parent_->GetManager() : nullptr;
    // The filters go on with the window: a manager without one sends no
    // messages, and Detach could not tell whether it is still alive.
    if (manager_ && ::IsWindow(manager_->GetPaintWindow())) {
        manager_->AddPreMessageFilter(this);
        manager_->AddMessageFilter(this);
        DestroyTip();
        owner_ = manager_->GetPaintWindow();
        edit_->OnNotify += DuiLib::MakeDelegate(this, &CSchedulerPwdTipHelper::OnEditNotify);
        if (errorLabel_) errorLabel_->SetVisible(false);
        SetEditLook(false);
    }
    IHVMeetingSettings* settings = GetMeetingSettings();
    rules_ = settings ? settings->HasPasscodeRules() : 0;
    lengthValue_ = settings ? settings->GetPasscodeLengthValue() : 0;
}

void CSchedulerPwdTipHelper::Detach() {
    if (manager_ && ::IsWindow(owner_)) {
        if (edit_) edit_->OnNotify -= DuiLib::MakeDelegate(this, &CSchedulerPwdTipHelper::OnEditNotify);
        manager_->RemovePreMessageFilter(this);
        manager_->RemoveMessageFilter(this);
    }
    owner_ = nullptr;
    manager_ = nullptr;
    edit_ = parent_ = errorLabel_ = nullptr;
    sink_ = nullptr;
}

bool CSchedulerPwdTipHelper::IsTipShown() const {
    return tip_ && tip_->IsWindow() && tip_->IsWindowVisible();
}

LRESULT CSchedulerPwdTipHelper::MessageHandler(UINT message, WPARAM, LPARAM, bool& handled) {
    switch (message) {
    case WM_MOVE:
        if (parent_ && parent_->IsVisible() && IsTipShown()) parent_->SetFocus();
        break;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        if (IsTipShown()) handled = true;
        break;
    default: break;
    }
    return 0;
}

bool CSchedulerPwdTipHelper::OnEditNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->pSender != edit_ || !edit_) return true;
    if (msg->sType == L"win_edit_start") {
        ShowTip();
        if (auto* edit = dynamic_cast<DuiLib::CEditUI*>(edit_)) edit->SetSel(-1, -1);
        else if (auto* rich = dynamic_cast<DuiLib::CRichEditUI*>(edit_)) rich->SetSel(-1, -1);
        state_ = kEditing;
    } else if (msg->sType == L"textchanged") {
        state_ = kChanged;
        Reevaluate();
        // The edit is named by the rule summary, empty while no bubble
        // holds one, so an earlier summary never outlives its rules.
        if (DuiLib::CAccProxy* acc = edit_->GetAccProxyObject())
            acc->SetAccDisplayName(tip_ ? tip_->GetSummary().GetString() : L"");
        DuiLib::CAccProxy::AccNotifyEvent(EVENT_OBJECT_NAMECHANGE, owner_, edit_, CHILDID_SELF);
    } else if (msg->sType == L"win_edit_end") {
        state_ = kEnded;
        FinalCheck();
        if (errorLabel_ && errorLabel_->IsVisible()) AnnounceText(LoadResString(kErrorAnnouncement).GetString());
    }
    return true;
}

Cmm::CStringT<wchar_t> CSchedulerPwdTipHelper::TrimmedText() const {
    Cmm::CStringT<wchar_t> text = edit_ ? edit_->GetText().GetData() : L"";
    text.Trim();
    return text;
}

void CSchedulerPwdTipHelper::ShowTip() {
    if (!rules_ || !edit_ || !::IsWindow(owner_)) return;
    RECT anchor = edit_->GetPos();
    ::MapWindowPoints(owner_, nullptr, reinterpret_cast<POINT*>(&anchor), 2);
    if (!tip_) tip_.reset(new CSchedulerPwdTip(rules_, lengthValue_));
    if (!tip_->IsWindow() && !tip_->Create(owner_, L"", manager_ ? manager_->GetScaleFactor() : 0)) return;
    Reevaluate();
    tip_->ShowAt(anchor, kBelow, kArrowPosition, kGap, false);
}

void CSchedulerPwdTipHelper::Reevaluate() {
    const Cmm::CStringT<wchar_t> text = TrimmedText();
    if (text.IsEmpty()) {
        if (tip_) tip_->UpdateRules(0, kPasscodeStatusEmpty);
        SetEditLook(false);
        return;
    }
    uint64_t failed = 0;
    int status = 0;
    IHVMeetingSettings* settings = GetMeetingSettings();
    const bool valid = settings && settings->IsPasscodeValid(text, failed, status) != 0;
    if (tip_) tip_->UpdateRules(failed, status);
    SetEditLook(!valid);
}

void CSchedulerPwdTipHelper::FinalCheck() {
    const Cmm::CStringT<wchar_t> text = TrimmedText();
    uint64_t failed = 0;
    int status = 0;
    IHVMeetingSettings* settings = GetMeetingSettings();
    const bool error = text.IsEmpty() || !settings || settings->IsPasscodeValid(text, failed, status) == 0;
    SetEditLook(error);
    if (errorLabel_ && errorLabel_->IsVisible() != error) {
        errorLabel_->SetVisible(error);
        if (sink_) sink_->OnPasscodeErrorChanged();
    }
    if (tip_) tip_->Hide();
}

void CSchedulerPwdTipHelper::SetEditLook(bool error) {
    if (!edit_) return;
    // A plain edit fills its box with its own colour unless told not to;
    // the images are its box here.
    if (auto* plain = dynamic_cast<DuiLib::CEditUI*>(edit_)) plain->SetNativeEditBkColor(0);
    edit_->SetBkImage(error ? kErrorImage : kNormalImage);
    // The focused look is drawn over the background; a rich edit draws its
    // normal state image as well.
    if (dynamic_cast<DuiLib::CRichEditUI*>(edit_)) edit_->SetAttribute(L"normalimage", error ? kErrorImage : kNormalImage);
    edit_->SetAttribute(L"focusedimage", error ? kErrorImage : kFocusedImage);
}
