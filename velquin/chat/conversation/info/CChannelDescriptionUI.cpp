#include "chat/conversation/info/CChannelDescriptionUI.h"

#include <algorithm>

#include "CRichEditUI.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatEventRecords.h"
#include "chat/services/LinkDetection.h"
#include "sinks/MessengerHostRecords.h"
#include "sinks/MessengerRecords.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

constexpr int kLayout = 15360;
constexpr int kReadLimit = 1500;
constexpr int kEditLimit = 500;
constexpr COLORREF kLinkColor = 0x00CE630C;
constexpr DWORD kRoleText = 0x2A;
constexpr DWORD kRolePushButton = 0x2B;
const wchar_t kEditImage[] = L"res='input_box.svg' restype='QPIMGRES' corner='8,8,8,8'";
const wchar_t kFocusImage[] = L"res='input_box.svg?focus' restype='QPIMGRES' corner='8,8,8,8'";
const wchar_t kStartEditing[] = L"info_description_edit";
const wchar_t kErrorImage[] = L"res='input_box.svg?error' restype='QPIMGRES' corner='8,8,8,8'";

using Text = CChannelDescriptionUI::Text;

Text Trimmed(Text text) {
    text.Trim();
    return text;
}

}  // namespace

CChannelDescriptionUI::CChannelDescriptionUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : CChatMsgInfoItemBase(manager, callback) {
    BuildLayout(kLayout, L"xml");
    FindControls();
    RegisterNotifications();
}

CChannelDescriptionUI::~CChannelDescriptionUI() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    if (edit_) edit_->OnNotify -= DuiLib::MakeDelegate(this, &CChannelDescriptionUI::OnEditNotify);
    if (cancelButton_) cancelButton_->OnNotify -= DuiLib::MakeDelegate(this, &CChannelDescriptionUI::OnEditNotify);
    if (saveButton_) saveButton_->OnNotify -= DuiLib::MakeDelegate(this, &CChannelDescriptionUI::OnEditNotify);
}

void CChannelDescriptionUI::RegisterNotifications() {
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::GroupDescriptionChanged, this);
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::GroupOwnerChanged, this);
}

void CChannelDescriptionUI::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (sessionId_.IsEmpty()) return;
    if (code == NotifyCode::GroupDescriptionChanged) {
        const auto* record = ReadRecord<NotifyCode::GroupDescriptionChanged>(data, value);
        if (!record || record->result == 0 || ReadGroupDescriptionNotice(*record).sessionId.CompareNoCase(sessionId_) != 0)
            return;
        LoadDescription();
        Refresh();
    } else if (code == NotifyCode::GroupOwnerChanged) {
        const auto* record = ReadRecord<NotifyCode::GroupOwnerChanged>(data, value);
        if (!record || ReadGroupActionNotice(*record).groupId.CompareNoCase(sessionId_) != 0) return;
        if (!CanEdit()) editing_ = false;
        Refresh();
    }
}

void CChannelDescriptionUI::DoInit() {
    CChatMsgInfoItemBase::DoInit();
    FindControls();
    LoadDescription();
}

void CChannelDescriptionUI::FindControls() {
    DuiLib::CPaintManagerUI* manager = m_pManager ? m_pManager : BuilderManager();
    if (edit_ || !manager) return;
    auto find = [&](const wchar_t* name) { return manager->FindSubControlByName(this, name); };
    edit_ = dynamic_cast<DuiLib::CRichEditUI*>(find(L"textmsg_edit_input"));
    cancelButton_ = dynamic_cast<DuiLib::CButtonUI*>(find(L"textmsg_btn_cancel_edit"));
    saveButton_ = dynamic_cast<DuiLib::CButtonUI*>(find(L"textmsg_btn_save_edit"));
    bar_ = find(L"textmsg_bar");
    errorBox_ = find(L"win_error");
    errorLabel_ = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_error"));
    if (edit_) {
        edit_->OnNotify += DuiLib::MakeDelegate(this, &CChannelDescriptionUI::OnEditNotify);
        edit_->SetEventMask(edit_->GetEventMask() | 0x4000001);
        edit_->SetAutoURLDetect(false);
    }
    for (auto* button : {cancelButton_, saveButton_}) {
        if (!button) continue;
        button->SetText(LoadResString(button == cancelButton_ ? 6017 : 6075).c_str());
        button->OnNotify += DuiLib::MakeDelegate(this, &CChannelDescriptionUI::OnEditNotify);
        button->SetMinWidth(60);
    }
    if (errorLabel_) errorLabel_->SetText(LoadResString(15403).c_str());
}

