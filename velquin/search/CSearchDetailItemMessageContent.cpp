#include "search/CSearchDetailItemMessageContent.h"

#include <algorithm>
#include <cwchar>

#include "chat/messages/list/CMessageRichEditPool.h"
#include "chat/messages/renderers/CBodyEditSlotUI.h"
#include "chat/services/CTextMsgEmojiParser.h"
#include "controls/CNewAvatarUI.h"
#include "controls/RichEditStyles.h"
#include "list/CListUIEx.h"
#include "search/SearchMessagePictures.h"
#include "contacts/CContactsItemBase.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr int kLineLayout = 387;
constexpr int kLineHeight = 32;
constexpr int kTextSideRoom = 80;
constexpr DWORD kCurrentBackground = 0xFFF2F2F7;
constexpr DWORD kPlainBackground = 0x00FFFFFF;
constexpr int kPostedIn = 20237;
constexpr int kSummaryWithConversation = 20230;
constexpr int kSummary = 20217;
constexpr int kThreadDeletedBody = 33359;
constexpr int kThreadErrorBody = 33360;
const wchar_t* const kPoolKind = L"search";

using Text = CSearchDetailItemMessageContent::Text;

Text Replaced(Text format, const wchar_t* mark, const Text& value) {
    format.Replace(mark, value.c_str());
    return format;
}

void SetLabelText(DuiLib::CLabelUI* label, const Text& text) {
    if (label) label->SetText(text.IsEmpty() ? nullptr : text.c_str());
}

// The message list the line stands in, or null.
CListUIEx* OwningList(DuiLib::CControlUI* control) {
    for (DuiLib::CControlUI* up = control ? control->GetParent() : nullptr; up; up = up->GetParent())
        if (auto* list = dynamic_cast<CListUIEx*>(up)) return list;
    return nullptr;
}

// The band in which lines hold their edit: the list grown by its height
// above and below.
bool NearListView(CListUIEx* list, const RECT& rc) {
    if (!list || ::IsRectEmpty(&rc)) return false;
    const RECT view = list->GetPos();
    const LONG margin = view.bottom - view.top;
    return rc.bottom > view.top - margin && rc.top < view.bottom + margin;
}

}  // namespace

CSearchDetailItemMessageContent::CSearchDetailItemMessageContent(DuiLib::CPaintManagerUI* manager,
                                                                 DuiLib::IDialogBuilderCallback* callback,
                                                                 bool showConversation)
    : showConversation_(showConversation), emojiParser_(new CTextMsgEmojiParser()), callback_(callback) {
    static DuiLib::CDialogBuilder layout;
    BuildRowLayout(layout, kLineLayout, this, manager, this);
    FindControls();
}

CSearchDetailItemMessageContent::~CSearchDetailItemMessageContent() {
    if (infoLine_) infoLine_->OnSize -= DuiLib::MakeDelegate(this, &CSearchDetailItemMessageContent::OnInfoSize);
    GiveEdit();
    // The box not in the layout is the line's own.
    if (slot_ && !slot_->GetParent()) delete slot_;
}

LPVOID CSearchDetailItemMessageContent::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"CSearchDetailItemMessageContent") == 0) return this;
    return CHorizontalLayoutUI::GetInterface(pstrName);
}

DuiLib::CControlUI* CSearchDetailItemMessageContent::CreateControl(LPCTSTR pstrClass) {
    if (pstrClass && wcscmp(pstrClass, L"SearchContentEdit") == 0) return new CBodyEditSlotUI();
    return callback_ ? callback_->CreateControl(pstrClass) : nullptr;
}

void CSearchDetailItemMessageContent::FindControls() {
    mainBox_ = FindRowControlByName(this, L"hl_main");
    infoLine_ = dynamic_cast<DuiLib::CContainerUI*>(FindRowControlByName(this, L"hl_msg_info"));
    avatar_ = dynamic_cast<CNewAvatarUI*>(FindRowControlByName(this, L"avatar"));
    senderLabel_ = dynamic_cast<DuiLib::CLabelUI*>(FindRowControlByName(this, L"lb_user_name"));
    postedLabel_ = dynamic_cast<DuiLib::CLabelUI*>(FindRowControlByName(this, L"lb_post"));
    conversationLabel_ = dynamic_cast<DuiLib::CLabelUI*>(FindRowControlByName(this, L"lb_channel"));
    timeLabel_ = dynamic_cast<DuiLib::CLabelUI*>(FindRowControlByName(this, L"lb_timestamp"));
    if (!slot_ && !edit_) slot_ = dynamic_cast<CBodyEditSlotUI*>(FindRowControlByName(this, L"re_content"));
}

void CSearchDetailItemMessageContent::DoInit() {
    CHorizontalLayoutUI::DoInit();
    if (infoLine_) {
        infoLine_->OnSize -= DuiLib::MakeDelegate(this, &CSearchDetailItemMessageContent::OnInfoSize);
        infoLine_->OnSize += DuiLib::MakeDelegate(this, &CSearchDetailItemMessageContent::OnInfoSize);
    }
    Refresh();
}

