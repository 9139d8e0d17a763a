#include "search/CSearchDetailItemMessage.h"

#include <algorithm>
#include <cwchar>

#include "chat/services/CChatSessionService.h"
#include "search/CSearchDetailCommentExpandCollapseItem.h"
#include "search/CSearchDetailItemMessageContent.h"
#include "contacts/CContactsItemBase.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr int kViewContext = 20218;
constexpr int kHideContext = 20219;
constexpr int kJump = 20220;
constexpr int kHeaderWithConversation = 20231;
constexpr int kOpenRoom = 48;
constexpr int kFoldedRoom = 14;
constexpr int kBarMinWidth = 164;
constexpr int kBarHeight = 34;
constexpr int kBarRise = 3;
const wchar_t* const kRowSelectedImage = L"restype='QPIMGRES' res='detail_item_bg_select.png' corner='20,20,20,20'";
const wchar_t* const kRowHoverImage = L"restype='QPIMGRES' res='detail_item_bg_hover.png' corner='20,20,20,20'";
const wchar_t* const kLoadedImage = L"restype='QPIMGRES' res='detail_item_content_loaded.png' corner='20,20,20,20'";

CSearchDetailItemMessageContent* AsLine(DuiLib::CControlUI* control) {
    return control ? static_cast<CSearchDetailItemMessageContent*>(
                         control->GetInterface(L"CSearchDetailItemMessageContent"))
                   : nullptr;
}

// Logical width: the larger of minimum and fixed width, and of the width
// its text asks for (a longer translation is not cut).
int WidestOf(DuiLib::CControlUI* control) {
    if (!control) return 0;
    const int scale = std::max(1, control->Scale(100));
    const int text = ::MulDiv(control->EstimateSize(SIZE{9999, 9999}, true).cx, 100, scale);
    return std::max({control->GetMinWidth(), control->GetFixedWidth(), text});
}

}  // namespace

CSearchDetailItemMessage::CSearchDetailItemMessage(DuiLib::CPaintManagerUI* manager, bool hasConversationLine)
    : CDeferredShiftRow<CSearchDetailListItemBase>(manager), hasConversationLine_(hasConversationLine) {
    static DuiLib::CDialogBuilder layout;
    BuildRowLayout(layout, kLayout, this, manager, this);
    InitControls();
}

CSearchDetailItemMessage::~CSearchDetailItemMessage() {
    if (timeoutTimer_) Cmm::KillThreadTimer(timeoutTimer_);
}

LPVOID CSearchDetailItemMessage::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"CSearchDetailItemMessage") == 0) return this;
    if (pstrName && wcscmp(pstrName, L"AccListItemContainer") == 0)
        return static_cast<DuiLib::IAccListItemContainerImpl*>(this);
    return CDeferredShiftRow<CSearchDetailListItemBase>::GetInterface(pstrName);
}

// Runs after the build and again at the toolkit's initialisation: it finds
// what is there and makes the main line once.
void CSearchDetailItemMessage::InitControls() {
    pulp_ = FindRowControlByName(this, L"vl_main_pulp");
    peel_ = FindRowControlByName(this, L"vl_main_peel");
    lines_ = dynamic_cast<DuiLib::CContainerUI*>(FindRowControlByName(this, L"vl_main"));
    commandBar_ = FindRowControlByName(this, L"hl_float_command_bar");
    commandArea_ = dynamic_cast<DuiLib::CContainerUI*>(FindRowControlByName(this, L"hl_float_command"));
    padding_ = FindRowControlByName(this, L"ctrl_padding");
    viewButton_ = dynamic_cast<DuiLib::CButtonUI*>(FindRowControlByName(this, L"bn_view_content"));
    jumpButton_ = dynamic_cast<DuiLib::CButtonUI*>(FindRowControlByName(this, L"bn_jump"));
    waitingArea_ = FindRowControlByName(this, L"hl_wait_gif");
    waitingGif_ = dynamic_cast<DuiLib::CGifImageUI*>(FindRowControlByName(this, L"gif_waiting"));
    HearNotificationsOf(viewButton_);
    HearNotificationsOf(jumpButton_);
    if (jumpButton_) jumpButton_->SetText(LoadResString(kJump).c_str());
    if (viewButton_) viewButton_->SetText(LoadResString(contextOpen_ ? kHideContext : kViewContext).c_str());
    if (lines_ && !mainContent_) {
        mainContent_ = new CSearchDetailItemMessageContent(paintManager_, this, hasConversationLine_);
        lines_->Add(mainContent_);
    }
}

