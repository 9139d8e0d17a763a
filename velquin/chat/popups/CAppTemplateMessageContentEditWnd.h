#pragma once

// The app-template content editor. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CAppTemplateMessageContentEditWnd {
public:
    virtual ~CAppTemplateMessageContentEditWnd() = default;
};
