#pragma once

#include <json/json.h>

#include <windows.h>

#include <string>

// The stand-in's calendar, add-ins and scripted failure, kept in a JSON
// file a test chooses: "<folder>\calendar.json", where the folder is
// VQ_OUTLOOK_DIR or, without it, "%TEMP%\kovrano-outlook". Every change is
// written back at once, with the calls made so far, so a test (or another
// process) reads what Outlook was asked to do.
//
// {
//   "calendar": [ { "kind": "appointment" (or any other item type),
//                   "subject", "location", "body", "start": "YYYY-MM-DD HH:MM",
//                   "duration": minutes, "meetingStatus", "globalId",
//                   "named": { schema name: text }, "user": { name: text },
//                   "created": bool, "saves": n, "displays": n } ],
//   "addIns": [ { "description": text, "connect": bool } ],
//   "failAt": { "call": "Items.Add", "raise": false },   (optional)
//   "calls": [ "Items.Restrict([Start] < ...)", ... ]    (written)
// }
class OutlookStore {
public:
    // The folder in use, with a trailing backslash.
    static std::wstring Folder();
    static std::wstring DataPath() { return Folder() + L"calendar.json"; }

    // Reads the file (an absent or unreadable one is an empty calendar).
    void Load();
    void Save() const;

    // The data file of `folder` (ending in a backslash) as it stands (null
    // when absent or unreadable), and writing it whole: what a test scripts
    // and reads back. Both share the file with a reader holding it.
    static Json::Value ReadData(const std::wstring& folder);
    static bool WriteData(const std::wstring& folder, const Json::Value& root);

    // Records `call` ("Object.Member(argument)") and answers whether the
    // script fails it: S_OK, or the failure to return.
    HRESULT Record(const std::string& call, const std::string& argument = std::string());

    Json::Value& Calendar() { return m_root["calendar"]; }
    Json::Value& AddIns() { return m_root["addIns"]; }
    // A new appointment's global id (unique within the file).
    std::string NextGlobalId();

private:
    Json::Value m_root;
};

std::string Utf8(const wchar_t* text, size_t length);
// Reads a whole file, shared for reading, writing and deleting.
bool ReadSharedFile(const std::wstring& path, std::string& out);
std::wstring Wide(const std::string& text);
