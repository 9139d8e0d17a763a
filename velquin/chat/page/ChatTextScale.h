#pragma once

class CChatDataManager;

// The chat text scale (percent) is read from policy 232 the first time a
// chat view asks; without the policy the user setting becomes "100". Later
// calls keep what the data manager holds.
void ReadChatTextScaleOnce(CChatDataManager& data);
