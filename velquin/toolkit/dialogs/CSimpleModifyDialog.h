#pragma once

class CSimpleModifyDialog {
public:
    virtual ~CSimpleModifyDialog() = default;
};
