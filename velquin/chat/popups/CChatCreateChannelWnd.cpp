#include "chat/popups/CChatCreateChannelWnd.h"

#include <new>
#include <set>

#include "chat/page/FindNamedControl.h"
#include "chat/popups/CChatCreateCustomGroupWnd.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatSessionRecords.h"
#include "controls/AccessibilityNames.h"
#include "controls/CBuddyOrGroupSelectHandler.h"
#include "controls/CBuddySelectBoxUI.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

const wchar_t* const kCreateChannelNameFrames[] = {
    L"res='input_box.svg' restype='QPIMGRES' corner='10,10,10,10'",
    L"res='input_box.svg?focus' restype='QPIMGRES' corner='10,10,10,10'",
    L"res='input_box.svg?error' restype='QPIMGRES' corner='10,10,10,10'",
};
constexpr int kNameTakenError = 1;

void SetCreateChannelText(DuiLib::CControlUI* control, int stringId) {
    if (control) control->SetText(LoadResString(stringId).GetString());
}

}  // namespace

CChatCreateChannelWnd::CChatCreateChannelWnd() { ResetControls(); }

CChatCreateChannelWnd::~CChatCreateChannelWnd() {
    if (selectHandler_) selectHandler_->Attach(nullptr);
    if (IsWindow()) UnmarkInvisibleLayeredWindow(m_hWnd);
}

DuiLib::CControlUI* CChatCreateChannelWnd::CreateControl(LPCTSTR className) {
    // The same select box and tokens as the create-custom-group dialog.
    return CChatCreateCustomGroupWnd::CreateSelectBoxControl(className);
}

// ---- opening ------------------------------------------------------------------------------

void CChatCreateChannelWnd::Open(HWND parent) {
    if (IsWindow()) DestroyWindow();
    if (IsWindow()) return;
    if (!Create(parent, LoadResString(8011).GetString(), kStyle, 0, 0, 0, 0, 0) || !IsWindow()) return;
    CenterWindow(parent);
    ShowWindowCmd(SW_SHOWNORMAL);
    if (nameEdit_) nameEdit_->SetFocus();
}

void CChatCreateChannelWnd::InitControls() {
    FindControls();
    organizationOnly_ = false;
    channelType_ = kPrivate;
    MakeLayered();
    MarkInvisibleLayeredWindow(m_hWnd);
}

void CChatCreateChannelWnd::FindControls() {
    FindNamedControl(this, title_, L"label_create_channel_title");
    FindNamedControl(this, nameLabel_, L"label_channel_name");
    FindNamedControl(this, nameEdit_, L"edit_channel_name");
    FindNamedControl(this, nameError_, L"label_channel_error_info");
    FindNamedControl(this, inviteContainer_, L"invite_member_container");
    FindNamedControl(this, inviteBox_, L"invite_member_box");
    FindNamedControl(this, inviteLabel_, L"label_invite_members");
    FindNamedControl(this, optionalLabel_, L"label_invite_members_optional");
    FindNamedControl(this, organizationBox_, L"checkbox_organization");
    FindNamedControl(this, privateOption_, L"opt_private");
    FindNamedControl(this, publicOption_, L"opt_public");
    FindNamedControl(this, cancelButton_, L"button_cancel");
    FindNamedControl(this, createButton_, L"button_create_channel");
    FindNamedControl(this, memberError_, L"label_add_channel_member_error_info");
    SetCreateChannelText(title_, 20099);
    SetCreateChannelText(nameLabel_, 20312);
    if (nameEdit_) {
        nameEdit_->SetEventMask(nameEdit_->GetEventMask() | ENM_CHANGE);
        nameEdit_->SetPromptText(LoadResString(33149).GetString());
        SetAccPrefixName(nameEdit_, LoadResString(33147));
        SetNameEditState(kNameNormal);
    }
    if (nameError_) SetErrorText(WideText());
    BindInviteBox();
    SetCreateChannelText(inviteLabel_, 20125);
    SetCreateChannelText(optionalLabel_, 20126);
    if (organizationBox_) {
        SetCreateChannelText(organizationBox_, 20317);
        organizationBox_->Selected(false, false);
        organizationOnly_ = organizationBox_->IsSelected();
    }
    SetCreateChannelText(privateOption_, 20314);
    SetCreateChannelText(publicOption_, 20315);
    if (privateOption_) privateOption_->SetGroup(L"Create Channel");
    if (publicOption_) publicOption_->SetGroup(L"Create Channel");
    if (privateOption_) privateOption_->Selected(true, false);
    channelType_ = kPrivate;
    SetCreateChannelText(cancelButton_, 6017);
    if (createButton_) {
        SetCreateChannelText(createButton_, 20127);
        createButton_->SetEnabled(false);
    }
    ApplyTypeToOrganizationBox();
}

