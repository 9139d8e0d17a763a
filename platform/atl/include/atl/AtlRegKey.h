#pragma once
#include <windows.h>

namespace ATL {

// An open registry key that closes itself. Operations return Win32 error
// codes (ERROR_SUCCESS on success), as the registry functions do.
class CRegKey {
public:
    CRegKey() : m_hKey(nullptr) {}
    explicit CRegKey(HKEY key) : m_hKey(key) {}
    ~CRegKey() { Close(); }
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;

    operator HKEY() const { return m_hKey; }

    LONG Create(HKEY parent, LPCWSTR name, LPWSTR keyClass = nullptr, DWORD options = REG_OPTION_NON_VOLATILE,
                REGSAM access = KEY_READ | KEY_WRITE, LPSECURITY_ATTRIBUTES security = nullptr,
                LPDWORD disposition = nullptr) {
        HKEY key = nullptr;
        DWORD disp = 0;
        LONG rc = RegCreateKeyExW(parent, name, 0, keyClass, options, access, security, &key, &disp);
        if (disposition) *disposition = disp;
        if (rc == ERROR_SUCCESS) Attach(key);
        return rc;
    }
    LONG Open(HKEY parent, LPCWSTR name, REGSAM access = KEY_READ | KEY_WRITE) {
        HKEY key = nullptr;
        LONG rc = RegOpenKeyExW(parent, name, 0, access, &key);
        if (rc == ERROR_SUCCESS) Attach(key);
        return rc;
    }
    LONG Close() {
        LONG rc = ERROR_SUCCESS;
        if (m_hKey) rc = RegCloseKey(m_hKey);
        m_hKey = nullptr;
        return rc;
    }
    void Attach(HKEY key) {
        Close();
        m_hKey = key;
    }
    HKEY Detach() {
        HKEY key = m_hKey;
        m_hKey = nullptr;
        return key;
    }

    // `chars` in: buffer size in characters (with terminator); out: the
    // length stored, with terminator. Fails with ERROR_MORE_DATA when small.
    LONG QueryStringValue(LPCWSTR name, LPWSTR value, ULONG* chars) {
        if (!chars) return ERROR_INVALID_PARAMETER;
        DWORD type = 0;
        DWORD bytes = *chars * sizeof(wchar_t);
        LONG rc = RegQueryValueExW(m_hKey, name, nullptr, &type, reinterpret_cast<LPBYTE>(value), &bytes);
        if (rc == ERROR_MORE_DATA) {
            *chars = bytes / sizeof(wchar_t) + 1;
            return ERROR_MORE_DATA;
        }
        if (rc != ERROR_SUCCESS) return rc;
        if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_DATA;
        ULONG got = bytes / sizeof(wchar_t);
        if (!value) {  // size query
            *chars = got + 1;
            return ERROR_SUCCESS;
        }
        if (got == 0 || value[got - 1] != 0) {  // registry data need not be terminated
            if (got >= *chars) {
                *chars = got + 1;
                return ERROR_MORE_DATA;
            }
            value[got++] = 0;
        }
        *chars = got;
        return ERROR_SUCCESS;
    }
    LONG SetStringValue(LPCWSTR name, LPCWSTR value, DWORD type = REG_SZ) {
        if (!value) value = L"";
        DWORD bytes = static_cast<DWORD>((lstrlenW(value) + 1) * sizeof(wchar_t));
        return RegSetValueExW(m_hKey, name, 0, type, reinterpret_cast<const BYTE*>(value), bytes);
    }
    LONG QueryDWORDValue(LPCWSTR name, DWORD& value) { return QueryNumber(name, REG_DWORD, value); }
    LONG SetDWORDValue(LPCWSTR name, DWORD value) {
        return RegSetValueExW(m_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    }
    LONG QueryQWORDValue(LPCWSTR name, ULONGLONG& value) { return QueryNumber(name, REG_QWORD, value); }
    LONG SetQWORDValue(LPCWSTR name, ULONGLONG value) {
        return RegSetValueExW(m_hKey, name, 0, REG_QWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    }
    LONG QueryBinaryValue(LPCWSTR name, void* value, ULONG* bytes) {
        if (!bytes) return ERROR_INVALID_PARAMETER;
        DWORD type = 0, n = *bytes;
        LONG rc = RegQueryValueExW(m_hKey, name, nullptr, &type, static_cast<LPBYTE>(value), &n);
        *bytes = n;
        if (rc != ERROR_SUCCESS) return rc;
        return type == REG_BINARY ? ERROR_SUCCESS : ERROR_INVALID_DATA;
    }
    LONG SetBinaryValue(LPCWSTR name, const void* value, ULONG bytes) {
        return RegSetValueExW(m_hKey, name, 0, REG_BINARY, static_cast<const BYTE*>(value), bytes);
    }
    LONG DeleteValue(LPCWSTR name) { return RegDeleteValueW(m_hKey, name); }
    LONG DeleteSubKey(LPCWSTR name) { return RegDeleteKeyW(m_hKey, name); }
    // Deletes a subkey with everything below it.
    LONG RecurseDeleteKey(LPCWSTR name) { return RegDeleteTreeW(m_hKey, name); }
    LONG EnumKey(DWORD index, LPWSTR name, LPDWORD chars) {
        return RegEnumKeyExW(m_hKey, index, name, chars, nullptr, nullptr, nullptr, nullptr);
    }

    HKEY m_hKey;

private:
    // Reads a number of a fixed registry type; `value` changes only on success.
    template <typename T>
    LONG QueryNumber(LPCWSTR name, DWORD type, T& value) {
        T v = 0;
        LONG rc = QueryFixed(name, type, &v, sizeof(v));
        if (rc == ERROR_SUCCESS) value = v;
        return rc;
    }
    // Reads a value of a fixed type and size; the type is checked first so a
    // long value of another type reports ERROR_INVALID_DATA, not its size.
    LONG QueryFixed(LPCWSTR name, DWORD wantedType, void* out, DWORD size) {
        DWORD type = 0, bytes = 0;
        LONG rc = RegQueryValueExW(m_hKey, name, nullptr, &type, nullptr, &bytes);
        if (rc != ERROR_SUCCESS) return rc;
        if (type != wantedType || bytes != size) return ERROR_INVALID_DATA;
        return RegQueryValueExW(m_hKey, name, nullptr, &type, static_cast<LPBYTE>(out), &bytes);
    }
};

}  // namespace ATL
