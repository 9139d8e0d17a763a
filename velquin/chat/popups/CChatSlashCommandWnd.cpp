#include "chat/popups/CChatSlashCommandWnd.h"

#include <algorithm>

#include "chat/page/FindNamedControl.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "container/CHVWndContainer.h"
#include "host/IHostChat.h"
#include "monitor/CMonitorList.h"
#include "notification/ThreadTimers.h"
#include "utils/UIWindowUtils.h"
#include "windows/CLayeredWndFrame.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

constexpr int kShadowMargin = 14;
// The popup's corners are rounded to sit inside its rounded shadow frame.
constexpr int kShadowCorner = 10;

// The chat UI manager's mark that a slash popup is shown.
void SetSlashListMarker(uint8_t value) {
    if (CChatUIManager* chat = GetChatUIManagerImpl()) chat->slashListMarker = value;
}

}  // namespace

CChatSlashCommandWnd::CChatSlashCommandWnd(const Text& sessionId, ISlashCommandWndSink* sink, HWND owner)
    : CPopupWindow(false, kLayout), sessionId_(sessionId), sink_(sink), owner_(owner) {}

CChatSlashCommandWnd::~CChatSlashCommandWnd() {
    KillTimerOf(fillTimer_);
    if (frame_) frame_->Destroy();
}

void CChatSlashCommandWnd::Reset(const Text& sessionId, ISlashCommandWndSink* sink) {
    filled_ = 0;
    sessionId_ = sessionId;
    sink_ = sink;
}

// ---- window -----------------------------------------------------------------------------

LRESULT CChatSlashCommandWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // The mark follows the window, whoever shows or hides it: our own Hide,
    // the container on the owner's deactivation, or the owner minimised.
    case WM_SHOWWINDOW: SetSlashListMarker(wParam ? 1 : 0); break;
    case WM_DESTROY: OnDestroyed(); break;
    default: break;
    }
    return CPopupWindow::HandleMessage(message, wParam, lParam);
}

void CChatSlashCommandWnd::OnContentCreated() {
    FindNamedControl(this, list_, L"list_slash_command");
    if (auto* all = dynamic_cast<DuiLib::CContainerUI*>(GetContentContainer())) all->SetInset(RECT{0, 0, 0, 0});
    MarkInvisibleLayeredWindow(GetHWND());
}

void CChatSlashCommandWnd::OnDestroyed() {
    KillTimerOf(fillTimer_);
    if (list_) list_->RemoveAll();
    list_ = nullptr;
    filled_ = 0;
    if (frame_) frame_->Destroy();
    frame_.reset();
    SetSlashListMarker(0);
    ::RemovePropW(GetHWND(), L"PROP_INVISIBLE_LAYERED_WINDOW");
}

void CChatSlashCommandWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType != L"dpi_changed" || !sink_ || !::IsWindowVisible(GetHWND())) return;
    POINT caret = caret_;
    int value = 0;
    sink_->GetSlashCommandCaret(caret, value);
    ShowAtCaret(caret.x, caret.y);
}

void CChatSlashCommandWnd::GetContentSize(SIZE& size) {
    size = {DuiLib::CHighDpi::ToPixel(ContentWidth(), this), DuiLib::CHighDpi::ToPixel(ContentHeight(), this)};
}

// The width the popup's layout asks for, never below the popup's own.
int CChatSlashCommandWnd::ContentWidth() const {
    DuiLib::CControlUI* root = list_ ? list_->GetParent() : nullptr;
    return std::max(kMinWidth, root ? root->GetFixedWidth() : 0);
}

// ---- filling ----------------------------------------------------------------------------

CChatSlashCommandItem* CChatSlashCommandWnd::RowAt(int index) {
    if (!list_) return nullptr;
    if (index < list_->GetCount()) return dynamic_cast<CChatSlashCommandItem*>(list_->GetItemAt(index));
    auto* row = new CChatSlashCommandItem(this);
    if (!list_->Add(row)) {
        delete row;
        return nullptr;
    }
    if (!row->Build(GetPaintManager())) {
        list_->Remove(row);
        return nullptr;
    }
    return row;
}

