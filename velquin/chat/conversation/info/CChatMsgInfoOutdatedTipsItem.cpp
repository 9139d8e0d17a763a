#include "chat/conversation/info/CChatMsgInfoOutdatedTipsItem.h"

#include "chat/messages/items/OutdatedTipRow.h"
#include "chat/messages/items/RetentionTip.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"

namespace {

const UINT kOutdatedLayout = 810;
// The tips of the shared-files window's lists: 2 files, 3 images.
const int kFilesTipMode = 2;
const int kImagesTipMode = 3;

}  // namespace

CChatMsgInfoOutdatedTipsItem::CChatMsgInfoOutdatedTipsItem(DuiLib::CPaintManagerUI* manager,
                                                           DuiLib::IDialogBuilderCallback* callback)
    : CChatMsgInfoItemBase(manager, callback) {
    BuildLayout(kOutdatedLayout);
    label_ = dynamic_cast<DuiLib::CLabelUI*>(FindPart(L"lb_outdated_info"));
    button_ = FindPart(L"btn_outdated_info");
}

CChatMsgInfoOutdatedTipsItem::~CChatMsgInfoOutdatedTipsItem() {
    if (!initialised_) return;
    if (button_) button_->OnEvent -= DuiLib::MakeDelegate(this, &CChatMsgInfoOutdatedTipsItem::OnButtonEvent);
    OnSize -= DuiLib::MakeDelegate(this, &CChatMsgInfoOutdatedTipsItem::OnRowSize);
}

void CChatMsgInfoOutdatedTipsItem::DoInit() {
    CChatMsgInfoItemBase::DoInit();
    if (initialised_) return;
    initialised_ = true;
    if (button_) button_->OnEvent += DuiLib::MakeDelegate(this, &CChatMsgInfoOutdatedTipsItem::OnButtonEvent);
    OnSize += DuiLib::MakeDelegate(this, &CChatMsgInfoOutdatedTipsItem::OnRowSize);
}

CChatMsgInfoOutdatedTipsItem::Text CChatMsgInfoOutdatedTipsItem::RetentionText(int rowKind, int64_t years,
                                                                               int64_t months, int64_t days) {
    if (rowKind != kInfoRowOlderImages && rowKind != kInfoRowOlderFiles) return Text();
    // A count that is not positive names no period; the next count decides.
    MessageRetentionPeriod period;
    period.first = years;
    period.second = months;
    period.third = days;
    int unitType = 0;
    int64_t count = 0;
    if (!ChooseRetentionUnit(period, unitType, count)) return Text();
    return FormatRetentionTip(rowKind == kInfoRowOlderImages ? kImagesTipMode : kFilesTipMode, unitType, count);
}

void CChatMsgInfoOutdatedTipsItem::UpdateText() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    HostRetentionRecord record;
    Text text;
    // Without the host, or when it cannot say, the text is empty and the row
    // fits it all the same.
    if (messenger && messenger->GetRetentionRecord(record)) {
        const MessageRetentionPeriod period = RetentionPeriodFromRecord(record);
        text = RetentionText(GetItemKind(), period.first, period.second, period.third);
    }
    if (label_) label_->SetText(text.c_str());
    FitWidthAndHeight();
}

void CChatMsgInfoOutdatedTipsItem::FitWidthAndHeight() {
    const RECT rc = GetPos();
    if (!GetManager() || !button_ || !label_ || ::IsRectEmpty(&rc)) return;
    const int width = FitOutdatedTipLabel(*this, *label_, *button_);
    const RECT labelPad = label_->GetPadding(true);
    SetFixedHeight(labelPad.top + labelPad.bottom + label_->GetFitContentSize(width).cy, false);
}

const CChatMsgInfoOutdatedTipsItem::Text& CChatMsgInfoOutdatedTipsItem::GetAccText() {
    accText_ = label_ ? Text(label_->GetText().GetData()) : Text();
    accText_ += L"\r\n";
    return accText_;
}

DuiLib::CDuiString CChatMsgInfoOutdatedTipsItem::GetAccDisplayName() {
    if (!label_ || label_->GetText().IsEmpty()) return DuiLib::CDuiString();
    return GetAccText().c_str();
}

bool CChatMsgInfoOutdatedTipsItem::OnRowSize(void*) {
    FitWidthAndHeight();
    return true;
}

// The pointer's arrival and departure come as the button's own events; the
// button still takes them for its hot look.
bool CChatMsgInfoOutdatedTipsItem::OnButtonEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || !GetManager() || !button_) return true;
    if (event->Type == DuiLib::UIEVENT_MOUSEENTER)
        OpenOutdatedTip(*this, *button_, false);
    else if (event->Type == DuiLib::UIEVENT_MOUSELEAVE)
        LeaveOutdatedTip();
    return true;
}
