#pragma once
// The font most of the app's own controls write in: Arial at `size`, scaled
// with the control (`scale`, its own scaler).
#include "toolkit/views/QVFontExt.h"

inline void useArial(QVFontExt& text, double size, double* scale)
{
	text.setFontName("Arial");
	text.fontSize = size;
	text.fontFactor = 1.0;
	text.scaleSource = scale;
}
