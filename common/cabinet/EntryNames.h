#pragma once

// An entry name may only name a place inside the destination: not empty,
// not absolute, no drive letter or stream colon, no leading separator, no
// ".." component ("a..b" is fine).
bool IsSafeEntryName(const wchar_t* name);
// An entry's full path stays within what the installer's file and folder
// code handles everywhere (MAX_PATH, and the shorter folder limit).
bool FitsPathLimit(const wchar_t* fullPath, bool folder);
