// VU meters mono and stereo in the three picture styles, each caught
// mid-fall below its peak marker.

#include "tests/toolkit/gallery/Gallery.h"

#include "toolkit/meters/QVVuMeter.h"

using namespace VSTGUI;

namespace {

CView* meters(CFrame* f, const CRect& r, bool stereo)
{
	CView* first = nullptr;
	for (int style = 0; style < 3; ++style)
	{
		const CRect slot = QVDrawTools::getSmallerRect(r, 0.3, 1, 0, false, 0, style * 1.1);
		auto* m = new QVVuMeter(QVDrawTools::getSmallerRect(slot, stereo ? 0.6 : 0.3, 1, 3));
		m->setStereo(stereo);
		m->setVuStyle(style);
		m->setHoldPeek(true);
		m->setBackColor(CColor(20, 20, 20, 255));
		m->setValue(0.9f, 0.7f);
		// Some frames after the rise: the bars have fallen below their peaks.
		m->leftLevel = 0.62f;
		m->rightLevel = 0.45f;
		f->addView(m);
		if (!first)
			first = m;
	}
	return first;
}

const gallery::Family vuMeters("VU meters",
                               {
                                   {"QVVuMeter mono, styles 0 1 2",
                                    [](CFrame* f, const CRect& r, float) { return meters(f, r, false); }},
                                   {"QVVuMeter stereo, styles 0 1 2",
                                    [](CFrame* f, const CRect& r, float) { return meters(f, r, true); }},
                               });

} // namespace
