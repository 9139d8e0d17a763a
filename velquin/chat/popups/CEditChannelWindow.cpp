#include "chat/popups/CEditChannelWindow.h"

#include "Cmm/CmmGUID.h"
#include "chat/page/FindNamedControl.h"
#include "chat/services/CChatSessionService.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

const NotifyCode kEditChannelNotices[] = {
    NotifyCode::GroupRenamed,      NotifyCode::GroupMembersChanged, NotifyCode::GroupDescriptionChanged,
    NotifyCode::GroupEnded,        NotifyCode::GroupMembersRemoved, NotifyCode::MovedFromGroup,
    NotifyCode::GroupBanner,       NotifyCode::GroupOwnerChanged,
};

void SetEditChannelText(DuiLib::CControlUI* control, int stringId) {
    if (control) control->SetText(LoadResString(stringId).GetString());
}

// Padding above, fixed height and padding below, in logical units.
int OuterHeight(DuiLib::CControlUI* control) {
    if (!control) return 0;
    const RECT padding = control->GetPadding();
    return padding.top + control->GetFixedHeight() + padding.bottom;
}

IHostGroup* ChannelGroup(const WideText& id) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    return messenger && !id.IsEmpty() ? messenger->GetGroup(id) : nullptr;
}

}  // namespace

CEditChannelWindow::CEditChannelWindow() {
    for (NotifyCode code : kEditChannelNotices) CNotificationCenter::GetInstance().Subscribe(code, this);
}

CEditChannelWindow::~CEditChannelWindow() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    if (IsWindow()) UnmarkInvisibleLayeredWindow(m_hWnd);
}

void CEditChannelWindow::InitControls() {
    FindControls();
    MakeLayered();
    MarkInvisibleLayeredWindow(m_hWnd);
}

void CEditChannelWindow::FindControls() {
    FindNamedControl(this, title_, L"label_edit_channel_title");
    FindNamedControl(this, nameLabel_, L"label_channel_name");
    FindNamedControl(this, nameEdit_, L"edit_channel_name");
    FindNamedControl(this, nameError_, L"label_channel_name_error_info");
    FindNamedControl(this, typeLabel_, L"label_channel_type");
    FindNamedControl(this, privateOption_, L"opt_private");
    FindNamedControl(this, publicOption_, L"opt_public");
    FindNamedControl(this, privacyLabel_, L"label_channel_privacy");
    FindNamedControl(this, organizationBox_, L"chkbox_organization");
    FindNamedControl(this, historyBox_, L"chkbox_history_access_authority");
    FindNamedControl(this, cancelButton_, L"button_cancel");
    FindNamedControl(this, saveButton_, L"button_save");
    if (nameEdit_) nameEdit_->SetEventMask(nameEdit_->GetEventMask() | ENM_CHANGE);
    SetErrorText(WideText());
    SetEditChannelText(privateOption_, 20314);
    SetEditChannelText(publicOption_, 20315);
    // Each window has its own option group.
    const WideText group = Cmm::CmmGUID().GetStr(true);
    if (privateOption_) privateOption_->SetGroup(group.GetString());
    if (publicOption_) publicOption_->SetGroup(group.GetString());
    SetEditChannelText(privacyLabel_, 20316);
    SetEditChannelText(organizationBox_, 20317);
    SetEditChannelText(historyBox_, 20318);
    SetEditChannelText(cancelButton_, 6017);
    if (saveButton_) {
        SetEditChannelText(saveButton_, 20319);
        saveButton_->SetEnabled(false);
    }
    RECT window = {};
    GetWindowRectHdpi(&window);
    fullHeight_ = window.bottom - window.top;
}

// ---- reading the channel ------------------------------------------------------------------

bool CEditChannelWindow::IsPlainGroupChat() const {
    CChatSessionService* service = GetChatSessionService();
    return service && service->IsPlainGroupChat(channelId);
}

void CEditChannelWindow::Fill() {
    IHostGroup* group = IsWindow() ? ChannelGroup(channelId) : nullptr;
    GroupSettings settings;
    if (!group || !group->GetGroupSettings(settings)) return;
    wasPrivate_ = settings.isPublic == 0 ? 1 : 0;
    if (privateOption_ && wasPrivate_) privateOption_->Selected(true, false);
    if (publicOption_ && !wasPrivate_) publicOption_->Selected(true, false);
    organizationOnly_ = settings.organizationOnly;
    if (organizationBox_) ApplyOrganizationBox();
    historyAccess_ = settings.historyAccess;
    if (historyBox_) historyBox_->Selected(historyAccess_ != 0, false);
    readName_ = settings.name;
    if (nameEdit_) {
        nameEdit_->SetText(readName_.GetString());
        nameEdit_->SetFocus();
    }
    Relayout();
}

