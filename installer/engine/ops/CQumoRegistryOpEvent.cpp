#include "CQumoRegistryOpEvent.h"

#include <cwchar>
#include <string>

#include "ErrorRecords.h"
#include "PathSafety.h"

namespace {

const int kAddCtx = 7;
const int kRemoveCtx = 9;
const REGSAM kAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;

struct Key {
    HKEY h = nullptr;
    ~Key() { if (h) RegCloseKey(h); }
};

LONG CreateKey(HKEY parent, const wchar_t* path, Key* key) {
    return RegCreateKeyExW(parent, path, 0, nullptr, 0, kAccess, nullptr, &key->h, nullptr);
}

LONG OpenKey(HKEY parent, const wchar_t* path, Key* key) { return RegOpenKeyExW(parent, path, 0, kAccess, &key->h); }

LONG DeleteSubKey(HKEY parent, const wchar_t* name) {
    typedef LONG(WINAPI * DeleteKeyExFn)(HKEY, LPCWSTR, REGSAM, DWORD);
    static auto fn = reinterpret_cast<DeleteKeyExFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"advapi32.dll"), "RegDeleteKeyExW")));
    return fn ? fn(parent, name, 0, 0) : RegDeleteKeyW(parent, name);
}

// kErrBadParameter, reported with `message`, when the job lacks a field the
// operation needs; 0 when it has them all.
int CheckFields(bool complete, int ctx, const char* message) {
    if (complete) return 0;
    ErrorOccur(L"", kErrBadParameter, ctx, message, 0);
    return kErrBadParameter;
}

// `code`, reported on `name` with `message`, when a registry call failed
// with `result`; 0 when it succeeded.
int CheckCall(LONG result, const wchar_t* name, int code, int ctx, const char* message) {
    if (result == ERROR_SUCCESS) return 0;
    ErrorOccur(name, code, ctx, message, result);
    return code;
}

}  // namespace

HKEY CQumoRegistryOpEvent::Root() const {
    switch (m_job.root) {
    case REG_ROOT_HKCU: return HKEY_CURRENT_USER;
    case REG_ROOT_HKLM: return HKEY_LOCAL_MACHINE;
    default: return HKEY_CLASSES_ROOT;
    }
}

long CQumoRegistryOpEvent::ParseDword(const wchar_t* text) { return text ? wcstol(text, nullptr, 10) : 0; }

int CQumoRegistryOpEvent::AddDir() {
    if (int e = CheckFields(!m_job.path.IsEmpty() && !m_job.qumoDir.IsEmpty(), kAddCtx,
                            "Add Reg dir job needs path and qumo dir"))
        return e;
    Key path, dir;
    if (int e = CheckCall(CreateKey(Root(), m_job.path, &path), m_job.path, kErrRegCreate, kAddCtx,
                          "CRegKey::Create path failed"))
        return e;
    DWORD disposition = 0;
    if (int e = CheckCall(RegCreateKeyExW(path.h, m_job.qumoDir, 0, nullptr, 0, kAccess, nullptr, &dir.h, &disposition),
                          m_job.qumoDir, kErrRegCreate, kAddCtx, "CRegKey::Create qumo dir failed"))
        return e;
    if (disposition == REG_CREATED_NEW_KEY) m_createdDir = true;
    return 0;
}

int CQumoRegistryOpEvent::AddKey() {
    if (int e = CheckFields(!m_job.path.IsEmpty() && !m_job.key.IsEmpty() && !m_job.qumoDir.IsEmpty(), kAddCtx,
                            "Add Reg Key job needs path, key and qumo dir"))
        return e;
    Key path, dir;
    if (int e = CheckCall(CreateKey(Root(), m_job.path, &path), m_job.path, kErrRegCreate, kAddCtx,
                          "CRegKey::Create failed"))
        return e;
    if (int e = CheckCall(OpenKey(path.h, m_job.qumoDir, &dir), m_job.qumoDir, kErrRegOpen, kAddCtx,
                          "CRegKey::Open failed"))
        return e;
    if (m_job.type == REG_TYPE_STRINGLIST) return kErrStringList;
    if (m_job.type == REG_TYPE_DWORD) {
        DWORD value = (DWORD)ParseDword(m_job.value);
        if (value == 0 && m_job.value != L"0")
            ErrorOccur(m_job.value, kErrBadParameter, kAddCtx, "input string cannot be converted to number", 0);
        // Written under root\path itself, as stored data expects.
        return CheckCall(
            RegSetValueExW(path.h, m_job.key, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)),
            m_job.key, kErrRegSetDword, kAddCtx, "CRegKey::SetDWORDValue failed");
    }
    const wchar_t* v = m_job.value.GetData();
    return CheckCall(RegSetValueExW(dir.h, m_job.key, 0, REG_SZ, reinterpret_cast<const BYTE*>(v),
                                    (DWORD)((wcslen(v) + 1) * sizeof(wchar_t))),
                     m_job.key, kErrRegSetString, kAddCtx, "CRegKey::SetStringValue failed");
}

