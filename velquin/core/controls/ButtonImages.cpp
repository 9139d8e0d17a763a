#include "controls/ButtonImages.h"

#include "UIlib.h"

namespace {

Cmm::CStringT<wchar_t> Image(const Cmm::CStringT<wchar_t>& format, const wchar_t* name) {
    Cmm::CStringT<wchar_t> out;
    FormatImageAttribute(format, out, name);
    return out;
}

// Fore images of one kind: selected row first, then the other row.
struct ForeSet {
    const wchar_t* normal;
    const wchar_t* hot;
    const wchar_t* pushed;
};

struct KindImages {
    ForeSet selected;
    ForeSet unselected;
    const wchar_t* disabled;  // a full attribute string, not colour-adaptive
};

const KindImages* ImagesOf(int kind, bool withVideo) {
    static const KindImages chat = {{L"ICON_CHAT_LIGHT.SVG", L"ICON_CHAT_BLUE.SVG", L"ICON_CHAT_BLUE.SVG"},
                                    {L"ICON_CHAT_BLACK.SVG", L"ICON_CHAT_BLACK.SVG", L"ICON_CHAT_BLUE.SVG"},
                                    L"res='ICON_CHAT_DISABLED.SVG' restype='QPIMGRES' halign='center' valign='center'"};
    static const KindImages meet = {{L"ICON_MEET_LIGHT.SVG", L"ICON_MEET_BLUE.SVG", L"ICON_MEET_BLUE.SVG"},
                                    {L"ICON_MEET_BLACK.SVG", L"ICON_MEET_BLACK.SVG", L"ICON_MEET_BLUE.SVG"},
                                    L"res='ICON_MEET_DISABLED.SVG' restype='QPIMGRES' halign='center' valign='center'"};
    static const KindImages meetAudio = {
        {L"ICON_MEET_WITHOUT_VIDEO_LIGHT.SVG", L"ICON_MEET_WITHOUT_VIDEO_BLUE.SVG", L"ICON_MEET_WITHOUT_VIDEO_BLUE.SVG"},
        {L"ICON_MEET_WITHOUT_VIDEO_BLACK.SVG", L"ICON_MEET_WITHOUT_VIDEO_BLACK.SVG", L"ICON_MEET_WITHOUT_VIDEO_BLUE.SVG"},
        L"res='ICON_MEET_DISABLED.SVG' restype='QPIMGRES' halign='center' valign='center'"};
    static const KindImages phone = {{L"ICON_PHONE_LIGHT.SVG", L"ICON_PHONE_BLUE.SVG", L"ICON_PHONE_BLUE.SVG"},
                                     {L"ICON_PHONE_BLACK.SVG", L"ICON_PHONE_BLACK.SVG", L"ICON_PHONE_BLUE.SVG"},
                                     L"res='ICON_PHONE_DISABLED.SVG' restype='QPIMGRES' halign='center' valign='center'"};
    static const KindImages more = {{L"ICON_MORE_LIGHT.SVG", L"ICON_MORE_BLUE.SVG", L"ICON_MORE_BLUE.SVG"},
                                    {L"ICON_MORE_BLACK.SVG", L"ICON_MORE_BLACK.SVG", L"ICON_MORE_BLUE.SVG"},
                                    L""};
    static const KindImages addContact = {
        {L"icon_add_contact.svg|:#FFC0DCFF", L"icon_add_contact.svg|:#FF0E71EB", L"icon_add_contact.svg|:#FF0E71EB"},
        {L"icon_add_contact.svg", L"icon_add_contact.svg", L"icon_add_contact.svg|:#FF0E71EB"},
        L""};
    switch (kind) {
    case 0:
    case 1: return &chat;
    case 2: return withVideo ? &meet : &meetAudio;
    case 3: return &phone;
    case 4: return &more;
    case 5: return &addContact;
    default: return nullptr;
    }
}

}  // namespace

const Cmm::CStringT<wchar_t>& GetDefaultImageAttributeFormat() {
    static const Cmm::CStringT<wchar_t> format(
        L"res='%s' restype='QPIMGRES' halign='center' valign='center' highcontrast_coloradaptive='true'");
    return format;
}

void FormatImageAttribute(const Cmm::CStringT<wchar_t>& format, Cmm::CStringT<wchar_t>& out, const wchar_t* name) {
    if (!name || !*name) {
        out.Empty();
        return;
    }
    // Formats hold a Windows-style %s for a wide name.
    DuiLib::CDuiString text;
    text.Format(format.IsEmpty() ? GetDefaultImageAttributeFormat().c_str() : format.c_str(), name);
    out = text.GetData();
}

void SetButtonForeImageSet(const Cmm::CStringT<wchar_t>& format, DuiLib::CButtonUI* button, const wchar_t* normal,
                           const wchar_t* hot, const wchar_t* pushed, const wchar_t* disabled) {
    if (!button) return;
    button->SetForeImage(Image(format, normal).c_str());
    button->SetHotForeImage(Image(format, hot).c_str());
    button->SetPushedForeImage(Image(format, pushed).c_str());
    button->SetDisabledForeImage(Image(format, disabled).c_str());
}

void SetButtonStateImageSet(const Cmm::CStringT<wchar_t>& format, DuiLib::CButtonUI* button, const wchar_t* normal,
                            const wchar_t* hot, const wchar_t* pushed, const wchar_t* disabled) {
    if (!button) return;
    button->Set4StateImage(Image(format, normal).c_str(), Image(format, hot).c_str(), Image(format, pushed).c_str(),
                           Image(format, disabled).c_str());
}

void SetContactActionButtonImages(bool rowSelected, DuiLib::CButtonUI* button, int kind, bool withVideo) {
    if (!button || kind < 0) return;
    const KindImages* images = ImagesOf(kind, withVideo);
    if (!images) return;
    const ForeSet& fore = rowSelected ? images->selected : images->unselected;
    const Cmm::CStringT<wchar_t> none;
    SetButtonForeImageSet(none, button, fore.normal, fore.hot, fore.pushed, L"");
    if (rowSelected)
        SetButtonStateImageSet(none, button, L"", L"ICON_SELECT_HOVER_BK.SVG", L"ICON_SELECT_PRESS_BK.SVG", L"");
    else
        SetButtonStateImageSet(none, button, L"", L"ICON_UNSELECT_HOVER_BK.SVG", L"ICON_UNSELECT_PRESS_BK.SVG", L"");
    if (images->disabled[0]) button->SetDisabledForeImage(images->disabled);
}
