#pragma once

class CMessageDlgEx {
public:
    virtual ~CMessageDlgEx() = default;
};
