#pragma once

// The SIP-call plug-in manager. Places count the operations in slot order,
// the destructor being place 0; pass-throughs forward to the plug-in's
// controller at the same place and answer 0 (place 3: 1) without a ready one.
class ptui_sipcall_plugin_manager {
public:
    virtual ~ptui_sipcall_plugin_manager() = default;            // 0
    virtual int IsSipPhoneUsable() = 0;                           // 1
    virtual int IsPluginUIPresent() = 0;                          // 2
    virtual int PassThrough3() = 0;                               // 3
    virtual int PassThrough4() = 0;                               // 4
    virtual int PassThrough5() = 0;                               // 5
    virtual int PassThrough6(int a) = 0;                          // 6
    virtual int PassThrough7(int a, int b, int c) = 0;            // 7
    virtual int PassThrough8() = 0;                               // 8
    virtual int PassThrough9() = 0;                               // 9
    virtual int PassThrough10(int a, int b, int c, int d) = 0;    // 10
    virtual int PassThrough11(int a) = 0;                         // 11
};