// ---- lines ----

DuiLib::CControlUI* CSearchDetailItemMessage::GetRowAt(int index) const {
    if (!lines_ || index < 0 || index >= lines_->GetCount()) return nullptr;
    return lines_->GetItemAt(index);
}

CSearchDetailItemMessageContent* CSearchDetailItemMessage::GetLineAt(int index) const { return AsLine(GetRowAt(index)); }

int CSearchDetailItemMessage::GetRowCount() const { return lines_ ? lines_->GetCount() : 0; }

int CSearchDetailItemMessage::GetLineCount() const {
    int count = 0;
    for (int i = 0; i < GetRowCount(); ++i)
        if (GetLineAt(i)) ++count;
    return count;
}

CSearchDetailItemMessageContent* CSearchDetailItemMessage::GetNthLine(int n) const {
    for (int i = 0; i < GetRowCount(); ++i)
        if (CSearchDetailItemMessageContent* line = GetLineAt(i))
            if (n-- == 0) return line;
    return nullptr;
}

int CSearchDetailItemMessage::IndexOfMainContent() const {
    return lines_ && mainContent_ ? lines_->GetItemIndex(mainContent_) : -1;
}

CSearchDetailItemMessageContent* CSearchDetailItemMessage::AddContextLine(const Text& sender, const Text& time,
                                                                          const Text& body, int index) {
    if (!lines_) return nullptr;
    auto* line = new CSearchDetailItemMessageContent(paintManager_, this, false);
    line->SetTexts(L"", sender, time, body);
    if (index < 0) lines_->Add(line);
    else lines_->AddAt(line, index);
    return line;
}

CSearchDetailCommentExpandCollapseItem* CSearchDetailItemMessage::AddExpanderRow(int index,
                                                                                 IExpandCollapseCallBack* callback) {
    if (!lines_) return nullptr;
    auto* row = new CSearchDetailCommentExpandCollapseItem(paintManager_, callback);
    row->SetIds(data_.peerId, data_.messageId);
    if (index < 0) lines_->Add(row);
    else lines_->AddAt(row, index);
    return row;
}

int CSearchDetailItemMessage::RemoveLinesBefore() {
    int removed = 0;
    while (lines_ && lines_->GetCount() >= 2 && lines_->GetItemAt(0) != mainContent_) {
        lines_->RemoveAt(0);
        ++removed;
    }
    return removed;
}

int CSearchDetailItemMessage::RemoveLinesAfter() {
    int removed = 0;
    while (lines_ && lines_->GetCount() >= 2 && lines_->GetItemAt(lines_->GetCount() - 1) != mainContent_) {
        lines_->RemoveAt(lines_->GetCount() - 1);
        ++removed;
    }
    return removed;
}

bool CSearchDetailItemMessage::RemoveRowAt(int index) {
    DuiLib::CControlUI* row = GetRowAt(index);
    if (!row || row == mainContent_) return false;
    return lines_->RemoveAt(index);
}

CSearchDetailItemMessageContent* CSearchDetailItemMessage::FirstReplyLine() const {
    for (int i = 0; i < GetRowCount(); ++i)
        if (CSearchDetailItemMessageContent* line = GetLineAt(i))
            if (!line->IsTopLevel()) return line;
    return nullptr;
}

CSearchDetailItemMessageContent* CSearchDetailItemMessage::LastReplyLine() const {
    for (int i = GetRowCount() - 1; i >= 0; --i)
        if (CSearchDetailItemMessageContent* line = GetLineAt(i))
            if (!line->IsTopLevel()) return line;
    return nullptr;
}

