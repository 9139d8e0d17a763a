#pragma once
#include <windows.h>

// The capture-share library's helper and service objects as its users see
// them. The objects belong to the library; callers never delete them.
class IDvkCaptureService {
public:
    // 0 on success.
    virtual int InstallService() = 0;
    virtual int UninstallService() = 0;
    // 0 and *flags; flags holding both 2 and 4: the service can and should be
    // installed.
    virtual int CheckState(int* flags) = 0;

protected:
    ~IDvkCaptureService() = default;
};

class IDvkHelper {
public:
    // 0 and the service object.
    virtual int GetServiceInstaller(IDvkCaptureService** service) = 0;

protected:
    ~IDvkHelper() = default;
};

// Export "dvk_create_helper": fills *helper; 0 on success.
typedef int(__cdecl* DvkCreateHelperFn)(IDvkHelper** helper);

enum DvkServiceFlags { DVK_CAN_INSTALL = 2, DVK_SHOULD_INSTALL = 4 };