void CChatCreateChannelWnd::BindInviteBox() {
    if (!inviteBox_) return;
    selectHandler_.reset(new (std::nothrow) CBuddyOrGroupSelectHandler(GetPaintManager(), this));
    if (selectHandler_) {
        selectHandler_->Attach(inviteBox_);
        selectHandler_->SearchKind(2);
        selectHandler_->PopupMarginStyle(1);
        selectHandler_->MaxVisibleRows(5);
        selectHandler_->SuggestWhenNoResults(true);
        selectHandler_->defaultListWithElements = false;   // not while the box holds people
        selectHandler_->defaultListWhenInputEmpty = true;  // but with nothing typed
    }
    inviteBox_->SetHintText(LoadResString(33150));
    SetAccPrefixName(inviteBox_, LoadResString(33148));
    inviteBox_->heightFollower = inviteContainer_;
    inviteBox_->extraHeight = 0;
    if (DuiLib::CRichEditUI* input = inviteBox_->GetInput())
        input->SetEventMask(input->GetEventMask() | ENM_CHANGE);
}

// ---- the controls' events -----------------------------------------------------------------

bool CChatCreateChannelWnd::FromInviteBox(DuiLib::CControlUI* sender) const {
    return inviteBox_ && sender && (sender == inviteBox_ || sender == inviteBox_->GetInput());
}

void CChatCreateChannelWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.pSender && msg.pSender == nameEdit_) {
        if (msg.sType == L"textchanged") UpdateCreateButton();
        // Focus, or its loss, also ends an error's frame.
        else if (msg.sType == L"setfocus") SetNameEditState(kNameFocused);
        else if (msg.sType == L"killfocus") SetNameEditState(kNameNormal);
        return;
    }
    if ((msg.sType == L"textchanged" || msg.sType == L"valuechanged") && FromInviteBox(msg.pSender)) {
        UpdateCreateButton();
        return;
    }
    if (msg.sType == L"click") {
        if (msg.pSender == privateOption_ || msg.pSender == publicOption_) {
            channelType_ = msg.pSender == privateOption_ ? kPrivate : kPublic;
            UpdateCreateButton();
            ApplyTypeToOrganizationBox();
        } else if (msg.pSender == cancelButton_) {
            PostMessage(WM_CLOSE);
        } else if (msg.pSender == createButton_) {
            if (!IsDoubleClickTooFast()) CreateChannel();
        }
        return;
    }
    if (msg.sType == L"selectchanged" && msg.pSender && msg.pSender == organizationBox_) OnOrganizationOnlyChanged();
}

WideText CChatCreateChannelWnd::TrimmedName() const {
    if (!nameEdit_) return WideText();
    WideText name(nameEdit_->GetText().GetData());
    name.Trim();
    return name;
}

void CChatCreateChannelWnd::UpdateCreateButton() {
    if (!nameEdit_ || !createButton_) return;
    SetErrorText(WideText());
    const bool typed = (channelType_ == kPrivate || channelType_ == kPublic);
    createButton_->SetEnabled(!TrimmedName().IsEmpty() && typed);
}

void CChatCreateChannelWnd::ApplyTypeToOrganizationBox() {
    if (!organizationBox_) return;
    if (channelType_ == kPrivate) organizationBox_->SetVisible(true);
    else if (channelType_ == kPublic) organizationBox_->SetVisible(false);
}

