#include "chat/popups/CChatSlashCommandItem.h"

#include "controls/AccessibilityNames.h"
#include "controls/CNewAvatarUI.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

constexpr DWORD kSelectedBack = 0xFF0E71EB;
constexpr DWORD kPlainBack = 0xFFFFFFFF;

}  // namespace

CChatSlashCommandItem::CChatSlashCommandItem(ISlashCommandItemSink* owner) : owner_(owner) {}

DuiLib::CControlUI* CChatSlashCommandItem::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"NewAvatarUI") == 0) return new CNewAvatarUI();
    return nullptr;
}

bool CChatSlashCommandItem::Build(DuiLib::CPaintManagerUI* manager) {
    if (prefixLabel_) return true;
    if (!manager) return false;
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* root = builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", this, manager);
    if (!root) return false;
    Add(root);
    auto find = [&](const wchar_t* name) { return manager->FindSubControlByName(this, name); };
    appBlock_ = find(L"slash_command_app_item");
    avatar_ = dynamic_cast<CNewAvatarUI*>(find(L"ui_app_avatar"));
    appNameLabel_ = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_slash_command_app_name"));
    commandBlock_ = find(L"slash_command_detail_item");
    prefixLabel_ = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_slash_command_prefix"));
    titleBlock_ = find(L"slash_command_last_used_title_item");
    titleLabel_ = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_slash_command_last_used_title_name"));
    for (const wchar_t* hidden : {L"lb_slash_command_and_param", L"lb_slash_command_description"})
        if (DuiLib::CControlUI* control = find(hidden)) control->SetVisible(false);
    if (prefixLabel_) prefixLabel_->SetPadding(RECT{12, 0, 0, 0});
    return prefixLabel_ != nullptr;
}

void CChatSlashCommandItem::Set(int kind, const SlashCommandRecord& record, const Text& appName, const Text& prefix,
                                const Text& parameter, bool topPadding) {
    kind_ = kind;
    record_ = record;
    appName_ = appName;
    prefix_ = prefix;
    parameter_ = parameter;
    selected_ = false;
    SetPadding(RECT{0, topPadding ? 16 : 0, 0, 0});
    SetFixedHeight(RowHeight());
    SetVisible(true);
    Refresh();
}

void CChatSlashCommandItem::Clear() {
    kind_ = 0;
    record_ = SlashCommandRecord();
    appName_.Empty();
    prefix_.Empty();
    parameter_.Empty();
    picture_.Empty();
    selected_ = false;
    SetVisible(false);
}

void CChatSlashCommandItem::SetAppPicture(const Text& path) {
    picture_ = path;
    Refresh();
}

Text CChatSlashCommandItem::AccessibleName(int position, int count) const {
    Text name;
    switch (kind_) {
    case kAppHeader: name = appName_; break;
    case kBuiltInHeader: name = LoadResString(8015); break;
    case kLastUsedTitle: name = LoadResString(22000); break;
    default: {
        const Text rest = CommandAndParameter();
        // An app command is spoken after a blank, as its prefix is.
        name = kind_ == kAppCommand ? Text(L" ") + prefix_ : prefix_;
        if (!rest.IsEmpty()) name += L", " + rest;
        if (!record_.description.IsEmpty()) name += L", " + record_.description;
        break;
    }
    }
    Text place = LoadResString(61170);
    wchar_t number[16];
    swprintf(number, 16, L"%d", position);
    place.Replace(L"%1", number);
    swprintf(number, 16, L"%d", count);
    place.Replace(L"%2", number);
    return name + L", " + place;
}

void CChatSlashCommandItem::UpdateAccessibleName(int position, int count) {
    if (DuiLib::CAccProxy* proxy = GetAccProxyObject()) {
        proxy->SetAccRole(0x29);  // static text
        proxy->SetAccDisplayName(AccessibleName(position, count).GetString());
    }
}

