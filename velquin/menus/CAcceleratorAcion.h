#pragma once

#include <cstdint>

#include "menus/CAcceleratorMgr.h"

// Where the shortcut manager sends what happens to the shortcuts.
class CAcceleratorAcionSink {
public:
    virtual ~CAcceleratorAcionSink() = default;
    // A shortcut's keys are known or changed (id 0 for an empty row).
    virtual void OnShortcutTextChanged(uint16_t id, uint8_t fVirt, uint16_t key) = 0;
    // A shortcut fired.
    virtual void OnShortcutAction(uint16_t id) = 0;
};

// The shortcuts' actions in the main frame, the chat list, the conversation
// and the chat font, and the places that show a shortcut's keys. One per
// process (GetAcceleratorAction).
class CAcceleratorAcion : public CAcceleratorAcionSink {
public:
    void OnShortcutTextChanged(uint16_t id, uint8_t fVirt, uint16_t key) override;
    void OnShortcutAction(uint16_t id) override;

    // The chat font's next step on the ladder 80-100-120-150-180-200; 0
    // when there is none (the ends, or a value off the ladder).
    static int NextFontScale(int scale, bool enlarge);

private:
    void StepFontScale(bool enlarge);
    void TakeScreenshot();
    void SwitchViewMode();
    void MoveSessionSelection(bool up);
    void CloseSelectedSession();
    void FocusJumpBox();
    void FocusMainSearchBox();
    void InsertNewLineShortcut();
};

CAcceleratorAcion& GetAcceleratorAction();
