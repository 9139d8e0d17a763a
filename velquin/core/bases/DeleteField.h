#pragma once

// Deletes an owned object held in a pointer field and clears the field.
template <class T>
void DeleteField(T*& field) {
    delete field;
    field = nullptr;
}
