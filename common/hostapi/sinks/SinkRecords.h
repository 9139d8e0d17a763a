#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"

// Records the host passes to the application sink by value or reference.

struct RoomRequestRecord {
    Cmm::CStringT<wchar_t> id;
    Cmm::CStringT<wchar_t> a;
    Cmm::CStringT<wchar_t> name;
    int32_t status = 0;
    Cmm::CStringT<wchar_t> key;
};

// Host event 25: the invite dialog to open (the first word is its parent
// window) and, behind it, the part notification 164 carries.
struct InviteDialogEventRecord {
    UINT_PTR parent = 0;
    Cmm::CStringT<wchar_t> text;
    int32_t meetingA = 0;
    int32_t meetingB = 0;
    Cmm::CStringT<wchar_t> trailing;
};

struct FileRecord {
    Cmm::CStringT<wchar_t> texts[9];
    int32_t value = 0;
    int64_t size = 0;
    Cmm::CStringT<wchar_t> text;
    int32_t flag = 0;
};

struct FeatureChangeRecord {
    int32_t kind = 0;
    Cmm::CStringT<wchar_t> a;
    Cmm::CStringT<wchar_t> b;
    int32_t c = 0;
    int32_t d = 0;
    Cmm::CStringT<wchar_t> e;
    Cmm::CStringT<wchar_t> f;
};

// Where a local recording lies: the computer that made it and its folder.
struct OpenLocalRecordingFolderParam_s {
    Cmm::CStringT<wchar_t> computerName;
    Cmm::CStringT<wchar_t> folder;
};

// A sign-in domain the host redirects to: texts a-d (c the domain, d its
// suffix) and the page kind.
struct DomainRedirectRecord {
    Cmm::CStringT<wchar_t> text;
    Cmm::CStringT<wchar_t> a;
    Cmm::CStringT<wchar_t> b;
    Cmm::CStringT<wchar_t> c;
    Cmm::CStringT<wchar_t> d;
    int32_t kind = 0;
};

// Records the meeting process's messages carry.
// Type 11: a named message and its text.
struct ConfNamedMessage {
    Cmm::CStringT<wchar_t> name;
    Cmm::CStringT<wchar_t> payload;
};

// Type 0: an invitation to show (kind 99: close the invite dialog).
struct ConfInvitationRecord {
    Cmm::CStringT<wchar_t> text;
    int32_t first = 0;
    int32_t second = 0;
    int32_t kind = 0;
};

// Type 9: why the meeting ended ("reason;detail;detail").
struct ConfEndReport {
    Cmm::CStringT<wchar_t> report;
    int32_t present = 0;
    int32_t value = 0;
    Cmm::CStringT<wchar_t> detail;
    Cmm::CStringT<wchar_t> webAddress;
};

// A proxy-settings request the host made (shown from notification 86).
struct ProxyRequestRecord {
    Cmm::CStringT<wchar_t> text;
    int32_t value = 0;
    Cmm::CStringT<wchar_t> detail;
};

// A shell request to run later: open `file` with `verb` over `parent`
// (deferred once when `defer` is set).
struct ShellExecuteRecord {
    HWND parent = nullptr;
    Cmm::CStringT<wchar_t> verb;
    Cmm::CStringT<wchar_t> file;
    int32_t defer = 0;
};
