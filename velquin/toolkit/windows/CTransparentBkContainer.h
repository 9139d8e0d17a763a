#pragma once

#include "UIlib.h"
#include "windows/ITransParentWnd.h"

// A vertical layout whose background is painted by its owner window (the
// popup's bubble) instead of its own colours, images and border. In high
// contrast it paints as a plain container. Made for the XML class name
// "TransparentContainer".
class CTransparentBkContainer : public DuiLib::CVerticalLayoutUI {
public:
    // `owner` is not owned and may be null (then only the children paint).
    explicit CTransparentBkContainer(ITransParentWnd* owner) : owner_(owner) {}
    void SetOwner(ITransParentWnd* owner) { owner_ = owner; }
    ITransParentWnd* GetOwner() const { return owner_; }

    void DoPaint(HDC dc, const RECT& paint) override;

private:
    ITransParentWnd* owner_ = nullptr;
};
