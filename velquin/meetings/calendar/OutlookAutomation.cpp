#include "meetings/calendar/OutlookAutomation.h"

#include <cstdio>
#include <string>

#include "Cmm/CmmConvert.h"
#include "meetings/calendar/OutlookPolicy.h"
#include "meetings/calendar/OutlookProperties.h"

namespace {

// The object model's published interfaces this bridge relies on.
const IID kApplicationIid = {0x00063001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kAppointmentIid = {0x00063033, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const CLSID kOutlookClassId = {0x0006F03A, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
CLSID g_classId = kOutlookClassId;

constexpr long kCalendarFolder = 9;
constexpr long kAppointmentItem = 1;
constexpr long kMeetingStatusMeeting = 1;
constexpr long kTextProperty = 1;

std::wstring NumberText(int64_t number) {
    wchar_t buffer[32];
    std::swprintf(buffer, 32, L"%lld", static_cast<long long>(number));
    return buffer;
}

HRESULT CreateApplication(DispatchObject& application) {
    IUnknown* unknown = nullptr;
    HRESULT hr = CoCreateInstance(g_classId, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&unknown));
    if (FAILED(hr) || !unknown) return FAILED(hr) ? hr : E_POINTER;
    hr = OleRun(unknown);
    if (SUCCEEDED(hr)) {
        application = DispatchObject::Query(unknown, kApplicationIid);
        if (!application) hr = E_NOINTERFACE;
    }
    unknown->Release();
    return hr;
}

// Which named property holds the meeting number, in the order they are
// tried, with the kind each is parsed as.
struct NumberProperty {
    const wchar_t* set;
    const wchar_t* name;
    int kind;
};
const NumberProperty kNumberProperties[] = {
    {kPublicStringsSet, L"qmMeetingNum", 1},
    {kMakerPropertySet, L"qmMeetingNum", 1},
    {kPublicStringsSet, L"mapi_qumoMeetingKey", 2},
    {kPublicStringsSet, L"UCInband", 3},
    {kPublicStringsSet, L"cecp-a7ca6c74-33fb-43a4-a3e4-781078f0eff5", 4},
};

bool ReadAppointmentMeetingNumber(const DispatchObject& appointment, int64_t& number) {
    DispatchObject accessor;
    if (FAILED(appointment.GetObject(L"PropertyAccessor", accessor))) return false;
    for (const NumberProperty& property : kNumberProperties) {
        ScopedBstr schema(NamedPropertySchema(property.set, property.name));
        ScopedVariant value;
        if (FAILED(accessor.Call(L"GetProperty", {schema.Arg()}, &value.value))) continue;
        if (FAILED(VariantChangeType(&value.value, &value.value, 0, VT_BSTR))) return false;
        const std::wstring text(value.value.bstrVal ? value.value.bstrVal : L"", SysStringLen(value.value.bstrVal));
        return ParseMeetingNumberProperty(property.kind, text, number);
    }
    return false;
}

// Walks the restricted items from the first; `matches` decides. An item
// that is not an appointment ends the walk.
template <typename Match>
DispatchObject ScanAppointments(const DispatchObject& items, Match matches) {
    DispatchObject item;
    HRESULT hr = items.GetObject(L"GetFirst", item);
    while (SUCCEEDED(hr) && item) {
        if (!item.Supports(kAppointmentIid)) break;
        if (matches(item)) return item;
        hr = items.GetObject(L"GetNext", item);
    }
    return DispatchObject();
}

// The appointment of this meeting among today's, or none.
DispatchObject FindTodaysAppointment(const DispatchObject& items, const OutlookHandOffRecord& record,
                                     const std::tm& today) {
    ScopedBstr start(L"[Start]");
    ScopedBstr restriction(BuildTodayRestriction(today));
    DispatchObject restricted;
    if (FAILED(items.Call(L"Sort", {start.Arg(), BoolArg(false)})) ||
        FAILED(items.PutProperty(L"IncludeRecurrences", BoolArg(true))) ||
        FAILED(items.GetObject(L"Restrict", restricted, {restriction.Arg()})))
        return DispatchObject();
    DispatchObject match;
    if (IsOutlookPropertyAccessAllowed()) {
        match = ScanAppointments(restricted, [&](const DispatchObject& appointment) {
            int64_t number = 0;
            return ReadAppointmentMeetingNumber(appointment, number) && number == record.meetingNumber;
        });
    }
    if (!match && !record.calendarEventId.empty()) {
        match = ScanAppointments(restricted, [&](const DispatchObject& appointment) {
            std::wstring id;
            return SUCCEEDED(appointment.GetText(L"GlobalAppointmentID", id)) && !id.empty() &&
                   id == record.calendarEventId;
        });
    }
    return match;
}

// The record's start as an OLE date (local time, whole seconds).
HRESULT StartDate(const std::tm& start, double& date) {
    SYSTEMTIME time = {};
    time.wYear = WORD(start.tm_year + 1900);
    time.wMonth = WORD(start.tm_mon + 1);
    time.wDay = WORD(start.tm_mday);
    time.wHour = WORD(start.tm_hour);
    time.wMinute = WORD(start.tm_min);
    time.wSecond = WORD(start.tm_sec);
    return SystemTimeToVariantTime(&time, &date) ? S_OK : E_INVALIDARG;
}

HRESULT PutText(const DispatchObject& object, const wchar_t* name, const std::wstring& value) {
    ScopedBstr text(value);
    return object.PutProperty(name, text.Arg());
}

HRESULT SetAppointmentUserProperty(const DispatchObject& appointment, const wchar_t* name, const std::wstring& value) {
    if (!appointment) return E_FAIL;
    DispatchObject properties;
    HRESULT hr = appointment.GetObject(L"UserProperties", properties);
    if (FAILED(hr)) return hr;
    ScopedBstr propertyName(name);
    DispatchObject property;
    properties.GetObject(L"Find", property, {propertyName.Arg(), BoolArg(true)});
    if (!property) {
        ScopedBstr format(L"");
        hr = properties.GetObject(L"Add", property,
                                  {propertyName.Arg(), IntArg(kTextProperty), BoolArg(false), format.Arg()});
        if (FAILED(hr)) return hr;
    }
    return PutText(property, L"Value", value);
}

HRESULT SetAppointmentNamedProperty(const DispatchObject& appointment, const wchar_t* name, const std::wstring& value) {
    DispatchObject accessor;
    HRESULT hr = appointment.GetObject(L"PropertyAccessor", accessor);
    if (FAILED(hr)) return hr;
    ScopedBstr schema(NamedPropertySchema(kMakerPropertySet, name));
    ScopedBstr text(value);
    return accessor.Call(L"SetProperty", {schema.Arg(), text.Arg()});
}

HRESULT FillFields(const OutlookHandOffRecord& record, const DispatchObject& appointment) {
    double start = 0;
    HRESULT hr = StartDate(record.start, start);
    if (SUCCEEDED(hr)) hr = appointment.PutProperty(L"Start", DateArg(start));
    if (SUCCEEDED(hr)) hr = appointment.PutProperty(L"Duration", IntArg(record.durationMinutes));
    if (SUCCEEDED(hr)) hr = appointment.PutProperty(L"MeetingStatus", IntArg(kMeetingStatusMeeting));
    if (SUCCEEDED(hr)) hr = PutText(appointment, L"Subject", record.topic);
    if (SUCCEEDED(hr)) hr = PutText(appointment, L"Location", record.joinLink);
    if (SUCCEEDED(hr)) hr = PutText(appointment, L"Body", record.invitationText);
    return hr;
}

HRESULT WriteNumberProperties(const OutlookHandOffRecord& record, const DispatchObject& appointment, bool connected) {
    const std::wstring number = NumberText(record.meetingNumber);
    HRESULT hr = S_OK;
    if (IsOutlookPropertyAccessAllowed()) {
        // An exception raised by the property store does not stop the
        // hand-off: the appointment is still filled and shown.
        hr = SetAppointmentNamedProperty(appointment, L"qmMeetingNum", number);
        if (hr == DISP_E_EXCEPTION) hr = S_OK;
    } else {
        hr = SetAppointmentUserProperty(appointment, L"qmMeetingNum", number);
    }
    if (FAILED(hr) || !connected) return hr;
    hr = SetAppointmentUserProperty(appointment, L"KovranoKey", number);
    if (SUCCEEDED(hr)) hr = SetAppointmentUserProperty(appointment, L"KovraneLink", record.joinLink);
    if (SUCCEEDED(hr)) {
        const std::string json = BuildLinkPatternJson(record.invitationText, record.joinLink);
        hr = SetAppointmentUserProperty(appointment, L"KovranoInfo",
                                        Cmm::UTF82W(Cmm::CStringT<char>(json.c_str())).c_str());
    }
    if (SUCCEEDED(hr)) hr = SetAppointmentUserProperty(appointment, L"qSrc", L"client");
    return hr;
}

}  // namespace

const CLSID& OutlookApplicationClassId() { return g_classId; }

void SetOutlookApplicationClassId(const CLSID* classId) { g_classId = classId ? *classId : kOutlookClassId; }

bool IsQumoAddInConnected(const DispatchObject& application) {
    DispatchObject addIns;
    long count = 0;
    if (FAILED(application.GetObject(L"COMAddIns", addIns)) || FAILED(addIns.GetInt(L"Count", count))) return false;
    for (long index = count; index >= 1; --index) {
        DispatchObject addIn;
        if (FAILED(addIns.GetObject(L"Item", addIn, {IntArg(index)}))) return false;
        std::wstring description;
        if (FAILED(addIn.GetText(L"Description", description)) || !IsQumoAddInDescription(description)) continue;
        bool connected = false;
        return SUCCEEDED(addIn.GetBool(L"Connect", connected)) && connected;
    }
    return false;
}

HRESULT FillAppointment(const OutlookHandOffRecord& record, const DispatchObject& appointment, bool existing,
                        bool connected) {
    HRESULT hr = FillFields(record, appointment);
    if (SUCCEEDED(hr)) hr = WriteNumberProperties(record, appointment, connected);
    if (SUCCEEDED(hr) && existing) hr = appointment.Call(L"Save", {});
    // Modal omitted: the inspector opens without blocking this thread.
    if (SUCCEEDED(hr)) hr = appointment.Call(L"Display", {MissingArg()});
    return hr;
}

OutlookHandOffResult RunOutlookAutomation(const OutlookHandOffRecord& record, const std::tm& today) {
    OutlookHandOffResult result;
    DispatchObject application, space, folder, items;
    ScopedBstr mapi(L"MAPI");
    if (FAILED(CreateApplication(application)) || FAILED(application.GetObject(L"GetNamespace", space, {mapi.Arg()})) ||
        FAILED(space.GetObject(L"GetDefaultFolder", folder, {IntArg(kCalendarFolder)})) ||
        FAILED(folder.GetObject(L"Items", items)))
        return result;
    const bool connected = IsQumoAddInConnected(application);
    if (DispatchObject existing = FindTodaysAppointment(items, record, today)) {
        // A found appointment that could not be updated counts as not done:
        // the iCalendar route then still puts the meeting in the calendar.
        result.outcome = SUCCEEDED(FillAppointment(record, existing, true, connected)) ? 1 : 0;
        return result;
    }
    DispatchObject appointment;
    if (FAILED(items.GetObject(L"Add", appointment, {IntArg(kAppointmentItem)})) ||
        !appointment.Supports(kAppointmentIid))
        return result;
    std::wstring id;
    appointment.GetText(L"GlobalAppointmentID", id);
    if (SUCCEEDED(FillAppointment(record, appointment, false, connected))) {
        result.outcome = 1;
        result.newEventId = id;
    }
    return result;
}