void CChatSlashCommandWnd::AddRow(int kind, const SlashCommandRecord& record, const Text& appName,
                                  const Text& prefix, const Text& parameter) {
    CChatSlashCommandItem* row = RowAt(filled_);
    if (!row) return;
    const bool header = kind == CChatSlashCommandItem::kAppHeader || kind == CChatSlashCommandItem::kBuiltInHeader;
    const bool padded = kind == CChatSlashCommandItem::kLastUsedTitle || (header && filled_ > 0);
    row->Set(kind, record, appName, prefix, parameter, padded);
    ++filled_;
}

void CChatSlashCommandWnd::Fill(const std::vector<SlashCommandRecord>& commands, bool withLastUsed) {
    if (!list_) return;
    for (int i = 0; i < list_->GetCount(); ++i)
        if (auto* row = dynamic_cast<CChatSlashCommandItem*>(list_->GetItemAt(i))) row->Clear();
    filled_ = 0;
    CChatSessionService* service = GetChatSessionService();
    std::vector<Text> headed;
    for (const SlashCommandRecord& record : commands) {
        if (record.appId.IsEmpty()) continue;
        Text name;
        uint8_t isMe = 0;
        if (service) service->GetBuddyNameByJid(record.appId, name, isMe);
        if (name.IsEmpty()) name = record.appId;
        const bool known = std::any_of(headed.begin(), headed.end(),
                                       [&](const Text& id) { return id.CompareNoCase(record.appId.GetString()) == 0; });
        IHostBuddy* app = service ? service->GetBuddyByJid(record.appId) : nullptr;
        if (!known) {
            headed.push_back(record.appId);
            AddRow(CChatSlashCommandItem::kAppHeader, record, name, Text(), Text());
            if (app && filled_ > 0)
                if (CChatSlashCommandItem* header = RowAt(filled_ - 1)) header->SetAppPicture(app->GetPicturePath());
        }
        const Text prefix = app ? app->GetCommandPrefix() : Text();
        AddRow(CChatSlashCommandItem::kAppCommand, record, name, prefix, Text());
    }
    bool builtInHeader = false;
    Text me;
    if (service) service->GetMyJid(me);
    for (const SlashCommandRecord& record : commands) {
        if (!record.appId.IsEmpty()) continue;
        if (!builtInHeader) AddRow(CChatSlashCommandItem::kBuiltInHeader, record, Text(), Text(), Text());
        builtInHeader = true;
        // A built-in command is the user's own.
        SlashCommandRecord own = record;
        own.appId = me;
        AddRow(CChatSlashCommandItem::kBuiltInCommand, own, Text(), record.command, Text());
    }
    if (withLastUsed) AddLastUsedRows(commands);
    for (int i = 0; i < filled_; ++i)
        if (CChatSlashCommandItem* row = RowAt(i)) row->UpdateAccessibleName(i + 1, filled_);
    SetTimerOn(fillTimer_, kFillDelayMs, this);
}

// The command used last, when it is still one of the listed app commands:
// "/prefix command parameter" matches the app command "prefix command".
void CChatSlashCommandWnd::AddLastUsedRows(const std::vector<SlashCommandRecord>& commands) {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    const Text used = messenger ? messenger->GetLastSlashCommand() : Text();
    if (used.IsEmpty()) return;
    Text typed = used;
    if (typed.GetAt(0) == L'/') typed = typed.Mid(1);
    typed.MakeLower();
    for (const SlashCommandRecord& record : commands) {
        if (record.appId.IsEmpty()) continue;
        IHostBuddy* app = service->GetBuddyByJid(record.appId);
        Text full = app ? Text(app->GetCommandPrefix()) : Text();
        if (!full.IsEmpty() && full.GetAt(0) == L'/') full = full.Mid(1);
        full = full.IsEmpty() ? record.command : full + L" " + record.command;
        full.MakeLower();
        const int length = full.GetLength();
        if (full.IsEmpty() || typed.Left(length) != full || (typed.GetLength() > length && typed.GetAt(length) != L' '))
            continue;
        Text command = used, parameter;
        const int blank = used.FindIndex(L" ");
        if (used.GetAt(0) == L'/' && blank > 0) {
            command = used.Left(blank);
            parameter = used.Mid(blank + 1);
        }
        SlashCommandRecord last = record;
        last.command = Text();
        AddRow(CChatSlashCommandItem::kLastUsedTitle, last, Text(), Text(), Text());
        AddRow(CChatSlashCommandItem::kLastUsedCommand, last, Text(), command, parameter);
        return;
    }
}

void CChatSlashCommandWnd::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId == 0 || timerId != fillTimer_) return;
    KillTimerOf(fillTimer_);
    FinishFill();
}

