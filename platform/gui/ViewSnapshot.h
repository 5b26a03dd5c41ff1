// Renders a view or a frame into an image and writes PNG files (tests and
// looking at results).
#pragma once

#include "platform/gui/CBaseObject.h"

#include <string>

namespace VSTGUI {

class CBitmap;
class CView;

// The view's rect drawn into a new bitmap (null for an empty view).
SharedPointer<CBitmap> renderViewToBitmap (CView* view, double scaleFactor = 1.);
bool writeBitmapToPng (CBitmap* bitmap, const std::string& path);
bool writeViewToPng (CView* view, const std::string& path, double scaleFactor = 1.);
// A PNG file as an ARGB32 bitmap; null when it cannot be read.
SharedPointer<CBitmap> readBitmapFromPng (const std::string& path);

} // namespace VSTGUI
