// The Outlook stand-in as its callers meet it: created by class name
// through COM from the prefix's registration, reached through IDispatch by
// member name, its calendar and failures scripted by the JSON file a test
// chooses, and OUTLOOK.EXE recording its command lines.
#include <gtest/gtest.h>
#include <json/json.h>

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <vector>

#include "OutlookModel.h"
#include "OutlookStore.h"
#include "TestPaths.h"
#include "TestWaits.h"

namespace {

const CLSID kOutlookClassId = {0x0006F03A, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kAppointmentIid = {0x00063033, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// One IDispatch member call with arguments in parameter order.
HRESULT Call(IDispatch* object, const wchar_t* name, std::vector<VARIANT> args, VARIANT* out, WORD flags = 3) {
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    if (FAILED(hr)) return hr;
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params = {reversed.data(), nullptr, UINT(reversed.size()), 0};
    if (flags == DISPATCH_PROPERTYPUT) params.rgdispidNamedArgs = &put, params.cNamedArgs = 1;
    if (out) VariantInit(out);
    return object->Invoke(id, IID_NULL, 0, flags, &params, out, nullptr, nullptr);
}

VARIANT Int(long value) {
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

// BSTR arguments live as long as the test.
VARIANT Text(const std::wstring& text) {
    static std::vector<BSTR> kept;
    kept.push_back(SysAllocString(text.c_str()));
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = kept.back();
    return v;
}

IDispatch* Object(IDispatch* from, const wchar_t* name, std::vector<VARIANT> args = {}) {
    VARIANT out;
    if (FAILED(Call(from, name, args, &out)) || out.vt != VT_DISPATCH) return nullptr;
    return out.pdispVal;
}

std::wstring TextOf(IDispatch* from, const wchar_t* name) {
    VARIANT out;
    if (FAILED(Call(from, name, {}, &out, DISPATCH_PROPERTYGET)) || out.vt != VT_BSTR) return L"?";
    std::wstring text(out.bstrVal, SysStringLen(out.bstrVal));
    VariantClear(&out);
    return text;
}

std::string Day(int offsetDays, const char* time) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    double date = 0;
    SystemTimeToVariantTime(&now, &date);
    SYSTEMTIME day;
    VariantTimeToSystemTime(date + offsetDays, &day);
    char text[32];
    snprintf(text, sizeof(text), "%04d-%02d-%02d %s", day.wYear, day.wMonth, day.wDay, time);
    return text;
}

std::wstring Restriction() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    double date = 0;
    SYSTEMTIME midnight = now;
    midnight.wHour = midnight.wMinute = midnight.wSecond = midnight.wMilliseconds = 0;
    SystemTimeToVariantTime(&midnight, &date);
    SYSTEMTIME next;
    VariantTimeToSystemTime(date + 1, &next);
    wchar_t text[128];
    swprintf(text, 128, L"[Start] < '%02d/%02d/%04d 00:00' AND [End] >= '%02d/%02d/%04d 00:00'", next.wMonth,
             next.wDay, next.wYear, midnight.wMonth, midnight.wDay, midnight.wYear);
    return text;
}

class OutlookStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        folder_ = vqtest::MakeTempDir(L"outlook");
        SetEnvironmentVariableW(L"VQ_OUTLOOK_DIR", folder_.c_str());
        SetEnvironmentVariableW(L"VQ_OUTLOOK_INSPECTOR_MS", L"100");
    }
    void TearDown() override {
        SetEnvironmentVariableW(L"VQ_OUTLOOK_DIR", nullptr);
        CoUninitialize();
    }
    void Script(const Json::Value& root) { ASSERT_TRUE(OutlookStore::WriteData(folder_, root)); }
    Json::Value Stored() { return OutlookStore::ReadData(folder_); }
    IDispatch* Application() {
        IDispatch* application = nullptr;
        CoCreateInstance(kOutlookClassId, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&application));
        return application;
    }
    IDispatch* CalendarItems(IDispatch* application) {
        IDispatch* space = Object(application, L"GetNamespace", {Text(L"MAPI")});
        IDispatch* folder = space ? Object(space, L"GetDefaultFolder", {Int(9)}) : nullptr;
        IDispatch* items = folder ? Object(folder, L"Items") : nullptr;
        if (folder) folder->Release();
        if (space) space->Release();
        return items;
    }
    std::wstring folder_;
};

