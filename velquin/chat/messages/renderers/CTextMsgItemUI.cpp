#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/messages/renderers/TextBodyLimit.h"

#include <algorithm>
#include <climits>
#include <cwctype>
#include <map>
#include <string>

#include "chat/messages/items/IMessageContextMenuSink.h"
#include "chat/messages/list/CMessageRichEditPool.h"
#include "chat/messages/renderers/CBodyEditSlotUI.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/FontStyleRanges.h"
#include "chat/services/MessageStates.h"
#include "notification/CNotificationCenter.h"
#include "chat/services/ChatPayloads.h"
#include "notification/SinkPayloads.h"
#include "notification/ThreadTimers.h"
#include "host/HostServices.h"
#include "services/MainUIServices.h"
#include "sinks/MessengerRecords.h"
#include "chat/services/CTextMsgEmojiParser.h"
#include "chat/services/ChatWindowHelpers.h"
#include "list/CListUIEx.h"
#include "richedit/CTextLinkUIRichEdit.h"
#include "TextLineSelection.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const int kStringUnreadable = 61010;
const int kStringUpdateToSee = 61001;
const int kStringCannotDecrypt = 10724;
const int kStringExternal = 20296;
const int kStringFailedPrefix = 7621;
const int kStringFailed = 20367;

const int kDecryptDone = 37;
// A cleared mark keeps its label a while; a search highlight lasts longer.
const UINT kMarkUnreadHideMs = 6000;
const UINT kHighlightMs = 10000;
// A body line's height in the UI font, for a row not measured yet.
const int kProvisionalLineHeight = 17;

bool In(int value, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), value) != set.end(); }

// The RowMessageState of a text row: one set for others' messages, one for
// the user's own.
int MessageStateOf(const ChatMessageItem& record) {
    namespace M = MessageState;
    namespace R = RowMessageState;
    const bool own = record.isFromMe != 0;
    const bool encrypted = record.e2eState != 0;
    if (!encrypted && !(own && In(record.state, {M::Undelivered, M::Resending, M::Decrypted, M::NotReadableHere,
                                                 M::NotReadableHereB, M::NeedsUpdate, M::NeedsUpdateB})))
        return own ? R::OwnPlain : R::Plain;
    switch (record.state) {
    case M::Decrypted: return own ? R::OwnDecrypted : R::Decrypted;
    case M::NotReadableHere: return own ? R::OwnNotReadableHere : R::NotReadableHere;
    case M::NotReadableHereB: return own ? R::OwnNotReadableHere : R::NotReadableHereB;
    case M::NeedsUpdate: return own ? R::OwnNeedsUpdate : R::NeedsUpdate;
    case M::NeedsUpdateB: return own ? R::OwnNeedsUpdateB : R::NeedsUpdateB;
    case M::Undelivered:
    case M::Resending: return own ? R::OwnSendFailed : R::Undecryptable;
    case M::Unreadable: return own ? R::OwnUnreadable : R::Undecryptable;
    default: return own ? R::OwnUndecryptable : R::Undecryptable;
    }
}

}  // namespace

CTextMsgItemUI::CTextMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                               ISessionEditInputHandler::CopyPasteDelegate* copyPaste, bool light)
    : CMessageItemWithHeaderAndAvatar(manager, callback, light), emojiParser_(new CTextMsgEmojiParser()),
      copyPaste_(copyPaste) {
    if (!light) BuildRowBody();
}

void CTextMsgItemUI::BuildRowBody() {
    // The body edit's place holds a slot until the row is given an edit.
    // Built straight into the row: a free-standing layout would size the
    // window to its own.
    SetBodyControl(BuildLayout(407, L"xml", bodyContainer_));
    if (DuiLib::CControlUI* body = bodyControl_) {
        static const wchar_t* const kNames[] = {L"win_text_msg_container", L"win_text_msg_body",
                                                L"win_link_preview_container", L"btn_try_dec", L"edit_msg"};
        DuiLib::CControlUI* found[5] = {};
        FindNamed(body, kNames, found, 5);
        textContainer_ = found[0];
        textBody_ = found[1];
        previewContainer_ = found[2];
        tryDecryptButton_ = found[3];
        if (tryDecryptButton_) tryDecryptButton_->OnNotify += DuiLib::MakeDelegate(this, &CTextMsgItemUI::OnBodyNotify);
        editSlot_ = dynamic_cast<CBodyEditSlotUI*>(found[4]);
    }
    // Until DoInit places it, the body belongs to nobody: put it in now so
    // that the row owns it from the start.
    if (bodyContainer_ && bodyControl_ && bodyContainer_->GetCount() == 0) bodyContainer_->Add(bodyControl_);
}

void CTextMsgItemUI::ReplayRecorded() {
    CMessageItemWithHeaderAndAvatar::ReplayRecorded();
    SetOwnMessage(ownMessage_);
    UpdateBubbleBackground();
    if (IsKeepAllEdits()) AcquireBodyEdit();
}

void CTextMsgItemUI::SetOwnMessage(bool own) {
    ownMessage_ = own;
    if (senderName_) senderName_->SetAttribute(L"cursor", own ? L"arrow" : L"hand");
}

