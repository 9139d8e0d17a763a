#pragma once

#include <windows.h>

#include <string>

// Copies resource `id` of `type` from `module` into `out` (its bytes as they
// are). False, with `out` emptied, when the module is null or has no such
// resource or it cannot be loaded.
bool ReadModuleResource(HMODULE module, int id, const wchar_t* type, std::string& out);
