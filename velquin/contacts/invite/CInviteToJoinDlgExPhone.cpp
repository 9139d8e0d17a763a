// The invite dialog's E-mail and Phone tabs.
#include <algorithm>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "Cmm/QumoAppPropData.h"
#include "contacts/invite/CInviteToJoinDlgEx.h"
#include "contacts/invite/InviteCallButtonLooks.h"
#include "contacts/invite/InviteHost.h"
#include "custom/CustomizationHooks.h"
#include "custom/HookPoints.h"
#include "host/IHVPTAppAPI.h"
#include "registry/PTUIAccessors.h"
#include "shell/ExternalOpener.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using PhoneText = Cmm::CStringT<wchar_t>;

const wchar_t kAreaCodeKey[] = L"com.conf.callother.areacode";
const wchar_t kEmailChoiceKey[] = L"emailIviteID";

// A text as the mail address takes it: UTF-8, URL-encoded, blanks as "%20".
PhoneText MailEncoded(const PhoneText& text) {
    const Cmm::CStringT<char> utf8 = Cmm::W2UTF8(text);
    std::vector<char> buffer(static_cast<size_t>(utf8.GetLength()) * 3 + 1, '\0');
    cmm_urlenc(utf8.GetString(), buffer.data());
    PhoneText out = Cmm::UTF82W(Cmm::CStringT<char>(buffer.data()));
    out.Replace(L"+", L"%20");
    return out;
}

void WriteInviteProperty(const wchar_t* key, const PhoneText& value) {
    if (IQumoAppPropData* props = Cmm::GetQumoAppPropData()) props->WriteValue(key, value, L"PT", 0);
}

PhoneText ReadInviteProperty(const wchar_t* key) {
    PhoneText value;
    if (IQumoAppPropData* props = Cmm::GetQumoAppPropData()) props->ReadValue(key, value, L"PT");
    return value;
}

}  // namespace

// ---- e-mail ---------------------------------------------------------------------------------

CInviteToJoinDlgEx::Text CInviteToJoinDlgEx::BuildMailtoAddress(const Text& subject, const Text& body) {
    return Text(L"mailto:?subject=") + MailEncoded(subject) + L"&body=" + MailEncoded(body);
}

void CInviteToJoinDlgEx::InviteByDefaultMail() {
    IHostInvite* host = GetInviteHost();
    if (host) {
        Text subject, body;
        host->GetInviteEmailSubject(text, subject);
        if (subject.IsEmpty()) subject = LoadResString(8007);
        host->GetInvitationText(text, body);
        // The one opener takes "mailto:" addresses only.
        OpenMailAddress(BuildMailtoAddress(subject, body));
        WriteInviteProperty(kEmailChoiceKey, L"defaultemail");
    }
    PostMessage(WM_CLOSE, 0, 0);
    if (IHVPTAppAPI* api = GetHostAppAPI()) api->TrackEvent(L"Invite Window", L"Invite buddy by sending work email", L"");
    ReportUsage(20, {{28, L"DefaultEmail"}});
}

void CInviteToJoinDlgEx::InviteByWebMail(int provider) {
    if (IHostInvite* host = GetInviteHost()) {
        host->ComposeWebMailInvitation(text, provider);
        WriteInviteProperty(kEmailChoiceKey, provider == 1 ? L"Gmail" : L"Ymail");
    }
    PostMessage(WM_CLOSE, 0, 0);
    if (IHVPTAppAPI* api = GetHostAppAPI())
        api->TrackEvent(L"Invite Window",
                        provider == 1 ? L"Invite buddy by sending Gmail" : L"Invite buddy by sending Yahoo mail", L"");
    ReportUsage(20, {{28, provider == 1 ? L"Gmail" : L"YahooMail"}});
}

// ---- phone ----------------------------------------------------------------------------------