int CQumoRegistryOpEvent::RemoveDir() {
    if (int e = CheckFields(!m_job.path.IsEmpty() && !m_job.qumoDir.IsEmpty(), kRemoveCtx,
                            "Remove reg dir job needs path and qumo dir"))
        return e;
    Key path;
    if (int e = CheckCall(OpenKey(Root(), m_job.path, &path), m_job.path, kErrRegOpen, kRemoveCtx, "Open Path failed"))
        return e;
    LONG r = RegDeleteTreeW(path.h, m_job.qumoDir);
    if (r == ERROR_SUCCESS) {
        // Some systems' tree deletion takes the key itself too.
        LONG last = DeleteSubKey(path.h, m_job.qumoDir);
        if (last != ERROR_FILE_NOT_FOUND) r = last;
    }
    return CheckCall(r, m_job.qumoDir, kErrRegDelete, kRemoveCtx, "RecurseDeleteKey failed");
}

int CQumoRegistryOpEvent::RemoveKey() {
    if (int e = CheckFields(!m_job.path.IsEmpty() && !m_job.qumoDir.IsEmpty() && !m_job.key.IsEmpty(), kRemoveCtx,
                            "Remove reg job needs path, qumo dir and key"))
        return e;
    Key path, dir;
    if (int e = CheckCall(OpenKey(Root(), m_job.path, &path), m_job.path, kErrRegOpen, kRemoveCtx, "Open Path failed"))
        return e;
    if (int e = CheckCall(OpenKey(path.h, m_job.qumoDir, &dir), m_job.qumoDir, kErrRegOpen, kRemoveCtx,
                          "Open qumo dir failed"))
        return e;
    return CheckCall(DeleteSubKey(dir.h, m_job.key), m_job.key, kErrRegDelete, kRemoveCtx, "DeleteSubKey failed");
}

bool CQumoRegistryOpEvent::Execute(int* error) {
    switch (m_job.op) {
    case REG_OP_ADD_DIR: *error = AddDir(); break;
    case REG_OP_ADD_KEY: *error = AddKey(); break;
    case REG_OP_REMOVE_DIR: *error = RemoveDir(); break;
    case REG_OP_REMOVE_KEY: *error = RemoveKey(); break;
    default:
        *error = kErrBadParameter;
        ErrorOccur(L"", kErrBadParameter, kAddCtx, "Unknown Reg op type", 0);
    }
    return *error == 0;
}

void CQumoRegistryOpEvent::Rollback() {
    switch (m_job.op) {
    case REG_OP_ADD_DIR:
        // Only a key this job made goes: one that was there is someone's.
        if (m_createdDir) RemoveDir();
        m_createdDir = false;
        break;
    case REG_OP_ADD_KEY: RemoveKey(); break;
    case REG_OP_REMOVE_DIR:
    case REG_OP_REMOVE_KEY: break;
    default: ErrorOccur(L"", kErrBadParameter, kAddCtx, "Unknown Reg op type", 0);
    }
}

bool CQumoRegistryOpEvent::CheckSafety(int* error) {
    if (m_job.op < REG_OP_ADD_DIR || m_job.op > REG_OP_REMOVE_KEY) {
        *error = kErrBadParameter;
        ErrorOccur(L"", kErrBadParameter, kAddCtx, "Unknown Reg op type", 0);
        return false;
    }
    // An addition creates its path and may write a value there; a removal
    // takes the key it names. The job file carries no signature: both stay
    // inside the product's own key.
    std::wstring place = std::wstring(m_job.path.GetData()) + L"\\" + m_job.qumoDir.GetData();
    if (m_job.op == REG_OP_REMOVE_KEY) place += std::wstring(L"\\") + m_job.key.GetData();
    bool removal = m_job.op == REG_OP_REMOVE_DIR || m_job.op == REG_OP_REMOVE_KEY;
    if (m_job.root == REG_ROOT_HKCU && IsProductRegistryPath(place) &&
        (removal || IsProductRegistryPath(m_job.path.GetData())))
        return true;
    *error = kErrJobFile;
    ErrorOccur(m_job.path, kErrJobFile, kAddCtx, "Failed to pass security check", 0);
    return false;
}
