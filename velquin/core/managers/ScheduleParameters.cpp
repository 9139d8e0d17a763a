// The scheduling parameters the Outlook add-in receives: one compact JSON
// object built from the signed-in user's profile and the host.
#include "Cmm/CmmConvert.h"
#include "host/IHVPTAppAPI.h"
#include "managers/COutlookPluginUIManager.h"
#include "managers/JsonText.h"
#include "registry/PTUIAccessors.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

std::string Utf8(const WideText& text) { return Cmm::W2UTF8(text).GetString(); }

WideText Trimmed(WideText text) { return text.Trim(); }

Json::Value TextArray(const std::vector<WideText>& texts) {
    Json::Value array(Json::arrayValue);
    for (const WideText& text : texts) array.append(Utf8(text));
    return array;
}

void AddTrackingFields(Json::Value& root, const tagHVProfileDetails& d) {
    Json::Value fields(Json::arrayValue);
    for (const tagHVTrackingField& f : d.trackingFields) {
        Json::Value field(Json::objectValue);
        field["id"] = Utf8(f.id);
        field["mtValue"] = Utf8(f.value);
        field["required"] = f.required != 0;
        field["trackingField"] = Utf8(f.field);
        field["trackingValue"] = Utf8(f.fieldValue);
        fields.append(field);
    }
    if (!fields.empty()) root["trackingFields"] = fields;
}

// The users the signed-in user schedules for.
void AddBosses(Json::Value& root, IHVPTAppAPI* host) {
    Json::Value bosses(Json::arrayValue);
    for (int i = 0, n = host->GetScheduleForCount(); i < n; ++i) {
        tagHVScheduleForUser user;
        if (!host->GetScheduleForUser(i, user)) continue;
        WideText name = Trimmed(Trimmed(user.firstName) + L" " + Trimmed(user.lastName));
        if (name.IsEmpty()) name = user.email;
        Json::Value boss(Json::objectValue);
        boss["displayName"] = Utf8(name);
        boss["email"] = Utf8(Trimmed(user.email));
        boss["hostId"] = Utf8(Trimmed(user.hostId));
        if (user.personalMeetingNumber > 0) boss["pmi"] = Utf8(Cmm::Int64ToString(user.personalMeetingNumber));
        bosses.append(boss);
    }
    if (!bosses.empty()) root["bosses"] = bosses;
}

void AddTelephony(Json::Value& root, const tagHVProfileDetails& d) {
    Json::Value accounts(Json::arrayValue);
    for (const tagHVTelephonyAccount& a : d.telephonyAccounts) {
        Json::Value account(Json::objectValue);
        account["tspAccountIndex"] = Utf8(a.index);
        account["hostPasscode"] = Utf8(a.hostPasscode);
        account["participantPasscode"] = Utf8(a.participantPasscode);
        account["passcodeType"] = a.passcodeType;
        account["tspNumbers"] = TextArray(a.numbers);
        accounts.append(account);
    }
    if (!accounts.empty()) root["tspAccounts"] = accounts;
    root["tspServiceProvider"] = Utf8(d.telephonyProvider);
    root["tspSupportHybirdAudio"] = d.hybridAudio != 0;
}

void AddMeetingAuths(Json::Value& root, const tagHVProfileDetails& d) {
    Json::Value auths(Json::arrayValue);
    for (const tagHVMeetingAuth& a : d.meetingAuths) {
        Json::Value auth(Json::objectValue);
        auth["authId"] = Utf8(a.id);
        auth["authName"] = Utf8(a.name);
        auth["authType"] = a.type;
        auth["defaultAuth"] = a.isDefault != 0;
        auth["authDomain"] = Utf8(a.domain);
        auths.append(auth);
    }
    if (!auths.empty()) root["meetingAuths"] = auths;
}

