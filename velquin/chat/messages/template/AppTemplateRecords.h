#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "host/IMessageTemplate.h"

// What an element control is; set by the sub-body right after adding it.
enum AppTemplateElementKind {
    kTemplateElementText = 1,  // a text line (a fallback text or the footer's)
    kTemplateElementMessage = 2,
    kTemplateElementField = 3,
    kTemplateElementAttachmentsHeader = 4,
    kTemplateElementAttachment = 5,
    kTemplateElementActions = 6,
    kTemplateElementSelect = 7,
    kTemplateElementFooter = 8,
};

// What a content item shows.
enum AppTemplateContentType {
    kContentPlain = 1,      // a text line
    kContentSecondary = 2,  // a secondary line (the footer's fallback)
    kContentMessage = 3,    // a message element
    kContentField = 4,      // one field of a fields element
};

// A sub-body's footer as the item reads it, for the footer element.
struct TemplateFooterInfo {
    Cmm::CStringT<wchar_t> iconUrl;
    Cmm::CStringT<wchar_t> text;
    int64_t time = 0;  // milliseconds since 1970-01-01 UTC
    // The back end's sub-body (its footer runs); null when the body is shown
    // as one sub-body. The host's, valid while the item is being built.
    ns_qumo_messager::IMessageTemplateSubBody* subBody = nullptr;
    int hasFooter = 0;
    int supported = 1;
    Cmm::CStringT<wchar_t> fallbackText;
};

// How a sub-body draws its side bar.
struct TemplateSideBarInfo {
    int perSubBody = 0;  // non-zero: the sub-body shows its own bar
    Cmm::CStringT<wchar_t> color;
    Cmm::CStringT<wchar_t> defaultColor;
};
