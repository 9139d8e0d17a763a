#pragma once

#include "mainframe/firstrun/CFTEWindowEx.h"

// The edition's first-run window. It adds no data: the customization hooks
// tell it from the plain window by its run-time type and adapt it. A
// notification that arrives after its paint manager is gone is dropped.
class CFTEWindowExPso : public CFTEWindowEx {
public:
    void OnNotify(DuiLib::TNotifyUI& msg) override {
        if (GetPaintManager()) CFTEWindowEx::OnNotify(msg);
    }
    void InitControls() override { CFTEWindowEx::InitControls(); }
};
