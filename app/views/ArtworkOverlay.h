#pragma once
// The base of the overlays that show a drawing of the editor's artwork
// store: the store, and the label mixin's "Arial" at 10 x the scale, kept
// through every resize.

#include "toolkit/views/QVControl.h"
#include "toolkit/views/QVLabel.h"

#include "platform/gui/CButtonState.h"
#include "platform/gui/CFontDesc.h"

class SVGPathView;

class ArtworkOverlay : public QVControl, public QVLabel
{
public:
	ArtworkOverlay(const CRect& rect, IControlListener* listener, long tag, float scale);
	ArtworkOverlay(const ArtworkOverlay&) = delete;

	// The editor's artwork store, not owned; without one no drawing shows.
	SVGPathView* artwork = nullptr;
	VSTGUI::SharedPointer<VSTGUI::CFontDesc> font;

	void afterResize() override { fitFont(); }
	void afterAttached() override { fitFont(); }

	CBaseObject* newCopy() const override { return nullptr; }

private:
	void fitFont();
};