void AddAccount(Json::Value& root, IHVUserProfile* profile, const tagHVProfileDetails& d) {
    const bool thirdParty = !d.telephoneDisabled && d.ownTelephony;
    root["enableThirdPartyAudio"] = thirdParty;
    if (thirdParty) root["thirdPartyAudio"] = Utf8(d.telephonyInfo);
    root["userId"] = Utf8(profile->GetUserId());
    root["email"] = Utf8(profile->GetEmail());
    root["bigPictureUrl"] = Utf8(d.bigPictureUrl);
    root["smallPictureUrl"] = Utf8(d.smallPictureUrl);
    root["pictureLocationPath"] = Utf8(d.pictureLocalPath);
    root["snsId"] = Utf8(d.snsId);
    root["snsType"] = d.snsType;
    root["firstName"] = Utf8(profile->GetFirstName());
    root["lastName"] = Utf8(profile->GetLastName());
    root["roomName"] = Utf8(d.roomName);
    root["roomMeetingId"] = Utf8(Cmm::Int64ToString(profile->GetRoomMeetingNumber()));
    root["accountName"] = Utf8(profile->GetAccountName(102));
    root["accountLocalPicPath"] = Utf8(profile->GetAccountPicturePath(102));
    root["qumoPresenceAddress"] = Utf8(d.presenceAddress);
    root["qumoPresenceToken"] = Utf8(d.presenceToken);
    root["qumoPresencePassword"] = Utf8(d.presencePassword);
    root["enablePSTN"] = !d.telephoneDisabled;
    root["canSendFeedback"] = d.canSendFeedback != 0;
    root["hasSelfTelephony"] = d.ownTelephony != 0;
    root["userOption"] = profile->GetOptionFlags(0);
    root["userOption2"] = profile->GetOptionFlags(1);
    root["userOption3"] = profile->GetOptionFlags(2);
    root["userOption4"] = profile->GetOptionFlags(3);
    root["myTelephonInfo"] = Utf8(d.telephonyInfo);
    root["use3rdPartyAsDefaultAudio"] = d.defaultAudioThirdParty != 0;
    root["useRandomPasswordByDefault"] = d.randomPasswordByDefault != 0;
}

void AddOffers(Json::Value& root, const tagHVProfileDetails& d) {
    if (!d.protocol.IsEmpty()) root["proto"] = Utf8(d.protocol);
    Json::Value dialIn(Json::objectValue);
    dialIn["hash"] = Utf8(d.dialInHash);
    dialIn["includedTollfree"] = d.includedTollFree;
    dialIn["enableIncludeTollFree"] = d.enableIncludeTollFree;
    dialIn["allCountries"] = TextArray(d.allCountries);
    dialIn["selectedCountries"] = TextArray(d.selectedCountries);
    root["availableDialinCountry"] = dialIn;
    root["supportFeatureOptions"] = d.featureOptions;
    Json::Value upgrade(Json::objectValue);
    upgrade["isShowUpgradeLink"] = d.showUpgradeLink != 0;
    upgrade["upgradeLink"] = Utf8(d.upgradeLink);
    upgrade["contactName"] = Utf8(d.upgradeContactName);
    upgrade["contactEmail"] = Utf8(d.upgradeContactEmail);
    root["upgradeInfo"] = upgrade;
}

}  // namespace

std::string COutlookPluginUIManager::BuildScheduleParameters() {
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVUserProfile* profile = GetHostAppAPISlot37();
    if (!host || !profile) return std::string();
    tagHVProfileDetails details;
    profile->GetDetails(details);
    Json::Value root(Json::objectValue);
    AddAccount(root, profile, details);
    AddTrackingFields(root, details);
    AddBosses(root, host);
    AddOffers(root, details);
    AddTelephony(root, details);
    root["publiceventlisturl"] = Utf8(details.publicEventListUrl);
    root["isTaiWanZH"] = host->IsTaiwanChinese() != 0;
    AddMeetingAuths(root, details);
    root["trashCanLink"] = Utf8(details.trashCanLink);
    root["passwordRulesOption"] = details.passwordRuleOptions;
    root["passwordMinLength"] = details.passwordMinLength;
    return WriteCompactJson(root);
}