void CInviteToJoinDlgEx::PreparePhoneTab() {
    IHostInvite* host = GetInviteHost();
    if (!IsWindow() || !host) return;
    phoneAllowed_ = false;
    IHostCurrentMeeting* meeting = host->GetCurrentMeeting();
    if (!meeting || meeting->IsPhoneInviteDisabled()) return;
    phoneAllowed_ = meeting->GetCalloutMode() != 0 && meeting->GetAudioCalloutType() != 1;
    if (!inviteeName_.IsEmpty())
        if (auto* edit = Find<DuiLib::CControlUI>(L"edit_inviteename")) edit->SetText(inviteeName_.GetString());
    if (!phoneNumber_.IsEmpty())
        if (auto* edit = Find<DuiLib::CControlUI>(L"edit_phonenumber")) edit->SetText(phoneNumber_.GetString());
    if (country_.code.IsEmpty()) {
        callOutRegionCode = ReadInviteProperty(kAreaCodeKey);
        if (callOutRegionCode.IsEmpty()) callOutRegionCode = L"US";
        RunHook(Hooks::InviteRegionCode, this);
        country_.code = callOutRegionCode;
    }
    std::vector<CallCountryRecord> countries;
    meeting->GetCalloutCountries(countries);
    const CallCountryRecord* match = nullptr;
    const CallCountryRecord* us = nullptr;
    for (const CallCountryRecord& c : countries) {
        if (c.code == country_.code) match = &c;
        if (c.code == L"US" && !us) us = &c;
    }
    if (match) {
        country_.name = match->name;
        country_.callingCode = match->callingCode;
        country_.number = match->number;
    } else if (us) {
        country_.code = L"US";
        country_.name = L"United States";
        country_.callingCode = L"+1";
    } else if (!countries.empty()) {
        country_ = {countries.front().code, countries.front().name, countries.front().callingCode, Text(),
                    countries.front().number};
    } else {
        // No country at all: nothing of the last one stays, not even an
        // extension row's number (the button would still say "Ext.").
        country_ = CountryCodeInfo();
    }
    callOutRegionCode = country_.code;
    WriteInviteProperty(kAreaCodeKey, country_.code);
    if (picker_) picker_->SetCurrent(country_.code, country_.name, country_.callingCode, country_.fourth);
    UpdateRegionButton();
    Show(L"panel_Phone", false);
}

void CInviteToJoinDlgEx::UpdateRegionButton() {
    auto* button = Find<DuiLib::CButtonUI>(L"btn_selectcallmeregioncode");
    if (!button) return;
    button->SetTextPadding({30, 0, 10, 0});
    button->SetAttribute(L"endellipsis", L"true");
    const bool extension = country_.number == 999;
    button->SetText(extension ? L"Ext." : country_.callingCode.GetString());
    if (auto* number = Find<DuiLib::CRichEditUI>(L"edit_phonenumber"))
        number->SetPromptText(LoadResString(extension ? 241 : 9261).GetString());
    Text flag = country_.code;
    flag.Trim();
    flag.Replace(L" ", L"");
    flag.MakeLower();
    Text image;
    if (!flag.IsEmpty())
        image.Format(L" res='%s.png' restype='QPIMGRES' halign='left' valign='center' inset='8,0,46,0' ",
                     flag.GetString());
    button->SetForeImage(image.GetString());
    if (DuiLib::CAccProxy* proxy = button->GetAccProxyObject()) {
        Text name;
        name.Format(LoadResString(33069).GetString(), country_.name.GetString(), country_.callingCode.GetString());
        proxy->SetAccDisplayName(name.GetString());
    }
}

void CInviteToJoinDlgEx::ChooseCallCountry() {
    auto* button = Find<DuiLib::CControlUI>(L"btn_selectcallmeregioncode");
    auto* number = Find<DuiLib::CControlUI>(L"edit_phonenumber");
    IHostCurrentMeeting* meeting = GetInviteCurrentMeeting();
    if (!IsWindow() || !picker_ || !button || !number || !meeting) return;
    const int dpi = static_cast<int>(GetDpi());
    RECT r = {button->GetPos().left, button->GetPos().bottom + ::MulDiv(1, dpi, 96), number->GetPos().right,
              button->GetPos().bottom + ::MulDiv(244, dpi, 96)};
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    std::vector<CallCountryRecord> countries;
    meeting->GetCalloutCountries(countries);
    std::vector<CountryCodeInfo> list;
    for (const CallCountryRecord& c : countries) list.push_back({c.code, c.name, c.callingCode, Text(), c.number});
    picker_->SetCountryList(list);
    picker_->SetCurrent(country_.code, country_.name, country_.callingCode, country_.fourth);
    picker_->SetSize(r.right - r.left, r.bottom - r.top);
    const CountryCodeInfo chosen = picker_->ShowModal(m_hWnd, r.left, r.top, m_hWnd);
    if (chosen.code.IsEmpty()) return;
    country_ = chosen;
    country_.fourth.Empty();
    callOutRegionCode = country_.code;
    WriteInviteProperty(kAreaCodeKey, country_.code);
    UpdateRegionButton();
    button->SetFocus();
}

