#pragma once

#include <windows.h>

#include "images/CQPPicture.h"

namespace DuiLib {
class IScalable;
}

// Process-wide picture caches keyed by the lower-cased name. Cached pictures
// live until removed or FreeAllPictures; callers never delete them. UI
// thread only.

// The picture of a resource image (an SVG name may carry "?variant" and
// "|..." parameters); null for an empty name or an image that does not load.
// A cached picture keeps the frame count and corners of its creation.
CQPPicture* GetResourcePicture(HINSTANCE instance, int frameCount, int left, int top, int right, int bottom,
                               const wchar_t* name);
// The picture of an image file; null when it does not load.
CQPPicture* GetFilePicture(int frameCount, int left, int top, int right, int bottom, const wchar_t* path);
// The picture of an image file redrawn at width x height (logical); the key
// is the path alone, so the first size stays.
CQPPicture* GetSizedFilePicture(int width, int height, DuiLib::IScalable* scalable, const wchar_t* path);
// The cached picture of a path, or null; never loads.
CQPPicture* FindCachedPicture(const wchar_t* path, bool sized);
// Reloads a cached picture from its file; 0 when not cached or not loaded.
int ReloadFilePicture(bool sized, const wchar_t* path);
void RemoveFilePicture(bool sized, const wchar_t* path);
// Deletes every cached picture (module unload).
void FreeAllPictures();
// Number of pictures of the three caches (diagnostics and tests).
size_t CachedPictureCount();
