#include "OutlookModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

const IID kApplicationIid = {0x00063001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kNameSpaceIid = {0x00063002, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kFolderIid = {0x00063006, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kItemsIid = {0x00063041, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kAppointmentIid = {0x00063033, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kUserPropertiesIid = {0x0006303D, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kUserPropertyIid = {0x00063042, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kPropertyAccessorIid = {0x0006302D, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kAddInsIid = {0x000C0339, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kAddInIid = {0x000C033A, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

using Store = std::shared_ptr<OutlookStore>;

std::string U(const std::wstring& text) { return Utf8(text.data(), text.size()); }

// What the calendar lists: saved entries and every entry given in the
// file; an appointment made by Items.Add joins only once it is saved.
bool Listed(const Json::Value& entry) { return !entry["created"].asBool() || entry["saves"].asInt() > 0; }

bool IsAppointment(const Json::Value& entry) {
    return !entry.isMember("kind") || entry["kind"].asString() == "appointment";
}

// An item of the calendar that is not an appointment: it answers nothing
// but IDispatch and its message class.
class OtherItem : public DispatchBase {
public:
    OtherItem(Store store, Json::ArrayIndex index) : DispatchBase({L"MessageClass", L"Subject"}, {}), m_store(store),
        m_index(index) {}
    HRESULT Member(const std::wstring& name, bool, const Args&, VARIANT* result) override {
        const Json::Value& entry = m_store->Calendar()[m_index];
        if (name == L"MessageClass") SetText(result, Wide("IPM." + entry["kind"].asString()));
        else SetText(result, Wide(entry["subject"].asString()));
        return S_OK;
    }

private:
    Store m_store;
    Json::ArrayIndex m_index;
};

class UserProperty : public DispatchBase {
public:
    UserProperty(Store store, Json::ArrayIndex index, std::string name)
        : DispatchBase({L"Name", L"Value"}, {kUserPropertyIid}), m_store(store), m_index(index), m_name(name) {}
    HRESULT Member(const std::wstring& name, bool put, const Args& args, VARIANT* result) override {
        Json::Value& user = m_store->Calendar()[m_index]["user"];
        if (name == L"Name") {
            SetText(result, Wide(m_name));
            return S_OK;
        }
        if (!put) {
            SetText(result, Wide(user[m_name].asString()));
            return m_store->Record("UserProperty.Value", m_name);
        }
        const HRESULT hr = m_store->Record("UserProperty.Value=", m_name);
        if (FAILED(hr)) return hr;
        user[m_name] = U(args.Text(0));
        m_store->Save();
        return S_OK;
    }

private:
    Store m_store;
    Json::ArrayIndex m_index;
    std::string m_name;
};

class UserProperties : public DispatchBase {
public:
    UserProperties(Store store, Json::ArrayIndex index)
        : DispatchBase({L"Find", L"Add", L"Count"}, {kUserPropertiesIid}), m_store(store), m_index(index) {}
    HRESULT Member(const std::wstring& name, bool, const Args& args, VARIANT* result) override {
        Json::Value& entry = m_store->Calendar()[m_index];
        const std::string property = U(args.Text(0));
        if (name == L"Count") {
            SetInt(result, long(entry["user"].size()));
            return S_OK;
        }
        if (name == L"Find") {
            const HRESULT hr = m_store->Record("UserProperties.Find", property);
            if (FAILED(hr)) return hr;
            // Not found: a null object, as Outlook answers.
            if (!entry["user"].isMember(property)) {
                if (result) result->vt = VT_DISPATCH, result->pdispVal = nullptr;
                return S_OK;
            }
            SetObject(result, new UserProperty(m_store, m_index, property));
            return S_OK;
        }
        const HRESULT hr = m_store->Record("UserProperties.Add", property);
        if (FAILED(hr)) return hr;
        if (args.Int(1) != 1) return E_INVALIDARG;  // text properties only
        if (!entry["user"].isMember(property)) entry["user"][property] = "";
        m_store->Save();
        SetObject(result, new UserProperty(m_store, m_index, property));
        return S_OK;
    }

private:
    Store m_store;
    Json::ArrayIndex m_index;
};

class PropertyAccessor : public DispatchBase {
public:
    PropertyAccessor(Store store, Json::ArrayIndex index)
        : DispatchBase({L"GetProperty", L"SetProperty"}, {kPropertyAccessorIid}), m_store(store), m_index(index) {}
    HRESULT Member(const std::wstring& name, bool, const Args& args, VARIANT* result) override {
        Json::Value& named = m_store->Calendar()[m_index]["named"];
        const std::string schema = U(args.Text(0));
        if (name == L"GetProperty") {
            const HRESULT hr = m_store->Record("PropertyAccessor.GetProperty", schema);
            if (FAILED(hr)) return hr;
            // Outlook raises an error for a property the item does not have.
            if (!named.isMember(schema)) return DISP_E_EXCEPTION;
            SetText(result, Wide(named[schema].asString()));
            return S_OK;
        }
        const HRESULT hr = m_store->Record("PropertyAccessor.SetProperty", schema);
        if (FAILED(hr)) return hr;
        named[schema] = U(args.Text(1));
        m_store->Save();
        return S_OK;
    }

private:
    Store m_store;
    Json::ArrayIndex m_index;
};

// Starts the inspector program beside this library to show the entry.
void ShowInspector(const std::string& globalId) {
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ShowInspector), &self);
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(self, path, MAX_PATH);
    std::wstring program(path);
    program = program.substr(0, program.find_last_of(L'\\') + 1) + L"OUTLOOK.EXE";
    std::wstring command = L"\"" + program + L"\" /vqshow " + Wide(globalId);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (CreateProcessW(program.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

class Appointment : public DispatchBase {
public:
    Appointment(Store store, Json::ArrayIndex index)
        : DispatchBase({L"Subject", L"Location", L"Body", L"Start", L"End", L"Duration", L"MeetingStatus",
                        L"GlobalAppointmentID", L"PropertyAccessor", L"UserProperties", L"Save", L"Display"},
                       {kAppointmentIid}),
          m_store(store), m_index(index) {}

    HRESULT Member(const std::wstring& name, bool put, const Args& args, VARIANT* result) override {
        Json::Value& entry = m_store->Calendar()[m_index];
        const std::string member = U(name);
        const HRESULT hr = m_store->Record("AppointmentItem." + member + (put ? "=" : ""));
        if (FAILED(hr)) return hr;
        if (name == L"PropertyAccessor") return SetObject(result, new PropertyAccessor(m_store, m_index)), S_OK;
        if (name == L"UserProperties") return SetObject(result, new UserProperties(m_store, m_index)), S_OK;
        if (name == L"Save") {
            entry["saves"] = entry["saves"].asInt() + 1;
            m_store->Save();
            return S_OK;
        }
        if (name == L"Display") {
            entry["displays"] = entry["displays"].asInt() + 1;
            m_store->Save();
            ShowInspector(entry["globalId"].asString());
            return S_OK;
        }
        if (name == L"GlobalAppointmentID") return SetText(result, Wide(entry["globalId"].asString())), S_OK;
        if (name == L"Start" || name == L"End") return StartOrEnd(entry, name == L"End", put, args, result);
        if (name == L"Duration" || name == L"MeetingStatus") {
            const char* key = name == L"Duration" ? "duration" : "meetingStatus";
            if (put) entry[key] = Json::Int(args.Int(0));
            else SetInt(result, entry[key].asInt());
        } else {
            const std::string key = name == L"Subject" ? "subject" : name == L"Location" ? "location" : "body";
            if (put) entry[key] = U(args.Text(0));
            else SetText(result, Wide(entry[key].asString()));
        }
        if (put) m_store->Save();
        return S_OK;
    }

private:
    HRESULT StartOrEnd(Json::Value& entry, bool end, bool put, const Args& args, VARIANT* result) {
        double start = 0;
        if (put) {
            VARIANT* value = args.At(0);
            VARIANT date;
            VariantInit(&date);
            if (!value || FAILED(VariantChangeType(&date, value, 0, VT_DATE)) || end) return E_INVALIDARG;
            entry["start"] = StoreTime(date.date);
            m_store->Save();
            return S_OK;
        }
        ParseStoreTime(entry["start"].asString(), start);
        if (result) {
            result->vt = VT_DATE;
            result->date = start + (end ? entry["duration"].asInt() / 1440.0 : 0.0);
        }
        return S_OK;
    }

    Store m_store;
    Json::ArrayIndex m_index;
};

DispatchBase* NewItem(Store store, Json::ArrayIndex index) {
    if (IsAppointment(store->Calendar()[index])) return new Appointment(store, index);
    return new OtherItem(store, index);
}

// "[Start] < 'MM/DD/YYYY HH:MM' AND [End] >= 'MM/DD/YYYY HH:MM'": the
// window's end and start, in minutes.
bool ParseRestriction(const std::wstring& text, long long& before, long long& notBefore) {
    int m1, d1, y1, h1, n1, m2, d2, y2, h2, n2;
    wchar_t tail = 0;
    const int fields = swscanf(text.c_str(), L"[Start] < '%d/%d/%d %d:%d' AND [End] >= '%d/%d/%d %d:%d'%lc", &m1,
                               &d1, &y1, &h1, &n1, &m2, &d2, &y2, &h2, &n2, &tail);
    if (fields != 10) return false;
    char a[32], b[32];
    std::snprintf(a, sizeof(a), "%04d-%02d-%02d %02d:%02d", y1, m1, d1, h1, n1);
    std::snprintf(b, sizeof(b), "%04d-%02d-%02d %02d:%02d", y2, m2, d2, h2, n2);
    double da = 0, db = 0;
    if (!ParseStoreTime(a, da) || !ParseStoreTime(b, db)) return false;
    before = DateMinutes(da);
    notBefore = DateMinutes(db);
    return true;
}

class Items : public DispatchBase {
public:
    Items(Store store, std::vector<Json::ArrayIndex> indices)
        : DispatchBase({L"Count", L"Sort", L"IncludeRecurrences", L"Restrict", L"GetFirst", L"GetNext", L"Add",
                        L"Item"},
                       {kItemsIid}),
          m_store(store), m_indices(std::move(indices)) {}

    HRESULT Member(const std::wstring& name, bool put, const Args& args, VARIANT* result) override {
        const std::string member = U(name);
        const HRESULT hr = m_store->Record("Items." + member + (put ? "=" : ""), U(args.Text(0)));
        if (FAILED(hr)) return hr;
        if (name == L"Count") return SetInt(result, long(m_indices.size())), S_OK;
        if (name == L"IncludeRecurrences") {
            if (put) m_recurrences = args.Bool(0);
            else SetBool(result, m_recurrences);
            return S_OK;
        }
        if (name == L"Sort") return Sort(args.Text(0), args.Bool(1));
        if (name == L"Restrict") return Restrict(args.Text(0), result);
        if (name == L"GetFirst" || name == L"GetNext") {
            m_cursor = name == L"GetFirst" ? 0 : m_cursor + 1;
            if (m_cursor >= m_indices.size()) {
                if (result) result->vt = VT_DISPATCH, result->pdispVal = nullptr;
                return S_OK;
            }
            SetObject(result, NewItem(m_store, m_indices[m_cursor]));
            return S_OK;
        }
        if (name == L"Item") {
            const long index = args.Int(0);
            if (index < 1 || size_t(index) > m_indices.size()) return DISP_E_BADINDEX;
            SetObject(result, NewItem(m_store, m_indices[size_t(index) - 1]));
            return S_OK;
        }
        return Add(args.Int(0, 0), result);
    }

private:
    HRESULT Sort(const std::wstring& property, bool descending) {
        if (property != L"[Start]") return E_INVALIDARG;
        Json::Value& calendar = m_store->Calendar();
        std::stable_sort(m_indices.begin(), m_indices.end(), [&](Json::ArrayIndex a, Json::ArrayIndex b) {
            const std::string sa = calendar[a]["start"].asString(), sb = calendar[b]["start"].asString();
            return descending ? sb < sa : sa < sb;
        });
        return S_OK;
    }

    HRESULT Restrict(const std::wstring& filter, VARIANT* result) {
        long long before = 0, notBefore = 0;
        if (!ParseRestriction(filter, before, notBefore)) return DISP_E_EXCEPTION;
        std::vector<Json::ArrayIndex> kept;
        for (Json::ArrayIndex index : m_indices) {
            const Json::Value& entry = m_store->Calendar()[index];
            double start = 0;
            if (!ParseStoreTime(entry["start"].asString(), start)) continue;
            const long long begins = DateMinutes(start);
            const long long ends = begins + entry["duration"].asInt();
            if (begins < before && ends >= notBefore) kept.push_back(index);
        }
        SetObject(result, new Items(m_store, kept));
        return S_OK;
    }

    HRESULT Add(long type, VARIANT* result) {
        if (type != 1) return E_INVALIDARG;  // appointments only
        Json::Value entry(Json::objectValue);
        entry["kind"] = "appointment";
        entry["created"] = true;
        entry["globalId"] = m_store->NextGlobalId();
        entry["saves"] = 0;
        entry["displays"] = 0;
        entry["duration"] = 30;
        Json::Value& calendar = m_store->Calendar();
        calendar.append(entry);
        m_store->Save();
        SetObject(result, new Appointment(m_store, calendar.size() - 1));
        return S_OK;
    }

    Store m_store;
    std::vector<Json::ArrayIndex> m_indices;
    size_t m_cursor = 0;
    bool m_recurrences = false;
};

class Folder : public DispatchBase {
public:
    explicit Folder(Store store) : DispatchBase({L"Items", L"Name"}, {kFolderIid}), m_store(store) {}
    HRESULT Member(const std::wstring& name, bool, const Args&, VARIANT* result) override {
        if (name == L"Name") return SetText(result, L"Calendar"), S_OK;
        const HRESULT hr = m_store->Record("MAPIFolder.Items");
        if (FAILED(hr)) return hr;
        std::vector<Json::ArrayIndex> listed;
        const Json::Value& calendar = m_store->Calendar();
        for (Json::ArrayIndex i = 0; i < calendar.size(); ++i) {
            if (Listed(calendar[i])) listed.push_back(i);
        }
        SetObject(result, new Items(m_store, listed));
        return S_OK;
    }

private:
    Store m_store;
};

class NameSpace : public DispatchBase {
public:
    explicit NameSpace(Store store) : DispatchBase({L"GetDefaultFolder"}, {kNameSpaceIid}), m_store(store) {}
    HRESULT Member(const std::wstring&, bool, const Args& args, VARIANT* result) override {
        const long folder = args.Int(0, -1);
        const HRESULT hr = m_store->Record("NameSpace.GetDefaultFolder", std::to_string(folder));
        if (FAILED(hr)) return hr;
        if (folder != 9) return DISP_E_EXCEPTION;  // the calendar is the only folder here
        SetObject(result, new Folder(m_store));
        return S_OK;
    }

private:
    Store m_store;
};

class AddIn : public DispatchBase {
public:
    AddIn(Store store, Json::ArrayIndex index)
        : DispatchBase({L"Description", L"Connect", L"ProgId"}, {kAddInIid}), m_store(store), m_index(index) {}
    HRESULT Member(const std::wstring& name, bool, const Args&, VARIANT* result) override {
        const Json::Value& addIn = m_store->AddIns()[m_index];
        const HRESULT hr = m_store->Record("COMAddIn." + U(name));
        if (FAILED(hr)) return hr;
        if (name == L"Connect") SetBool(result, addIn["connect"].asBool());
        else SetText(result, Wide(addIn[name == L"ProgId" ? "progId" : "description"].asString()));
        return S_OK;
    }

private:
    Store m_store;
    Json::ArrayIndex m_index;
};

class AddIns : public DispatchBase {
public:
    explicit AddIns(Store store) : DispatchBase({L"Count", L"Item"}, {kAddInsIid}), m_store(store) {}
    HRESULT Member(const std::wstring& name, bool, const Args& args, VARIANT* result) override {
        const HRESULT hr = m_store->Record("COMAddIns." + U(name), U(args.Text(0)));
        if (FAILED(hr)) return hr;
        const Json::ArrayIndex count = m_store->AddIns().size();
        if (name == L"Count") return SetInt(result, long(count)), S_OK;
        const long index = args.Int(0);
        if (index < 1 || Json::ArrayIndex(index) > count) return DISP_E_BADINDEX;
        SetObject(result, new AddIn(m_store, Json::ArrayIndex(index - 1)));
        return S_OK;
    }

private:
    Store m_store;
};

class Application : public DispatchBase {
public:
    explicit Application(Store store)
        : DispatchBase({L"GetNamespace", L"COMAddIns", L"Name", L"Version"}, {kApplicationIid}), m_store(store) {}
    HRESULT Member(const std::wstring& name, bool, const Args& args, VARIANT* result) override {
        if (name == L"Name") return SetText(result, L"Outlook"), S_OK;
        if (name == L"Version") return SetText(result, L"16.0.0.0"), S_OK;
        const HRESULT hr = m_store->Record("Application." + U(name), U(args.Text(0)));
        if (FAILED(hr)) return hr;
        if (name == L"COMAddIns") return SetObject(result, new AddIns(m_store)), S_OK;
        if (args.Text(0) != L"MAPI") return DISP_E_EXCEPTION;
        SetObject(result, new NameSpace(m_store));
        return S_OK;
    }

private:
    Store m_store;
};

}  // namespace

DispatchBase* NewOutlookApplication(std::shared_ptr<OutlookStore> store) { return new Application(store); }

bool ParseStoreTime(const std::string& text, double& date) {
    SYSTEMTIME t = {};
    int y, mo, d, h, mi;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d%c", &y, &mo, &d, &h, &mi, &tail) != 5) return false;
    t.wYear = WORD(y), t.wMonth = WORD(mo), t.wDay = WORD(d), t.wHour = WORD(h), t.wMinute = WORD(mi);
    return SystemTimeToVariantTime(&t, &date) != 0;
}

std::string StoreTime(double date) {
    SYSTEMTIME t = {};
    VariantTimeToSystemTime(date, &t);
    char text[32];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
    return text;
}

long long DateMinutes(double date) { return std::llround(date * 1440.0); }
