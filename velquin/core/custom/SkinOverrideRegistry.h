#pragma once

#include <windows.h>

#include <cstdint>

namespace DuiLib {
class CControlUI;
class CPaintManagerUI;
}  // namespace DuiLib

// Maps a layout key to the number of an override document (an "xml"
// resource of the resource module) whose elements restyle named controls of
// that layout. Nothing in the module registers entries; an edition may.
// UI thread only.
class SkinOverrideRegistry {
public:
    // Registers (or, with 0, removes) the document for `key`.
    static void Set(uint32_t key, uint16_t resourceId);
    // The document number for `key`, 0 when none.
    static uint16_t Find(uint32_t key);
    static void Clear();
    static size_t Size();
};

// Applies the override document registered for `key` to the controls below
// `root`: for each element of the document's root that has attributes, the
// control named by its "name" attribute gets every other attribute, in
// document order. Any missing piece ends the work silently.
void ApplySkinOverrides(DuiLib::CControlUI* root, uint32_t key, DuiLib::CPaintManagerUI* manager);

// The same for an override document given as markup text (the resource path
// loads the document and hands it here).
void ApplySkinOverrideMarkup(DuiLib::CControlUI* root, const wchar_t* markup, DuiLib::CPaintManagerUI* manager);
