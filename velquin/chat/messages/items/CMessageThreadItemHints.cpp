// The hint lines of an open thread: a thin line down the left of the
// comments area from the replies bar to the last comment (or the input),
// with the unread part marked beside the unread comments.
#include "chat/messages/items/CChatCommentInputItem.h"
#include "chat/messages/items/CMessageThreadItem.h"

namespace {

const int kLineWidth = 2;
const int kLineTopGap = 5;
const int kNewGroupGap = 6;

}  // namespace

bool CMessageThreadItem::GetHintLines(RECT& line, RECT& unread) {
    line = unread = RECT{0, 0, 0, 0};
    if (!repliesBar_ || !commentList_ || !commentInput_ || !commentsArea_ || !commentsArea_->IsVisible()) return false;
    const int shown = GetShownCommentCount();
    CMessageItemBase* first = GetCommentItemAt(0);
    CMessageItemBase* last = GetCommentItemAt(shown - 1);
    const bool input = commentInput_->IsVisible();
    if (!last && !input) return false;
    const LONG left = commentsArea_->GetPos().left;
    LONG top = repliesBar_->IsVisible() ? repliesBar_->GetPos().top : (first ? first->GetPos() : commentInput_->GetPos()).top;
    top += Scale(kLineTopGap);
    const LONG bottom = input ? commentInput_->GetPos().bottom : last->GetPos().bottom;
    line = RECT{left, top, left + Scale(kLineWidth), bottom};
    const int count = GetUnreadCommentCount();
    if (!jumpMode_ && last && count > 0 && shown >= count) {
        CMessageItemBase* firstUnread = GetCommentItemAt(shown - count);
        const LONG from = firstUnread->GetPos().top + (firstUnread->IsGroupedWithPrevious() ? 0 : Scale(kNewGroupGap));
        unread = RECT{left, from, left + Scale(kLineWidth), last->GetPos().bottom};
    }
    return true;
}

void CMessageThreadItem::DoPaint(HDC hDC, const RECT& rcPaint) {
    CMessageItemBase::DoPaint(hDC, rcPaint);
    RECT line, unread;
    if (!GetHintLines(line, unread)) return;
    DuiLib::CPaintManagerUI* manager = GetManager();
    if (!hintImage_.IsEmpty() && !DuiLib::CRenderEngine::DrawImageString(hDC, manager, line, rcPaint, hintImage_.c_str()))
        hintImage_.Empty();
    if (::IsRectEmpty(&unread) || unreadHintImage_.IsEmpty()) return;
    if (!DuiLib::CRenderEngine::DrawImageString(hDC, manager, unread, rcPaint, unreadHintImage_.c_str()))
        unreadHintImage_.Empty();
}