// A held edit stands in the slot's place and goes with the layout; the
// slot is then the row's own.
CTextMsgItemUI::~CTextMsgItemUI() {
    KillTimerOf(markUnreadTimer_);
    KillTimerOf(highlightTimer_);
    ReleaseLinkPreviews();
    if (tryDecryptButton_) tryDecryptButton_->OnNotify -= DuiLib::MakeDelegate(this, &CTextMsgItemUI::OnBodyNotify);
    if (HeldBodyEdit()) delete editSlot_;
}

DuiLib::CControlUI* CTextMsgItemUI::CreateRowControl(LPCTSTR className) {
    if (wcscmp(className, L"TextLinkRichEdit") == 0) return new CBodyEditSlotUI();
    return CMessageItemWithHeaderAndAvatar::CreateRowControl(className);
}

LPCTSTR CTextMsgItemUI::GetClass() const { return L"TextMsgItemUI"; }

LPVOID CTextMsgItemUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"TextMsgItemUI") == 0) return this;
    return CMessageItemWithHeaderAndAvatar::GetInterface(pstrName);
}

CTextLinkUIRichEdit* CTextMsgItemUI::GetBodyLinkEdit() {
    return dynamic_cast<CTextLinkUIRichEdit*>(lentEdit_ ? lentEdit_ : GetBodyEdit());
}

void CTextMsgItemUI::DoInit() {
    const bool first = !IsRowInitialised();
    CMessageItemWithHeaderAndAvatar::DoInit();
    if (!first) return;
    MarkRowInitialised();
}

Text CTextMsgItemUI::GetMessageId() { return renderInputs_.empty() ? Text() : renderInputs_.back().messageId; }

void CTextMsgItemUI::ApplyMessageState(ChatMessageItem& record) {
    CMessageItemBase::SetTimes(record.serverTime, CMessageItemBase::GetTimes().second);
    const int state = MessageStateOf(record);
    SetMessageState(state);
    if (record.e2eState != 0) {
        int replacement = 0;
        namespace R = RowMessageState;
        if (In(state, {R::NotReadableHere, R::NotReadableHereB, R::OwnNotReadableHere})) {
            replacement = kStringUnreadable;
        } else if (In(state, {R::NeedsUpdate, R::NeedsUpdateB, R::OwnNeedsUpdate, R::OwnNeedsUpdateB})) {
            replacement = kStringUpdateToSee;
        } else if (In(state, {R::Undecryptable, R::OwnUnreadable})) {
            replacement = kStringCannotDecrypt;
        }
        if (replacement) {
            record.body = LoadResString(replacement);
            record.emojiRanges.clear();
        }
    }
    UpdateBubbleBackground();
}

void CTextMsgItemUI::UpdateBubbleBackground() {
    // The text's colour follows the state: an edit rendered in another one
    // is stale.
    if (GetMessageState() != colouredState_) ++renderStamp_;
    if (!BodyBox() && !IsLightRow()) return;
    const bool grouped = IsGroupedWithPrevious();
    if (header_) header_->SetVisible(!grouped && GetHeaderMode() != 3);
    if (avatar_) reinterpret_cast<DuiLib::CControlUI*>(avatar_)->SetVisible(!grouped);
    RECT padding = GetPadding();
    padding.top = grouped ? 2 : 5;
    SetPadding(padding);
    const int state = GetMessageState();
    namespace R = RowMessageState;
    if (tryDecryptButton_)
        tryDecryptButton_->SetVisible(In(state, {R::NotReadableHere, R::NeedsUpdate, R::NeedsUpdateB,
                                                 R::OwnNotReadableHere, R::OwnNeedsUpdate, R::OwnNeedsUpdateB}));
    if (DuiLib::CRichEditUI* edit = HeldBodyEdit()) RefreshTextColor(edit);
    if (state == R::OwnSendFailed) ShowSendFailure(true);
    RecalcHeight();
}

// The bubble by sender, the text's colour by state.
void CTextMsgItemUI::RefreshTextColor(DuiLib::CRichEditUI* edit) {
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    edit->GetDefaultCharFormat(format);
    textColor_ = format.crTextColor;
    const int state = GetMessageState();
    colouredState_ = state;
    edit->SetBkImage(state <= 8 ? L"res='msg_bubble_normal.svg' restype='QPIMGRES'  corner='15,15,15,15' "
                                : L"res='msg_bubble_sent_by_myself.svg' restype='QPIMGRES'  corner='15,15,15,15' ");
    if (In(state, {2, 12})) textColor_ = 0x808080;
    if (In(state, {3, 6, 14})) textColor_ = 0x0000E6;
}

void CTextMsgItemUI::SetMarkUnreadShown(int value, bool refreshBubble, bool delayedHide) {
    if (value != 0) EnsureHeaderExtras();
    if (value == markUnreadShown_ || !senderName_ || !markUnreadLabel_) return;
    markUnreadShown_ = value;
    if (!delayedHide || value) {
        KillTimerOf(markUnreadTimer_);
        markUnreadLabel_->SetVisible(value != 0);
    } else if (!markUnreadTimer_) {
        SetTimerOn(markUnreadTimer_, kMarkUnreadHideMs, &textTimerStub_);
    }
    if (value) CMessageItemWithHeaderAndAvatar::SetGroupedWithPrevious(false);
    if (refreshBubble) UpdateBubbleBackground();
}

