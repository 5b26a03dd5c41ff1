// The message-type sheet layer by layer, as the filters and the transformer
// draw them (each fitted with the whole sheet's frame into a square), and the
// menu icons that show the same pictures, each in its own colours, with a
// caller colour in mode 0 (first shape only) and in mode 2 (every shape),
// at menu-tile size and at a small size.

#include "tools/artsheet/SheetSection.h"

using namespace VSTGUI;
using namespace sheet;

namespace {

const char* const kLayers[] = {"DKEY", "CLOCK", "SYSEX", "REAL",  "SENSE", "KEY", "VEL", "DCC",
                               "CCID", "HH",    "CC",    "CCSUS", "NT",    "NTM", "PB",  "PC",
                               "PCID", "CCF",   "GCID",  "TRAN",  "GCJ",   "AT"};
const CColor kCaller(0, 90, 220, 255);
const CColor kCell(200, 200, 200, 255);
constexpr int kBig = 60, kSmall = 24, kCaption = 16, kGap = 8;

void layerEntry(CDrawContext* c, QVPathContainer& sheet, const char* id, double x, double y)
{
	CRect r(x, y, x + kBig, y + kBig);
	sheet.drawLayer(c, r, id, 3, kOwnColours, 1.f);
	outline(c, r, kCell);
	r.offset(kBig + kGap, 0);
	sheet.drawLayer(c, r, id, 3, kCaller, 1.f);
	outline(c, r, kCell);
	const CRect small(r.right + kGap, y + kBig - kSmall, r.right + kGap + kSmall, y + kBig);
	sheet.drawLayer(c, small, id, 3, kOwnColours, 1.f);
	outline(c, small, kCell);
	caption(c, id, CRect(x, y + kBig + 1, small.right, y + kBig + kCaption));
}

struct Icon
{
	const char* name;
	QVPathContainer* art;
};

void iconEntry(CDrawContext* c, const Icon& icon, double x, double y)
{
	CRect r(x, y, x + kBig, y + kBig);
	for (int mode : {-1, 0, 2})
	{
		// mode -1: own colours
		icon.art->draw(c, r, 3, mode < 0 ? kOwnColours : kCaller, false, mode < 0 ? 0 : mode);
		outline(c, r, kCell);
		r.offset(kBig + kGap, 0);
	}
	const CRect small(r.left, y + kBig - kSmall, r.left + kSmall, y + kBig);
	icon.art->draw(c, small, 3, kOwnColours, false, 0);
	outline(c, small, kCell);
	caption(c, icon.name, CRect(x, y + kBig + 1, small.right, y + kBig + kCaption));
}

constexpr int kLayerCols = 6, kLayerRows = (std::size(kLayers) + kLayerCols - 1) / kLayerCols;
constexpr int kIconCols = 5, kIconRows = 3, kRow = kBig + kCaption + 12;

void drawIconModes(CDrawContext* c, SVGPathView& s, const CRect& area)
{
	// Built first: drawLayer builds on the spot, draw only once built.
	s.mSVG_MIDI_MODES.getBounds(c);
	for (size_t i = 0; i < std::size(kLayers); ++i)
		layerEntry(c, s.mSVG_MIDI_MODES, kLayers[i], area.left + double(i % kLayerCols) * 215,
		           area.top + double(i / kLayerCols) * kRow);

	const Icon icons[] = {
	    {"SVG_AFTERTOUCH", &s.mSVG_AFTERTOUCH},
	    {"SVG_PITCHBEND", &s.mSVG_PITCHBEND},
	    {"SVG_TRANSPOSE", &s.mSVG_TRANSPOSE},
	    {"SVG_STATE", &s.mSVG_STATE},
	    {"SVG_SYSEX", &s.mSVG_SYSEX},
	    {"SVG_REALTIME", &s.mSVG_REALTIME},
	    {"SVG_KEY_PRESS", &s.mSVG_KEY_PRESS},
	    {"SVG_NOTE_MODE", &s.mSVG_NOTE_MODE},
	    {"SVG_CONTROL_CHANGE", &s.mSVG_CONTROL_CHANGE},
	    {"SVG_CC_ICON", &s.mSVG_CC_ICON},
	    {"SVG_NOTE", &s.mSVG_NOTE},
	    {"SVG_HIHAT_MODE", &s.mSVG_HIHAT_MODE},
	    {"SVG_PROGRAM_CHANGE", &s.mSVG_PROGRAM_CHANGE},
	    {"SVG_GLOBAL_CHAN", &s.mSVG_GLOBAL_CHAN},
	    {"SVG_POWER_ICON", &s.mSVG_POWER_ICON},
	};
	const double top = area.top + kLayerRows * kRow + 10;
	for (size_t i = 0; i < std::size(icons); ++i)
	{
		icons[i].art->getBounds(c);
		iconEntry(c, icons[i], area.left + double(i % kIconCols) * 262, top + double(i / kIconCols) * kRow);
	}
}

const SheetSectionRegistrar kIconModesSection({"Icons: message-type sheet layers (own, caller colour, small) "
                                               "and menu icons (own, mode 0, mode 2, small)",
                                               (kLayerRows + kIconRows) * kRow + 10, drawIconModes});

} // namespace
