#include "meetings/schedule/CScheduleInterpreterItem.h"

#include <richedit.h>

#include "controls/AccessibilityNames.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

const struct {
    int nameString;
    const wchar_t* image;
} kLanguages[CScheduleInterpreterItem::kLanguageCount] = {
    {9201, L"lan_united_states"}, {9202, L"lan_china"},    {9203, L"lan_japan"},
    {9204, L"lan_germany"},       {9205, L"lan_france"},   {9206, L"lan_russia"},
    {9207, L"lan_portugal"},      {9208, L"lan_spain"},    {9209, L"lan_korea"},
};

constexpr int kAddressNameString = 32312, kFirstComboString = 33276, kSecondComboString = 33277;
constexpr int kSwapString = 33274, kDeleteString = 33275;
constexpr int kErrorStrings[] = {33270, 33271, 33272, 33273};
const wchar_t kAddressPrompt[] = L"interpreter@example.com";

const wchar_t kComboNormal[] = L"res='g_combox.svg' restype='QPIMGRES' corner='8,8,40,8'";
const wchar_t kComboError[] = L"res='g_combox.svg|#FFE02828:|:#FF232333' restype='QPIMGRES' corner='8,8,40,8'";
const wchar_t kComboHot[] = L"res='g_combox.svg|:#FFF2F2F7' restype='QPIMGRES' corner='8,8,40,8'";
const wchar_t kComboFocused[] = L"res='g_combox.svg?focus' restype='QPIMGRES' corner='8,8,40,8'";
const wchar_t kComboDisabled[] = L"res='g_combox.svg?disable' restype='QPIMGRES' corner='8,8,40,8'";
const wchar_t kEditNormal[] = L"res='input_box.svg' restype='QPIMGRES' corner='10,10,10,10'";
const wchar_t kEditFocused[] = L"res='input_box.svg?focus' restype='QPIMGRES' corner='10,10,10,10'";
const wchar_t kEditError[] = L"res='input_box.svg?error' restype='QPIMGRES' corner='10,10,10,10'";

bool ValidIndex(int index) {
    return index >= 0 && index < CScheduleInterpreterItem::kLanguageCount;
}

// Posts a call of `member` on `row` to run after the current event.
void PostToRow(CScheduleInterpreterItem* row, void (CScheduleInterpreterItem::*member)()) {
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(row, member));
}

}  // namespace

int CScheduleInterpreterItem::LanguageNameString(int index) {
    return kLanguages[ValidIndex(index) ? index : 0].nameString;
}

Cmm::CStringT<wchar_t> CScheduleInterpreterItem::LanguageFlagImage(int index) {
    Cmm::CStringT<wchar_t> name = kLanguages[ValidIndex(index) ? index : 0].image;
    name += L"_16.png";
    return name;
}

CScheduleInterpreterItem::CScheduleInterpreterItem(DuiLib::CPaintManagerUI* manager,
                                                   DuiLib::IDialogBuilderCallback* callback, IInterpretSink* sink)
    : sink_(sink) {
    DuiLib::CDialogBuilder builder;
    builder.Create(kLayout, L"XML", callback, manager, this);
}

CScheduleInterpreterItem::~CScheduleInterpreterItem() {
    DropMethodInvokes(this);
    const auto handler = DuiLib::MakeDelegate(this, &CScheduleInterpreterItem::OnControlNotify);
    for (DuiLib::CControlUI* control : {static_cast<DuiLib::CControlUI*>(first_), static_cast<DuiLib::CControlUI*>(second_),
                                        static_cast<DuiLib::CControlUI*>(swap_), static_cast<DuiLib::CControlUI*>(delete_)})
        if (control) control->OnNotify -= handler;
}

