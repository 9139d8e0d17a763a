#pragma once

#include <string>
#include <vector>

#include "Cmm/CmmString.h"

// Base of the data models. Its static operations keep values in the signed-in
// user's "client.config" (section "qumo_new_im"), an INI file reached only
// through the Windows profile-string functions. UI thread only.
class CPTUIDataModelBase {
public:
    virtual ~CPTUIDataModelBase() = default;

    // <documents>\<user>\client.config, creating the user folder; empty when
    // the host API or the signed-in user is missing.
    static Cmm::CStringT<wchar_t> GetClientConfigPath();

    // Writes `text` under `key` (an empty text removes the key); the Windows
    // result, 0 when there is no path.
    static BOOL WriteValue(const wchar_t* key, const Cmm::CStringT<wchar_t>& text);
    static BOOL WriteIntValue(const wchar_t* key, int value);
    // True, with the text, only for a non-empty stored value.
    static bool ReadValue(const wchar_t* key, Cmm::CStringT<wchar_t>& text);
    // True only for "0" or a text that converts to a non-zero number.
    static bool ReadIntValue(const wchar_t* key, int& value);

    // "1,2,3"; empty for an empty list.
    static Cmm::CStringT<wchar_t> FormatIntList(const std::vector<int>& values);
    // Splits at ",", trims, skips empty pieces; true when the list is not empty.
    static bool ParseIntList(const Cmm::CStringT<wchar_t>& text, std::vector<int>& values);

    // The same operations on an explicit file (empty path: nothing).
    static BOOL WriteValueAt(const Cmm::CStringT<wchar_t>& path, const wchar_t* key,
                             const Cmm::CStringT<wchar_t>& text);
    static bool ReadValueAt(const Cmm::CStringT<wchar_t>& path, const wchar_t* key,
                            Cmm::CStringT<wchar_t>& text);
    static bool ReadIntValueAt(const Cmm::CStringT<wchar_t>& path, const wchar_t* key, int& value);
};
