#include "chat/popups/CChatCreateCustomGroupWnd.h"

#include <algorithm>
#include <new>
#include <set>

#include "chat/page/FindNamedControl.h"
#include "contacts/CCheckTextConflictSink.h"
#include "container/CHVWndContainer.h"
#include "controls/AccessibilityNames.h"
#include "controls/CBuddyOrGroupSelectHandler.h"
#include "controls/CBuddySelectBoxElementUI.h"
#include "controls/CBuddySelectBoxUI.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

constexpr int kErrorLineHeight = 32;  // logical height of a one-line error
const wchar_t kInput[] = L"res='input_box.svg' restype='QPIMGRES' corner='10,10,10,10'";
const wchar_t kInputFocus[] = L"res='input_box.svg?focus' restype='QPIMGRES' corner='10,10,10,10'";
const wchar_t kInputError[] = L"res='input_box.svg?error' restype='QPIMGRES' corner='10,10,10,10'";

void SetLabelText(DuiLib::CControlUI* control, int stringId) {
    if (control) control->SetText(LoadResString(stringId).GetString());
}

}  // namespace

CChatCreateCustomGroupWnd::CChatCreateCustomGroupWnd() {
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::SessionMembersAnswer, this);
}

CChatCreateCustomGroupWnd::~CChatCreateCustomGroupWnd() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    if (IsWindow()) UnmarkInvisibleLayeredWindow(m_hWnd);
}

DuiLib::CControlUI* CChatCreateCustomGroupWnd::CreateSelectBoxControl(LPCTSTR className) {
    if (!className) return nullptr;
    if (wcscmp(className, L"BuddySelectBox") == 0) return new (std::nothrow) CBuddySelectBoxUI();
    if (wcscmp(className, L"BuddySelectBoxElement") == 0) return new (std::nothrow) CBuddySelectBoxElementUI();
    return nullptr;
}

DuiLib::CControlUI* CChatCreateCustomGroupWnd::CreateControl(LPCTSTR className) {
    return CreateSelectBoxControl(className);
}

// ---- opening ------------------------------------------------------------------------------

void CChatCreateCustomGroupWnd::Open(HWND owner, const std::vector<WideText>& contacts, const WideText& sourceGroupId) {
    if (IsWindow()) DestroyWindow();
    pendingRequest_.Empty();
    owner_ = owner;
    if (!Create(owner, LoadResString(8011).GetString(), kStyle, 0, 0, 0, 0, 0)) return;
    CenterWindow(owner);
    ShowWindowCmd(SW_SHOW);
    AddContacts(contacts);
    if (nameEdit_) nameEdit_->SetFocus();
    sourceGroupId_ = sourceGroupId;
    initialContacts_ = contacts;
}

void CChatCreateCustomGroupWnd::InitControls() {
    MakeLayered();
    MarkInvisibleLayeredWindow(m_hWnd);
    FindNamedControl(this, title_, L"lb_wnd_title");
    FindNamedControl(this, nameLabel_, L"lb_group_name");
    FindNamedControl(this, nameEdit_, L"edit_group_name");
    FindNamedControl(this, errorLabel_, L"lb_err_info");
    FindNamedControl(this, addContactsLabel_, L"lb_add_contacts");
    FindNamedControl(this, addContactsOptional_, L"lb_add_contacts_opt");
    FindNamedControl(this, membersContainer_, L"add_contacts_container");
    FindNamedControl(this, membersBox_, L"add_contacts_box");
    FindNamedControl(this, createButton_, L"btn_create_group");
    FindNamedControl(this, cancelButton_, L"btn_cancel");
    SetLabelText(title_, 33207);
    SetLabelText(nameLabel_, 33208);
    if (nameEdit_) {
        nameEdit_->SetEventMask(nameEdit_->GetEventMask() | ENM_CHANGE);
        nameEdit_->SetPromptText(LoadResString(33209).GetString());
        SetAccPrefixName(nameEdit_, LoadResString(33210));
    }
    SetLabelText(addContactsLabel_, 176);
    SetLabelText(addContactsOptional_, 20126);
    if (membersBox_) {
        selectHandler_.reset(new (std::nothrow) CBuddyOrGroupSelectHandler(GetPaintManager(), this));
        if (selectHandler_) {
            selectHandler_->Attach(membersBox_);
            selectHandler_->SearchKind(2);
            selectHandler_->PopupMarginStyle(1);
            selectHandler_->MaxVisibleRows(5);
            selectHandler_->SuggestWhenNoResults(true);
        }
        membersBox_->SetHintText(LoadResString(33150));
        SetAccPrefixName(membersBox_, LoadResString(33148));
        membersBox_->heightFollower = membersContainer_;
        if (DuiLib::CRichEditUI* input = membersBox_->GetInput())
            input->SetEventMask(input->GetEventMask() | ENM_CHANGE);
    }
    if (createButton_) {
        SetLabelText(createButton_, 2543);
        createButton_->SetEnabled(false);
    }
    SetLabelText(cancelButton_, 6017);
}