void CChatSlashCommandWnd::FinishFill() {
    KillTimerOf(fillTimer_);
    const std::vector<CChatSlashCommandItem*> rows = Rows();
    CChatSlashCommandItem* last = nullptr;
    for (CChatSlashCommandItem* row : rows)
        if (row->IsSelectable()) last = row;
    if (last) Select(last);
    if (list_ && !rows.empty()) list_->EnsureVisible(list_->GetItemIndex(rows.back()));
    for (CChatSlashCommandItem* row : rows) {
        DuiLib::CLabelUI* label = row->GetPrefixLabel();
        if (!row->IsSelectable() || !label) continue;
        const int width = label->GetPos().right - label->GetPos().left;
        // The text's own one-line width (the label's estimate is its layout
        // size, not its text's).
        const SIZE wanted = label->GetFitContentSize(9999);
        const bool cut = width > 0 && wanted.cx > width;
        label->SetToolTip(cut ? row->PlainText().GetString() : L"");
        const UINT style = label->GetTextStyle();
        label->SetTextStyle(cut ? (style | DT_END_ELLIPSIS) : (style & ~static_cast<UINT>(DT_END_ELLIPSIS)));
    }
}

std::vector<CChatSlashCommandItem*> CChatSlashCommandWnd::Rows() const {
    std::vector<CChatSlashCommandItem*> rows;
    if (!list_) return rows;
    for (int i = 0; i < list_->GetCount() && static_cast<int>(rows.size()) < filled_; ++i)
        if (auto* row = dynamic_cast<CChatSlashCommandItem*>(list_->GetItemAt(i))) rows.push_back(row);
    return rows;
}

CChatSlashCommandItem* CChatSlashCommandWnd::Selected() const {
    for (CChatSlashCommandItem* row : Rows())
        if (row->IsSelected()) return row;
    return nullptr;
}

int CChatSlashCommandWnd::ContentHeight() const {
    int height = 0;
    for (CChatSlashCommandItem* row : Rows())
        if (row->IsVisible()) height += row->RowHeight() + row->GetPadding().top + row->GetPadding().bottom;
    if (list_) {
        const RECT inset = list_->GetInset();
        const RECT padding = list_->GetPadding();
        height += inset.top + inset.bottom + padding.top + padding.bottom;
    }
    return height > kMaxHeight - 1 ? kMaxHeight : height;
}

// ---- showing ----------------------------------------------------------------------------

