/*
 * Records a view's font settings and builds the font late: useFont() only stores them, and
 * setupFont() must run afterwards, and again after each change of scale, to apply the size.
 */
#include "toolkit/views/QVFontExt.h"

#include <cstdio>

QVFontExt::QVFontExt(const QVFontExt& other)
    : fontSize(other.fontSize), fontFactor(other.fontFactor), scaleSource(other.scaleSource)
{
	setFontName(other.fontName);
}

void QVFontExt::setFontName(const char* name)
{
	std::snprintf(fontName, sizeof(fontName), "%s", name ? name : "");
}

void QVFontExt::useFont(const char* name, double size, double* scale, double factor)
{
	setFontName(name);
	fontSize = size;
	fontFactor = factor;
	scaleSource = scale;
}

void QVFontExt::setupFont()
{
	if (!font)
	{
		// Name and style are set only here; later calls change just the size.
		font = VSTGUI::owned(new VSTGUI::CFontDesc("", 0, 0));
		font->setName(fontName);
		font->setStyle(0);
	}
	double size = fontSize * fontFactor;
	if (scaleSource)
		size = fontSize * *scaleSource * fontFactor;
	font->setSize(size);
}
