// The window icon's pixels, made from assets/icons at build time (assets/icon_pixels.cpp):
// for each size, size x size premultiplied ARGB32 values, a row at a time.
#pragma once

#include <QtGlobal>

struct IconPixels {
    int size;
    const quint32* pixels;
};

extern const IconPixels kIconPixels[];
extern const int kIconPixelsCount;