bool CChannelDescriptionUI::CanEdit() const {
    CChatSessionService* service = GetChatSessionService();
    return service && service->CanManageGroup(sessionId_);
}

bool CChannelDescriptionUI::IsGroupKind() const {
    CChatSessionService* service = GetChatSessionService();
    return service && service->GetGroupById(sessionId_) && !service->IsChannel(sessionId_);
}

void CChannelDescriptionUI::LoadDescription() {
    CChatSessionService* service = GetChatSessionService();
    IHostGroup* group = service ? service->GetGroupById(sessionId_) : nullptr;
    if (!group) return;
    HostText text;
    group->GetDescriptionInfo(text);
    description_ = Trimmed(Text(text.c_str()));
}

Text CChannelDescriptionUI::GetEditLinkText(const Text& text) const {
    if (!text.IsEmpty()) return LoadResString(2608);
    return LoadResString(IsGroupKind() ? 15399 : 15398);
}

int CChannelDescriptionUI::Px(int logical) const {
    return DuiLib::CHighDpi::ToPixelByFactor(logical, m_pManager ? m_pManager->GetScaleFactor() : 100);
}

void CChannelDescriptionUI::Refresh() {
    if (!edit_) return;
    // Once editing, the editor keeps what the user typed (a refused save, a
    // reload while typing); the stored text comes back on leaving.
    if (!(editing_ && keepTyped_)) {
        // The text mode changes only on an empty edit.
        if (edit_->IsRich() == editing_) {
            edit_->SetText(L"");
            edit_->SetRich(!editing_);
        }
        // Long enough for the whole text: a limit below it would cut the
        // stored description (and a save would then lose the rest).
        edit_->SetLimitText(std::max(editing_ ? kEditLimit : kReadLimit, description_.GetLength() + 1));
        edit_->SetText(description_.c_str());
        UseDefaultFormat();
        shownText_ = description_;
    }
    keepTyped_ = editing_;
    edit_->SetReadOnly(!editing_);
    if (!errorBox_ || !errorBox_->IsVisible()) {
        edit_->SetAttribute(L"normalimage", editing_ ? kEditImage : L"");
        edit_->SetAttribute(L"focusedimage", editing_ ? kFocusImage : L"");
    }
    if (!GetChatSessionService()) return;
    if (!editing_) ShowError(false);
    const bool canEdit = CanEdit();
    edit_->SetPromptText(LoadResString(canEdit ? (IsGroupKind() ? 15399 : 15398) : 15400).c_str());
    if (bar_) bar_->SetVisible(editing_);
    if (editing_) {
        edit_->SetMinHeight(70);
        edit_->SetWantReturn(true);
        edit_->SetMouseEnabled(true);
    } else {
        edit_->SetMinHeight(25);
        if (canEdit) AppendEditLink();
        MarkedRangeSet marked;
        HighlightLinks(edit_, marked);
        edit_->SetWantReturn(false);
        edit_->SetMouseEnabled(!description_.IsEmpty() || canEdit);
    }
    if (saveButton_) saveButton_->SetEnabled(Trimmed(edit_->GetText().GetData()).CompareNoCase(description_.c_str()) != 0);
    FitHeight();
    UpdateAccessibleName();
}

// Text put into the edit takes the format of what it replaces: without this
// the edit link's colour and link effect would pass to the description (or
// to what the user types after an empty one).
void CChannelDescriptionUI::UseDefaultFormat() {
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_LINK | CFM_COLOR;
    const DWORD colour = edit_->GetTextColor();
    format.crTextColor = RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
    LRESULT result = 0;
    edit_->TxSendMessage(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format), &result);
}

