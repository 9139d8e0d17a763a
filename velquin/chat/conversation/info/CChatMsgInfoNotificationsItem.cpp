#include "chat/conversation/info/CChatMsgInfoNotificationsItem.h"

#include "Cmm/CmmGUID.h"
#include "chat/conversation/info/InfoRowKeys.h"
#include "controls/AccessibilityNames.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr int kLayout = 396;
constexpr DWORD kRoleWhitespace = 0x3B;
const wchar_t* const kOptionNames[] = {L"option_all_messages", L"option_private_messages", L"option_nothing"};
const int kOptionTexts[] = {32163, 2914, 32165};

}  // namespace

CChatMsgInfoNotificationsItem::CChatMsgInfoNotificationsItem(DuiLib::CPaintManagerUI* manager,
                                                             DuiLib::IDialogBuilderCallback* callback)
    : CChatMsgInfoItemBase(manager, callback) {
    DuiLib::CDialogBuilder builder;
    builder.Create(static_cast<UINT_PTR>(kLayout), L"XML", callback, manager, this);
    FindControls();
    HookEvents();
    GiveOptionsOwnGroup();
}

CChatMsgInfoNotificationsItem::~CChatMsgInfoNotificationsItem() { UnhookEvents(); }

void CChatMsgInfoNotificationsItem::SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent,
                                               bool init) {
    // Every row's options form their own group: with one name for all,
    // choosing a level in one row would clear the others' choice.
    for (DuiLib::COptionUI* option : options_)
        if (option) option->SetGroup(L"");
    CChatMsgInfoItemBase::SetManager(manager, parent, init);
    GiveOptionsOwnGroup();
}

void CChatMsgInfoNotificationsItem::GiveOptionsOwnGroup() {
    const Text group = Cmm::CmmGUID().GetStr();
    for (DuiLib::COptionUI* option : options_)
        if (option) option->SetGroup(group.c_str());
}

void CChatMsgInfoNotificationsItem::DoInit() {
    CChatMsgInfoItemBase::DoInit();
    FindControls();
    HookEvents();
}

void CChatMsgInfoNotificationsItem::FindControls() {
    DuiLib::CPaintManagerUI* manager = m_pManager ? m_pManager : BuilderManager();
    if (container_ || !manager) return;
    auto find = [&](const wchar_t* name) { return manager->FindSubControlByName(this, name); };
    container_ = dynamic_cast<DuiLib::CContainerUI*>(find(L"container_notifications"));
    badgeLabel_ = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_unread_message_badge"));
    badgeBox_ = dynamic_cast<DuiLib::CCheckBoxUI*>(find(L"chk_show_unread_badge"));
    pushLabel_ = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_push_notifications"));
    for (int i = 0; i < 3; ++i) {
        options_[i] = dynamic_cast<DuiLib::COptionUI*>(find(kOptionNames[i]));
        if (!options_[i]) continue;
        const Text text = LoadResString(kOptionTexts[i]);
        options_[i]->SetText(text.c_str());
        if (DuiLib::CAccProxy* acc = options_[i]->GetAccProxyObject()) {
            Text name;
            name.Format(LoadResString(61257).c_str(), text.c_str());
            acc->SetAccDisplayName(name.c_str());
            acc->SetAccRole(kRoleWhitespace);
        }
    }
    if (badgeLabel_) badgeLabel_->SetText(LoadResString(20388).c_str());
    if (pushLabel_) pushLabel_->SetText(LoadResString(20389).c_str());
    if (badgeBox_) {
        Text tip, text;
        tip.Format(LoadResString(20387).c_str(), L"( <i file='NOTIFICATION_TIP.SVG' restype='QPIMGRES'> )");
        text.Format(L"<f 2>%s</f>", tip.c_str());
        badgeBox_->SetText(text.c_str());
        SetAccDisplayName(badgeBox_, LoadResString(61258));
    }
}

void CChatMsgInfoNotificationsItem::HookEvents() {
    if (hooked_) return;
    hooked_ = true;
    OnSize += DuiLib::MakeDelegate(this, &CChatMsgInfoNotificationsItem::OnRowSize);
    for (DuiLib::COptionUI* option : options_)
        if (option) option->OnNotify += DuiLib::MakeDelegate(this, &CChatMsgInfoNotificationsItem::OnControlNotify);
    if (badgeBox_) badgeBox_->OnNotify += DuiLib::MakeDelegate(this, &CChatMsgInfoNotificationsItem::OnControlNotify);
}

void CChatMsgInfoNotificationsItem::UnhookEvents() {
    if (!hooked_) return;
    hooked_ = false;
    for (DuiLib::COptionUI* option : options_)
        if (option) option->OnNotify -= DuiLib::MakeDelegate(this, &CChatMsgInfoNotificationsItem::OnControlNotify);
    if (badgeBox_) badgeBox_->OnNotify -= DuiLib::MakeDelegate(this, &CChatMsgInfoNotificationsItem::OnControlNotify);
    OnSize -= DuiLib::MakeDelegate(this, &CChatMsgInfoNotificationsItem::OnRowSize);
}

bool CChatMsgInfoNotificationsItem::OnControlNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return true;
    if (msg->sType == DUI_MSGTYPE_SETFOCUS) {
        ScrollIntoView();
        return true;
    }
    if (msg->sType != DUI_MSGTYPE_SELECTCHANGED) return true;
    if (msg->pSender == badgeBox_) {
        if (notificationsSink_) notificationsSink_->OnShowUnreadBadgeChanged(badgeBox_->IsSelected());
        return true;
    }
    // Choosing a level clears the others, each with its own notice: only the
    // chosen one is a change of level.
    for (int i = 0; i < 3; ++i)
        if (msg->pSender == options_[i] && options_[i]->IsSelected() && notificationsSink_)
            notificationsSink_->OnNotifyLevelChanged(i + 1);
    return true;
}

