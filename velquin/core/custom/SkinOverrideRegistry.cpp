#include "custom/SkinOverrideRegistry.h"

#include <cwchar>
#include <map>

#include "UIlib.h"
#include "entry/ModuleResources.h"

namespace {

std::map<uint32_t, uint16_t>& Entries() {
    static std::map<uint32_t, uint16_t> entries;
    return entries;
}

void ApplyMarkup(DuiLib::CControlUI* root, const DuiLib::CMarkup& markup, DuiLib::CPaintManagerUI* manager) {
    if (!markup.IsValid()) return;
    DuiLib::CMarkupNode top = markup.GetRoot();
    if (!top.IsValid()) return;
    for (DuiLib::CMarkupNode node = top.GetChild(); node.IsValid(); node = node.GetSibling()) {
        if (!node.HasAttributes()) continue;
        LPCTSTR name = node.GetAttributeValue(L"name");
        if (!name || !*name) continue;
        DuiLib::CControlUI* control = manager->FindSubControlByName(root, name);
        if (!control) continue;
        for (int i = 0; i < node.GetAttributeCount(); ++i) {
            LPCTSTR attribute = node.GetAttributeName(i);
            if (!attribute || wcscmp(attribute, L"name") == 0) continue;
            control->SetAttribute(attribute, node.GetAttributeValue(i));
        }
    }
}

}  // namespace

void SkinOverrideRegistry::Set(uint32_t key, uint16_t resourceId) {
    if (resourceId) Entries()[key] = resourceId;
    else Entries().erase(key);
}

uint16_t SkinOverrideRegistry::Find(uint32_t key) {
    auto found = Entries().find(key);
    return found == Entries().end() ? 0 : found->second;
}

void SkinOverrideRegistry::Clear() {
    Entries().clear();
}

size_t SkinOverrideRegistry::Size() {
    return Entries().size();
}

void ApplySkinOverrideMarkup(DuiLib::CControlUI* root, const wchar_t* text, DuiLib::CPaintManagerUI* manager) {
    if (!root || !manager || !text) return;
    DuiLib::CMarkup markup(text);
    ApplyMarkup(root, markup, manager);
}

void ApplySkinOverrides(DuiLib::CControlUI* root, uint32_t key, DuiLib::CPaintManagerUI* manager) {
    if (!root || !manager) return;
    const uint16_t id = SkinOverrideRegistry::Find(key);
    if (!id) return;
    HMODULE module = GetResourceModule();
    HRSRC found = module ? FindResourceW(module, MAKEINTRESOURCEW(id), L"xml") : nullptr;
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return;
    DuiLib::CMarkup markup;
    if (markup.LoadFromMem(static_cast<const BYTE*>(bytes), SizeofResource(module, found))) {
        ApplyMarkup(root, markup, manager);
    }
}