void CChannelDescriptionUI::AppendEditLink() {
    if (editing_ || !edit_) return;
    Text text = edit_->GetText().GetData();
    // A description past the read limit shows cut, so that its edit link
    // is always there.
    if (text.GetLength() > kReadLimit) text = Text(std::wstring(text.c_str(), kReadLimit).c_str());
    if (!text.IsEmpty()) text += L" ";
    const Text link = GetEditLinkText(text);
    text += link;
    edit_->SetLimitText(std::max(kReadLimit, text.GetLength() + 1));
    edit_->SetText(text.c_str());
    const long end = edit_->GetTextLength();
    edit_->SetSel(end - link.GetLength(), end);
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_LINK | CFM_COLOR;
    format.dwEffects = CFE_LINK;
    format.crTextColor = kLinkColor;
    edit_->SetSelectionCharFormat(format);
    edit_->SetSelNone();
}

void CChannelDescriptionUI::FitHeight() {
    RECT rc = edit_->GetPos();
    if (rc.right - rc.left == 0 && GetParent()) {
        rc = GetParent()->GetPos();
        rc.left += Px(10);
        rc.right -= Px(18);
    }
    const RECT inset = edit_->GetInset(true);
    int measured = edit_->GetFitContentSize(rc.right - rc.left - inset.left - inset.right).cy;
    if (editing_) {
        const RECT own = edit_->GetPos();
        measured = edit_->GetFitContentSize(own.right - own.left - inset.left - inset.right).cy;
    }
    const int editHeight = std::max<int>(inset.top + inset.bottom + measured + Px(5) + Px(20), edit_->GetMinHeight(true));
    edit_->SetFixedHeight(editHeight, false);
    // Editing, the button bar takes 20 below the edit (layout 15360 gives it
    // that with the row's bottom inset).
    int rowHeight = editHeight;
    if (editing_) rowHeight += Px(20);
    if (errorBox_ && errorBox_->IsVisible()) {
        const RECT padding = errorBox_->GetPadding(true);
        rowHeight += errorBox_->GetFixedHeight(true) + padding.top + padding.bottom;
    }
    SetFixedHeight(rowHeight + Px(10), false);
}

void CChannelDescriptionUI::UpdateAccessibleName() {
    DuiLib::CAccProxy* acc = edit_->GetAccProxyObject();
    if (!acc) return;
    acc->SetAccRole(kRoleText);
    Text name;
    const bool canEdit = CanEdit();
    if (editing_) {
        name = L"";
    } else if (!description_.IsEmpty()) {
        name = LoadResString(IsGroupKind() ? 15396 : 15397) + description_;
        if (canEdit) {
            Text press;
            press.Format(LoadResString(15404).c_str(), LoadResString(2608).c_str());
            name += L"\n";
            name += press;
        }
    } else if (canEdit) {
        name = edit_->GetPromptText();
        acc->SetAccRole(kRolePushButton);
    } else {
        name = LoadResString(15400);
    }
    acc->SetAccDisplayName(name.c_str());
}

bool CChannelDescriptionUI::OnEditNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !edit_) return true;
    if (msg->sType == DUI_MSGTYPE_CLICK && msg->pSender == cancelButton_) {
        editing_ = false;
        Refresh();
        edit_->SetFocus();
    } else if (msg->sType == DUI_MSGTYPE_CLICK && msg->pSender == saveButton_) {
        SaveDescription(edit_->GetText().GetData());
        Refresh();
        edit_->SetFocus();
    } else if (msg->pSender != edit_) {
        return true;
    } else if (msg->sType == DUI_MSGTYPE_TEXTCHANGED) {
        OnTextChanged();
    } else if (msg->sType == L"richedit_link") {
        OnLinkClicked(edit_->GetTextRange(static_cast<long>(msg->wParam), static_cast<long>(msg->lParam)).GetData());
    } else if (msg->sType == kStartEditing) {
        if (!editing_) StartEditing();
    } else if (msg->sType == DUI_MSGTYPE_RETURN && !editing_ && CanEdit()) {
        StartEditing();
    }
    return true;
}

