#include "chat/messages/renderers/PictureOverlay.h"

#include <algorithm>

#include "controls/CChatImageUI.h"
#include "services/MainUIServices.h"

const wchar_t* const PictureOverlay::kNames[7] = {L"win_chatImageContainer", L"win_imageFrame", L"win_imgmsg",
                                                  L"win_waitingMask",        L"gif_waiting",    L"win_loadfail",
                                                  L"win_loading"};

DuiLib::CControlUI* PictureOverlay::CreateControl(LPCTSTR className) {
    if (wcscmp(className, L"ChatImage") == 0) return new CChatImageUI(GetHostAppAPISlot23FromUI());
    if (wcscmp(className, L"ChatImageContainer") == 0) return new CChatImageContainerUI();
    return nullptr;
}

void PictureOverlay::Take(DuiLib::CControlUI* const (&found)[7]) {
    container = dynamic_cast<DuiLib::CContainerUI*>(found[0]);
    frame = found[1];
    picture = dynamic_cast<CChatImageUI*>(found[2]);
    mask = found[3];
    spinner = dynamic_cast<DuiLib::CGifAnimUI*>(found[4]);
    failure = found[5];
    loading = found[6];
}

void PictureOverlay::PlaySpinner(bool play) {
    if (!spinner) return;
    if (play) spinner->PlayGif();
    else spinner->StopGif();
}

void PictureOverlay::Show(Look look) {
    if (!HasMaskParts()) return;
    mask->SetVisible(look != Hidden);
    loading->SetVisible(look == Waiting);
    failure->SetVisible(look == Failed);
    PlaySpinner(look == Waiting);
}

void PictureOverlay::SetRetryCursor(bool retry) {
    if (mask) mask->SetAttribute(L"cursor", retry ? L"hand" : L"arrow");
}

void PictureOverlay::SetPictureSize(int cx, int cy, bool raise) {
    if (frame) {
        frame->SetFixedWidth(cx, true);
        frame->SetFixedHeight(cy, true);
    }
    if (!container) return;
    container->SetFixedWidth(raise ? std::max(cx, container->GetMinWidth()) : cx, true);
    container->SetFixedHeight(raise ? std::max(cy, container->GetMinHeight()) : cy, true);
}

