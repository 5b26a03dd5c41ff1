#pragma once
// Three port symbols as views of their own: a MIDI port, a USB port and a
// jack, each centred in its rect in the artwork's own colours.

#include "toolkit/views/QVView.h"

class QV_SVG_BaseObject;
class SVGPathView;

// What the three share: the store and the one artwork they draw.
class RoutingGlyph : public QVView
{
public:
	RoutingGlyph(const CRect& rect, float scale, SVGPathView* artworkStore);

	SVGPathView* artworkStore;

	void drawImage(CDrawContext* context) override;
	CBaseObject* newCopy() const override { return nullptr; }

protected:
	virtual QV_SVG_BaseObject* glyph() const = 0;
};

class MIDI_ICON : public RoutingGlyph
{
public:
	using RoutingGlyph::RoutingGlyph;

protected:
	QV_SVG_BaseObject* glyph() const override;
};

class USB_ICON : public RoutingGlyph
{
public:
	using RoutingGlyph::RoutingGlyph;

protected:
	QV_SVG_BaseObject* glyph() const override;
};

class JACK_ICON : public RoutingGlyph
{
public:
	using RoutingGlyph::RoutingGlyph;

protected:
	QV_SVG_BaseObject* glyph() const override;
};
