#include "images/PictureColourAdaptation.h"

bool AdaptPictureColours(TPictureData&, DWORD, int) {
    return true;
}
