#pragma once

#include <windows.h>

// Answers a view's queries; each data source overrides those its view asks.
class CPTUIDataSourceBase {
public:
    virtual ~CPTUIDataSourceBase() = default;
    virtual INT_PTR Query1(INT_PTR, INT_PTR) { return 0; }
    virtual INT_PTR Query2(INT_PTR, INT_PTR) { return 0; }
    virtual INT_PTR Query3(INT_PTR, INT_PTR) { return 0; }
    virtual INT_PTR Query4(INT_PTR, INT_PTR) { return 0; }
    virtual INT_PTR Query5(INT_PTR, INT_PTR) { return 0; }
    virtual INT_PTR Query6(INT_PTR) { return 0; }
};