bool CTextMsgItemUI::IsMarkUnreadLabelShown() const { return markUnreadLabel_ && markUnreadLabel_->IsVisible(); }

void CTextMsgItemUI::OnTimer(UINT_PTR timerId) {
    if (timerId == markUnreadTimer_) {
        KillTimerOf(markUnreadTimer_);
        if (markUnreadLabel_) markUnreadLabel_->SetVisible(markUnreadShown_ != 0);
    } else if (timerId == highlightTimer_) {
        ClearHighlight();
    }
}

void CTextMsgItemUI::ClearHighlight() {
    if (!highlightTimer_) return;
    KillTimerOf(highlightTimer_);
    highlightRanges_.clear();
    UpdateSelfMention();
    UpdateBubbleBackground();
    PinBodyEdit(kPinHighlight, false);
}

// Plain-text positions count an emoji picture as all of its emoji's text;
// the body shows it as one character.
void CTextMsgItemUI::HighlightRanges(const std::vector<std::pair<int, int>>& ranges) {
    EnsureWhole();
    if (ranges.empty() || !BodyBox() || !EnsureShownText()) return;
    highlightRanges_.clear();
    for (std::pair<int, int> range : ranges) {
        int startShift = 0, endShift = 0;
        for (const auto& [position, code] : shownCodes_) {
            const int extra = code.GetLength() - 1;
            if (position + startShift < range.first) startShift += extra;
            if (position + endShift < range.second) endShift += extra;
        }
        highlightRanges_.push_back({range.first - startShift, range.second - endShift});
    }
    ++renderStamp_;
    PinBodyEdit(kPinHighlight, true);
    AcquireBodyEdit();
    if (DuiLib::CRichEditUI* edit = HeldBodyEdit()) ApplyHighlight(edit);
    KillTimerOf(highlightTimer_);
    SetTimerOn(highlightTimer_, kHighlightMs, &textTimerStub_);
}

void CTextMsgItemUI::ApplyHighlight(DuiLib::CRichEditUI* edit) {
    StyleRangeList ranges;
    for (const auto& [start, end] : highlightRanges_) {
        StyleRange range;
        range.start = start;
        range.end = end;
        ranges.push_back(range);
    }
    HighlightTextRanges(edit, ranges);
}

// Only messages the messenger could not read can be decrypted again.
int CTextMsgItemUI::RetryDecryption(int& handled, bool refresh) {
    handled = 0;
    if (!In(GetMessageState(), {2, 3, 4, 5, 12, 14, 15, 16})) return 0;
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    if (!messenger) return 0;
    const Text sessionId = sessionId_;
    const Text messageId = GetMessageId();
    const int result = messenger->RequestDecryption(sessionId, messageId);
    handled = 1;
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    if (result == 0) {
        SendRecords<NotifyCode::MessageContentRefresh>(sessionId, TextValueRecord{messageId, 0});
    } else if (result == kDecryptDone && refresh) {
        ChatMessageItem record;
        FillChatMessageItem(service, record, service->GetMessage(sessionId, messageId));
        record.state = 3;
        SendRecord<NotifyCode::MessageContentRefreshed>(record);
    }
    return result;
}

// The message-info service is the host's unsupported-message service (the
// same query: session and server time in milliseconds as decimal text); its
// answer names the request, which notice 308 later carries.
void CTextMsgItemUI::QueryHostMessageInfo() {
    hostInfoText_.Empty();
    CChatSessionService* service = GetChatSessionService();
    IHostChatSession* session = service && !sessionId_.IsEmpty() ? service->GetSession(sessionId_, 0) : nullptr;
    const Text altId = GetAltMessageId();
    IHostMessage* message = session && !altId.IsEmpty() ? session->FindMessageByAltId(altId) : nullptr;
    if (!message || !message->HasHostInfo()) return;
    IHVPresenceService* info = GetHostAppAPISlot31FromUI();
    if (!info) return;
    // The row may not know its message id yet: the message found tells.
    const int64_t serverMs = message->GetServerTimeMs();
    Text time;
    time.Format(L"%lld", static_cast<long long>(serverMs != 0 ? serverMs : GetTimes().first * 1000));
    info->RequestDisplayableForm(sessionId_, time, hostInfoText_);
}

bool CTextMsgItemUI::NeedsReactionImageReload() {
    return CMessageItemWithHeaderAndAvatar::NeedsReactionImageReload() || hasUnloadedCustomEmoji_;
}

void CTextMsgItemUI::RefreshReactions() {
    CMessageItemWithHeaderAndAvatar::RefreshReactions();
    if (!hasUnloadedCustomEmoji_) return;
    UpdateSelfMention();
    UpdateBubbleBackground();
}

bool CTextMsgItemUI::HasFocusWithin() {
    if (CMessageItemWithHeaderAndAvatar::HasFocusWithin()) return true;
    return (resendButton_ && resendButton_->IsFocused()) || (cancelButton_ && cancelButton_->IsFocused());
}

