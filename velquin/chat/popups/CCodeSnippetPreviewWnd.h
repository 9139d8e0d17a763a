#pragma once

// The code-snippet preview. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CCodeSnippetPreviewWnd {
public:
    virtual ~CCodeSnippetPreviewWnd() = default;
};
