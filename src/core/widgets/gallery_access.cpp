/*
 * Reports the gallery as available when KELVARO_DEVELOPMENT_BUILD is nonzero.
 */
#include "gallery_access.h"

#ifndef KELVARO_DEVELOPMENT_BUILD
#define KELVARO_DEVELOPMENT_BUILD 0
#endif

bool GalleryAccess::isAvailable()
{
    return KELVARO_DEVELOPMENT_BUILD != 0;
}