void CTextMsgItemUI::OnSysColorChanged() {
    CMessageItemWithHeaderAndAvatar::OnSysColorChanged();
    if (!hasFormattedRuns_) return;
    UpdateSelfMention();
    UpdateBubbleBackground();
}

void CTextMsgItemUI::ReLayoutSelf() {
    CMessageItemWithHeaderAndAvatar::ReLayoutSelf();
    if (!GetManager() || !(renderedWithImages_ || hasFormattedRuns_ || hasFontStyles_)) return;
    UpdateSelfMention();
    UpdateBubbleBackground();
}

DuiLib::CDuiString CTextMsgItemUI::GetAccDisplayName() {
    Text text = GetAccessibleText();
    if (IsSendFailed()) text = LoadResString(kStringFailedPrefix) + L" " + LoadResString(kStringFailed) + L"." + text;
    return text.c_str();
}

void CTextMsgItemUI::SetGroupedWithPrevious(bool grouped) {
    const bool changed = grouped != IsGroupedWithPrevious();
    CMessageItemWithHeaderAndAvatar::SetGroupedWithPrevious(grouped);
    if (changed) UpdateBubbleBackground();
}

void CTextMsgItemUI::ClearGroupedWithPrevious() {
    CMessageItemWithHeaderAndAvatar::SetGroupedWithPrevious(false);
    UpdateBubbleBackground();
}

// A thread root with replies heads its own group once the thread's state is
// known (asking for the replies may learn it); until then it can be grouped.
bool CTextMsgItemUI::CanGroupWithPrevious() {
    if (HasThreadReplies() && IsThreadStateKnown()) return false;
    const int64_t edited = GetEditedTime();
    if (edited != 0 && edited != -1) return false;
    if (markUnreadShown_ || (GetE2EState() && fallbackKind_)) return false;
    if (previewContainer_ && previewContainer_->IsVisible()) return false;
    if (HasReactionCounts()) return false;
    return !IsSendFailed() && contextMenuEnabled_;
}

void CTextMsgItemUI::ShowContextMenu(int menuKind) {
    if (!contextMenuEnabled_ || !menuSink_ || !menuSink_->PrepareContextMenu()) return;
    menuSink_->ShowContextMenu(sessionId_, GetMessageId(), 0, this, Text(), menuKind, this, 0);
}

int CTextMsgItemUI::GetContextMenuItemCount(int menuKind) {
    return menuSink_ ? menuSink_->CountContextMenuItems(sessionId_, GetMessageId(), 0, this, Text(), menuKind) : 0;
}

void CTextMsgItemUI::HoverItem(bool bHover) {
    if (!contextMenuEnabled_) return;
    const bool before = IsHot();
    CMessageItemWithHeaderAndAvatar::HoverItem(bHover);
    if (before == IsHot()) return;
    const bool showMergedTime = bHover && IsGroupedWithPrevious();
    if (showMergedTime) EnsureHeaderExtras();
    if (mergedTimeLabel_) mergedTimeLabel_->SetVisible(showMergedTime);
    if (!menuSink_) return;
    if (bHover) menuSink_->OnItemHoverEnter(this);
    else menuSink_->OnItemHoverLeave(this);
}

// The edit stays while its menu is open; it goes back (if far by then) with
// the next move, not inside its own notification.
bool CTextMsgItemUI::OnBodyNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return true;
    if (msg->sType == L"click" && msg->pSender && msg->pSender == tryDecryptButton_) {
        int handled = 0;
        RetryDecryption(handled, true);
        return true;
    }
    if (msg->pSender && msg->pSender == HeldBodyEdit() &&
        (msg->sType == L"mouseentertextlink" || msg->sType == L"mouseleavetextlink")) {
        OnLinkHover(msg->sType == L"mouseentertextlink");
        return true;
    }
    if (msg->sType != L"menu" || msg->pSender != HeldBodyEdit()) return true;
    std::weak_ptr<int> alive = GetLifeToken();
    editPins_ |= kPinMenu;
    const int kind = MenuKindAt(msg->ptMouse, static_cast<int>(msg->wParam));
    if (!alive.expired()) ShowContextMenu(kind);
    if (!alive.expired()) editPins_ &= ~kPinMenu;
    return true;
}

// A menu over a link of the body is about that link: the row becomes the
// selection's anchor with the link selected. A list selection that would
// hide that is cleared first.
int CTextMsgItemUI::MenuKindAt(POINT at, int kind) {
    DuiLib::CRichEditUI* edit = HeldBodyEdit();
    auto* list = dynamic_cast<CListUIEx*>(GetOwner());
    if (!edit || !GetManager() || !list) return kind;
    int first = -1, last = -1;
    list->GetPaintedRange(first, last);
    if (hasLinks_ && (first < 0 || (first == 0 && last == list->GetCount() - 1))) list->UnselectAllItems();
    const RECT body = edit->GetPos();
    if (!::PtInRect(&body, at)) return kind;
    const int character = edit->CharFromPos(at);
    for (const auto& [start, end] : linkRanges_) {
        if (character < start || character >= end) continue;
        SetAsSelectionAnchor(false);
        wholeSelected_ = false;
        edit->SetSel(start, end);
        return 2;
    }
    return kind;
}

