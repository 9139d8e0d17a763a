#pragma once

#include "bases/CPTUIDataSourceBase.h"
#include "bases/CPTUIEventHandlerBase.h"

// What the recording detail pane reports to its controller: its life events
// (OnViewEvent, kinds 0 and 1) and its four buttons.
class CRecordingDetailEventHandler : public CPTUIEventHandlerBase {
public:
    // "detail_recording_open": the cloud link or the local folder.
    virtual void OnOpenClicked() = 0;
    // "detail_recording_play".
    virtual void OnPlayClicked() = 0;
    // "detail_recording_play_audio".
    virtual void OnPlayAudioClicked() = 0;
    // "detail_recording_delete".
    virtual void OnDeleteClicked() = 0;
};

// What the recording detail pane may ask; it asks nothing yet, so every
// query answers 0.
class CRecordingDetailDataSource : public CPTUIDataSourceBase {};
