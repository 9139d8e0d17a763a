#pragma once

#include "managers/IRecordingListUIManager.h"

// The recording-list manager holds nothing yet.
class CRecordingListUIManager : public IRecordingListUIManager {};