void CChannelDescriptionUI::StartEditing() {
    editing_ = true;
    Refresh();
    AnnounceText((description_ + L" " + GetEditLinkText(description_)).c_str());
}

void CChannelDescriptionUI::OnLinkClicked(const Text& linkText) {
    const bool editLink = (CanEdit() && linkText.CompareNoCase(GetEditLinkText(Text()).c_str()) == 0) ||
                          linkText.CompareNoCase(LoadResString(2608).c_str()) == 0;
    // The edit is still in its own mouse handling: its text changes on the
    // next message turn.
    if (editLink && !editing_ && m_pManager) m_pManager->SendNotify(edit_, kStartEditing, 0, 0, true);
}

void CChannelDescriptionUI::OnTextChanged() {
    if (!editing_ || !edit_) return;
    const Text typed = edit_->GetText().GetData();
    if (saveButton_) saveButton_->SetEnabled(Trimmed(typed).CompareNoCase(description_.c_str()) != 0);
    if (typed == shownText_) return;
    shownText_ = typed;
    const RECT rc = edit_->GetPos();
    const RECT inset = edit_->GetInset(true);
    const int measured = edit_->GetFitContentSize(rc.right - rc.left - inset.left - inset.right).cy;
    const int height = std::max<int>(inset.top + inset.bottom + measured + Px(20), edit_->GetMinHeight(true));
    const int current = std::max<int>(edit_->GetFixedHeight(true), edit_->GetMinHeight(true));
    if (height == current) return;
    edit_->SetFixedHeight(height, false);
    SetFixedHeight(GetFixedHeight(true) + height - current, false);
}

bool CChannelDescriptionUI::SaveDescription(const Text& text) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    CChatSessionService* service = GetChatSessionService();
    IHostGroup* group = service ? service->GetGroupById(sessionId_) : nullptr;
    HostGroupInfoRecord record;
    const bool accepted =
        messenger && group && group->GetInfoRecord(record) &&
        (record.description = Trimmed(text).c_str(), messenger->ApplyGroupInfo(record, sessionId_) != 0);
    if (accepted) {
        editing_ = false;
    } else {
        ShowError(true);
    }
    return accepted;
}

void CChannelDescriptionUI::ShowError(bool show) {
    if (!errorBox_ || !errorLabel_ || !edit_) return;
    if (errorBox_->IsVisible() == show) return;
    errorBox_->SetVisible(show);
    if (show) {
        DuiLib::CControlUI* parent = errorBox_->GetParent();
        const RECT area = parent ? parent->GetPos() : GetPos();
        const SIZE size = errorLabel_->EstimateSize(SIZE{area.right - area.left, 9999});
        errorBox_->SetFixedHeight(size.cy, false);
        const RECT padding = errorBox_->GetPadding(true);
        SetFixedHeight(GetFixedHeight(true) + Px(4) + padding.top + padding.bottom + size.cy, false);
        edit_->SetAttribute(L"focusedimage", kErrorImage);
    } else {
        edit_->SetAttribute(L"focusedimage", editing_ ? kFocusImage : L"");
    }
}

void CChannelDescriptionUI::SetFocus() {
    Select(true);
    if (edit_) edit_->SetFocus();
}

// A new scale: the row's controls take it, then the text is measured anew.
void CChannelDescriptionUI::ReLayout() {
    CChatMsgInfoItemBase::ReLayout();
    Refresh();
}

void CChannelDescriptionUI::SetPos(RECT rc, bool needInvalidate) {
    CChatMsgInfoItemBase::SetPos(rc, needInvalidate);
    // A new width wraps the text anew.
    if (edit_ && rc.right - rc.left != laidOutWidth_) {
        laidOutWidth_ = rc.right - rc.left;
        if (!editing_) FitHeight();
    }
}