void CChatCreateChannelWnd::OnOrganizationOnlyChanged() {
    if (!organizationBox_) return;
    organizationOnly_ = organizationBox_->IsSelected();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (organizationOnly_ && messenger && inviteBox_) {
        std::set<WideText> chosen;
        inviteBox_->GetSelectedIds(chosen);
        for (const WideText& id : chosen)
            if (!messenger->IsSameOrganization(id)) inviteBox_->RemoveElementById(id);
    }
    if (inviteBox_ && inviteBox_->GetInput()) inviteBox_->GetInput()->SetText(L"");
}

void CChatCreateChannelWnd::SetErrorText(const WideText& text) {
    if (!nameError_) return;
    nameError_->SetText(text.GetString());
    nameError_->SetSupportTabStop(!text.IsEmpty());
}

void CChatCreateChannelWnd::SetNameEditState(int state) {
    if (!nameEdit_ || state < kNameNormal || state > kNameError) return;
    nameEdit_->SetAttribute(L"normalimage", kCreateChannelNameFrames[state]);
    nameEdit_->SetAttribute(L"focusedimage", kCreateChannelNameFrames[state]);
}

// ---- creating -----------------------------------------------------------------------------

bool CChatCreateChannelWnd::CheckInviteLimit() {
    if (!memberError_ || !inviteBox_) return false;
    memberError_->SetText(LoadResString(33614).GetString());
    IHostMessenger* messenger = GetHostMessengerFromUI();
    int32_t maximum = 0;
    if (!messenger || !messenger->GetNewGroupSizeCap(maximum)) return false;
    // Only the chosen people count here, not the creator.
    std::set<WideText> chosen;
    inviteBox_->GetSelectedIds(chosen);
    const bool stop = static_cast<int64_t>(chosen.size()) >= maximum;
    memberError_->SetVisible(stop);
    return stop;
}

void CChatCreateChannelWnd::CreateChannel() {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!service || !messenger || CheckInviteLimit()) return;
    GroupCreateRequest request;
    if (inviteBox_) {
        std::set<WideText> chosen;  // in ascending order
        inviteBox_->GetSelectedIds(chosen);
        request.members.assign(chosen.begin(), chosen.end());
    }
    WideText me;
    service->GetMyJid(me);
    request.members.push_back(me);
    int32_t limit = kDefaultMemberLimit;
    int32_t publicLimit = 0, privateLimit = 0;
    if (messenger->GetGroupMemberLimits(publicLimit, privateLimit))
        limit = channelType_ == kPublic ? publicLimit : privateLimit;
    // The creator counts.
    if (static_cast<int64_t>(request.members.size()) > limit) {
        SetErrorText(LoadResString(2643));
        return;
    }
    request.name = TrimmedName();
    request.kind = channelType_ == kPublic ? 1 : 0;
    request.count = organizationOnly_ ? 0 : 1;
    if (service->CreateGroup(request)) {
        PostMessage(WM_CLOSE);
        return;
    }
    if (_wtoi(request.errorText.GetString()) == kNameTakenError) {
        SetErrorText(LoadResString(10801));
        SetNameEditState(kNameError);
    } else {
        SetErrorText(LoadResString(180));
    }
}

// ---- window messages ----------------------------------------------------------------------

LRESULT CChatCreateChannelWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        if (selectHandler_) selectHandler_->Attach(nullptr);
        selectHandler_.reset();
        ResetControls();
        UnmarkInvisibleLayeredWindow(m_hWnd);
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CChatCreateChannelWnd::ResetControls() {
    title_ = nameLabel_ = nameError_ = inviteLabel_ = optionalLabel_ = memberError_ = nullptr;
    nameEdit_ = nullptr;
    inviteContainer_ = nullptr;
    inviteBox_ = nullptr;
    organizationBox_ = nullptr;
    privateOption_ = publicOption_ = nullptr;
    cancelButton_ = createButton_ = nullptr;
}
