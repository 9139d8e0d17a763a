// The key/value rows of a contact in the detail pane: which field goes into
// which row, their fitting and their links.
#include <algorithm>

#include "chat/services/CChatSessionService.h"
#include "contacts/CContactDetailDataSource.h"
#include "contacts/CContactsDetailPanel.h"
#include "contacts/ContactInfoEventHandler.h"
#include "contacts/ContactsRowLayout.h"
#include "controls/AccessibilityNames.h"
#include "managers/IPTUIPhoneManager.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "registry/PTUIAccessors.h"
#include "controls/ControlUtils.h"
#include "richedit/CKVHLayoutUI.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

constexpr int kKeyWidth = 130;
constexpr int kRowHeight = 22;

bool IsPhoneKind(int kind) {
    using P = CContactsDetailPanel;
    return kind == P::kRowPhoneText || kind == P::kRowPhoneList || kind == P::kRowDirectNumber ||
           kind == P::kRowSmsNumber || kind == P::kRowLabelledNumber;
}

}  // namespace

void CContactsDetailPanel::ShowContactInfo(const ContactDetailRecord& record, bool row6, bool row7, bool emailRow,
                                           bool favoriteVisible, bool placeholderVisible, bool presenceVisible) {
    int index = 0;
    auto single = [&](const Text& key, const Text& value, int kind) {
        if (!value.IsEmpty()) SetInfoRow(key, value, kind, index++, true);
    };
    single(LoadResString(33288), record.text1, kRowTitle);
    single(LoadResString(33289), record.text2, kRowDepartment);
    single(LoadResString(33290), record.text3, kRowLocation);
    single(LoadResString(20106), record.text6, kRowSmsNumber);
    single(LoadResString(10890), record.text8, kRowDirectNumber);
    bool first = true;
    for (const Text& number : record.phoneNumbers) {
        SetInfoRow(first ? LoadResString(10891) : Text(), FormatPhoneNumber(number), kRowPhoneList, index++, first);
        first = false;
    }
    for (const auto& pair : record.pairs) {
        if (IsValidEmailAddress(pair.second))
            SetInfoRow(pair.first, pair.second, kRowEmail, index++, true);
        else
            SetInfoRow(pair.first, FormatPhoneNumber(pair.second), kRowLabelledNumber, index++, true);
    }
    const Text phone1 = FormatPhoneNumber(record.text4);
    const Text phone2 = FormatPhoneNumber(record.text5);
    single(LoadResString(20147), phone1, kRowPhoneText);
    if (phone2 != phone1) single(LoadResString(phone1.IsEmpty() ? 20105 : 20148), phone2, kRowPhoneText);
    if (emailRow) single(LoadResString(20107), record.text7, kRowEmail);
    if (row6) single(LoadResString(10896), record.text11, kRowAppText);
    if (row7) single(LoadResString(64112), record.text12, kRowRoomAddress);
    if (personalPanel_) {
        for (int i = index; i < personalPanel_->GetCount(); ++i)
            if (DuiLib::CControlUI* row = personalPanel_->GetItemAt(i)) row->SetVisible(false);
    }
    SetFavoriteVisible(favoriteVisible);
    if (topPlaceholder_) topPlaceholder_->SetVisible(placeholderVisible);
    if (presence_) presence_->SetVisible(presenceVisible);
    RefreshInfoLinks();
    CentreTextBlock();
}

