#include "dialogs/CSimpleModifyDialog.h"

#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"
#include "utils/UIWindowUtils.h"

namespace {
const wchar_t kInputError[] = L"res='input_box.svg?error' restype='QPIMGRES' corner='10,10,10,10'";
const wchar_t kInput[] = L"res='input_box.svg' restype='QPIMGRES' corner='10,10,10,10'";
const wchar_t kInputFocus[] = L"res='input_box.svg?focus' restype='QPIMGRES' corner='10,10,10,10'";

template <class T>
T* Find(DuiLib::CPaintManagerUI* manager, const wchar_t* name) {
    return manager ? static_cast<T*>(manager->FindControl(name)) : nullptr;
}

// A label shows (and takes the tab) only with a text.
void SetLabel(DuiLib::CLabelUI* label, const Cmm::CStringT<wchar_t>& text) {
    if (!label) return;
    label->SetText(text.GetString());
    label->SetVisible(!text.IsEmpty());
    label->SetTabStop(!text.IsEmpty());
}

Cmm::CStringT<wchar_t> Trimmed(const Cmm::CStringT<wchar_t>& text) {
    Cmm::CStringT<wchar_t> out = text;
    out.TrimLeft();
    out.TrimRight();
    return out;
}
}  // namespace

CSimpleModifyDialog::CSimpleModifyDialog(CSimpleDlgNotify* sink, ISimpleModifyValidator* validator)
    : sink_(sink), validator_(validator) {
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::SessionMembersAnswer, this);
}

CSimpleModifyDialog::~CSimpleModifyDialog() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
}

void CSimpleModifyDialog::InitControls() {
    MakeLayered();
    MarkInvisibleLayeredWindow(m_hWnd);
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    title_ = Find<DuiLib::CLabelUI>(manager, L"lb_msg_title");
    editTitle_ = Find<DuiLib::CLabelUI>(manager, L"lb_edit_title");
    edit_ = Find<DuiLib::CControlUI>(manager, L"edit_new_text");
    // The edit reports "textchanged", whatever mask its layout gave it.
    if (auto* rich = dynamic_cast<DuiLib::CRichEditUI*>(edit_)) rich->SetEventMask(rich->GetEventMask() | ENM_CHANGE);
    error_ = Find<DuiLib::CLabelUI>(manager, L"lb_error_info");
    save_ = Find<DuiLib::CButtonUI>(manager, L"btn_save");
    cancel_ = Find<DuiLib::CButtonUI>(manager, L"btn_cancel");
    if (save_) save_->SetEnabled(false);
    // A label cut short shows its whole text as tooltip.
    for (DuiLib::CLabelUI* label : {title_, editTitle_}) {
        if (label) label->OnEvent += DuiLib::MakeDelegate(&EllipsisTooltipOnEvent);
    }
}

void CSimpleModifyDialog::SetModifyTitles(const Cmm::CStringT<wchar_t>& editCaption,
                                          const Cmm::CStringT<wchar_t>& messageTitle) {
    SetLabel(title_, messageTitle);
    SetLabel(editTitle_, editCaption);
}

void CSimpleModifyDialog::SetModifyButtons(const Cmm::CStringT<wchar_t>& saveText,
                                           const Cmm::CStringT<wchar_t>& cancelText, bool saveVisible,
                                           bool cancelVisible) {
    if (save_) save_->SetText(saveText.GetString()), save_->SetVisible(saveVisible);
    if (cancel_) cancel_->SetText(cancelText.GetString()), cancel_->SetVisible(cancelVisible);
}

void CSimpleModifyDialog::SetOldText(const Cmm::CStringT<wchar_t>& text) {
    oldText_ = text;
    if (edit_) edit_->SetText(text.GetString());
}

void CSimpleModifyDialog::ShowModifyError(const Cmm::CStringT<wchar_t>& text) {
    if (error_) {
        error_->SetText(text.GetString());
        error_->SetVisible(!text.IsEmpty());
    }
    if (!edit_) return;
    edit_->SetAttribute(L"normalimage", text.IsEmpty() ? kInput : kInputError);
    edit_->SetAttribute(L"focusedimage", text.IsEmpty() ? kInputFocus : kInputError);
}

Cmm::CStringT<wchar_t> CSimpleModifyDialog::EditedText() const {
    return edit_ ? Trimmed(edit_->GetText().GetData()) : Cmm::CStringT<wchar_t>();
}

bool CSimpleModifyDialog::CanSave() const {
    const Cmm::CStringT<wchar_t> text = EditedText();
    return !text.IsEmpty() && text != oldText_ && (textLimit_ <= 0 || text.GetLength() <= textLimit_);
}

void CSimpleModifyDialog::SetTextLimit(int chars) {
    textLimit_ = chars > 0 ? chars : 0;
    if (auto* rich = dynamic_cast<DuiLib::CRichEditUI*>(edit_)) rich->SetLimitText(textLimit_);
    else if (auto* edit = dynamic_cast<DuiLib::CEditUI*>(edit_)) edit->SetMaxChar(textLimit_ ? textLimit_ : 255);
    if (save_) save_->SetEnabled(CanSave());
}

void CSimpleModifyDialog::Save() {
    if (!CanSave()) return;
    const Cmm::CStringT<wchar_t> text = EditedText();
    if (validator_ && validator_->IsTextRejected(text)) {
        ShowModifyError(LoadResString(33218));
        return;
    }
    ShowModifyError(Cmm::CStringT<wchar_t>());
    if (sink_ && command != -1) {
        if (save_) save_->SetEnabled(false);
        result_.value = commandValue;
        result_.text = text;
        sink_->OnSimpleDlgCommand(command, reinterpret_cast<UINT_PTR>(&result_), commandText);
        return;
    }
    PostMessage(WM_CLOSE, 1, 0);
}

void CSimpleModifyDialog::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"textchanged" && msg.pSender == edit_) {
        if (save_) save_->SetEnabled(CanSave());
    } else if (msg.sType == L"click" && msg.pSender == save_) {
        if (!IsDoubleClickTooFast()) Save();
    } else if (msg.sType == L"click" && msg.pSender == cancel_) {
        PostMessage(WM_CLOSE, 0, 0);
    }
}

void CSimpleModifyDialog::OnDialogCancel() {
    PostMessage(WM_CLOSE, 0, 0);
}

void CSimpleModifyDialog::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (code != NotifyCode::SessionMembersAnswer || !m_hWnd || !::IsWindow(m_hWnd)) return;
    const SessionMembersRecord* record = ReadRecord<NotifyCode::SessionMembersAnswer>(data, value);
    if (!record) return;
    const SessionMembersRecord& answer = *record;
    if (answer.kind != 2 || answer.s2.IsEmpty()) return;
    if (answer.value != 0) {
        Cmm::CStringT<wchar_t> error;
        error.Format(LoadResString(33229).GetString(), answer.value);
        ShowModifyError(error);
        if (save_) save_->SetEnabled(true);
        return;
    }
    if (IsWindowVisible()) PostMessage(WM_CLOSE, 1, 0);
}

LRESULT CSimpleModifyDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) PostMessage(WM_CLOSE, 0, 0);
    if (message == WM_DESTROY) {
        CNotificationCenter::GetInstance().Unsubscribe(this);
        UnmarkInvisibleLayeredWindow(m_hWnd);
        title_ = editTitle_ = error_ = nullptr;
        edit_ = nullptr;
        save_ = cancel_ = nullptr;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
