#include "notify/CBadExperienceWnd.h"

#include "UIlib.h"
#include "controls/AccessibilityNames.h"
#include "notify/MeetingRating.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"

namespace {
// Per box, in the order of the rating: name, text and the code written.
struct BadExperienceBox {
    const wchar_t* name;
    int textId;
    const wchar_t* code;
};
const BadExperienceBox kBadExperienceBoxes[] = {
    {L"chk_others_cannot_hear", 61110, L"8,"}, {L"chk_I_cannot_hear", 61111, L"9,"},
    {L"chk_Others_cannot_see", 61112, L"10,"}, {L"chk_I_cannot_see", 61113, L"11,"},
    {L"chk_poor_audio", 61114, L"2,"},         {L"chk_poor_video", 61115, L"1"},
};
}  // namespace

std::array<NamedControlSlot, 19> CBadExperienceWnd::Controls() {
    return {{{submit_, L"btn_submit"},
             {close_, L"btn_close"},
             {title_, L"text_title"},
             {comment_, L"rich_comment"},
             {main_, L"vl_main"},
             {content_, L"vl_content"},
             {titleBox_, L"vl_title"},
             {commentBox_, L"vl_comment"},
             {buttonsBox_, L"vl_btns"},
             {feedbacks_, L"vlayout_feedbacks"},
             {iCouldNot_, L"I_could_not"},
             {othersCouldNot_, L"others_could_not"},
             {poorQuality_, L"poor_quality"},
             {boxes_[0], kBadExperienceBoxes[0].name},
             {boxes_[1], kBadExperienceBoxes[1].name},
             {boxes_[2], kBadExperienceBoxes[2].name},
             {boxes_[3], kBadExperienceBoxes[3].name},
             {boxes_[4], kBadExperienceBoxes[4].name},
             {boxes_[5], kBadExperienceBoxes[5].name}}};
}

void CBadExperienceWnd::InitControls() {
    FindNamedControls(this, Controls());
    if (submit_) {
        submit_->SetText(LoadResString(33008).GetString());
        submit_->SetEnabled(false);
    }
    SetAccPrefixName(close_, LoadResString(6029));
    const Cmm::CStringT<wchar_t> title = LoadResString(61171);
    if (title_) title_->SetText(title.GetString());
    if (comment_) {
        comment_->SetEventMask(comment_->GetEventMask() | ENM_CHANGE | ENM_SELCHANGE);
        comment_->SetPromptText(LoadResString(61172).GetString());
        comment_->OnNotify += DuiLib::MakeDelegate(this, &CBadExperienceWnd::OnInputNotify);
    }
    for (int i = 0; i < kBoxes; ++i) {
        if (!boxes_[i]) continue;
        boxes_[i]->SetText(LoadResString(kBadExperienceBoxes[i].textId).GetString());
        boxes_[i]->OnNotify += DuiLib::MakeDelegate(this, &CBadExperienceWnd::OnInputNotify);
    }
    if (feedbacks_) feedbacks_->OnSize += DuiLib::MakeDelegate(this, &CBadExperienceWnd::OnFeedbacksSize);
    SetAccessibleTitle(title.GetString());
}

bool CBadExperienceWnd::OnFeedbacksSize(void*) {
    ApplyEllipsisTooltipsInContainer(feedbacks_, GetPaintManager(), true);
    return true;
}

bool CBadExperienceWnd::HasValidationControls() const {
    if (!submit_ || !close_ || !title_ || !comment_) return false;
    for (DuiLib::CCheckBoxUI* box : boxes_)
        if (!box) return false;
    return true;
}

bool CBadExperienceWnd::OnInputNotify(void* event) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(event);
    if (msg && (msg->sType == L"selectchanged" || msg->sType == L"textchanged") && HasValidationControls())
        Validate();
    return true;
}

Cmm::CStringT<wchar_t> CBadExperienceWnd::Comment() const {
    Cmm::CStringT<wchar_t> comment = comment_ ? Cmm::CStringT<wchar_t>(comment_->GetText().GetData()) : L"";
    comment.Trim();
    return comment;
}

void CBadExperienceWnd::Validate() {
    if (!submit_) return;
    bool ticked = false;
    for (DuiLib::CCheckBoxUI* box : boxes_) ticked = ticked || (box && box->IsSelected());
    submit_->SetEnabled(ticked || !Comment().IsEmpty());
}

void CBadExperienceWnd::Submit() {
    Cmm::CStringT<wchar_t> codes = L"|";
    bool ticked = false;
    for (int i = 0; i < kBoxes; ++i) {
        if (!boxes_[i] || !boxes_[i]->IsSelected()) continue;
        codes += kBadExperienceBoxes[i].code;
        ticked = true;
    }
    const Cmm::CStringT<wchar_t> comment = Comment();
    if (!ticked && comment.IsEmpty()) return;
    SubmitMeetingRating(Cmm::CStringT<wchar_t>(L"NOT GOOD") + codes, comment, text);
}

void CBadExperienceWnd::OnClick(DuiLib::CControlUI* sender) {
    if (!sender) return;
    if (sender == submit_) {
        Submit();
        SendMessage(WM_CLOSE);
    } else if (sender == close_) {
        SendMessage(WM_CLOSE);
    }
}

LRESULT CBadExperienceWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PTUI_CONTROL_CLICK:
        if (IsWindow()) OnClick(reinterpret_cast<DuiLib::CControlUI*>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        if (DragFromBodyPress(m_hWnd, lParam,
                              {submit_, close_, comment_, boxes_[0], boxes_[1], boxes_[2], boxes_[3], boxes_[4],
                               boxes_[5]}))
            return 0;
        break;
    case WM_DESTROY:
        ForgetNamedControls(Controls());
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