void CContactsDetailPanel::SetInfoRow(const Text& key, const Text& value, int kind, int index, bool showKey) {
    if (!personalPanel_ || index < 0) return;
    const Text shownKey = showKey ? key : Text();
    CKVHLayoutUI* row =
        index < personalPanel_->GetCount() ? dynamic_cast<CKVHLayoutUI*>(personalPanel_->GetItemAt(index)) : nullptr;
    if (row && row->actionKind == kind && row->GetKeyText() == shownKey.GetString() &&
        row->GetValueText() == value.GetString()) {
        row->SetVisible(true);
        return;
    }
    if (row && (row->actionKind == kRowEmail || row->actionKind == kRowAppText))
        row->OnSize -= DuiLib::MakeDelegate(this, &CContactsDetailPanel::OnInfoRowSize);
    if (!row) {
        row = new CKVHLayoutUI();
        if (!personalPanel_->Add(row)) {
            delete row;
            return;
        }
        row->handler = infoHandler_.get();
        if (row->GetValue())
            row->GetValue()->OnEvent += DuiLib::MakeDelegate(this, &CContactsDetailPanel::OnInfoValueEvent);
    }
    row->SetPadding(RECT{0, 24, 0, 0});
    row->SetKeyAttribute(L"width", L"130");
    row->SetKeyAttribute(L"valign", L"center");
    row->SetKeyText(shownKey.GetString());
    row->SetValueText(value.GetString());
    if (row->GetValue()) SetAccPrefixName(row->GetValue(), key);
    row->SetVisible(true);
    row->actionKind = kind;
    row->SetValueLinkMode(false);
    row->SetFixedHeight(kRowHeight);
    row->SetValueFixedHeight(kRowHeight);
    row->SetValueToolTip(L"");
    row->SetValueUserData(L"");
    // A reused row forgets the address it held for its previous value.
    row->SetUserData(L"");
    if (kind == kRowAppText) {
        row->OnSize += DuiLib::MakeDelegate(this, &CContactsDetailPanel::OnInfoRowSize);
        row->SetKeyAttribute(L"valign", L"top");
        row->SetValueAttribute(L"customize_acc_role", L"statictext");
        row->SetValueAttribute(L"multiline", L"true");
        row->SetValueAttribute(L"autohscroll", L"false");
        row->SetValueAttribute(L"valign", L"top");
        row->SetValueAttribute(L"wantrichcolor", L"false");
        row->SetValueAttribute(L"autowidth", L"false");
        FitMultiLine(row);
    } else if (kind == kRowEmail) {
        if (IsValidEmailAddress(value)) {
            row->SetUserData(value.GetString());
            row->SetValueUserData((L"mailto:" + value).GetString());
        }
        row->OnSize += DuiLib::MakeDelegate(this, &CContactsDetailPanel::OnInfoRowSize);
        FitSingleLine(row);
    }
    const bool organisation = kind == kRowTitle || kind == kRowDepartment || kind == kRowLocation;
    if (organisation) {
        row->SetValueAttribute(L"autowidth", L"false");
        row->SetValueAttribute(L"autotooltip", L"true");
    } else if (kind == kRowEmail || kind == kRowAppText) {
        row->SetValueAttribute(L"autowidth", L"false");
        row->SetValueAttribute(L"autotooltip", L"false");
    } else {
        row->SetValueAttribute(L"autotooltip", L"false");
        row->SetValueAttribute(L"autowidth", L"true");
    }
}

bool CContactsDetailPanel::OnInfoRowSize(void* param) {
    auto* row = dynamic_cast<CKVHLayoutUI*>(static_cast<DuiLib::CControlUI*>(param));
    if (!row) return true;
    if (row->actionKind == kRowEmail) FitSingleLine(row);
    else if (row->actionKind == kRowAppText) FitMultiLine(row);
    return true;
}

// An address too wide for the row is shortened with "..." and carries the
// whole address as its tooltip.
void CContactsDetailPanel::FitSingleLine(CKVHLayoutUI* row) {
    const Text address = row->GetUserData().GetData();
    if (address.IsEmpty()) return;
    row->SetValueText(address.GetString());
    const RECT pos = row->GetPos();
    const int available = pos.right - pos.left - row->GetKeyFixedWidth();
    if (available <= 0) return;
    SIZE fit = row->GetValueFitSize(9999, true);
    if (fit.cx > available) {
        const int length = address.GetLength();
        auto shorten = [&](int cuts) {
            row->SetValueText((address.Left(length - 3 * cuts) + L"...").GetString());
            return row->GetValueFitSize(9999, true).cx <= available;
        };
        const int cuts = FewestCutsThatFit(length, shorten);
        if (cuts > 0) shorten(cuts);
        row->SetValueFixedWidth(available);
        row->SetValueToolTip(address.GetString());
        return;
    }
    const int scale = manager_ ? static_cast<int>(manager_->GetScaleFactor()) : 100;
    row->SetValueFixedWidth(fit.cx + ::MulDiv(15, scale > 0 ? scale : 100, 100));
    row->SetValueToolTip(L"");
}