void CSearchDetailItemMessage::RefreshMainContent() {
    if (!mainContent_) return;
    mainContent_->SetTexts(mainContent_->GetConversationName(), mainContent_->GetSenderText(),
                           mainContent_->GetTimeText(), contextOpen_ ? data_.expandedText : data_.collapsedText);
    mainContent_->SetCurrent(contextOpen_);
    if (hasConversationLine_) mainContent_->SetShowConversation(!contextOpen_);
    mainContent_->SetMessageId(data_.messageId);
    mainContent_->SetSessionId(data_.peerId);
    mainContent_->SetTime(data_.time);
    mainContent_->Refresh();
    mainContent_->SetHighlights(contextOpen_ ? data_.expandedRanges : data_.collapsedRanges);
}

// ---- waiting and the context header ----

void CSearchDetailItemMessage::SetWaiting(bool on) {
    if (on) {
        if (viewButton_) viewButton_->SetVisible(false);
        if (waitingArea_) waitingArea_->SetVisible(true);
        // Decoded when first wanted: thousands of rows never wait.
        if (waitingGif_ && !waitingGif_->GetImage()) waitingGif_->LoadGifImage(L"waiting.gif", L"QPIMGRES");
        if (waitingGif_) waitingGif_->StartAnimation();
        return;
    }
    if (waitingGif_) waitingGif_->StopAnimation();
    if (waitingArea_) waitingArea_->SetVisible(false);
    if (viewButton_) viewButton_->SetVisible(true);
}

void CSearchDetailItemMessage::StartWaitingTimeout() {
    if (timeoutTimer_) Cmm::KillThreadTimer(timeoutTimer_);
    timeoutTimer_ = Cmm::SetThreadTimer(kWaitingTimeoutMs, this);
}

void CSearchDetailItemMessage::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId != timeoutTimer_) return;
    Cmm::KillThreadTimer(timeoutTimer_);
    timeoutTimer_ = 0;
    SetWaiting(false);
}

void CSearchDetailItemMessage::ShowContextHeader(bool show) {
    auto* peel = dynamic_cast<DuiLib::CContainerUI*>(peel_);
    if (!contextHeader_ && mainContent_ && peel) {
        contextHeader_ = new DuiLib::CLabelUI();
        if (hasConversationLine_) {
            Text text = LoadResString(kHeaderWithConversation);
            text.Replace(L"%1", mainContent_->GetTimeText().c_str());
            text.Replace(L"%2", mainContent_->GetConversationName().c_str());
            contextHeader_->SetShowHtml(true);
            contextHeader_->SetText(text.c_str());
        } else {
            contextHeader_->SetText(mainContent_->GetTimeText().c_str());
            contextHeader_->SetFont(2);
        }
        contextHeader_->SetPadding(RECT{16, 0, 0, 0});
        contextHeader_->SetAttribute(L"align", L"left;singleline");
        contextHeader_->SetAttribute(L"valign", L"vcenter");
        contextHeader_->SetFixedHeight(32);
        contextHeader_->SetVisible(false);
        peel->AddAt(contextHeader_, 0);
    }
    if (contextHeader_) contextHeader_->SetVisible(show);
}

bool CSearchDetailItemMessage::IsCommandFocused() const {
    return viewButton_ && jumpButton_ && (viewButton_->IsFocused() || jumpButton_->IsFocused());
}

// ---- size, place and look ----

SIZE CSearchDetailItemMessage::EstimateSize(SIZE szAvailable, bool bScaled) {
    if (!lines_ || lines_->GetCount() == 0) return SIZE{0, 0};
    int height = 0;
    for (int i = 0; i < lines_->GetCount(); ++i) {
        DuiLib::CControlUI* row = lines_->GetItemAt(i);
        if (row->IsVisible()) height += row->EstimateSize(szAvailable, bScaled).cy;
    }
    const int room = contextHeader_ && contextHeader_->IsVisible() ? kOpenRoom : kFoldedRoom;
    height += bScaled ? Scale(room) : room;
    return SIZE{0, height};
}