TEST_F(OutlookStandIn, IsRegisteredAsOutlookWithItsProgram) {
    CLSID found = {};
    ASSERT_EQ(S_OK, CLSIDFromProgID(L"Outlook.Application", &found));
    EXPECT_TRUE(IsEqualCLSID(found, kOutlookClassId));
    wchar_t path[MAX_PATH] = {};
    DWORD size = sizeof(path);
    ASSERT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_LOCAL_MACHINE,
                                          L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Outlook.exe",
                                          L"Path", RRF_RT_REG_SZ, nullptr, path, &size));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((std::wstring(path) + L"\\outlook.exe").c_str()));
    IDispatch* application = Application();
    ASSERT_NE(nullptr, application);
    EXPECT_EQ(L"Outlook", TextOf(application, L"Name"));
    application->Release();
}

TEST_F(OutlookStandIn, RestrictKeepsTodaysItemsInStartOrder) {
    Json::Value root;
    auto entry = [&](const char* kind, const std::string& start, int minutes, const char* subject) {
        Json::Value e;
        e["kind"] = kind;
        e["start"] = start;
        e["duration"] = minutes;
        e["subject"] = subject;
        root["calendar"].append(e);
    };
    entry("appointment", Day(0, "15:00"), 60, "afternoon");
    entry("appointment", Day(-1, "10:00"), 60, "yesterday");
    entry("note", Day(0, "09:00"), 30, "a note");
    entry("appointment", Day(-1, "23:30"), 60, "over midnight");
    entry("appointment", Day(1, "00:00"), 30, "tomorrow");
    Script(root);
    IDispatch* application = Application();
    ASSERT_NE(nullptr, application);
    IDispatch* items = CalendarItems(application);
    ASSERT_NE(nullptr, items);
    VARIANT ignored;
    VARIANT ascending;
    ascending.vt = VT_BOOL;
    ascending.boolVal = VARIANT_FALSE;
    ASSERT_EQ(S_OK, Call(items, L"Sort", {Text(L"[Start]"), ascending}, &ignored));
    IDispatch* today = Object(items, L"Restrict", {Text(Restriction())});
    ASSERT_NE(nullptr, today);
    std::vector<std::wstring> subjects;
    std::vector<bool> appointments;
    for (IDispatch* item = Object(today, L"GetFirst"); item; item = Object(today, L"GetNext")) {
        subjects.push_back(TextOf(item, L"Subject"));
        void* appointment = nullptr;
        appointments.push_back(SUCCEEDED(item->QueryInterface(kAppointmentIid, &appointment)));
        if (appointment) static_cast<IUnknown*>(appointment)->Release();
        item->Release();
    }
    EXPECT_EQ((std::vector<std::wstring>{L"over midnight", L"a note", L"afternoon"}), subjects);
    EXPECT_EQ((std::vector<bool>{true, false, true}), appointments);
    // A restriction of another form is refused.
    EXPECT_EQ(nullptr, Object(items, L"Restrict", {Text(L"[Start] > 'today'")}));
    today->Release();
    items->Release();
    application->Release();
}

