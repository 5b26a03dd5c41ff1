#pragma once
// A VSTGUI font owned by a view, whose size follows the view's scale.

#include "platform/gui/CFontDesc.h"

class QVFontExt
{
public:
	QVFontExt() = default;
	// A copy makes its own font at the next setupFont().
	QVFontExt(const QVFontExt& other);
	QVFontExt& operator=(const QVFontExt&) = delete;

	char fontName[32] = {};
	double fontSize = 0.0;
	double fontFactor = 1.0;
	double* scaleSource = nullptr;
	VSTGUI::SharedPointer<VSTGUI::CFontDesc> font;

	// Makes the font on first use; sets its size to fontSize x *scaleSource x fontFactor.
	void setupFont();
	// Copies at most 31 characters of the name.
	void setFontName(const char* name);
	// The font a view draws with: name, design size, and the scale (with an
	// extra factor) the size follows.
	void useFont(const char* name, double size, double* scale, double factor = 1.0);
};
