#pragma once
#include <windows.h>
#include <vector>
#include <map>
#include "CDuiString.h"

namespace DuiLib {

// Rectangle with the helpers the controls use.
class CDuiRect : public RECT {
public:
    CDuiRect() { left = top = right = bottom = 0; }
    CDuiRect(const RECT& r) { left = r.left; top = r.top; right = r.right; bottom = r.bottom; }
    CDuiRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    int GetWidth() const { return right - left; }
    int GetHeight() const { return bottom - top; }
    bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool IsEmptyArea() const { return right <= left || bottom <= top; }
    void Empty() { left = top = right = bottom = 0; }
    void Join(const RECT& r);
    void Offset(int cx, int cy) { left += cx; right += cx; top += cy; bottom += cy; }
    void Inflate(int cx, int cy) { left -= cx; right += cx; top -= cy; bottom += cy; }
    void Deflate(int cx, int cy) { Inflate(-cx, -cy); }
    bool Contains(POINT pt) const { return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom; }
};

class CDuiSize : public SIZE {
public:
    CDuiSize() { cx = cy = 0; }
    CDuiSize(int x, int y) { cx = x; cy = y; }
    CDuiSize(const SIZE& s) { cx = s.cx; cy = s.cy; }
};

class CDuiPoint : public POINT {
public:
    CDuiPoint() { x = y = 0; }
    CDuiPoint(int px, int py) { x = px; y = py; }
    CDuiPoint(LPARAM lParam) { x = GET_X_LPARAM_(lParam); y = GET_Y_LPARAM_(lParam); }
private:
    static int GET_X_LPARAM_(LPARAM l) { return static_cast<short>(LOWORD(l)); }
    static int GET_Y_LPARAM_(LPARAM l) { return static_cast<short>(HIWORD(l)); }
};

// Array of borrowed pointers (DuiLib's classic container).
class CDuiPtrArray {
public:
    bool Add(void* p) { m_v.push_back(p); return true; }
    bool InsertAt(int i, void* p);
    bool SetAt(int i, void* p);
    bool Remove(int i);
    int Find(void* p) const;
    int GetSize() const { return static_cast<int>(m_v.size()); }
    bool IsEmpty() const { return m_v.empty(); }
    void Empty() { m_v.clear(); }
    void* GetAt(int i) const { return (i >= 0 && i < GetSize()) ? m_v[i] : nullptr; }
    void* operator[](int i) const { return GetAt(i); }
    void** GetData() { return m_v.data(); }
private:
    std::vector<void*> m_v;
};

// Map from text to a borrowed pointer.
class CDuiStringPtrMap {
public:
    bool Insert(LPCTSTR key, void* p);
    void* Set(LPCTSTR key, void* p);
    void* Find(LPCTSTR key) const;
    bool Remove(LPCTSTR key);
    void RemoveAll() { m_map.clear(); }
    int GetSize() const { return static_cast<int>(m_map.size()); }
    LPCTSTR GetAt(int i) const;
private:
    std::map<std::wstring, void*> m_map;
};

} // namespace DuiLib
