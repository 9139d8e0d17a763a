#include "chat/conversation/info/CChatMsgInfoClassifiedTagItem.h"

#include <cwchar>

#include "CAccProxy.h"

namespace {

const UINT kHeaderLayout = 390;
const int kHeaderHeight = 40;

// The section's icon, collapsed and expanded (sections 2-9).
struct SectionIcons {
    const wchar_t* collapsed;
    const wchar_t* expanded;
};
const SectionIcons kIcons[] = {
    {L"profile_info_normal.svg", L"profile_info_pressed.svg"},
    {L"desc_normal.svg", L"desc_pressed.svg"},
    {L"members_normal.svg", L"members_normal.svg?pressed"},
    {L"photo_normal.svg", L"photo_pressed.svg"},
    {L"g_file.svg|:#FF747487", L"g_file.svg"},
    {L"star_normal.svg", L"star_pressed.svg"},
    {L"notifications_normal.svg", L"notifications_pressed.svg"},
    {L"setting_normal.svg", L"setting_normal.svg?pressed"},
};

Cmm::CStringT<wchar_t> IconImage(int section, bool collapsed) {
    if (section < kInfoProfile || section > kInfoMoreOptions) return Cmm::CStringT<wchar_t>();
    const SectionIcons& icons = kIcons[section - kInfoProfile];
    wchar_t image[256];
    swprintf(image, 256,
             L"res='%ls' restype='QPIMGRES' halign='left' valign='center' inset='%ls' "
             L"highcontrast_coloradaptive='true'",
             collapsed ? icons.collapsed : icons.expanded, section == kInfoProfile ? L"9,0,0,0" : L"8,0,0,0");
    return image;
}

const wchar_t* ArrowImage(bool collapsed) {
    return collapsed ? L"res='collapse_on_normal.svg' restype='QPIMGRES' halign='right' valign='center' "
                       L"inset='0,0,4,0' highcontrast_coloradaptive='true'"
                     : L"res='collapse_off_normal.svg' restype='QPIMGRES' halign='right' valign='center' "
                       L"inset='0,0,4,0' highcontrast_coloradaptive='true'";
}

}  // namespace

CChatMsgInfoClassifiedTagItem::CChatMsgInfoClassifiedTagItem(DuiLib::CPaintManagerUI* manager,
                                                             DuiLib::IDialogBuilderCallback* callback)
    : CChatMsgInfoItemBase(manager, callback) {
    BuildLayout(kHeaderLayout);
    FindParts();
}

CChatMsgInfoClassifiedTagItem::~CChatMsgInfoClassifiedTagItem() {
    if (tag_ && initialised_) tag_->OnNotify -= DuiLib::MakeDelegate(this, &CChatMsgInfoClassifiedTagItem::OnTagNotify);
}

LPVOID CChatMsgInfoClassifiedTagItem::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"ChatMsgInfoClassifiedTagItem") == 0) return this;
    return CChatMsgInfoItemBase::GetInterface(name);
}

void CChatMsgInfoClassifiedTagItem::FindParts() {
    if (!background_) background_ = FindPart(L"layout_bkground");
    if (!tag_) tag_ = dynamic_cast<DuiLib::CButtonUI*>(FindPart(L"btn_tag"));
}

void CChatMsgInfoClassifiedTagItem::DoInit() {
    CChatMsgInfoItemBase::DoInit();
    if (initialised_) return;
    initialised_ = true;
    FindParts();
    if (tag_) tag_->OnNotify += DuiLib::MakeDelegate(this, &CChatMsgInfoClassifiedTagItem::OnTagNotify);
    SetFixedHeight(kHeaderHeight);
}

void CChatMsgInfoClassifiedTagItem::ToggleCollapsed() {
    collapsed = !collapsed;
    RefreshTag();
}

void CChatMsgInfoClassifiedTagItem::RefreshTag() {
    if (!tag_) return;
    tag_->SetNormalImage(IconImage(GetSection(), collapsed).c_str());
    tag_->SetAttribute(L"textcolor", collapsed ? L"#FF747487" : L"#FF232333");
    tag_->SetText(title.c_str());
    tag_->SetForeImage(ArrowImage(collapsed));
}

void CChatMsgInfoClassifiedTagItem::SetAccName(const Text& text) {
    accName = text;
    if (DuiLib::CAccProxy* proxy = tag_ ? tag_->GetAccProxyObject() : nullptr) proxy->SetAccDisplayName(text.c_str());
}

DWORD CChatMsgInfoClassifiedTagItem::GetAccState() const {
    DWORD state = 0;
    if (!IsVisible()) state |= 0x8000;
    if (!IsEnabled()) state |= 0x1;
    return state | (collapsed ? 0x400 : 0x200);
}

void CChatMsgInfoClassifiedTagItem::FocusItem(bool movingDown) {
    (void)movingDown;
    Select(true);
    if (tag_) tag_->SetFocus();
}

bool CChatMsgInfoClassifiedTagItem::IsItemFocused() const { return tag_ && tag_->IsFocused(); }

bool CChatMsgInfoClassifiedTagItem::ReportClick() {
    if (!tagSink) return true;
    std::weak_ptr<int> life = GetLifeToken();
    tagSink->OnClassifiedTagClicked(GetSection());
    return !life.expired();
}

bool CChatMsgInfoClassifiedTagItem::OnTagNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return true;
    if (msg->sType == DUI_MSGTYPE_CLICK) {
        Select(true);
        if (!ReportClick() || !tag_) return true;
        DuiLib::CPaintManagerUI* manager = GetManager();
        DuiLib::CAccProxy::AccNotifyEvent(EVENT_OBJECT_STATECHANGE, manager ? manager->GetPaintWindow() : nullptr,
                                          tag_, CHILDID_SELF);
    } else if (msg->sType == DUI_MSGTYPE_SETFOCUS) {
        ScrollIntoView();
    } else if (msg->sType == L"query_acc_status") {
        if (auto* answered = reinterpret_cast<int*>(msg->wParam)) *answered = 1;
        if (auto* state = reinterpret_cast<DWORD*>(msg->lParam)) *state = GetAccState();
    }
    return true;
}

void CChatMsgInfoClassifiedTagItem::DoEvent(DuiLib::TEventUI& event) {
    if (event.Type == DuiLib::UIEVENT_KEYDOWN) {
        // The header's keys are the controller's; the list never moves on them.
        ForwardKey(accSink, event);
        return;
    }
    if (event.Type == DuiLib::UIEVENT_BUTTONUP && !ReportClick()) return;
    CChatMsgInfoItemBase::DoEvent(event);
}