void CEditChannelWindow::ApplyOrganizationBox() {
    if (!organizationBox_) return;
    organizationBox_->Selected(wasPrivate_ ? organizationOnly_ != 0 : true, false);
    organizationBox_->SetEnabled(wasPrivate_ != 0);
}

void CEditChannelWindow::Relayout() {
    if (!title_ || !nameLabel_ || !typeLabel_ || !privateOption_ || !publicOption_ || !privacyLabel_ ||
        !organizationBox_ || !historyBox_ || !IsWindow())
        return;
    RECT window = {};
    GetWindowRectHdpi(&window);
    DuiLib::CControlUI* privacyRows[] = {typeLabel_, privateOption_, publicOption_, privacyLabel_, organizationBox_};
    if (IsPlainGroupChat()) {
        SetEditChannelText(title_, 20305);
        SetEditChannelText(nameLabel_, 20407);
        SetEditChannelText(typeLabel_, 20408);
        int hidden = 0;
        for (DuiLib::CControlUI* row : privacyRows) {
            row->SetVisible(false);
            hidden += OuterHeight(row);
        }
        window.bottom = window.top + fullHeight_ - hidden;
    } else {
        SetEditChannelText(title_, 20311);
        SetEditChannelText(nameLabel_, 20312);
        SetEditChannelText(typeLabel_, 20313);
        for (DuiLib::CControlUI* row : privacyRows) row->SetVisible(true);
        if (window.bottom - window.top < fullHeight_) window.bottom = window.top + fullHeight_;
    }
    SetWindowPosHdpi(window, nullptr, SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- the controls' events -----------------------------------------------------------------

void CEditChannelWindow::OnNotify(DuiLib::TNotifyUI& msg) {
    if (!msg.pSender) return;
    if (msg.sType == L"click") {
        if (msg.pSender == cancelButton_) PostMessage(WM_CLOSE);
        else if (msg.pSender == saveButton_ && Save()) PostMessage(WM_CLOSE);
    } else if (msg.sType == L"query_acc_name" && msg.pSender == nameEdit_) {
        AnswerNameQuery(msg);
    } else if (msg.sType == L"return" && msg.pSender == nameEdit_) {
        OnDialogOK();
    } else if (msg.sType == L"textchanged" && msg.pSender == nameEdit_) {
        SetErrorText(WideText());
        UpdateSaveButton();
    } else if (msg.sType == L"selectchanged") {
        if (msg.pSender == privateOption_ || msg.pSender == publicOption_) {
            OnPrivacyChanged();
            UpdateSaveButton();
        } else if (msg.pSender == organizationBox_ || msg.pSender == historyBox_) {
            UpdateSaveButton();
        }
    }
}

void CEditChannelWindow::AnswerNameQuery(const DuiLib::TNotifyUI& msg) {
    // Screen readers hear the label with the name: "Channel name Design".
    auto* buffer = reinterpret_cast<wchar_t*>(msg.lParam);
    const size_t capacity = static_cast<size_t>(msg.wParam);
    if (!buffer || capacity == 0 || !nameEdit_->GetAccProxyObject()) return;
    WideText name = nameLabel_ ? WideText(nameLabel_->GetText().GetData()) : WideText();
    name += L" ";
    name += nameEdit_->GetText().GetData();
    wcsncpy(buffer, name.GetString(), capacity - 1);
    buffer[capacity - 1] = L'\0';
}

void CEditChannelWindow::OnDialogOK() {
    if (Save()) PostMessage(WM_CLOSE);
}

void CEditChannelWindow::OnPrivacyChanged() {
    if (!organizationBox_ || !privateOption_) return;
    const bool nowPrivate = privateOption_->IsSelected();
    organizationBox_->Selected(nowPrivate ? organizationOnly_ != 0 : true, false);
    organizationBox_->SetEnabled(nowPrivate);
}

WideText CEditChannelWindow::TrimmedName() const {
    if (!nameEdit_) return WideText();
    WideText name(nameEdit_->GetText().GetData());
    name.Trim();
    return name;
}

void CEditChannelWindow::UpdateSaveButton() {
    if (!nameEdit_ || !saveButton_ || !privateOption_ || !publicOption_ || !organizationBox_ || !historyBox_) return;
    const WideText name = TrimmedName();
    const bool nameChanged = !name.IsEmpty() && name.CompareNoCase(readName_.GetString()) != 0;
    const bool historyChanged = historyBox_->IsSelected() != (historyAccess_ != 0);
    if (IsPlainGroupChat()) {
        saveButton_->SetEnabled(nameChanged || historyChanged);
        return;
    }
    const bool privacyChanged = privateOption_->IsSelected() != (wasPrivate_ != 0);
    const bool organizationChanged = organizationBox_->IsSelected() != (organizationOnly_ != 0);
    saveButton_->SetEnabled(nameChanged || historyChanged || privacyChanged || organizationChanged);
}

bool CEditChannelWindow::Save() {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    IHostGroup* group = ChannelGroup(channelId);
    GroupSettings settings;
    if (!nameEdit_ || !publicOption_ || !organizationBox_ || !historyBox_ || !messenger || !group ||
        !group->GetGroupSettings(settings))
        return false;
    // The name as Save's enable rule reads it: blanks around it are not
    // part of it, and a blank name keeps the old one.
    const WideText name = TrimmedName();
    settings.name = name.IsEmpty() ? readName_ : name;
    if (IsPlainGroupChat()) {
        settings.organizationOnly = organizationOnly_;
    } else {
        settings.isPublic = publicOption_->IsSelected() ? 1 : 0;
        settings.organizationOnly = settings.isPublic ? 1 : (organizationBox_->IsSelected() ? 1 : 0);
    }
    settings.historyAccess = historyBox_->IsSelected() ? 1 : 0;
    if (settings.name.CompareNoCase(readName_.GetString()) != 0) {
        if (messenger->IsGroupNameTaken(settings)) {
            SetErrorText(LoadResString(10801));
            return false;
        }
        settings.renameFlag = 0;
    }
    return messenger->ModifyGroup(channelId, settings) != 0;
}

void CEditChannelWindow::SetErrorText(const WideText& text) {
    if (!nameError_) return;
    nameError_->SetText(text.GetString());
    nameError_->SetSupportTabStop(!text.IsEmpty());
}

// ---- group notices ------------------------------------------------------------------------

bool CEditChannelWindow::IsThisChannel(const WideText& groupId) const {
    return !channelId.IsEmpty() && groupId.CompareNoCase(channelId.GetString()) == 0;
}

void CEditChannelWindow::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (!IsWindow()) return;
    const GroupActionRecord* record = nullptr;
    switch (code) {
    case NotifyCode::GroupRenamed: record = ReadRecord<NotifyCode::GroupRenamed>(data, value); break;
    case NotifyCode::GroupOwnerChanged: record = ReadRecord<NotifyCode::GroupOwnerChanged>(data, value); break;
    case NotifyCode::GroupMembersChanged: record = ReadRecord<NotifyCode::GroupMembersChanged>(data, value); break;
    case NotifyCode::GroupEnded: record = ReadRecord<NotifyCode::GroupEnded>(data, value); break;
    case NotifyCode::MovedFromGroup: record = ReadRecord<NotifyCode::MovedFromGroup>(data, value); break;
    case NotifyCode::GroupBanner: record = ReadRecord<NotifyCode::GroupBanner>(data, value); break;
    case NotifyCode::GroupMembersRemoved: record = ReadRecord<NotifyCode::GroupMembersRemoved>(data, value); break;
    default: return;  // 120: nothing
    }
    // A notice without its record names no channel.
    if (!record || !IsThisChannel(record->third)) return;
    CChatSessionService* service = GetChatSessionService();
    switch (code) {
    case NotifyCode::GroupRenamed:
    case NotifyCode::GroupOwnerChanged:
        if (!service || !(service->CanManageGroup(channelId) || service->AmIGroupOwner(channelId))) {
            PostMessage(WM_CLOSE);
            return;
        }
        Fill();
        UpdateSaveButton();
        break;
    case NotifyCode::GroupMembersChanged:
        Fill();
        UpdateSaveButton();
        break;
    case NotifyCode::GroupMembersRemoved: {
        WideText me;
        if (service) service->GetMyJid(me);
        for (const MemberEntry& member : record->members) {
            if (!me.IsEmpty() && member.id.CompareNoCase(me.GetString()) == 0) {
                PostMessage(WM_CLOSE);
                return;
            }
        }
        break;
    }
    default: PostMessage(WM_CLOSE); break;  // 121, 126, 127
    }
}

// ---- window messages ----------------------------------------------------------------------

LRESULT CEditChannelWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        ResetControls();
        UnmarkInvisibleLayeredWindow(m_hWnd);
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CEditChannelWindow::ResetControls() {
    title_ = nameLabel_ = nameError_ = typeLabel_ = privacyLabel_ = nullptr;
    nameEdit_ = nullptr;
    privateOption_ = publicOption_ = nullptr;
    organizationBox_ = historyBox_ = nullptr;
    cancelButton_ = saveButton_ = nullptr;
}
