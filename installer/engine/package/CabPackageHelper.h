#pragma once

#include "CabExtract.h"

// Extracts a cabinet package into a folder; 0, 10082, 10083, 10102 or 10016.
class CQumoCabPackageHelper {
public:
    static int ExtractCabFile(void* param, const wchar_t* cabPath, const wchar_t* destFolder);
};
