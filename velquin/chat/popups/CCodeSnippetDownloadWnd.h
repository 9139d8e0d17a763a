#pragma once

// The code-snippet download. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CCodeSnippetDownloadWnd {
public:
    virtual ~CCodeSnippetDownloadWnd() = default;
};