Text CTextMsgItemUI::GetAccessibleText() {
    EnsureWhole();
    if (!senderName_ || !timeLabel_ || !BodyBox()) return Text();
    Text text = Text(senderName_->GetText().GetData()) + L" ";
    if (externalBadge_ && externalBadge_->IsVisible()) text += LoadResString(kStringExternal) + L" ";
    if (markUnreadLabel_ && markUnreadLabel_->IsVisible()) text += Text(markUnreadLabel_->GetText().GetData()) + L" ";
    text += Text(timeLabel_->GetText().GetData()) + L", " + GetReplyDescription() + L" " +
            (EnsureShownText() ? shownPlain_ : Text());
    return text;
}

// Sizes come from the shown content: measured again only when it or the
// width changes, so moving a row re-wraps nothing. A row without an edit
// is measured in one the list lends for the call.
SIZE CTextMsgItemUI::MeasureBody() {
    DuiLib::CControlUI* box = BodyBox();
    if (!box || !textBody_ || !previewContainer_) return SIZE{0, 0};
    const RECT item = GetPos();
    const RECT body = box->GetPos();
    const int available = textBody_->GetPos().right - textBody_->GetPos().left;
    // While editing the editor takes the body's place, previews hidden.
    if (editing_ && !::IsRectEmpty(&item)) {
        previewContainer_->SetFixedHeight(0, false);
        return SIZE{0, MeasureEditingBody(available)};
    }
    if (::IsRectEmpty(&item) || ::IsRectEmpty(&body)) return SIZE{0, 0};
    const int previews = MeasureLinkPreviews(available);
    const int boxWidth = std::min<int>(body.right - body.left, available);
    if (!maxWidthValid_ && (holdMeasure_ || DefersMeasure())) {
        box->SetFixedHeight(measuredEditHeight_, false);
        const RECT padding = box->GetPadding(true);
        const RECT bodyInset = static_cast<DuiLib::CContainerUI*>(textBody_)->GetInset(true);
        return SIZE{available,
                    previews + measuredEditHeight_ + padding.top + padding.bottom + bodyInset.top + bodyInset.bottom};
    }
    // The box is measured at the width its maximum (known after the first
    // rendering) will leave it.
    if (!maxWidthValid_ || std::min(boxWidth, measuredMaxWidth_) != measuredWidth_) {
        const bool measured = WithRenderedEdit([&](DuiLib::CRichEditUI* edit) {
            if (!maxWidthValid_) MeasureMaxWidth(edit);
            const int boxed = std::min(boxWidth, measuredMaxWidth_);
            const RECT inset = edit->GetInset(true);
            const int width = std::max<int>(1, boxed - inset.left - inset.right);
            // At the width its longest line needs (and a blank more) the
            // text keeps the lines it has unwrapped: no second wrapping.
            const int textHeight = width >= unwrappedWidth_ ? unwrappedHeight_ : edit->GetFitContentSize(width).cy;
            measuredEditHeight_ = std::max(static_cast<int>(textHeight + inset.top + inset.bottom), edit->GetMinHeight());
            measuredWidth_ = boxed;
        });
        if (!measured) return SIZE{0, 0};
    }
    box->SetMaxWidth(measuredMaxWidth_, false);
    box->SetFixedHeight(measuredEditHeight_, false);
    const RECT padding = box->GetPadding(true);
    const int height = measuredEditHeight_ + padding.top + padding.bottom;
    const RECT bodyInset = static_cast<DuiLib::CContainerUI*>(textBody_)->GetInset(true);
    return SIZE{available, previews + height + bodyInset.top + bodyInset.bottom};
}

// A row out of view of a list just opened, never measured and holding no
// edit, may be measured after the list's first paint (see the pool): until
// then its body is as high as its lines would be unwrapped. A near row
// takes its edit first, so its text is rendered once for both.
bool CTextMsgItemUI::DefersMeasure() {
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(GetMainList());
    // The pool may have let it go (its list left the window); one that came
    // into view is measured now.
    if (measureWaiting_ && !TextEdit() && pool && pool->IsWaiting(GetLifeToken()) && !IsInListViewport())
        return true;
    measureWaiting_ = false;
    if (TextEdit() || IsInListViewport() || GetTopLevelItem() != this || !hasShownInput_) return false;
    auto measure = [this] {
        measureWaiting_ = false;
        WholeInPlace();
        TakeNearEdit();
        RecalcHeight();
        if (IsInListViewport()) NeedParentUpdate();
    };
    if (!pool || !pool->DeferMeasure(GetManager(), GetLifeToken(), measure, [this] { return IsInListViewport(); }))
        return false;
    measureWaiting_ = true;
    int lines = 1;
    // Only the lines of the part a long body shows.
    for (int i = 0, shown = textbody::ShownLength(shownInput_.body); i < shown; ++i)
        if (shownInput_.body[i] == L'\n') ++lines;
    const DuiLib::CControlUI* box = BodyBox();
    const int least = box ? box->GetMinHeight(true) : RowParts().boxMinHeight;
    measuredEditHeight_ = std::max(least, Scale(kProvisionalLineHeight) * lines + Scale(12));
    return true;
}