void CScheduleInterpreterItem::DoInit() {
    CContainerUI::DoInit();
    address_ = dynamic_cast<DuiLib::CRichEditUI*>(FindSubControl(L"re_interpreter"));
    first_ = dynamic_cast<DuiLib::CComboUI*>(FindSubControl(L"combo_lan1"));
    second_ = dynamic_cast<DuiLib::CComboUI*>(FindSubControl(L"combo_lan2"));
    swap_ = dynamic_cast<DuiLib::CButtonUI*>(FindSubControl(L"btn_swap"));
    delete_ = dynamic_cast<DuiLib::CButtonUI*>(FindSubControl(L"btn_delete"));
    line_ = FindSubControl(L"hor_interpreter");
    errorLine_ = dynamic_cast<DuiLib::CLabelUI*>(FindSubControl(L"lb_error"));
    const auto handler = DuiLib::MakeDelegate(this, &CScheduleInterpreterItem::OnControlNotify);
    if (address_) {
        address_->SetEventMask(address_->GetEventMask() | ENM_CHANGE);
        address_->OnNotify += handler;
        address_->SetPromptText(kAddressPrompt);
        SetAccDisplayName(address_, LoadResString(kAddressNameString));
    }
    FillLanguages(first_);
    FillLanguages(second_);
    ApplyComboImages();
    if (first_) {
        SetAccDisplayName(first_, LoadResString(kFirstComboString));
        first_->OnNotify += handler;
    }
    if (second_) {
        SetAccDisplayName(second_, LoadResString(kSecondComboString));
        second_->OnNotify += handler;
    }
    if (first_) {
        first_->SelectItem(0, false, false);
        ShowFlag(first_);
        FollowFirstLanguage(false);
    }
    if (swap_) {
        SetAccDisplayName(swap_, LoadResString(kSwapString));
        swap_->OnNotify += handler;
    }
    if (delete_) {
        SetAccDisplayName(delete_, LoadResString(kDeleteString));
        delete_->OnNotify += handler;
    }
    UpdateHeight();
}

void CScheduleInterpreterItem::FillLanguages(DuiLib::CComboUI* combo) {
    if (!combo) return;
    for (int index = 0; index < kLanguageCount; ++index) {
        auto* item = new DuiLib::CListLabelElementUI;
        item->SetText(LoadResString(kLanguages[index].nameString).GetString());
        Cmm::CStringT<wchar_t> image = L"res='";
        image += LanguageFlagImage(index);
        image += L"' restype='QPIMGRES' dest='8,8,24,24'";
        item->SetBkImage(image.GetString());
        item->SetTag(static_cast<UINT_PTR>(index));
        item->SetFixedHeight(32);  // room for the flag at 8..24
        combo->Add(item);
    }
}

void CScheduleInterpreterItem::OnSysColorChanged() {
    ApplyComboImages();
    CContainerUI::OnSysColorChanged();
}

void CScheduleInterpreterItem::ApplyComboImages() {
    const bool highContrast = GetManager() && GetManager()->IsHighContrast();
    for (DuiLib::CComboUI* combo : {first_, second_}) {
        if (!combo) continue;
        const bool error = combo == second_ && error_ == kLanguageError;
        combo->SetNormalImage(highContrast ? L"" : error ? kComboError : kComboNormal);
        combo->SetHotImage(highContrast ? L"" : kComboHot);
        combo->SetFocusedImage(highContrast ? L"" : error ? kComboError : kComboFocused);
        combo->SetDisabledImage(highContrast ? L"" : kComboDisabled);
    }
}

void CScheduleInterpreterItem::ShowFlag(DuiLib::CComboUI* combo) {
    if (!combo) return;
    const int index = combo->GetCurSel();
    DuiLib::CControlUI* item = index >= 0 ? combo->GetItemAt(index) : nullptr;
    if (!item) return;
    Cmm::CStringT<wchar_t> image = L"res='";
    image += LanguageFlagImage(static_cast<int>(item->GetTag()));
    image += L"' restype='QPIMGRES' halign='left' valign='center' inset='8,0,0,0'";
    combo->SetForeImage(image.GetString());
}

bool CScheduleInterpreterItem::OnControlNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !msg->pSender) return true;
    DuiLib::CControlUI* sender = msg->pSender;
    if (msg->sType == L"itemselect" && (sender == first_ || sender == second_)) {
        OnLanguageChosen(static_cast<DuiLib::CComboUI*>(sender));
    } else if (msg->sType == L"textchanged" && sender == address_) {
        if (sink_) sink_->OnInterpreterChanged(this, 0);
    } else if (msg->sType == L"click" && sender == swap_) {
        Swap();
    } else if (msg->sType == L"click" && sender == delete_) {
        PostToRow(this, &CScheduleInterpreterItem::RequestRemove);
    } else if (msg->sType == L"setfocus") {
        PostToRow(this, &CScheduleInterpreterItem::OnFocusEntered);
    } else if (msg->sType == L"killfocus") {
        PostToRow(this, &CScheduleInterpreterItem::OnFocusLeft);
    }
    return true;
}

void CScheduleInterpreterItem::OnLanguageChosen(DuiLib::CComboUI* combo) {
    ShowFlag(combo);
    if (combo == first_) FollowFirstLanguage(true);
    else if (sink_) sink_->OnInterpreterChanged(this, 1);
}