// ---- texts ----

void CSearchDetailItemMessageContent::SetTexts(const Text& conversation, const Text& sender, const Text& time,
                                               const Text& body) {
    conversation_ = conversation;
    sender_ = sender;
    timeText_ = time;
    body_ = body;
    if (state_ == kThreadError) body_ = LoadResString(kThreadErrorBody);
    if (state_ == kThreadDeleted) body_ = LoadResString(kThreadDeletedBody);
    ranges_.clear();
    Refresh();
}

void CSearchDetailItemMessageContent::SetContent(const Text& conversation, const Text& sender, const Text& time,
                                                 const Text& body, const Text& messageId, const Text& sessionId,
                                                 int64_t timeMs, const Text& threadId, int64_t threadTimeMs) {
    messageId_ = messageId;
    sessionId_ = sessionId;
    time_ = timeMs;
    threadId_ = threadId;
    threadTime_ = threadTimeMs;
    SetTexts(conversation, sender, time, body);
}

void CSearchDetailItemMessageContent::Refresh() {
    SetLabelText(senderLabel_, sender_);
    SetLabelText(timeLabel_, timeText_);
    if (showConversation_) {
        if (postedLabel_) {
            postedLabel_->SetText(LoadResString(kPostedIn).c_str());
            postedLabel_->SetVisible(true);
        }
        SetLabelText(conversationLabel_, conversation_);
        if (conversationLabel_) conversationLabel_->SetVisible(true);
        summary_ = Replaced(Replaced(Replaced(LoadResString(kSummaryWithConversation), L"%1", sender_), L"%2",
                                     conversation_),
                            L"%3", timeText_);
    } else {
        if (postedLabel_) postedLabel_->SetVisible(false);
        if (conversationLabel_) conversationLabel_->SetVisible(false);
        summary_ = Replaced(Replaced(LoadResString(kSummary), L"%1", sender_), L"%2", timeText_);
    }
    FitHeader();
    PrepareBody();
    SetHighlights(ranges_);
    if (edit_ && !renderPending_) RenderInto(edit_);
    measuredWidth_ = -1;
    NeedParentUpdate();
}

Text CSearchDetailItemMessageContent::GetAccessibleText() const { return summary_ + shownText_; }

// ---- body, pictures and highlights ----

void CSearchDetailItemMessageContent::PrepareBody() {
    pictures_.clear();
    shiftMap_.clear();
    shownText_ = body_;
    std::vector<EmojiRun> runs;
    Text plain;
    if (!emojiParser_->ParseForDisplay(body_, runs, plain) || !emojiParser_->RunsArePoints(runs)) return;
    std::vector<EmojiRange> spans;
    emojiParser_->FindEmojiSpans(body_, spans);
    SearchRanges inclusive;
    for (const EmojiRange& span : spans) inclusive.emplace_back(span.start, span.end);
    shiftMap_ = BuildPositionShiftMap(inclusive);
    shownText_ = plain;
    for (const EmojiRun& run : runs)
        if (run.start == run.end && run.start >= 0) pictures_.push_back({run.start, run.type, run.ref});
}

void CSearchDetailItemMessageContent::SetHighlights(const SearchRanges& ranges) {
    if (&ranges != &ranges_) ranges_ = ranges;
    shownRanges_.clear();
    if (!ranges_.empty())
        shownRanges_ = ShiftRangesForDisplay(ClampRangesToText(ranges_, body_.GetLength()), shiftMap_);
    if (edit_) HighlightRichEditRanges(shownRanges_, edit_);
}

void CSearchDetailItemMessageContent::RenderInto(DuiLib::CRichEditUI* edit, bool withColours) {
    edit->SetText(shownText_.c_str());
    int32_t offset = 0;
    for (const Picture& picture : pictures_) {
        const long at = picture.at + offset;
        edit->SetSel(at, at);
        offset += InsertSearchEmojiPicture(edit, picture.type, picture.ref);
    }
    // Colours take no room: a text rendered to be measured goes without.
    if (!withColours) return;
    HighlightRichEditRanges(shownRanges_, edit);
    edit->SetBkColor(current_ ? kCurrentBackground : kPlainBackground);
    edit->SetSelNone();
}

// ---- the edit: held near the view ----

DuiLib::CRichEditUI* CSearchDetailItemMessageContent::MakeEdit() const {
    auto* edit = new DuiLib::CRichEditUI();
    if (slot_) slot_->ApplyAttributesTo(edit);
    // Lines scroll by every wheel step: moved, the edit keeps its layout.
    edit->SetMoveKeepsLayout(true);
    return edit;
}

