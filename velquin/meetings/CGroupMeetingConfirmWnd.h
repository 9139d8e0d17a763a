#pragma once

#include "window/CPlaceholderWindow.h"

// The confirmation before a group meeting starts. Its window comes with its
// own subsystem; until then it creates none, and the operations below keep
// what they are given and do nothing more.
class CGroupMeetingConfirmWnd : public CPlaceholderWindow {
public:
    CGroupMeetingConfirmWnd(const void* info, int optionA, int optionB) : info(info), optionA(optionA), optionB(optionB) {}
    const void* info = nullptr;
    int optionA = 0;
    int optionB = 0;
};