void CChatSlashCommandWnd::ShowAtCaret(int caretX, int caretY) {
    if (!GetHWND() || !::IsWindow(GetHWND())) return;
    caret_ = {caretX, caretY};
    const std::vector<CChatSlashCommandItem*> rows = Rows();
    // An empty popup would be a bare strip that swallows Enter.
    if (rows.empty()) {
        if (::IsWindowVisible(GetHWND())) Hide();
        return;
    }
    const int firstRow = rows.empty() ? 0 : DuiLib::CHighDpi::ToPixel(rows.front()->RowHeight(), this);
    SIZE size = {};
    GetContentSize(size);
    RECT place = {caretX, caretY - firstRow - size.cy, caretX + size.cx, caretY - firstRow};
    const int scale = static_cast<int>(GetScaleFactor());
    RECT logical = {MulDiv(place.left, 100, scale), MulDiv(place.top, 100, scale), MulDiv(place.right, 100, scale),
                    MulDiv(place.bottom, 100, scale)};
    const RECT before = logical;
    FitRectIntoMonitor(&logical, true, this);
    if (!::EqualRect(&logical, &before)) {
        place.left = MulDiv(logical.left, scale, 100);
        place.top = MulDiv(logical.top, scale, 100) - 2;
    }
    ::SetWindowPos(GetHWND(), nullptr, place.left, place.top, size.cx, size.cy,
                   SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    const int corner = DuiLib::CHighDpi::ToPixel(kShadowCorner, this);
    if (HRGN round = ::CreateRoundRectRgn(0, 0, size.cx + 1, size.cy + 1, corner, corner))
        if (!::SetWindowRgn(GetHWND(), round, TRUE)) ::DeleteObject(round);  // the window owns a region it took
    ShowWindowCmd(SW_SHOWNOACTIVATE);
    if (!frame_) frame_ = std::make_unique<CLayeredWndFrame>();
    const int margin = DuiLib::CHighDpi::ToPixel(kShadowMargin, this);
    frame_->targetWindow = GetHWND();
    ::GetWindowRect(GetHWND(), &frame_->targetRect);
    frame_->Show(GetHWND(), margin, margin, margin, margin);
    if (frame_->m_hWnd) MarkInvisibleLayeredWindow(frame_->m_hWnd);
    frame_->Reposition();
}

bool CChatSlashCommandWnd::Hide() {
    if (sink_) sink_->OnSlashCommandPopupHidden();
    if (frame_ && frame_->m_hWnd) ::ShowWindow(frame_->m_hWnd, SW_HIDE);
    if (!GetHWND()) return false;
    ShowWindowCmd(SW_HIDE);
    return true;
}

// ---- choosing ---------------------------------------------------------------------------

bool CChatSlashCommandWnd::OnForwardedKey(UINT key, const Text& composeText) {
    if (!GetHWND() || !::IsWindowVisible(GetHWND()) || filled_ == 0) return false;
    switch (key) {
    case VK_RETURN: CommitSelected(); return true;
    case VK_TAB: Complete(composeText); return true;
    case VK_ESCAPE:
        // The mention list and the font-style window go with it.
        Hide();
        CHVWndContainer::GetInstance().HideInputPopups();
        return true;
    case VK_UP: MoveSelection(-1); return true;
    case VK_DOWN: MoveSelection(1); return true;
    default: return key >= VK_PRIOR && key <= VK_DOWN;
    }
}

void CChatSlashCommandWnd::Select(CChatSlashCommandItem* item) {
    for (CChatSlashCommandItem* row : Rows()) row->SetSelected(row == item);
}

void CChatSlashCommandWnd::OfferToSink(CChatSlashCommandItem* item) {
    if (sink_ && item) sink_->OnSlashCommandChosen(item->GetAppId(), item->FullText());
}

void CChatSlashCommandWnd::CommitSelected() {
    CChatSlashCommandItem* selected = Selected();
    if (!selected) return;
    const Text appId = selected->GetAppId();
    const Text text = selected->FullText();
    if (sink_) {
        sink_->OnBeforeSlashCommandCommit(1);
        sink_->OnSlashCommandChosen(appId, text);
    }
    Hide();
}

void CChatSlashCommandWnd::Complete(const Text& composeText) {
    CChatSlashCommandItem* only = nullptr;
    int appCommands = 0;
    for (CChatSlashCommandItem* row : Rows()) {
        const int kind = row->GetKind();
        if (kind == CChatSlashCommandItem::kAppCommand || kind == CChatSlashCommandItem::kLastUsedCommand) {
            ++appCommands;
            only = row;
        }
    }
    if (appCommands == 1) {
        Select(only);
        CommitSelected();
        return;
    }
    CChatSlashCommandItem* selected = Selected();
    if (!selected) {
        Hide();
        return;
    }
    if (composeText != selected->GetPrefix() + L" ") {
        OfferToSink(selected);
        return;
    }
    MoveSelection(1, true);
    OfferToSink(Selected());
}

void CChatSlashCommandWnd::MoveSelection(int step, bool forceWrap) {
    std::vector<CChatSlashCommandItem*> selectable;
    for (CChatSlashCommandItem* row : Rows())
        if (row->IsSelectable() && row->IsVisible()) selectable.push_back(row);
    if (selectable.empty()) return;
    const auto at = std::find(selectable.begin(), selectable.end(), Selected());
    int next = at == selectable.end() ? (step > 0 ? 0 : static_cast<int>(selectable.size()) - 1)
                                      : static_cast<int>(at - selectable.begin()) + step;
    const int count = static_cast<int>(selectable.size());
    if (next < 0 || next >= count) {
        if (!forceWrap && !(list_ && list_->IsWrapSelect())) return;
        next = (next + count) % count;
    }
    Select(selectable[next]);
    if (!list_) return;
    if (next == 0) list_->SetScrollPos(SIZE{0, 0});
    else list_->EnsureVisible(list_->GetItemIndex(selectable[next]));
}

void CChatSlashCommandWnd::OnSlashItemClicked(CChatSlashCommandItem* item) {
    if (!item || !item->IsSelectable()) return;
    Select(item);
    CommitSelected();
}

void CChatSlashCommandWnd::OnSlashItemChanged(CChatSlashCommandItem* item) {
    if (!item || !item->IsSelectable() || item->IsSelected()) return;
    Select(item);
    OfferToSink(item);
}