// Every language of the second combo but the first's is offered; with
// `moveSecond` a second combo holding the first's language moves on to the
// next one (after the last, the first), silently.
void CScheduleInterpreterItem::FollowFirstLanguage(bool moveSecond) {
    if (!first_ || !second_) return;
    const int chosen = first_->GetCurSel();
    for (int index = 0; index < second_->GetCount(); ++index)
        if (DuiLib::CControlUI* item = second_->GetItemAt(index)) item->SetEnabled(index != chosen);
    if (!moveSecond || chosen < 0 || second_->GetCurSel() != chosen || second_->GetCount() < 2) return;
    second_->SelectItem((chosen + 1) % second_->GetCount(), false, false);
    ShowFlag(second_);
}

void CScheduleInterpreterItem::Swap() {
    if (!first_ || !second_) return;
    const int first = first_->GetCurSel(), second = second_->GetCurSel();
    if (first < 0 || second < 0) return;
    first_->SelectItem(second, false, false);
    FollowFirstLanguage(false);
    second_->SelectItem(first, false, false);
    ShowFlag(first_);
    ShowFlag(second_);
}

void CScheduleInterpreterItem::GetValues(Cmm::CStringT<wchar_t>& address, int& first, int& second) const {
    if (!address_ || !first_ || !second_) return;
    address = address_->GetText().GetData();
    first = first_->GetCurSel();
    second = second_->GetCurSel();
}

void CScheduleInterpreterItem::SetValues(const Cmm::CStringT<wchar_t>& address, int first, int second) {
    if (address_) address_->SetText(address.GetString());
    if (first_) {
        first_->SelectItem(first, false, false);
        ShowFlag(first_);
        FollowFirstLanguage(false);
    }
    if (second_) {
        second_->SelectItem(second, false, false);
        ShowFlag(second_);
    }
}

void CScheduleInterpreterItem::SetError(int kind) {
    if (!errorLine_ || !address_ || !second_) return;
    error_ = kind;
    const bool known = kind >= kAddressMissing && kind <= kLanguageError;
    const Cmm::CStringT<wchar_t> text = known ? LoadResString(kErrorStrings[kind - 1]) : Cmm::CStringT<wchar_t>();
    errorLine_->SetText(text.GetString());
    errorLine_->SetVisible(!text.IsEmpty());
    const bool addressError = kind >= kAddressMissing && kind <= kAddressRepeated;
    address_->SetAttribute(L"normalimage", addressError ? kEditError : kEditNormal);
    address_->SetAttribute(L"focusedimage", addressError ? kEditError : kEditFocused);
    ApplyComboImages();
    UpdateHeight();
}

Cmm::CStringT<wchar_t> CScheduleInterpreterItem::GetErrorText() const {
    return errorLine_ ? Cmm::CStringT<wchar_t>(errorLine_->GetText().GetData()) : Cmm::CStringT<wchar_t>();
}

void CScheduleInterpreterItem::UpdateHeight() {
    int height = 0;
    for (DuiLib::CControlUI* control : {line_, static_cast<DuiLib::CControlUI*>(errorLine_)}) {
        if (!control || !control->IsVisible()) continue;
        const RECT padding = control->GetPadding();
        height += control->GetFixedHeight() + padding.top + padding.bottom;
    }
    SetFixedHeight(height);
}

bool CScheduleInterpreterItem::OwnsFocus() const {
    DuiLib::CControlUI* focus = GetManager() ? GetManager()->GetFocus() : nullptr;
    if (!focus) return false;
    for (DuiLib::CControlUI* control :
         {static_cast<DuiLib::CControlUI*>(address_), static_cast<DuiLib::CControlUI*>(first_),
          static_cast<DuiLib::CControlUI*>(second_), static_cast<DuiLib::CControlUI*>(swap_),
          static_cast<DuiLib::CControlUI*>(delete_)})
        if (control && control == focus) return true;
    return false;
}

void CScheduleInterpreterItem::RequestRemove() {
    if (sink_) sink_->OnInterpreterRemove(this);
}

void CScheduleInterpreterItem::OnFocusEntered() {
    if (announced_) return;
    announced_ = true;
    const Cmm::CStringT<wchar_t> text = GetErrorText();
    if (!text.IsEmpty()) AnnounceText(text.GetString());
}

void CScheduleInterpreterItem::OnFocusLeft() {
    announced_ = OwnsFocus();
}
