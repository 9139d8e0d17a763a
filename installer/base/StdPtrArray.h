#pragma once
#include <windows.h>

// A growable array of untyped pointers; it never owns what they point to.
class CStdPtrArray {
public:
    CStdPtrArray() = default;
    CStdPtrArray(const CStdPtrArray&) = delete;
    CStdPtrArray& operator=(const CStdPtrArray&) = delete;
    virtual ~CStdPtrArray();

    bool Add(void* item);                 // false only when memory runs out
    bool InsertAt(int index, void* item);  // index == count appends
    bool Remove(int index);
    int Find(void* item) const;           // index or -1
    int GetSize() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    void* GetAt(int index) const;         // null outside 0..count-1
    void* operator[](int index) const { return m_items[index]; }  // unchecked
    bool IsEmpty() const { return m_count == 0; }
    void Empty();

private:
    bool Grow();

    void** m_items = nullptr;
    int m_count = 0;
    int m_capacity = 0;
};
