#pragma once

class CSimpleMessageDialog {
public:
    virtual ~CSimpleMessageDialog() = default;
};
