#pragma once

#include "bases/CPTUIDataSourceBase.h"

// What the directory list and its rows ask the directory controller.
class CContactsDirectoryDataSource : public CPTUIDataSourceBase {
public:
    // 1 when a meeting started from the row at `index` starts with video.
    virtual int GetMeetWithVideo(int index) = 0;
};