int CChatSlashCommandItem::RowHeight() const { return IsSelectable() ? 32 : 24; }

Text CChatSlashCommandItem::CommandAndParameter() const {
    if (kind_ == kBuiltInCommand) return Text();
    if (parameter_.IsEmpty()) return record_.command;
    if (record_.command.IsEmpty()) return parameter_;
    return record_.command + L" " + parameter_;
}

Text CChatSlashCommandItem::FullText() const {
    if (!IsSelectable()) return Text();
    return prefix_ + L" " + CommandAndParameter();
}

Text CChatSlashCommandItem::LabelText() const {
    const wchar_t* main = selected_ ? L"#FFFFFF" : L"#232333";
    const wchar_t* soft = selected_ ? L"#FFFFFF" : L"#747487";
    Text text;
    text.Format(L"{c %s}{s 3}%s{/s}", main, prefix_.GetString());
    const Text rest = CommandAndParameter();
    if (!rest.IsEmpty()) text += Text(L"{s 2} ") + rest + L"{/s}";
    text += L"{/c}";
    const bool describe = kind_ == kBuiltInCommand || (kind_ != kLastUsedCommand && !record_.description.IsEmpty());
    if (describe) {
        Text tail;
        tail.Format(L"{c %s}{s 2} - %s{/s}{/c}", soft, record_.description.GetString());
        text += tail;
    }
    return text;
}

Text CChatSlashCommandItem::PlainText() const {
    Text text = prefix_;
    const Text rest = CommandAndParameter();
    if (!rest.IsEmpty()) text += L" " + rest;
    if (!record_.description.IsEmpty()) text += L" - " + record_.description;
    return text;
}

void CChatSlashCommandItem::SetSelected(bool selected) {
    selected_ = selected && IsSelectable();
    Refresh();
}

void CChatSlashCommandItem::Refresh() {
    const bool header = kind_ == kAppHeader || kind_ == kBuiltInHeader;
    if (appBlock_) appBlock_->SetVisible(header);
    if (commandBlock_) commandBlock_->SetVisible(IsSelectable());
    if (titleBlock_) titleBlock_->SetVisible(kind_ == kLastUsedTitle);
    if (header && appNameLabel_) appNameLabel_->SetText(kind_ == kBuiltInHeader ? LoadResString(8015).GetString()
                                                                                  : appName_.GetString());
    if (header && avatar_) {
        avatar_->SetUserId(record_.appId);
        if (kind_ == kBuiltInHeader) avatar_->SetImagePath(L"ICON_QUMO_AVATAR.PNG", true);
        else {
            avatar_->SetBkColor(GetColorForName(record_.appId));
            avatar_->SetDisplayName(appName_);
            if (!picture_.IsEmpty()) avatar_->SetImagePath(picture_);
        }
    }
    if (titleLabel_ && kind_ == kLastUsedTitle) titleLabel_->SetText(LoadResString(22000).GetString());
    if (prefixLabel_ && IsSelectable()) prefixLabel_->SetText(LabelText().GetString());
    SetBkColor(selected_ ? kSelectedBack : kPlainBack);
    Invalidate();
}

void CChatSlashCommandItem::DoEvent(DuiLib::TEventUI& event) {
    if (event.Type == DuiLib::UIEVENT_MOUSEMOVE && IsSelectable()) {
        // Only a real move selects: a list scrolling under a still pointer does not.
        if (event.ptMouse.x != lastCursor_.x || event.ptMouse.y != lastCursor_.y) {
            lastCursor_ = event.ptMouse;
            if (owner_) owner_->OnSlashItemChanged(this);
        }
    } else if ((event.Type == DuiLib::UIEVENT_BUTTONDOWN || event.Type == DuiLib::UIEVENT_DBLCLICK) &&
               IsSelectable() && owner_) {
        owner_->OnSlashItemClicked(this);
        return;
    }
    DuiLib::CListContainerElementUI::DoEvent(event);
}