void CTextMsgItemUI::SetPos(RECT rc, bool bNeedInvalidate) {
    if (IsLightRow() && !StaysLightAt(rc)) MakeWhole();
    CMessageItemWithHeaderAndAvatar::SetPos(rc, bNeedInvalidate);
}

// A light row built and laid out where it stands. A far one is measured
// then (in an edit lent for it); a near one keeps its provisional height
// until it takes its own edit, so its text is rendered once, at its place.
void CTextMsgItemUI::WholeInPlace() {
    if (!IsLightRow()) return;
    MakeWhole();
    const RECT at = GetPos();
    if (::IsRectEmpty(&at)) return;
    holdMeasure_ = IsNearViewport();
    SetPos(at, false);
    holdMeasure_ = false;
}

// As DefersMeasure decides, at the rectangle the row is about to take: out
// of view of a page not painted yet.
bool CTextMsgItemUI::StaysLightAt(const RECT& rc) {
    return hasShownInput_ && LightRowHeight() >= 0 && CanStayLightAt(rc);
}

void CTextMsgItemUI::RecalcHeight() {
    if (!IsLightRow()) {
        CMessageItemWithHeaderAndAvatar::RecalcHeight();
        NoteRowParts();
        return;
    }
    const RECT at = GetPos();
    if (::IsRectEmpty(&at)) return;  // placed later
    if (LightRowHeight() < 0 || !DefersMeasure()) {
        EnsureWhole();
        return;
    }
    const int height = LightRowHeight();
    if (height != GetFixedHeight(true)) {
        SetFixedHeight(height, false);
        SetNeedsFullLayout();
    }
}

// The header's and the body's frame are the same in every text row (of a
// DPI): the last whole row laid out tells them.
CTextMsgItemUI::RowPartSizes& CTextMsgItemUI::RowParts() {
    static RowPartSizes sizes;
    return sizes;
}

void CTextMsgItemUI::NoteRowParts() {
    DuiLib::CControlUI* box = BodyBox();
    if (!box || !textBody_ || !header_ || !avatar_) return;
    RowPartSizes& sizes = RowParts();
    const int scale = Scale(100);
    if (sizes.scale != scale) sizes = RowPartSizes{scale};
    const RECT padding = box->GetPadding(true);
    const RECT inset = static_cast<DuiLib::CContainerUI*>(textBody_)->GetInset(true);
    sizes.bodyFrame = padding.top + padding.bottom + inset.top + inset.bottom;
    sizes.boxMinHeight = box->GetMinHeight(true);
    const int mode = GetHeaderMode();
    if (header_->IsVisible() && mode >= 0 && mode < 3) sizes.header[mode] = GetControlOuterHeight(header_);
}

// What RecalcHeight makes of a row with a provisional body, no reactions,
// no failure bar and no thread parts (those rows are whole).
int CTextMsgItemUI::LightRowHeight() {
    const RowPartSizes& sizes = RowParts();
    const int mode = GetHeaderMode();
    if (sizes.scale != Scale(100) || sizes.bodyFrame < 0 || mode < 0 || mode > 3) return -1;
    const bool grouped = IsGroupedWithPrevious();
    int header = 0;
    if (!grouped && mode != 3) {
        header = sizes.header[mode];
        if (header < 0) return -1;
    }
    const int height = std::max(measuredEditHeight_ + sizes.bodyFrame + header, Scale(grouped ? 28 : 58));
    return height + GetCommentsAreaOuterHeight();
}

// A short message gets a narrow bubble.
void CTextMsgItemUI::UpdateBodyMaxWidth() {
    DuiLib::CControlUI* box = BodyBox();
    if (!box || holdMeasure_ || (measureWaiting_ && !TextEdit() && DefersMeasure())) return;
    if (!maxWidthValid_ && !WithRenderedEdit([this](DuiLib::CRichEditUI* edit) { MeasureMaxWidth(edit); })) return;
    box->SetMaxWidth(measuredMaxWidth_, false);
}

void CTextMsgItemUI::MeasureMaxWidth(DuiLib::CRichEditUI* edit) {
    const RECT inset = edit->GetInset(true);
    SIZE space = {0, 0};
    // The window's own device context serves (asking for the screen's each
    // time is a call to the window server).
    HDC own = GetManager() ? GetManager()->GetPaintDC() : nullptr;
    if (HDC dc = own ? own : ::GetDC(nullptr)) {
        HGDIOBJ old = ::SelectObject(dc, GetManager() ? GetManager()->GetFont(edit->GetFont()) : nullptr);
        ::GetTextExtentPoint32W(dc, L" ", 1, &space);
        if (old) ::SelectObject(dc, old);
        if (!own) ::ReleaseDC(nullptr, dc);
    }
    const SIZE unwrapped = edit->GetFitContentSize(kUnwrappedWidth);
    unwrappedWidth_ = unwrapped.cx + space.cx;
    unwrappedHeight_ = unwrapped.cy;
    measuredMaxWidth_ = std::max<int>(unwrappedWidth_ + inset.left + inset.right, Scale(40));
    maxWidthValid_ = true;
}

