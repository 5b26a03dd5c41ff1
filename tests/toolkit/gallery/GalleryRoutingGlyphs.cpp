// The three port symbols of the routing diagram, which no page places: a
// MIDI port, a USB port and a jack side by side on the page backdrop.

#include "tests/toolkit/gallery/Gallery.h"

#include "app/views/RoutingGlyphs.h"
#include "toolkit/draw/QVDrawTools.h"

using namespace VSTGUI;
using gallery::add;
using gallery::column;

static const gallery::Family routingGlyphs(
    "Routing glyphs",
    {
        {"MIDI_ICON USB_ICON JACK_ICON",
         [](CFrame* f, const CRect& r, float s) {
	         gallery::pageBackdrop(f, r, s);
	         SVGPathView* store = &gallery::builtArtwork();
	         auto* first =
	             add(f, new MIDI_ICON(QVDrawTools::getSmallerRect(column(r, 0, 3), 0.8, 0.8, 3), s, store));
	         add(f, new USB_ICON(QVDrawTools::getSmallerRect(column(r, 1, 3), 0.8, 0.8, 3), s, store));
	         add(f, new JACK_ICON(QVDrawTools::getSmallerRect(column(r, 2, 3), 0.8, 0.8, 3), s, store));
	         return first;
         }},
    });
