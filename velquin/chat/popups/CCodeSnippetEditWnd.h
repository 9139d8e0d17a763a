#pragma once

// The code-snippet editor. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CCodeSnippetEditWnd {
public:
    virtual ~CCodeSnippetEditWnd() = default;
};
