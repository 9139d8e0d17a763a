#include "chat/conversation/info/CChatMsgInfoOutdatedTipsItem.h"

#include <algorithm>

#include "CHighDpi.h"
#include "CScalable.h"
#include "chat/messages/items/RetentionTip.h"
#include "container/CHVWndContainer.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"

namespace {

const UINT kOutdatedLayout = 810;
const int kTextHeightLimit = 9999;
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
    // A negative count is no period: it names nothing ("older than -2
    // months"), so the next count decides.
    MessageRetentionPeriod period;
    period.first = years > 0 ? years : 0;
    period.second = months > 0 ? months : 0;
    period.third = days > 0 ? days : 0;
    int unitType = 0;
    int64_t count = 0;
    if (!ChooseRetentionUnit(period, unitType, count)) return Text();
    return FormatRetentionTip(rowKind == kInfoRowOlderImages ? kImagesTipMode : kFilesTipMode, unitType, count);
}

void CChatMsgInfoOutdatedTipsItem::UpdateText() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (!messenger) return;
    HostRetentionRecord record;
    Text text;
    if (messenger->GetRetentionRecord(record)) {
        const MessageRetentionPeriod period = RetentionPeriodFromRecord(record);
        text = RetentionText(GetItemKind(), period.first, period.second, period.third);
    }
    if (label_) label_->SetText(text.c_str());
    FitWidthAndHeight();
}

void CChatMsgInfoOutdatedTipsItem::FitWidthAndHeight() {
    const RECT rc = GetPos();
    if (!GetManager() || !button_ || !label_ || ::IsRectEmpty(&rc)) return;
    const RECT buttonPad = button_->GetPadding(true);
    const int available = rc.right - rc.left -
                          (DuiLib::CHighDpi::ToPixel(88) + buttonPad.left + buttonPad.right + button_->GetFixedWidth(true));
    label_->SetAutoCalcWidth(true);
    if (available < label_->GetFixedWidth(true)) {
        label_->SetAutoCalcWidth(false);
        label_->SetFixedWidth(std::max(0, available), false);
    }
    const RECT labelPad = label_->GetPadding(true);
    // An automatic width not worked out yet measures in the room there is.
    const int fixed = label_->GetFixedWidth(true);
    const int width = std::max(1, fixed > 0 ? fixed : available);
    const int height = label_->GetFitContentSize(width).cy;
    SetFixedHeight(labelPad.top + labelPad.bottom + height, false);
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
    DuiLib::CPaintManagerUI* manager = GetManager();
    if (!event || !manager || !button_) return true;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (event->Type == DuiLib::UIEVENT_MOUSEENTER) {
        const RECT at = button_->GetPos();
        POINT corner = {at.left, at.top};
        ::ClientToScreen(manager->GetPaintWindow(), &corner);
        DuiLib::CScalable scale;
        scale.SetScaleFactor(GetScaleFactor());
        scale.SetDpi(MulDiv(96, static_cast<int>(GetScaleFactor()), 100));
        container.ShowOutdatedMessagesTip(corner, manager->GetPaintWindow(), 0, &scale);
        container.KillOutdatedMessagesTipTimer();
    } else if (event->Type == DuiLib::UIEVENT_MOUSELEAVE) {
        container.KillOutdatedMessagesTipTimer();
        container.RestartOutdatedMessagesTipTimer();
    }
    return true;
}
