#include "HostSampleMeetings.h"

#include "HostFieldReader.h"

namespace hostdata {
namespace {

template <typename Record>
struct IntField {
    const char* key;
    int32_t Record::*member;
};
template <typename Record>
struct TextField {
    const char* key;
    Cmm::CStringT<wchar_t> Record::*member;
};

template <typename Record, size_t N, size_t M>
void ReadFields(const FieldReader& f, const IntField<Record> (&ints)[N], const TextField<Record> (&texts)[M],
                Record& out) {
    for (const auto& field : ints) out.*field.member = f.Int32(field.key, out.*field.member);
    for (const auto& field : texts)
        if (!f.Text(field.key).IsEmpty()) out.*field.member = f.Text(field.key);
}

using O = tagHVMeetingOptionDetails;
const IntField<O> kOptionInts[] = {
    {"paidAccount", &O::paidAccount},
    {"topicLocked", &O::topicLocked},
    {"telephonyUnavailable", &O::telephonyUnavailable},
    {"thirdPartyAudioEnabled", &O::thirdPartyAudioEnabled},
    {"bothAudioUnavailable", &O::bothAudioUnavailable},
    {"defaultVoip", &O::defaultVoip},
    {"defaultTelephony", &O::defaultTelephony},
    {"defaultBoth", &O::defaultBoth},
    {"defaultThirdParty", &O::defaultThirdParty},
    {"tspKind", &O::tspKind},
    {"tspBothAllowed", &O::tspBothAllowed},
    {"lockAudio", &O::lockAudio},
    {"passcodeOnByDefault", &O::passcodeOnByDefault},
    {"scheduledPasscodeRequired", &O::scheduledPasscodeRequired},
    {"scheduledPasscodeLocked", &O::scheduledPasscodeLocked},
    {"passcodeForced", &O::passcodeForced},
    {"passcodeLocked", &O::passcodeLocked},
    {"passcodeRequiredByRule", &O::passcodeRequiredByRule},
    {"passcodeLockFollowsRule", &O::passcodeLockFollowsRule},
    {"defaultHostVideoOff", &O::defaultHostVideoOff},
    {"defaultHostVideoOn", &O::defaultHostVideoOn},
    {"defaultAttendeeVideoOff", &O::defaultAttendeeVideoOff},
    {"defaultAttendeeVideoOn", &O::defaultAttendeeVideoOn},
    {"lockHostVideo", &O::lockHostVideo},
    {"lockAttendeeVideo", &O::lockAttendeeVideo},
    {"defaultJoinBeforeHost", &O::defaultJoinBeforeHost},
    {"lockJoinBeforeHost", &O::lockJoinBeforeHost},
    {"joinBeforeHostTimeAvailable", &O::joinBeforeHostTimeAvailable},
    {"defaultMuteUponEntry", &O::defaultMuteUponEntry},
    {"lockMuteUponEntry", &O::lockMuteUponEntry},
    {"defaultWaitingRoom", &O::defaultWaitingRoom},
    {"lockWaitingRoom", &O::lockWaitingRoom},
    {"usePersonalMeetingIdByDefault", &O::usePersonalMeetingIdByDefault},
    {"personalMeetingIdDisabled", &O::personalMeetingIdDisabled},
    {"lockPmiChange", &O::lockPmiChange},
    {"interpretationAvailable", &O::interpretationAvailable},
    {"hostInChinaAvailable", &O::hostInChinaAvailable},
    {"googleCalendarDisabled", &O::googleCalendarDisabled},
    {"regionNaming", &O::regionNaming},
    {"meetingNumberFormat", &O::meetingNumberFormat},
    {"authProfilesAvailable", &O::authProfilesAvailable},
    {"defaultAuthRequired", &O::defaultAuthRequired},
    {"lockAuth", &O::lockAuth},
    {"audioWatermarkAvailable", &O::audioWatermarkAvailable},
    {"forceAudioWatermark", &O::forceAudioWatermark},
    {"localRecordAllowed", &O::localRecordAllowed},
    {"cloudRecordAllowed", &O::cloudRecordAllowed},
    {"defaultAutoRecord", &O::defaultAutoRecord},
    {"defaultCloudRecord", &O::defaultCloudRecord},
    {"lockAutoRecord", &O::lockAutoRecord},
    {"publicEventAvailable", &O::publicEventAvailable},
    {"addToPublicEventOnByDefault", &O::addToPublicEventOnByDefault},
    {"publicEventLocked", &O::publicEventLocked},
    {"dataCenterSelectionEnabled", &O::dataCenterSelectionEnabled},
    {"dataCenterSelectionOnByDefault", &O::dataCenterSelectionOnByDefault},
    {"scheduleTipShown", &O::scheduleTipShown},
    {"canScheduleForOthers", &O::canScheduleForOthers},
    {"calendarConnected", &O::calendarConnected},
};
const TextField<O> kOptionTexts[] = {
    {"thirdPartyAudioText", &O::thirdPartyAudioText},
    {"tspName", &O::tspName},
    {"generatedPasscode", &O::generatedPasscode},
    {"publicEventLinkText", &O::publicEventLinkText},
    {"personalMeetingLink", &O::personalMeetingLink},
    {"webPortalUrl", &O::webPortalUrl},
};

using D = tagHVMeetingDetails;
const IntField<D> kDetailInts[] = {
    {"passcodeEnabled", &D::passcodeEnabled},
    {"usesAltMeetingNumber", &D::usesAltMeetingNumber},
    {"onlyAuthenticatedUsers", &D::onlyAuthenticatedUsers},
    {"externalAuthentication", &D::externalAuthentication},
    {"additionalDataCenters", &D::additionalDataCenters},
    {"interpretationEnabled", &D::interpretationEnabled},
    {"joinBeforeHost", &D::joinBeforeHost},
    {"joinBeforeHostMinutes", &D::joinBeforeHostMinutes},
    {"thirdPartyAudio", &D::thirdPartyAudio},
    {"telephonyOnly", &D::telephonyOnly},
    {"computerAudioOnly", &D::computerAudioOnly},
    {"waitingRoom", &D::waitingRoom},
    {"waitingRoomSpecified", &D::waitingRoomSpecified},
    {"addToPublicEvent", &D::addToPublicEvent},
    {"hostVideoOff", &D::hostVideoOff},
    {"attendeeVideoOff", &D::attendeeVideoOff},
    {"audioWatermark", &D::audioWatermark},
    {"localAutoRecord", &D::localAutoRecord},
    {"cloudAutoRecord", &D::cloudAutoRecord},
    {"muteUponEntry", &D::muteUponEntry},
    {"hostInChina", &D::hostInChina},
    {"invitationAllowed", &D::invitationAllowed},
    {"hostEdited", &D::hostEdited},
    {"skipsMeetingOptions", &D::skipsMeetingOptions},
};
const TextField<D> kDetailTexts[] = {
    {"passcode", &D::passcode},
    {"timeZoneId", &D::timeZoneId},
    {"thirdPartyAudioInfo", &D::thirdPartyAudioInfo},
    {"tspAccount", &D::tspAccount},
};

std::string At(const std::string& path, const char* list, Json::ArrayIndex i) {
    return path + list + "[" + std::to_string(i) + "].";
}

}  // namespace

void ReadMeetingOptions(const Json::Value& o, const std::string& path, tagHVMeetingOptionDetails& out,
                        std::vector<std::string>* refused) {
    if (!o.isObject()) return;
    const FieldReader f(o, path, refused);
    ReadFields(f, kOptionInts, kOptionTexts, out);
    const Json::Value& regions = o["dataCenterRegions"];
    for (Json::ArrayIndex i = 0; regions.isArray() && i < regions.size(); ++i) {
        if (!regions[i].isObject()) continue;
        const FieldReader r(regions[i], At(path, "dataCenterRegions", i), refused);
        out.dataCenterRegions.push_back({r.Text("code"), r.Text("name")});
    }
}

void ReadDialInCountries(const Json::Value& d, const std::string& path, DialInCountrySelection& out,
                         std::vector<std::string>* refused) {
    if (!d.isObject()) return;
    const FieldReader f(d, path, refused);
    out.text = f.Text("text");
    out.tollFree = f.Int32("tollFree");
    out.selected = TextList(d["selected"]);
    out.offered = TextList(d["offered"]);
    out.tollFreeAvailable = f.Int32("tollFreeAvailable");
}

void ReadMeetingDetails(const Json::Value& d, const std::string& path, tagHVMeetingDetails& out,
                        std::vector<std::string>* refused) {
    if (!d.isObject()) return;
    const FieldReader f(d, path, refused);
    ReadFields(f, kDetailInts, kDetailTexts, out);
    f.Int64If("altMeetingNumber", out.altMeetingNumber);
    out.dataCenterRegions = TextList(d["dataCenterRegions"]);
    ReadDialInCountries(d["dialInCountries"], path + "dialInCountries.", out.dialInCountries, refused);
    const Json::Value& fields = d["trackingFields"];
    for (Json::ArrayIndex i = 0; fields.isArray() && i < fields.size(); ++i) {
        if (!fields[i].isObject()) continue;
        const FieldReader t(fields[i], At(path, "trackingFields", i), refused);
        out.trackingFields.push_back(
            {t.Text("id"), t.Text("name"), t.Text("suggestions"), t.Text("value"), t.Int32("required")});
    }
    const Json::Value& hosts = d["alternativeHosts"];
    for (Json::ArrayIndex i = 0; hosts.isArray() && i < hosts.size(); ++i)
        if (hosts[i].isString()) out.alternativeHosts.push_back({L"", Cmm::UTF82W(hosts[i].asCString())});
    const Json::Value& auth = d["authProfile"];
    if (auth.isObject()) {
        const FieldReader a(auth, path + "authProfile.", refused);
        out.authProfile = {a.Text("id"), a.Text("name"), a.Int32("type", -1), a.Text("domains")};
    }
}

void ReadScheduleForMeetingFields(const Json::Value& u, const std::string& path, tagHVScheduleForUser& out,
                                  std::vector<std::string>* refused) {
    const FieldReader f(u, path, refused);
    ReadDialInCountries(u["dialIn"], path + "dialIn.", out.dialIn, refused);
    out.loaded = TextList(u["loaded"]);
    out.dataCenterEnabled = f.Int32("dataCenterEnabled");
    out.dataCenterDefault = f.Int32("dataCenterDefault");
    const Json::Value& regions = u["dataCenterRegions"];
    for (Json::ArrayIndex i = 0; regions.isArray() && i < regions.size(); ++i) {
        if (!regions[i].isObject()) continue;
        const FieldReader r(regions[i], At(path, "dataCenterRegions", i), refused);
        out.dataCenterRegions.push_back({r.Text("code"), r.Text("name")});
    }
}

void ReadAppProperties(const Json::Value& list, std::vector<HostSampleData::AppProperty>& out) {
    for (Json::ArrayIndex i = 0; list.isArray() && i < list.size(); ++i) {
        const Json::Value& p = list[i];
        if (!p.isObject() || !p["section"].isString() || !p["key"].isString() || !p["value"].isString()) continue;
        out.push_back({Cmm::UTF82W(p["section"].asCString()), Cmm::UTF82W(p["key"].asCString()),
                       Cmm::UTF82W(p["value"].asCString())});
    }
}

}  // namespace hostdata