void CSearchDetailItemMessage::SetPos(RECT rc, bool bNeedInvalidate) {
    CDeferredShiftRow<CSearchDetailListItemBase>::SetPos(rc, bNeedInvalidate);
    if (!commandBar_) return;
    int needed = WidestOf(viewButton_);
    if (waitingArea_ && waitingArea_->GetFixedWidth() != needed) waitingArea_->SetFixedWidth(needed);
    needed += WidestOf(jumpButton_);
    if (commandArea_) {
        const RECT inset = commandArea_->GetInset();
        needed += inset.left + inset.right;
    }
    if (padding_) needed += padding_->GetFixedWidth();
    const int width = std::max(needed + 1, kBarMinWidth);
    // Laid over the row's top-right corner: its float place (relative to
    // the row) holds for any later layout of its parent; placed at once too.
    const int rowLogical = ::MulDiv(rc.right - rc.left, 100, std::max(1, Scale(100)));
    // Set only when changed: each setter marks the row's layout for a
    // layout, which for a row in view sent every scroll step on a walk
    // through the window's whole tree.
    const SIZE xy = commandBar_->GetFixedXY();
    if (xy.cx != rowLogical - width || xy.cy != -kBarRise) commandBar_->SetFixedXY(SIZE{rowLogical - width, -kBarRise});
    if (commandBar_->GetFixedWidth() != width) commandBar_->SetFixedWidth(width);
    if (commandBar_->GetFixedHeight() != kBarHeight) commandBar_->SetFixedHeight(kBarHeight);
    const RECT bar{rc.right - Scale(width), rc.top - Scale(kBarRise), rc.right,
                   rc.top - Scale(kBarRise) + Scale(kBarHeight)};
    commandBar_->SetPos(bar, bNeedInvalidate);
}

void CSearchDetailItemMessage::OnSelected(bool) { UpdateVisualState(); }

void CSearchDetailItemMessage::SetHot(bool hot) {
    hot_ = hot;
    UpdateVisualState();
}

void CSearchDetailItemMessage::UpdateVisualState() {
    const bool selected = IsSelected();
    if (pulp_) pulp_->SetBkImage(selected ? kRowSelectedImage : hot_ ? kRowHoverImage : L"");
    if (commandBar_ && commandBar_->IsVisible() != (selected || hot_)) {
        commandBar_->SetVisible(selected || hot_);
        // The bar's holder is laid out at once: left marked, a hover moving
        // to the next row as the list scrolls sent the window through its
        // whole tree of rows.
        DuiLib::CControlUI* holder = commandBar_->GetParent();
        const RECT at = holder ? holder->GetPos() : RECT{0, 0, 0, 0};
        if (!::IsRectEmpty(&at)) holder->SetPos(at, false);
    }
    CChatSessionService* service = GetChatSessionService();
    if (service && service->IsBuddyType2(data_.peerId)) {
        if (viewButton_) viewButton_->SetEnabled(false);
        if (jumpButton_) jumpButton_->SetEnabled(false);
    }
}

// ---- reports ----

void CSearchDetailItemMessage::Notify(DuiLib::TNotifyUI& msg) {
    if (msg.sType != DUI_MSGTYPE_CLICK || !viewButton_ || !jumpButton_) return;
    if (msg.pSender == jumpButton_) {
        if (paintManager_) paintManager_->SendNotify(this, L"JumpContext", 0, 0, false);
        return;
    }
    if (msg.pSender != viewButton_) return;
    std::weak_ptr<int> alive = GetLifeToken();
    SetContextVisible(!contextOpen_);
    if (alive.expired() || !peel_) return;
    peel_->SetBkImage(contextOpen_ ? kLoadedImage : L"");
}

void CSearchDetailItemMessage::SetContextVisible(bool open) {
    contextOpen_ = open;
    if (paintManager_) paintManager_->SendNotify(this, L"SetContextVisible", open ? 1 : 0, 0, true);
    if (viewButton_) viewButton_->SetText(LoadResString(open ? kHideContext : kViewContext).c_str());
    if (open) Select(true);
}

DuiLib::CDuiString CSearchDetailItemMessage::GetAccDisplayName() {
    if (!lines_) return L"SeachDetailMessage";
    Text text;
    for (int i = 0; i < lines_->GetCount(); ++i)
        if (CSearchDetailItemMessageContent* line = GetLineAt(i)) {
            text += line->GetAccessibleText();
            text += L" ";
        }
    accessibleText_ = text;
    return accessibleText_.c_str();
}
