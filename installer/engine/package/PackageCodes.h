#pragma once

// Results of package extraction (0 = success).
enum PackageResult {
    kPkgOk = 0,
    kPkgDiskFull = 10016,
    kCabBadInput = 10082,   // path empty, no FDI context, or not a cabinet
    kCabFailed = 10083,
    kPkgEmptyPath = 10100,
    kPkgCannotOpen = 10101,
    kPkgBadName = 10102,    // empty or unsafe entry name
    kPkgDecode = 10103,
    kPkgMakeFolder = 10104,
    kPkgCreateFile = 10105,
    kPkgWriteFile = 10106,
    kPkgCloseFile = 10107,
    kPkgNoWrapper = 10108,
};

// An entry name may only name a place inside the destination: not empty,
// not absolute, no drive letter or stream colon, no leading separator, no
// ".." component ("a..b" is fine).
bool IsSafeEntryName(const wchar_t* name);
// An entry's full path stays within what the installer's file and folder
// code handles everywhere (MAX_PATH, and the shorter folder limit).
bool FitsPathLimit(const wchar_t* fullPath, bool folder);
