#include "chat/conversation/info/CChatMsgInfoMoreOptionItem.h"

#include "chat/conversation/info/ChatInfoMoreOption.h"
#include "chat/conversation/info/InfoRowKeys.h"
#include "strings/ResourceStrings.h"

namespace {

namespace Option = ChatInfoMoreOption;

constexpr int kLayout = 397;
constexpr int kRowHeight = 32;

struct OptionText {
    int type;
    int text;         // without the variant flag
    int variantText;  // with it
};

const OptionText kOptionTexts[] = {
    {Option::AlertWhenAvailable, 12003, 12003}, {Option::StopAlertWhenAvailable, 12004, 12004},
    {Option::AddContact, 33122, 33122},         {Option::AutoAcceptOn, 2726, 2726},
    {Option::AutoAcceptOff, 2733, 2733},        {Option::BlockContact, 20392, 20392},
    {Option::UnblockContact, 20393, 20393},     {Option::AddMembers, 20308, 20308},
    {Option::EditChannel, 20305, 20364},        {Option::RemoveMembers, 10879, 10879},
    {Option::SessionName, 33186, 33186},        {Option::LeaveChannel, 20306, 10539},
    {Option::FlagSession, 20310, 20310},        {Option::DeleteChannel, 20307, 20363},
};

}  // namespace

CChatMsgInfoMoreOptionItem::CChatMsgInfoMoreOptionItem(DuiLib::CPaintManagerUI* manager,
                                                       DuiLib::IDialogBuilderCallback* callback)
    : CChatMsgInfoItemBase(manager, callback) {
    DuiLib::CDialogBuilder builder;
    builder.Create(static_cast<UINT_PTR>(kLayout), L"XML", callback, manager, this);
    if (manager) button_ = dynamic_cast<DuiLib::CButtonUI*>(manager->FindSubControlByName(this, L"btn_more_option"));
    if (button_) button_->OnNotify += DuiLib::MakeDelegate(this, &CChatMsgInfoMoreOptionItem::OnButtonNotify);
}

CChatMsgInfoMoreOptionItem::~CChatMsgInfoMoreOptionItem() {
    if (button_) button_->OnNotify -= DuiLib::MakeDelegate(this, &CChatMsgInfoMoreOptionItem::OnButtonNotify);
}

CChatMsgInfoMoreOptionItem::Text CChatMsgInfoMoreOptionItem::GetOptionText(int type, bool variant) {
    for (const OptionText& entry : kOptionTexts)
        if (entry.type == type) return LoadResString(variant ? entry.variantText : entry.text);
    return Text();
}

void CChatMsgInfoMoreOptionItem::DoInit() {
    CChatMsgInfoItemBase::DoInit();
    if (button_ && color_) button_->SetTextColor(color_);
    SetFixedHeight(kRowHeight);
}

void CChatMsgInfoMoreOptionItem::SetLabelColor(DWORD color) {
    color_ = color;
    if (button_ && color) button_->SetTextColor(color);
}

void CChatMsgInfoMoreOptionItem::UpdateText() {
    if (!button_) return;
    const Text text = GetOptionText(optionType_, variant_);
    button_->SetText(text.c_str());
    DuiLib::CPaintManagerUI* manager = button_->GetManager();
    if (!manager) return;
    HDC dc = manager->GetPaintDC();
    const SIZE size = DuiLib::CRenderEngine::NewGetTextSize(dc, manager, text.c_str(), button_->GetFont(),
                                                            button_->GetTextStyle(), 9999);
    const int maxWidth = button_->GetMaxWidth(false);
    button_->SetToolTip(maxWidth >= size.cx ? L"" : text.c_str());
}

bool CChatMsgInfoMoreOptionItem::OnButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return true;
    if (msg->sType == DUI_MSGTYPE_CLICK && msg->pSender == button_) {
        if (optionSink_) optionSink_->OnMoreOptionClicked(optionType_);
    } else if (msg->sType == DUI_MSGTYPE_SETFOCUS) {
        ScrollIntoView();
    }
    return true;
}

void CChatMsgInfoMoreOptionItem::DoEvent(DuiLib::TEventUI& event) {
    // Keys are the panel's to walk: the list element never moves its own
    // selection on them.
    if (event.Type == DuiLib::UIEVENT_KEYDOWN) {
        const int index = InfoRowIndexInBody(this);
        if (index >= 0 && accSink_) accSink_->OnItemKeyDown(static_cast<wchar_t>(event.chKey), index);
        return;
    }
    CChatMsgInfoItemBase::DoEvent(event);
}

bool CChatMsgInfoMoreOptionItem::Select(bool select, bool triggerEvent) {
    const bool done = CChatMsgInfoItemBase::Select(select, triggerEvent);
    if (done && IsSelected() && button_) button_->SetFocus();
    return done;
}

void CChatMsgInfoMoreOptionItem::FocusItem(bool movingDown) {
    (void)movingDown;
    Select(true);
}

bool CChatMsgInfoMoreOptionItem::IsItemFocused() const { return button_ && button_->IsFocused(); }