bool CChatMsgInfoNotificationsItem::OnRowSize(void* param) {
    (void)param;
    FitHeight();
    return true;
}

void CChatMsgInfoNotificationsItem::SelectChoice(int level) {
    for (int i = 0; i < 3; ++i)
        if (options_[i]) options_[i]->Selected(i + 1 == level, false);
}

int CChatMsgInfoNotificationsItem::GetChoice() const {
    for (int i = 0; i < 3; ++i)
        if (options_[i] && options_[i]->IsSelected()) return i + 1;
    return 0;
}

void CChatMsgInfoNotificationsItem::SetCheckedQuietly(bool checked) {
    if (badgeBox_) badgeBox_->Selected(checked, false);
}

bool CChatMsgInfoNotificationsItem::IsBadgeChecked() const { return badgeBox_ && badgeBox_->IsSelected(); }

CChatMsgInfoNotificationsItem::Text CChatMsgInfoNotificationsItem::GetOptionGroup() const {
    return options_[0] ? Text(options_[0]->GetGroup()) : Text();
}

DuiLib::COptionUI* CChatMsgInfoNotificationsItem::GetOption(int level) const {
    return level >= 1 && level <= 3 ? options_[level - 1] : nullptr;
}

DuiLib::COptionUI* CChatMsgInfoNotificationsItem::SelectedOption() const {
    const int level = GetChoice();
    return level ? options_[level - 1] : options_[0];
}

void CChatMsgInfoNotificationsItem::DoEvent(DuiLib::TEventUI& event) {
    if (event.Type == DuiLib::UIEVENT_KEYDOWN && (event.chKey == VK_UP || event.chKey == VK_DOWN)) {
        const int index = InfoRowIndexInBody(this);
        if (index >= 0) OnArrowKey(static_cast<wchar_t>(event.chKey), index);
        return;
    }
    CChatMsgInfoItemBase::DoEvent(event);
}

void CChatMsgInfoNotificationsItem::OnArrowKey(wchar_t key, int rowIndex) {
    const bool down = key == VK_DOWN;
    // The walk inside the row: the box, then the three levels.
    if (badgeBox_ && badgeBox_->IsFocused()) {
        if (!down) {
            if (accSink_) accSink_->OnItemKeyDown(key, rowIndex);
        } else if (DuiLib::COptionUI* option = SelectedOption()) {
            option->SetFocus();
        }
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if (!options_[i] || !options_[i]->IsFocused()) continue;
        if (down && i == 2) {
            if (accSink_) accSink_->OnItemKeyDown(key, rowIndex);
        } else if (!down && i == 0) {
            if (badgeBox_) badgeBox_->SetFocus();
        } else if (DuiLib::COptionUI* next = options_[down ? i + 1 : i - 1]) {
            next->SetFocus();
        }
        return;
    }
}

void CChatMsgInfoNotificationsItem::FocusItem(bool movingDown) {
    DuiLib::CControlUI* target = movingDown ? static_cast<DuiLib::CControlUI*>(badgeBox_) : SelectedOption();
    if (target) target->SetFocus();
}

bool CChatMsgInfoNotificationsItem::IsFocusInside() const {
    if (badgeBox_ && badgeBox_->IsFocused()) return true;
    for (DuiLib::COptionUI* option : options_)
        if (option && option->IsFocused()) return true;
    return false;
}

void CChatMsgInfoNotificationsItem::FitHeight() {
    if (!container_ || !m_pManager) return;
    int sum = 0;
    for (int i = 0; i < container_->GetCount(); ++i) {
        DuiLib::CControlUI* child = container_->GetItemAt(i);
        auto* label = child ? static_cast<DuiLib::CLabelUI*>(child->GetInterface(L"Label")) : nullptr;
        if (!label || !label->IsVisible()) continue;
        const RECT padding = label->GetPadding(true);
        sum += padding.top + padding.bottom + FitLabelHeight(label);
    }
    const RECT inset = container_->GetInset(true);
    SetFixedHeight(inset.top + inset.bottom + sum, false);
}

int CChatMsgInfoNotificationsItem::FitLabelHeight(DuiLib::CLabelUI* label) {
    const RECT padding = label->GetPadding(true);
    const RECT inset = container_->GetInset(true);
    const RECT text = label->GetTextPadding(true);
    const RECT row = GetPos();
    const int width = (row.right - row.left) - padding.left - padding.right - inset.left - inset.right - text.right + 1;
    // Not placed yet: nothing to wrap at.
    if (width <= text.left) return label->GetFixedHeight(true);
    // Measured as the label draws it: markup (the badge box's font and
    // picture) through the markup drawing, in the label's own text style
    // (lines measured from the top: no vertical centring in the tall box).
    RECT measure = {text.left, 0, width, 9999};
    const DuiLib::CDuiString shown = label->GetText();
    HDC dc = m_pManager->GetPaintDC();
    const UINT style = (label->GetTextStyle() & ~(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT;
    if (label->IsShowHtml()) {
        int links = 0;
        DuiLib::CRenderEngine::DrawHtmlText(dc, m_pManager, measure, shown.GetData(), 0, nullptr, nullptr, links,
                                            label->GetFont(), style);
    } else {
        DuiLib::CRenderEngine::DrawText(dc, m_pManager, measure, shown.GetData(), 0, label->GetFont(), style);
    }
    const int height = (measure.bottom - measure.top) + text.top + text.bottom;
    label->SetFixedHeight(height, false);
    return height;
}