void CChatCreateCustomGroupWnd::AddContacts(const std::vector<WideText>& contacts) {
    if (!membersBox_) return;
    std::set<WideText> present;
    membersBox_->GetSelectedIds(present);
    // The tokens put in here start no search of the box.
    if (selectHandler_) selectHandler_->SuggestWhenNoResults(false);
    for (const WideText& id : contacts) {
        if (id.IsEmpty() || present.count(id)) continue;
        if (!membersBox_->IsMultiElements()) {
            // A box of one choice takes the first contact only.
            if (selectHandler_) selectHandler_->AddSingleElement(id);
            break;
        }
        bool known = false;
        const WideText text = CBuddyOrGroupSelectHandler::NameOf(id, true, known);
        if (membersBox_->AddLayoutElement(id, text, this, GetPaintManager())) present.insert(id);
    }
    if (selectHandler_) selectHandler_->SuggestWhenNoResults(true);
}

// ---- the name and the members -------------------------------------------------------------

WideText CChatCreateCustomGroupWnd::GroupName() const {
    if (!nameEdit_) return WideText();
    WideText name(nameEdit_->GetText().GetData());
    name.Trim();
    return name;
}

std::vector<WideText> CChatCreateCustomGroupWnd::MemberIds() const {
    // In the order the user put them in.
    std::vector<WideText> ids;
    if (membersBox_) membersBox_->GetSelectedIdList(ids);
    return ids;
}

void CChatCreateCustomGroupWnd::UpdateCreateButton() {
    if (createButton_) createButton_->SetEnabled(!GroupName().IsEmpty());
}

void CChatCreateCustomGroupWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    const bool fromBox = membersBox_ && (msg.pSender == membersBox_ || msg.pSender == membersBox_->GetInput());
    if ((msg.sType == L"textchanged" && (msg.pSender == nameEdit_ || fromBox)) ||
        (msg.sType == L"valuechanged" && fromBox)) {
        UpdateCreateButton();
    } else if (msg.sType == L"click" && msg.pSender == createButton_) {
        if (!IsDoubleClickTooFast()) CreateGroup();
    } else if (msg.sType == L"click" && msg.pSender == cancelButton_) {
        PostMessage(WM_CLOSE);
    }
}

void CChatCreateCustomGroupWnd::CreateGroup() {
    const WideText name = GroupName();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (name.IsEmpty() || !messenger) return;
    if (checker_ && checker_->IsNameTaken(name)) {
        ShowError(LoadResString(33218), kNameField);
        return;
    }
    ShowError(WideText(), kNoField);
    WideText requestId, groupId;
    if (!messenger->CreatePersonalGroup(name, MemberIds(), requestId, groupId)) {
        ShowError(LoadResString(33217), kNoField);
        return;
    }
    pendingRequest_ = requestId;
    if (createButton_) createButton_->SetEnabled(false);
}

// ---- errors -------------------------------------------------------------------------------

void CChatCreateCustomGroupWnd::ShowError(const WideText& text, int target) {
    if (errorLabel_) {
        errorLabel_->SetText(text.GetString());
        errorLabel_->SetVisible(!text.IsEmpty());
    }
    if (text.IsEmpty()) {
        MarkFields(kNoField, false);
        return;
    }
    MarkFields(target, true);
    if (!errorLabel_) return;
    const int height = GetLabelTextHeight(errorLabel_, errorLabel_->GetFixedWidth());
    const bool multiLine = height > kErrorLineHeight;
    errorLabel_->SetFixedHeight(std::max(height, kErrorLineHeight));
    FitToError(multiLine, height);
}

void CChatCreateCustomGroupWnd::MarkFields(int target, bool error) {
    const bool nameError = error && target == kNameField;
    const bool boxError = error && target == kMembersBox;
    if (nameEdit_) {
        nameEdit_->SetAttribute(L"normalimage", nameError ? kInputError : kInput);
        nameEdit_->SetAttribute(L"focusedimage", nameError ? kInputError : kInputFocus);
    }
    if (membersBox_) {
        membersBox_->SetAttribute(L"bkimage", boxError ? kInputError : kInput);
        membersBox_->SetAttribute(L"focusedimage", boxError ? kInputError : kInputFocus);
    }
}

