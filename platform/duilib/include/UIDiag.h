#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace DuiLib {

// Debug reports of the framework (bad layouts, unknown tags and attributes,
// missing images): each goes to OutputDebugString and to a bounded in-memory
// log that tests read.
void DuiTrace(LPCTSTR fmt, ...);
// Reports only the first time `key` is seen in this process.
void DuiTraceOnce(LPCTSTR key, LPCTSTR fmt, ...);
std::vector<std::wstring> DuiTraceLog();
void DuiTraceClear();

} // namespace DuiLib
