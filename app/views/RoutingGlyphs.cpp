/*
 * Draws one stored artwork per view: the base class does the drawing, and each subclass's glyph()
 * picks the artwork from the store.
 */
#include "app/views/RoutingGlyphs.h"

#include "artwork/SVGPathView.h"

RoutingGlyph::RoutingGlyph(const CRect& rect, float scale, SVGPathView* artworkStore)
    : QVView(rect, scale), artworkStore(artworkStore)
{
	setMouseEnabled(false);
}

void RoutingGlyph::drawImage(CDrawContext* context)
{
	// The store is tested first because glyph() dereferences it; with none, nothing is drawn.
	if (QV_SVG_BaseObject* art = artworkStore ? glyph() : nullptr)
		art->draw(context, getViewSize(), 3, VSTGUI::CColor(255, 255, 255, 255), false, 0);
}

QV_SVG_BaseObject* MIDI_ICON::glyph() const { return &artworkStore->mSVG_MIDI_PORT; }
QV_SVG_BaseObject* USB_ICON::glyph() const { return &artworkStore->mSVG_USB_SYM; }
QV_SVG_BaseObject* JACK_ICON::glyph() const { return &artworkStore->mSVG_JACK; }
