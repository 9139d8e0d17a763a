#pragma once

// The main (avatar) menu window. Its window is built with the menus; until
// then nothing creates it. The customization hooks adapt its controls.
class CMainMenuWnd {
public:
    virtual ~CMainMenuWnd() = default;
};