void CContactsDetailPanel::FitMultiLine(CKVHLayoutUI* row) {
    if (!personalPanel_ || !row->GetValue()) return;
    const RECT panel = personalPanel_->GetPos();
    const RECT padding = row->GetPadding(true);
    const RECT inset = row->GetValue()->GetInset();
    const int available = panel.right - panel.left - padding.left - padding.right - inset.left - inset.right -
                          row->GetKeyFixedWidth();
    if (available < 1) return;
    const SIZE fit = row->GetValueFitSize(available, true);
    const int height = fit.cy + inset.top + inset.bottom;
    row->SetValueFixedHeight(height);
    const RECT pos = row->GetPos();
    row->SetValueFixedWidth(pos.right - pos.left - row->GetKeyFixedWidth());
    const RECT rowInset = row->GetInset(true);
    row->SetFixedHeight(height + rowInset.top + rowInset.bottom, false);
}

// Focus on a value scrolls the column just enough to show it; leaving it
// clears its selection.
bool CContactsDetailPanel::OnInfoValueEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || !personalPanel_ || !event->pSender) return true;
    if (event->Type == DuiLib::UIEVENT_SETFOCUS) {
        ScrollChildIntoView(event->pSender, personalPanel_);
    } else if (event->Type == DuiLib::UIEVENT_KILLFOCUS) {
        if (auto* row = dynamic_cast<CKVHLayoutUI*>(event->pSender->GetParent())) row->ClearValueSelection();
    }
    return true;
}

Text CContactsDetailPanel::FormatPhoneNumber(const Text& text) {
    IPTUIPhoneManager* phone = GetPhoneUIManager();
    if (text.IsEmpty() || !phone || !source_) return text;
    const Text contact = source_->GetShownContactId();
    if (contact.IsEmpty()) return text;
    Text out;
    phone->FormatNumberWithCountry(out, text, phone->GetContactCountryCode(contact));
    return out.IsEmpty() ? text : out;
}

bool CContactsDetailPanel::IsShowingMyself() {
    CChatSessionService* service = GetChatSessionService();
    if (!service || !source_) return false;
    Text mine;
    service->GetMyJid(mine);
    const Text shown = source_->GetShownContactId();
    return !shown.IsEmpty() && shown.CompareNoCase(mine) == 0;
}

void CContactsDetailPanel::RefreshInfoLinks() {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    const bool canCall = sip && sip->IsCallAvailable();
    const bool myself = IsShowingMyself();
    for (CKVHLayoutUI* row : VisibleInfoRows()) {
        if (IsPhoneKind(row->actionKind)) {
            const bool link = canCall && !myself;
            row->SetValueLinkMode(link);
            row->SetValueToolTip(link ? LoadResString(64045).GetString() : L"");
        } else {
            row->SetValueLinkMode(row->actionKind == kRowEmail && !myself);
        }
    }
}

std::vector<CKVHLayoutUI*> CContactsDetailPanel::VisibleInfoRows() const {
    std::vector<CKVHLayoutUI*> rows;
    if (!personalPanel_) return rows;
    for (int i = 0; i < personalPanel_->GetCount(); ++i) {
        auto* row = dynamic_cast<CKVHLayoutUI*>(personalPanel_->GetItemAt(i));
        if (row && row->IsVisible()) rows.push_back(row);
    }
    return rows;
}