void CInviteToJoinDlgEx::UpdateCallButton() {
    auto* button = Find<DuiLib::CButtonUI>(L"btn_callout");
    if (!button) return;
    button->SetText(LoadResString(6008).GetString());
    button->ApplyAttributeList(kInviteCallNormalLook);
    button->SetEnabled(false);
    auto* name = Find<DuiLib::CControlUI>(L"edit_inviteename");
    auto* number = Find<DuiLib::CControlUI>(L"edit_phonenumber");
    IHostInvite* host = GetInviteHost();
    if (!name || !number || name->GetText().IsEmpty() || number->GetText().IsEmpty() || !host) return;
    int status = 0;
    if (!host->GetPhoneCalloutStatus(status)) {
        button->SetEnabled(true);
    } else if (status != 0) {
        button->SetText(LoadResString(6017).GetString());
        button->ApplyAttributeList(kInviteCallDangerLook);
        button->SetEnabled(status != 10);
    }
}

void CInviteToJoinDlgEx::PlaceOrCancelCallout(bool fromClick) {
    IHostInvite* host = GetInviteHost();
    if (!IsWindow() || !host) return;
    int status = 0;
    auto* name = Find<DuiLib::CControlUI>(L"edit_inviteename");
    auto* number = Find<DuiLib::CControlUI>(L"edit_phonenumber");
    if (host->GetPhoneCalloutStatus(status)) {
        if (status != 0) host->CancelPhoneCallout();
    } else if (name && number) {
        inviteeName_ = name->GetText().GetData();
        phoneNumber_ = number->GetText().GetData();
        host->StartPhoneCallout(country_.callingCode + phoneNumber_, inviteeName_, 0, 0);
    }
    // Every click reports, a cancelling one too; Enter does not.
    if (fromClick) ReportUsage(21, {{32, country_.callingCode + phoneNumber_}});
}

namespace {

// The tip's text and colours for a call-out status; false when the status
// hides the tip.
bool PhoneStatusLook(int status, int& text, DWORD& background, DWORD& color) {
    background = 0xFFFFF1A6;
    color = 0xFFC08B2B;
    switch (status) {
    case 1: text = 208; return true;
    case 2: text = 209; return true;
    case 3: text = 210; break;
    case 4: case 5: case 6: case 13: text = 211; return true;
    case 7: case 9: text = 213; return true;
    case 8: text = 214; break;
    case 10: text = 215; return true;
    case 12: text = 216; return true;
    case 14: text = 1077; return true;
    case 15: text = 1078; return true;
    case 16: text = 1079; return true;
    default: text = 0; return false;
    }
    background = 0xFFCDEBB5;
    color = 0xFF5D8F2C;
    return true;
}

}  // namespace

void CInviteToJoinDlgEx::ShowPhoneStatus(int status, bool fromNotification) {
    if (fromNotification) UpdateCallButton();
    auto* tip = Find<DuiLib::CLabelUI>(L"lb_tipAudioInfo");
    if (!tip) return;
    int text = 0;
    DWORD background = 0, color = 0;
    const bool shown = PhoneStatusLook(status, text, background, color);
    if (!shown && fromNotification) {
        tip->SetVisible(false);
        return;
    }
    tip->SetBkColor(background);
    tip->SetTextColor(color);
    tip->SetText(text ? LoadResString(text).GetString() : L"");
    tip->SetVisible(true);
    AnnounceText(tip->GetText().GetData());
    if (status == 8 && fromNotification) PostMessage(WM_CLOSE, 0, 0);
}

void CInviteToJoinDlgEx::PreparePhoneStatusForShow() {
    Show(L"lb_tipAudioInfo", false);
    IHostInvite* host = GetInviteHost();
    int status = 0;
    if (host && host->GetPhoneCalloutStatus(status) && status != 0) ShowPhoneStatus(status, false);
}
