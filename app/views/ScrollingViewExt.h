#pragma once
// A scrolling trace of recent input drawn behind a view: five rings of the
// last 1000 ticks (the drawn level, the hi-hat position, its gate, splash
// levels and flags), appended to by the editor's tick and drawn newest at
// the right, one sample every s pixels. The rings live inside the object:
// appending and drawing allocate nothing.

#include "toolkit/views/QVExt.h"

#include "platform/gui/CColor.h"
#include "platform/gui/CGraphicsPath.h"
#include "platform/gui/CPoint.h"
#include "platform/gui/CRect.h"

#include <cstdint>
#include <span>

namespace VSTGUI {
class CDrawContext;
}

class ScrollingViewExt
{
public:
	static constexpr uint32_t kSamples = 1000;

	template <typename T>
	struct Ring
	{
		T data[kSamples] = {};
		uint32_t count = 0;
		uint32_t writeIndex = 0;

		void append(T v)
		{
			if (count < kSamples)
				++count;
			data[writeIndex] = v;
			writeIndex = writeIndex + 1 == kSamples ? 0 : writeIndex + 1;
		}
		// The k-th newest sample (k = 0: the newest); count must be above k.
		T newest(uint32_t k = 0) const { return data[(writeIndex + kSamples - 1 - k % kSamples) % kSamples]; }
		T& newestSlot() { return data[(writeIndex + kSamples - 1) % kSamples]; }
	};

	explicit ScrollingViewExt(QVExt* owner) : owner(owner) {}

	QVExt* owner;
	Ring<float> levelRing;
	Ring<float> positionRing;
	Ring<uint8_t> gateRing;
	Ring<float> splashRing;
	Ring<uint8_t> flagRing;
	VSTGUI::CColor traceColour{0, 76, 138, 255};
	bool started = false;
	float currentLevel = 0;
	float gateScale = 1;
	bool showTrace = true;
	// Each level segment white at 0.01 + 0.99 x its sample; off draws it
	// plain white (the jack page switches it off).
	bool levelShading = true;

	// One tick's samples, in the order the trace reads them.
	void appendSample(float level, float position, uint8_t gate, float splash, uint8_t flags);
	// A splash level for the newest sample; nothing before the first.
	void setNewestSplash(float v);

	// The rect the trace is drawn into, in a view rect v at scale s.
	static VSTGUI::CRect traceRect(const VSTGUI::CRect& v, float s);

	// What a trace draw does, handed to a drawer: lines of the level and
	// position traces and the splash dots. The views draw; the tests count.
	struct Drawer
	{
		virtual ~Drawer() = default;
		virtual void levelLine(const VSTGUI::CPoint& a, const VSTGUI::CPoint& b, float sample) = 0;
		virtual void positionLine(const VSTGUI::CPoint& a, const VSTGUI::CPoint& b) = 0;
		virtual void splashDot(const VSTGUI::CRect& dot) = 0;
	};
	// The trace into r at scale s, kept out of the rects in keepOut (the
	// host's labels over it): its lines stop half a line short of them and
	// a splash dot that would touch one is left out.
	void traceInto(const VSTGUI::CRect& r, float s, Drawer& drawer,
	               std::span<const VSTGUI::CRect> keepOut = {}) const;

	void drawWaveform(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect,
	                  std::span<const VSTGUI::CRect> keepOut = {});

private:
	// Kept across draws so that a redraw makes no new path or point list:
	// the plain level trace, the position trace, the dots, and one shaded
	// segment at a time.
	VSTGUI::SharedPointer<VSTGUI::CGraphicsPath> paths[4];
};
