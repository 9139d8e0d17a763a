#pragma once

class CJoinOptionWindow {
public:
    virtual ~CJoinOptionWindow() = default;
};