void CChatCreateCustomGroupWnd::FitToError(bool multiLine, int labelHeight) {
    if (!IsWindow()) return;
    // The client grows by what the error needs beyond one line.
    const int clientHeight = multiLine ? labelHeight + 358 : 390;
    RECT window = {};
    RECT client = {};
    GetWindowRect(&window);
    GetClientRect(&client);
    const int frame = (window.bottom - window.top) - (client.bottom - client.top);
    int height = DuiLib::CHighDpi::ToPixel(clientHeight, this) + frame;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        height = std::min<int>(height, work.bottom - work.top);
        if (window.top + height > work.bottom) window.top = work.bottom - height;
    }
    ::SetWindowPos(m_hWnd, nullptr, window.left, window.top, window.right - window.left, height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- the messenger's answer ---------------------------------------------------------------

void CChatCreateCustomGroupWnd::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (code != NotifyCode::SessionMembersAnswer || !IsWindow()) return;
    // Only an answer to a group's creation carries the host's answer.
    const SessionMembersRecord* record = ReadRecord<NotifyCode::SessionMembersAnswer>(data, value);
    if (!record || !record->personalGroup) return;
    const HostPersonalGroupAnswer& answer = *record->personalGroup;
    // Answers to another window's (or an earlier opening's) request are not
    // this window's to report.
    if (!answer.done || pendingRequest_.IsEmpty() || answer.requestId != pendingRequest_) return;
    OnAnswer(answer);
}

void CChatCreateCustomGroupWnd::OnAnswer(const HostPersonalGroupAnswer& answer) {
    if (answer.resultKind != 1) return;
    pendingRequest_.Empty();
    if (answer.errorCode == 0) {
        OnGroupCreated(answer);
        return;
    }
    WideText text;
    if (answer.errorCode == 41) {
        text.Format(LoadResString(33245).GetString(), answer.countA, answer.countB);
        ShowError(text, kNoField);
    } else if (answer.errorCode == 40) {
        text.Format(LoadResString(33247).GetString(), answer.limitA, answer.limitB);
        ShowError(text, kMembersBox);
    } else {
        text.Format(LoadResString(33230).GetString(), answer.errorCode);
        ShowError(text, kNoField);
    }
    UpdateCreateButton();
}

void CChatCreateCustomGroupWnd::OnGroupCreated(const HostPersonalGroupAnswer& answer) {
    WideText notAdded;
    for (const HostPersonalGroupAnswer::Member& member : answer.members) {
        if (member.status != 1) continue;
        bool known = false;
        if (!notAdded.IsEmpty()) notAdded += L", ";
        notAdded += CBuddyOrGroupSelectHandler::NameOf(member.id, true, known);
    }
    if (!notAdded.IsEmpty()) {
        WideText text;
        text.Format(LoadResString(33612).GetString(), notAdded.GetString());
        PostMessage(WM_CLOSE);
        CHVWndContainer& container = CHVWndContainer::GetInstance();
        PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke<HWND, WideText>(
                                                   &container, &CHVWndContainer::ShowSimpleNoticeDialog,
                                                   owner_, text));
        return;
    }
    if (!sourceGroupId_.IsEmpty()) {
        // The contacts that came from another group and are still chosen
        // leave it.
        std::set<WideText> chosen;
        if (membersBox_) membersBox_->GetSelectedIds(chosen);
        std::vector<WideText> moving;
        for (const WideText& id : initialContacts_)
            if (chosen.count(id)) moving.push_back(id);
        WideText change;
        if (IHostMessenger* messenger = GetHostMessengerFromUI())
            messenger->MoveContactsFromGroup(moving, sourceGroupId_, change);
        if (!change.IsEmpty())
            SendRecord<NotifyCode::GroupRequestsChanged>(change, 4);
    }
    PostMessage(WM_CLOSE);
}

// ---- window messages ----------------------------------------------------------------------

LRESULT CChatCreateCustomGroupWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        if (selectHandler_) selectHandler_->Attach(nullptr);
        selectHandler_.reset();
        ForgetControls();
        UnmarkInvisibleLayeredWindow(m_hWnd);
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CChatCreateCustomGroupWnd::ForgetControls() {
    title_ = nameLabel_ = errorLabel_ = addContactsLabel_ = addContactsOptional_ = nullptr;
    nameEdit_ = nullptr;
    membersContainer_ = nullptr;
    membersBox_ = nullptr;
    createButton_ = cancelButton_ = nullptr;
}
