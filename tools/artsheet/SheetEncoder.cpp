// The rotary encoder as the jack views compose it: the base with its own
// frame and either knob state in the base's frame, pressed (the frame moved
// up by 0.015 of its height) and not; then the complete drawing.

#include "tools/artsheet/SheetSection.h"

using namespace VSTGUI;
using namespace sheet;

namespace {

void drawEncoder(CDrawContext* c, SVGPathView& s, const CRect& area)
{
	const CRect frame = s.mSVG_ENCODER_BASE.getBounds(c);
	QVPathContainer* knobs[] = {&s.mSVG_ENCODER_BUTTON_UP1, &s.mSVG_ENCODER_BUTTON_UP2};
	const char* captions[] = {"first state", "first, pressed", "second state", "second, pressed"};
	for (int i = 0; i < 4; ++i)
	{
		QVPathContainer* knob = knobs[i / 2];
		knob->getBounds(c);
		CRect r = cell(area, 5, 1, i, 0, 20);
		const CRect label(r.left, r.bottom - 14, r.right, r.bottom + 2);
		r.bottom -= 16;
		const CRect d = fitBottom(frame, r);
		s.mSVG_ENCODER_BASE.draw(c, d, kAlignBottom, kOwnColours, false, 0, frame);
		CRect knobFrame = frame;
		if (i % 2)
			knobFrame.offset(0, -0.015 * frame.getHeight());
		knob->draw(c, d, kAlignBottom, kOwnColours, false, 0, knobFrame);
		outline(c, d, CColor(200, 200, 200, 255));
		caption(c, captions[i], label);
	}
	CRect r = cell(area, 5, 1, 4, 0, 20);
	const CRect label(r.left, r.bottom - 14, r.right, r.bottom + 2);
	r.bottom -= 16;
	const CRect whole = s.mSVG_ENCODER_COMPLETE.getBounds(c);
	const CRect d = fitBottom(whole, r);
	s.mSVG_ENCODER_COMPLETE.draw(c, d, kAlignBottom, kOwnColours, false, 0);
	outline(c, d, CColor(200, 200, 200, 255));
	caption(c, "complete", label);
}

const SheetSectionRegistrar kEncoderSection({"Rotary encoder: knob states, pressed and not", 230,
                                             drawEncoder});

} // namespace
