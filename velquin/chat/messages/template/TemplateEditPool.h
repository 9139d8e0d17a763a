#pragma once

#include <memory>

#include "UIlib.h"

class CListUIEx;
class CMarkdownUIRichEdit;
class CMessageRichEditPool;

// The rich edits of a message list's app-template rows: its pool of
// template edits, kept apart from the text rows' edits (a template edit is
// set up by its layout and the element that shows it).
std::shared_ptr<CMessageRichEditPool> TemplateEditPoolOf(CListUIEx* list);

// While one lives, the template layouts built on this thread take their rich
// edits from `pool` (null: they are made anew). Scopes nest. UI thread only.
class TemplateEditSource {
public:
    explicit TemplateEditSource(std::shared_ptr<CMessageRichEditPool> pool);
    ~TemplateEditSource();
    TemplateEditSource(const TemplateEditSource&) = delete;
    TemplateEditSource& operator=(const TemplateEditSource&) = delete;

    // An edit from the innermost source's pool, else a new one; null when
    // none can be made. The caller owns it.
    static CMarkdownUIRichEdit* Take();
    // Gives an edit a layout took and the element does not use back to the
    // innermost source's pool (deleted without one). It is out of any
    // container.
    static void GiveBack(CMarkdownUIRichEdit* edit);

private:
    std::shared_ptr<CMessageRichEditPool> pool_;
    TemplateEditSource* outer_;
};

// Gives `edit`, out of any container, back to `pool` with what the rows and
// their layouts set on it undone, so the next layout that takes it sets it up
// as a new one; without a pool it is deleted. Null: nothing.
void GiveBackTemplateEdit(CMessageRichEditPool* pool, CMarkdownUIRichEdit* edit);
