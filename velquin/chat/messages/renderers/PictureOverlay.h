#pragma once

#include "UIlib.h"

class CChatImageUI;

// The picture part the picture and GIF rows share: the picture in its frame
// and container, and the mask over it with the waiting spinner and the
// failure icon. The controls belong to the row's layout.
struct PictureOverlay {
    DuiLib::CContainerUI* container = nullptr;
    DuiLib::CControlUI* frame = nullptr;
    CChatImageUI* picture = nullptr;
    DuiLib::CControlUI* mask = nullptr;
    DuiLib::CGifAnimUI* spinner = nullptr;
    DuiLib::CControlUI* failure = nullptr;
    DuiLib::CControlUI* loading = nullptr;

    // The picture controls rows make for their layouts; null for others.
    static DuiLib::CControlUI* CreateControl(LPCTSTR className);
    // Takes the parts from the controls found under their layout names
    // ("win_chatImageContainer", "win_imageFrame", "win_imgmsg",
    // "win_waitingMask", "gif_waiting", "win_loadfail", "win_loading").
    static const wchar_t* const kNames[7];
    void Take(DuiLib::CControlUI* const (&found)[7]);
    // Mask, loading panel, spinner and failure panel all there.
    bool HasMaskParts() const { return mask && failure && loading && spinner; }
    // Shows the mask with the loading panel (spinner playing) or the failure
    // panel (spinner stopped), or hides it (spinner stopped).
    enum Look { Hidden, Waiting, Failed };
    void Show(Look look);
    void PlaySpinner(bool play);
    // The hand over the mask while a click on it retries.
    void SetRetryCursor(bool retry);
    // Fixes the frame to (cx, cy) logical pixels and the container to the
    // same, raised to its minimum size when `raise`.
    void SetPictureSize(int cx, int cy, bool raise);

};