void CSearchDetailItemMessageContent::SwapBox(DuiLib::CControlUI* from, DuiLib::CControlUI* to) {
    auto* parent = dynamic_cast<DuiLib::CContainerUI*>(from ? from->GetParent() : nullptr);
    const int index = parent ? parent->GetItemIndex(from) : -1;
    if (index < 0) return;
    to->SetFixedHeight(from->GetFixedHeight());
    to->SetInternVisible(parent->IsVisible());
    parent->RemoveAt(index, true);
    parent->AddAt(to, index);
    const RECT at = from->GetPos();
    if (!::IsRectEmpty(&at)) to->SetPos(at, false);
    // Laid out again at once: a box swapped while the list scrolls leaves
    // nothing for the window to look for in its whole tree.
    const RECT box = parent->GetPos();
    if (!::IsRectEmpty(&box)) parent->SetPos(box, false);
}

void CSearchDetailItemMessageContent::TakeEdit() {
    if (edit_ || !slot_ || !slot_->GetParent()) return;
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(OwningList(this), kPoolKind);
    DuiLib::CRichEditUI* edit = pool ? pool->Take([this] { return MakeEdit(); }) : MakeEdit();
    if (!edit) return;
    pool_ = pool;
    SwapBox(slot_, edit);
    edit_ = edit;
    // An edit the pool kept renders once it is placed in the line: filled
    // before, it shows nothing.
    renderPending_ = true;
}

void CSearchDetailItemMessageContent::GiveEdit() {
    if (!edit_) return;
    DuiLib::CRichEditUI* edit = edit_;
    edit_ = nullptr;
    if (slot_) SwapBox(edit, slot_);
    else if (auto* parent = dynamic_cast<DuiLib::CContainerUI*>(edit->GetParent())) parent->Remove(edit, true);
    std::shared_ptr<CMessageRichEditPool> pool = pool_.lock();
    pool_.reset();
    if (pool) pool->Give(edit);
    else delete edit;
}

// A line outside any list keeps its edit; in a list it holds one only near
// the visible part.
void CSearchDetailItemMessageContent::UpdateEditHolding(const RECT& rc) {
    CListUIEx* list = OwningList(this);
    const bool want = !list || (IsVisible() && NearListView(list, rc));
    if (want) TakeEdit();
    else if (edit_ && !edit_->IsFocused()) GiveEdit();
}

void CSearchDetailItemMessageContent::SetPos(RECT rc, bool bNeedInvalidate) {
    UpdateEditHolding(rc);
    CHorizontalLayoutUI::SetPos(rc, bNeedInvalidate);
    if (edit_ && renderPending_) {
        renderPending_ = false;
        RenderInto(edit_);
    }
}

void CSearchDetailItemMessageContent::Move(SIZE szOffset, bool bNeedInvalidate) {
    RECT rc = m_rcItem;
    ::OffsetRect(&rc, szOffset.cx, szOffset.cy);
    const bool held = edit_ != nullptr;
    UpdateEditHolding(rc);
    if (!held && edit_) {
        SetPos(rc, bNeedInvalidate);  // the new edit is placed with the line
        return;
    }
    CHorizontalLayoutUI::Move(szOffset, bNeedInvalidate);
}

// The text's height at a width: the held edit's, else one lent for the
// moment (from the list's pool) renders the text to measure it.
int CSearchDetailItemMessageContent::MeasureText(int width) {
    if (width == measuredWidth_) return measuredHeight_;
    DuiLib::CRichEditUI* edit = edit_;
    std::shared_ptr<CMessageRichEditPool> pool;
    if (!edit) {
        pool = CMessageRichEditPool::ForList(OwningList(this), kPoolKind);
        edit = pool ? pool->Take([this] { return MakeEdit(); }) : MakeEdit();
        if (!edit) return 0;
        edit->SetManager(GetManager(), nullptr, false);
        edit->SetInternVisible(false);
    }
    const RECT inset = edit->GetInset(true);
    const int textWidth = std::max<int>(1, width - inset.left - inset.right);
    if (edit != edit_) {
        // Filled in bulk: laid out once, at the width it is measured at
        // (a lent edit keeps the width of the line it last served).
        edit->BeginFill(textWidth);
        RenderInto(edit, false);
        edit->EndFill();
    }
    measuredHeight_ = edit->GetFitContentSize(textWidth).cy;
    measuredWidth_ = width;
    if (edit != edit_) {
        edit->SetInternVisible(true);
        if (pool) pool->Give(edit);
        else delete edit;
    }
    return measuredHeight_;
}

SIZE CSearchDetailItemMessageContent::EstimateSize(SIZE szAvailable, bool bScaled) {
    DuiLib::CControlUI* box = edit_ ? static_cast<DuiLib::CControlUI*>(edit_) : slot_;
    const int line = Scale(kLineHeight);
    int height = line;
    if (box) {
        const RECT at = box->GetPos();
        int width = at.right - at.left;
        if (width <= 0) {
            const int available = bScaled ? szAvailable.cx : Scale(szAvailable.cx);
            width = std::max(1, available - Scale(kTextSideRoom));
        }
        height += MeasureText(width);
    }
    if (!bScaled && line > 0) height = ::MulDiv(height, kLineHeight, line);
    return SIZE{0, height};
}
