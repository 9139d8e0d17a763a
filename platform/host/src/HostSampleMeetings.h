#pragma once
#include <json/json.h>

#include <string>
#include <vector>

#include "host/HostSampleData.h"

// Readers of the meeting side of the sample data: the account's meeting
// options ("user"."details"."meetingOptions"), a meeting's "details" and a
// schedule-for user's dial-in and data-centre fields. Numbers that do not
// fit are refused as everywhere in the sample.
namespace hostdata {

void ReadMeetingOptions(const Json::Value& o, const std::string& path, tagHVMeetingOptionDetails& out,
                        std::vector<std::string>* refused);
void ReadMeetingDetails(const Json::Value& d, const std::string& path, tagHVMeetingDetails& out,
                        std::vector<std::string>* refused);
void ReadDialInCountries(const Json::Value& d, const std::string& path, DialInCountrySelection& out,
                         std::vector<std::string>* refused);
void ReadScheduleForMeetingFields(const Json::Value& u, const std::string& path, tagHVScheduleForUser& out,
                                  std::vector<std::string>* refused);

// "appProperties": objects with "section", "key" and "value" texts; others
// are skipped.
void ReadAppProperties(const Json::Value& list, std::vector<HostSampleData::AppProperty>& out);

}  // namespace hostdata