// Selection across rows: each header label by its characters, the body by
// characters. Whole and clear requests only set the body's range; points
// map to characters in the row's own edit, which the row keeps (and lays
// out where it is) until the selection clears.
void CTextMsgItemUI::SelectContent(const DuiLib::tagContentSelect& select) {
    EnsureWhole();
    CMessageItemWithHeaderAndAvatar::SelectContent(select);
    if (select.bClear || select.bWhole) {
        SelectHeaderLabels(select, SIZE{0, 0});
        // A drag over many rows asks every row between again at each step.
        if (select.bWhole && wholeSelected_) return;
        wholeSelected_ = select.bWhole;
        selStart_ = 0;
        selEnd_ = select.bWhole ? LONG_MAX : 0;
        if (DuiLib::CRichEditUI* edit = HeldBodyEdit()) {
            if (select.bWhole) edit->SetSelAll();
            else edit->SetSelNone();
        }
        PinBodyEdit(kPinSelection, false);
        return;
    }
    wholeSelected_ = false;
    PinBodyEdit(kPinSelection, true);
    AcquireBodyEdit();
    DuiLib::CRichEditUI* edit = HeldBodyEdit();
    if (edit && ::IsRectEmpty(&edit->GetPos())) {
        SetNeedsFullLayout();
        SetPos(GetPos(), false);
    }
    // Children of a row moved out of view stay where they were placed.
    const SIZE lag = GetChildrenLag();
    SelectHeaderLabels(select, lag);
    const POINT start = {select.ptStart.x - lag.cx, select.ptStart.y - lag.cy};
    const POINT end = {select.ptEnd.x - lag.cx, select.ptEnd.y - lag.cy};
    if (!edit) return;
    const RECT body = edit->GetPos();
    if (select.bDoubleClick) {
        if (::PtInRect(&body, end)) SelectWordAt(edit, end);
        else edit->SetSelNone();
        return;
    }
    const RECT drag = {std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x) + 1,
                       std::max(start.y, end.y) + 1};
    RECT meet;
    if (!::IntersectRect(&meet, &drag, &body) && body.top <= drag.top) {
        edit->SetSelNone();
        return;
    }
    auto clamp = [&](POINT p) {
        p.x = std::max(body.left, std::min(p.x, body.right - 1));
        p.y = std::max(body.top, std::min(p.y, body.bottom - 1));
        return p;
    };
    const int a = edit->CharFromPos(clamp(start));
    const int b = edit->CharFromPos(clamp(end));
    edit->SetSel(std::min(a, b), std::max(a, b));
}

DuiLib::CLabelUI* CTextMsgItemUI::HeaderLabel(int index) const {
    DuiLib::CLabelUI* const labels[kHeaderLabelCount] = {senderName_, postedInLabel_, sessionNameLabel_, timeLabel_,
                                                         markUnreadLabel_};
    return index >= 0 && index < kHeaderLabelCount ? labels[index] : nullptr;
}

// Each visible label takes the request as a label row of a list would; a
// double-click selects a word of the body only.
void CTextMsgItemUI::SelectHeaderLabels(const DuiLib::tagContentSelect& select, SIZE lag) {
    const bool headerShown = header_ && header_->IsVisible();
    DuiLib::tagContentSelect moved = select;
    moved.ptStart = {select.ptStart.x - lag.cx, select.ptStart.y - lag.cy};
    moved.ptEnd = {select.ptEnd.x - lag.cx, select.ptEnd.y - lag.cy};
    for (int i = 0; i < kHeaderLabelCount; ++i) {
        std::pair<int, int>& range = labelSelection_[i];
        range = {-1, -1};
        DuiLib::CLabelUI* label = HeaderLabel(i);
        if (!label || !headerShown || !label->IsVisible() || select.bClear || select.bDoubleClick) continue;
        const RECT item = label->GetPos();
        const RECT padding = label->GetTextPadding(true);
        const RECT text = {item.left + padding.left, item.top + padding.top, item.right - padding.right,
                           item.bottom - padding.bottom};
        HFONT font = GetManager() ? GetManager()->GetFont(label->GetFont()) : nullptr;
        DuiLib::SelectTextLine(font, label->GetText(), item, text, moved, range.first, range.second);
    }
}

Text CTextMsgItemUI::HeaderLabelSelection(int index) const {
    DuiLib::CLabelUI* label = HeaderLabel(index);
    if (!label || !label->IsVisible() || !header_ || !header_->IsVisible()) return Text();
    const auto [start, end] = labelSelection_[index];
    const Text text(label->GetText().GetData());
    if (start < 0 || end <= start || start >= text.GetLength()) return Text();
    return text.Mid(start, std::min(end, text.GetLength()) - start);
}

