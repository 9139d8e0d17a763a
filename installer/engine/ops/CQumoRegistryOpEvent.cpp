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
    if (m_job.path.IsEmpty() || m_job.qumoDir.IsEmpty()) {
        ErrorOccur(L"", kErrBadParameter, kAddCtx, "Add Reg dir job needs path and qumo dir", 0);
        return kErrBadParameter;
    }
    Key path, dir;
    LONG r = CreateKey(Root(), m_job.path, &path);
    if (r != ERROR_SUCCESS) {
        ErrorOccur(m_job.path, kErrRegCreate, kAddCtx, "CRegKey::Create path failed", r);
        return kErrRegCreate;
    }
    DWORD disposition = 0;
    r = RegCreateKeyExW(path.h, m_job.qumoDir, 0, nullptr, 0, kAccess, nullptr, &dir.h, &disposition);
    if (r != ERROR_SUCCESS) {
        ErrorOccur(m_job.qumoDir, kErrRegCreate, kAddCtx, "CRegKey::Create qumo dir failed", r);
        return kErrRegCreate;
    }
    if (disposition == REG_CREATED_NEW_KEY) m_createdDir = true;
    return 0;
}

int CQumoRegistryOpEvent::AddKey() {
    if (m_job.path.IsEmpty() || m_job.key.IsEmpty() || m_job.qumoDir.IsEmpty()) {
        ErrorOccur(L"", kErrBadParameter, kAddCtx, "Add Reg Key job needs path, key and qumo dir", 0);
        return kErrBadParameter;
    }
    Key path, dir;
    LONG r = CreateKey(Root(), m_job.path, &path);
    if (r != ERROR_SUCCESS) {
        ErrorOccur(m_job.path, kErrRegCreate, kAddCtx, "CRegKey::Create failed", r);
        return kErrRegCreate;
    }
    r = OpenKey(path.h, m_job.qumoDir, &dir);
    if (r != ERROR_SUCCESS) {
        ErrorOccur(m_job.qumoDir, kErrRegOpen, kAddCtx, "CRegKey::Open failed", r);
        return kErrRegOpen;
    }
    if (m_job.type == REG_TYPE_STRINGLIST) return kErrStringList;
    if (m_job.type == REG_TYPE_DWORD) {
        DWORD value = (DWORD)ParseDword(m_job.value);
        if (value == 0 && m_job.value != L"0")
            ErrorOccur(m_job.value, kErrBadParameter, kAddCtx, "input string cannot be converted to number", 0);
        // Written under root\path itself, as stored data expects.
        r = RegSetValueExW(path.h, m_job.key, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
        if (r != ERROR_SUCCESS) {
            ErrorOccur(m_job.key, kErrRegSetDword, kAddCtx, "CRegKey::SetDWORDValue failed", r);
            return kErrRegSetDword;
        }
        return 0;
    }
    const wchar_t* v = m_job.value.GetData();
    r = RegSetValueExW(dir.h, m_job.key, 0, REG_SZ, reinterpret_cast<const BYTE*>(v),
                       (DWORD)((wcslen(v) + 1) * sizeof(wchar_t)));
    if (r != ERROR_SUCCESS) {
        ErrorOccur(m_job.key, kErrRegSetString, kAddCtx, "CRegKey::SetStringValue failed", r);
        return kErrRegSetString;
    }
    return 0;
}

int CQumoRegistryOpEvent::RemoveDir() {
    if (m_job.path.IsEmpty() || m_job.qumoDir.IsEmpty()) {
        ErrorOccur(L"", kErrBadParameter, kRemoveCtx, "Remove reg dir job needs path and qumo dir", 0);
        return kErrBadParameter;
    }
    Key path;
    LONG r = OpenKey(Root(), m_job.path, &path);
    if (r != ERROR_SUCCESS) {
        ErrorOccur(m_job.path, kErrRegOpen, kRemoveCtx, "Open Path failed", r);
        return kErrRegOpen;
    }
    r = RegDeleteTreeW(path.h, m_job.qumoDir);
    if (r == ERROR_SUCCESS) {
        // Some systems' tree deletion takes the key itself too.
        LONG last = DeleteSubKey(path.h, m_job.qumoDir);
        if (last != ERROR_FILE_NOT_FOUND) r = last;
    }
    if (r != ERROR_SUCCESS) {
        ErrorOccur(m_job.qumoDir, kErrRegDelete, kRemoveCtx, "RecurseDeleteKey failed", r);
        return kErrRegDelete;
    }
    return 0;
}

int CQumoRegistryOpEvent::RemoveKey() {
    if (m_job.path.IsEmpty() || m_job.qumoDir.IsEmpty() || m_job.key.IsEmpty()) {
        ErrorOccur(L"", kErrBadParameter, kRemoveCtx, "Remove reg job needs path, qumo dir and key", 0);
        return kErrBadParameter;
    }
    Key path, dir;
    LONG r = OpenKey(Root(), m_job.path, &path);
    if (r != ERROR_SUCCESS) {
        ErrorOccur(m_job.path, kErrRegOpen, kRemoveCtx, "Open Path failed", r);
        return kErrRegOpen;
    }
    r = OpenKey(path.h, m_job.qumoDir, &dir);
    if (r != ERROR_SUCCESS) {
        ErrorOccur(m_job.qumoDir, kErrRegOpen, kRemoveCtx, "Open qumo dir failed", r);
        return kErrRegOpen;
    }
    r = DeleteSubKey(dir.h, m_job.key);
    if (r != ERROR_SUCCESS) {
        ErrorOccur(m_job.key, kErrRegDelete, kRemoveCtx, "DeleteSubKey failed", r);
        return kErrRegDelete;
    }
    return 0;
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
    // The whole place the job touches, additions and removals alike.
    std::wstring place = std::wstring(m_job.path.GetData()) + L"\\" + m_job.qumoDir.GetData();
    if (m_job.op == REG_OP_REMOVE_KEY) place += std::wstring(L"\\") + m_job.key.GetData();
    // Never where a value would start a program at sign-in, bind a file type
    // or protocol, or set a policy: the job file carries no signature.
    // A removal never takes such a key with it either.
    bool removal = m_job.op == REG_OP_REMOVE_DIR || m_job.op == REG_OP_REMOVE_KEY;
    if (m_job.root == REG_ROOT_HKCU && IsRegistryPathUnderSoftware(place) &&
        IsRegistryPathUnderSoftware(m_job.path.GetData()) && !IsProtectedUserKey(place) &&
        !IsProtectedUserKey(m_job.path.GetData()) && !(removal && HoldsProtectedUserKey(place)))
        return true;
    *error = kErrJobFile;
    ErrorOccur(m_job.path, kErrJobFile, kAddCtx, "Failed to pass security check", 0);
    return false;
}