TEST_F(OutlookStandIn, NewAppointmentKeepsItsFieldsAndPropertiesAndIsListedOnceSaved) {
    IDispatch* application = Application();
    ASSERT_NE(nullptr, application);
    IDispatch* items = CalendarItems(application);
    ASSERT_NE(nullptr, items);
    IDispatch* appointment = Object(items, L"Add", {Int(1)});
    ASSERT_NE(nullptr, appointment);
    VARIANT start;
    start.vt = VT_DATE;
    ParseStoreTime("2026-03-04 09:30", start.date);
    VARIANT none;
    EXPECT_EQ(S_OK, Call(appointment, L"Start", {start}, &none, DISPATCH_PROPERTYPUT));
    EXPECT_EQ(S_OK, Call(appointment, L"Subject", {Text(L"Planning")}, &none, DISPATCH_PROPERTYPUT));
    IDispatch* accessor = Object(appointment, L"PropertyAccessor");
    ASSERT_NE(nullptr, accessor);
    const std::wstring schema = L"http://schemas.microsoft.com/mapi/string/{X}/qmMeetingNum";
    EXPECT_EQ(DISP_E_EXCEPTION, Call(accessor, L"GetProperty", {Text(schema)}, &none));
    EXPECT_EQ(S_OK, Call(accessor, L"SetProperty", {Text(schema), Text(L"42")}, &none));
    IDispatch* properties = Object(appointment, L"UserProperties");
    ASSERT_NE(nullptr, properties);
    VARIANT found;
    ASSERT_EQ(S_OK, Call(properties, L"Find", {Text(L"qSrc"), Int(1)}, &found));
    EXPECT_TRUE(found.vt == VT_DISPATCH && found.pdispVal == nullptr);
    IDispatch* property = Object(properties, L"Add", {Text(L"qSrc"), Int(1), Int(0), Text(L"")});
    ASSERT_NE(nullptr, property);
    EXPECT_EQ(S_OK, Call(property, L"Value", {Text(L"client")}, &none, DISPATCH_PROPERTYPUT));
    const std::wstring id = TextOf(appointment, L"GlobalAppointmentID");

    Json::Value stored = Stored()["calendar"][0];
    EXPECT_EQ("2026-03-04 09:30", stored["start"].asString());
    EXPECT_EQ("Planning", stored["subject"].asString());
    EXPECT_EQ("42", stored["named"][Utf8(schema.data(), schema.size())].asString());
    EXPECT_EQ("client", stored["user"]["qSrc"].asString());
    EXPECT_TRUE(stored["created"].asBool());
    // Not in the folder until saved.
    IDispatch* listed = CalendarItems(application);
    VARIANT count;
    ASSERT_EQ(S_OK, Call(listed, L"Count", {}, &count, DISPATCH_PROPERTYGET));
    EXPECT_EQ(0, count.lVal);
    EXPECT_EQ(S_OK, Call(appointment, L"Save", {}, &none));
    listed->Release();
    listed = CalendarItems(application);
    ASSERT_EQ(S_OK, Call(listed, L"Count", {}, &count, DISPATCH_PROPERTYGET));
    EXPECT_EQ(1, count.lVal);
    EXPECT_FALSE(id.empty());
    for (IDispatch* o : {listed, property, properties, accessor, appointment, items, application}) o->Release();
}

TEST_F(OutlookStandIn, ScriptedFailureStopsTheNamedCall) {
    struct Case {
        const char* call;
        bool raise;
    };
    for (const Case& c : {Case{"CreateInstance", false}, Case{"Items.Add", false}, Case{"Items.Add", true}}) {
        SCOPED_TRACE(c.call);
        Json::Value root;
        root["failAt"]["call"] = c.call;
        root["failAt"]["raise"] = c.raise;
        Script(root);
        IDispatch* application = Application();
        if (std::string(c.call) == "CreateInstance") {
            EXPECT_EQ(nullptr, application);
            continue;
        }
        ASSERT_NE(nullptr, application);
        IDispatch* items = CalendarItems(application);
        ASSERT_NE(nullptr, items);
        VARIANT out;
        EXPECT_EQ(c.raise ? DISP_E_EXCEPTION : E_FAIL, Call(items, L"Add", {Int(1)}, &out));
        const Json::Value calls = Stored()["calls"];
        EXPECT_EQ("Items.Add(1)", calls[calls.size() - 1].asString());
        items->Release();
        application->Release();
    }
}

TEST_F(OutlookStandIn, ProgramRecordsItsCommandLinesAndShowsTheAppointment) {
    Json::Value root;
    Json::Value e;
    e["start"] = "2026-03-04 09:00";
    e["duration"] = 60;
    e["subject"] = "Quarterly planning";
    e["globalId"] = "ABC";
    root["calendar"].append(e);
    Script(root);
    const std::wstring ics = folder_ + L"m.ics";
    ASSERT_TRUE(vqtest::WriteFileBytes(ics, "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:From ics\r\n"
                                            "DTSTART:20260304T090000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"));
    const std::wstring program = vqtest::ExeDir() + L"outlook\\OUTLOOK.exe";
    for (const std::wstring& arguments : {std::wstring(L"/vqshow ABC"), L" /ical \"" + ics + L"\""}) {
        std::wstring line = L"\"" + program + L"\" " + arguments;
        STARTUPINFOW startup = {sizeof(startup)};
        PROCESS_INFORMATION process = {};
        ASSERT_TRUE(CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &process));
        const std::wstring caption = arguments[0] == L'/' ? L"Quarterly planning - Appointment" : L"From ics - Appointment";
        EXPECT_TRUE(vqtest::WaitUntil([&] { return FindWindowW(L"VqOutlookAppointment", caption.c_str()) != nullptr; }));
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, 10000));
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    std::string log;
    ASSERT_TRUE(vqtest::ReadFileBytes(folder_ + L"commands.log", &log));
    const std::wstring wide = folder_ + L"m.ics";
    EXPECT_EQ("/vqshow ABC\n /ical \"" + Utf8(wide.data(), wide.size()) + "\"\n", log);
}

}  // namespace