// What the edit classes alike (EM_FINDWORDBREAK) around the character at
// the point; where it finds no word end (Wine's edit answers none), the run
// of non-blank characters there, as a list's label row takes a word.
void CTextMsgItemUI::SelectWordAt(DuiLib::CRichEditUI* edit, POINT at) {
    const long length = edit->GetTextLength();
    if (length <= 0) {
        edit->SetSelNone();
        return;
    }
    const long c = std::max(0L, std::min<long>(edit->CharFromPos(at), length - 1));
    auto send = [edit](WPARAM code, long position) {
        LRESULT result = 0;
        edit->TxSendMessage(EM_FINDWORDBREAK, code, position, &result);
        return static_cast<long>(result);
    };
    long start = c, end = c;
    const long left = std::max(0L, std::min(send(WB_LEFT, c + 1), c));
    const long right = std::min(send(WB_RIGHTBREAK, c), length);
    if (right > c) {
        const long kind = send(WB_CLASSIFY, c) & 0x0F;
        while (start > left && (send(WB_CLASSIFY, start - 1) & 0x0F) == kind) --start;
        while (end < right && (send(WB_CLASSIFY, end) & 0x0F) == kind) ++end;
    } else {
        const std::wstring shown = edit->GetTextRange(0, length).GetData();
        while (start > 0 && !iswspace(shown[start - 1])) --start;
        while (end < length && !iswspace(shown[end])) ++end;
    }
    if (end <= start) end = start + 1;
    edit->SetSel(start, end);
}

// The header's selected parts on one line (sender first, the others after
// a blank each), then the body's on the next.
void CTextMsgItemUI::GetSelectedContent(DuiLib::tagSelectedContent& content) {
    EnsureWhole();
    auto append = [&](const Text& part) {
        if (!content.sText.IsEmpty()) content.sText += L"\r\n";
        content.sText += part.c_str();
    };
    Text header;
    for (int i = 0; i < kHeaderLabelCount; ++i) {
        const Text part = HeaderLabelSelection(i);
        if (part.IsEmpty()) continue;
        header += header.IsEmpty() ? part : L" " + part;
    }
    if (!header.IsEmpty()) append(header);
    const Text selected = GetSelectedText();
    if (!selected.IsEmpty()) append(selected);
    CMessageItemWithHeaderAndAvatar::GetSelectedContent(content);
}

bool CTextMsgItemUI::HasSelectedContent() {
    EnsureWhole();
    for (int i = 0; i < kHeaderLabelCount; ++i)
        if (!HeaderLabelSelection(i).IsEmpty()) return true;
    return !GetSelectedText().IsEmpty();
}

std::pair<long, long> CTextMsgItemUI::GetBodySelection() {
    long start = selStart_, end = selEnd_;
    if (DuiLib::CRichEditUI* edit = HeldBodyEdit()) edit->GetSel(start, end);
    return {start, end};
}

// Emoji pictures in the selection are given as their emoji's text.
Text CTextMsgItemUI::GetSelectedText() {
    EnsureWhole();
    DuiLib::CControlUI* box = BodyBox();
    if (!box || !box->IsVisible()) return Text();
    const std::pair<long, long> range = GetBodySelection();
    return GetShownText(range.first, range.second);
}

LRESULT CTextMsgItemUI::MessageHandler(UINT msg, WPARAM wParam, LPARAM, bool& handled) {
    if (msg == WM_CHAR && wParam == 3 && CopySelectionWithStyles()) handled = true;
    return 0;
}

bool CTextMsgItemUI::CopySelectionWithStyles() {
    DuiLib::CRichEditUI* edit = HeldBodyEdit();
    if (!edit) return false;
    const Text selected = GetSelectedText();
    if (selected.IsEmpty()) return false;
    HWND window = GetManager() ? GetManager()->GetPaintWindow() : nullptr;
    if (!::OpenClipboard(window) || !CopyTextToClipboard(selected)) return false;
    long from = 0, to = 0;
    edit->GetSel(from, to);
    RememberCopiedEmoji(from, to < 0 ? LONG_MAX : to);
    CChatDataManager* data = GetChatDataManager();
    if (!data) return true;
    FontStyleMap styles = GetFontStyleMap();
    if (styles.empty() || from >= to) {
        data->ClearCopiedText();
        return true;
    }
    CropStyleRanges(from, to, styles);
    data->SetCopiedText(selected, styles);
    return true;
}

void CTextMsgItemUI::RememberCopiedEmoji(long from, long to) {
    if (!copyPaste_) return;
    EmojiIdentitySet copied;
    for (const auto& [position, code] : shownCodes_) {
        if (position < from || position >= to) continue;
        const auto custom = customEmoji_.find(code);
        if (custom != customEmoji_.end() && custom->second) copied.insert(custom->second);
    }
    if (copied.empty()) copyPaste_->ForgetCopiedEmoji();
    else copyPaste_->RememberCopiedEmoji(copied);
}

FontStyleMap CTextMsgItemUI::GetFontStyleMap() const {
    if (renderInputs_.empty()) return FontStyleMap();
    FontStyleMap styles = renderInputs_.back().fontStyles;
    if (renderedWithImages_) emojiParser_->ConvertStyleRanges(renderInputs_.back().body, 0, styles, false);
    return styles;
}

void CTextMsgItemUI::SelectAllText() {
    for (std::pair<int, int>& range : labelSelection_) range = {-1, -1};
    wholeSelected_ = true;
    selStart_ = 0;
    selEnd_ = LONG_MAX;
    if (DuiLib::CRichEditUI* edit = HeldBodyEdit()) edit->SetSelAll();
}
