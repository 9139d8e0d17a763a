#include "CabPackageHelper.h"

#include "InstallerLog.h"
#include "PackageCodes.h"
#include "SystemHelpers.h"

int CQumoCabPackageHelper::ExtractCabFile(void* param, const wchar_t* cabPath, const wchar_t* destFolder) {
    if (!cabPath || !*cabPath || !destFolder || !*destFolder) return kCabBadInput;
    Cabinet::CExtract::Callbacks acceptAll;
    Cabinet::CExtract extract(&acceptAll);
    if (!extract.CreateFDIContext() || !extract.IsCabinet(cabPath)) return kCabBadInput;
    SetLastError(0);
    if (extract.ExtractFile(cabPath, destFolder, param)) return kPkgOk;
    DWORD err = extract.LastSystemError() ? extract.LastSystemError() : GetLastError();
    char* text = WideToMultiByte(extract.LastErrorText().c_str());
    LogLine(LOG_INFO) << "[CQumoCabPackageHelper::ExtractCabFile] CAB error:" << (text ? text : "");
    delete[] text;
    if (extract.SawUnsafeName()) return kPkgBadName;
    SetLastError(err);
    return IsDiskFull() ? kPkgDiskFull : kCabFailed;
}
