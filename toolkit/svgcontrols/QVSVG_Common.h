#pragma once
// What every vector-drawn control shares: the artwork it shows (a member of
// the artwork store, never owned) and the settings of its drawing. A colour
// of (255, 255, 255, 0) means unset.

#include "toolkit/vector/QV_SVG_BaseObject.h"
#include "toolkit/views/QVExt.h"

class QVSVG_Common
{
public:
	explicit QVSVG_Common(QVExt* owner) : owner(owner) {}
	virtual ~QVSVG_Common() = default;

	// The artwork's share of the drawing rectangle; redraws on a change.
	virtual void setScaleSVG(float factor);

	QV_SVG_BaseObject* artwork = nullptr;
	char layerId[8] = {};
	int colourMode = 0;
	int alignment = 3;
	float sizeFactor = 1.0f;
	QVExt* owner;
	VSTGUI::CColor colour{255, 255, 255, 0};
	VSTGUI::CColor secondColour{255, 255, 255, 0};
	float fillWeight = 0.5f;

	void setColourMode(int mode);
	void setAlignment(int align);
	// Copies at most 7 characters; null clears it.
	void setLayerId(const char* id);

	static bool isSet(const VSTGUI::CColor& c) { return !QVDrawTools::isNoColour(c); }
	static constexpr VSTGUI::CColor kUnset{255, 255, 255, 0};

protected:
	void markDirty() { owner->owner->setDirty(true); }
	// The face rectangle steps shared by the button-like controls: shaped to
	// the artwork for alignment 4, by the button's scale, then by
	// 0.8 x size factor (a hair larger under the pointer).
	VSTGUI::CRect faceRect(VSTGUI::CRect rect, float scaleX, float scaleY, bool hover) const;
};
