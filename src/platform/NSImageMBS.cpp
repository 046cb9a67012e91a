// Placeholder: replaced by the real images.
#include "platform/NSImageMBS.h"
#include "platform/Picture.h"

NSImageMBS::NSImageMBS(const Picture &picture, const Picture *) : mImage(picture.image()) {}
NSImageMBS::NSImageMBS(const QImage &image) : mImage(image) {}
