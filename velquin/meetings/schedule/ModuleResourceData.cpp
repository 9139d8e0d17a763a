#include "meetings/schedule/ModuleResourceData.h"

bool ReadModuleResource(HMODULE module, int id, const wchar_t* type, std::string& out) {
    out.clear();
    HRSRC found = module ? FindResourceW(module, MAKEINTRESOURCEW(id), type) : nullptr;
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (!bytes) return false;
    out.assign(bytes, SizeofResource(module, found));
    return true;
}
