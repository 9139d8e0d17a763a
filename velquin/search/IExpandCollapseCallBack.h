#pragma once

class CSearchDetailCommentExpandCollapseItem;

// Told by a comment expander row of a message hit which of its buttons was
// clicked (the search controller loads earlier or later comments).
class IExpandCollapseCallBack {
public:
    virtual void OnExpand(CSearchDetailCommentExpandCollapseItem* row) = 0;
    virtual void OnCollapse(CSearchDetailCommentExpandCollapseItem* row) = 0;

protected:
    ~IExpandCollapseCallBack() = default;
};
