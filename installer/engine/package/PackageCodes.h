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

#include "EntryNames.h"
