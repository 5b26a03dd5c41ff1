#pragma once
// The MIDI monitor's event list: a ring of the last 1000 events, 15 rows on
// screen, following the newest while auto-scroll is on, the newest row lit
// until 100 ms after the last batch; a scroll bar, row dragging and the
// wheel scroll by hand and switch auto-scroll off.

#include "app/pages/MIDIEvent.h"

#include "toolkit/views/QVFontExt.h"
#include "toolkit/views/QVLabel.h"
#include "toolkit/views/QVView.h"

#include "platform/gui/CButtonState.h"
#include "platform/gui/CVSTGUITimer.h"
#include "platform/gui/GuiTypes.h"

class SVGPathView;
class QV_SVG_BaseObject;

namespace VSTGUI {
class CControl;
}

class QV_MIDI_MonitorView : public QVView, public QVFontExt, public QVLabel
{
public:
	static constexpr int kCapacity = 1000;
	static constexpr int kRows = 15;
	static constexpr uint32_t kHighlightMs = 100;

	QV_MIDI_MonitorView(const CRect& rect, float scale, SVGPathView* artworkStore, const char* fontName,
	                    double fontSize, VSTGUI::CControl* scrollButton);
	QV_MIDI_MonitorView(const QV_MIDI_MonitorView&) = delete;
	~QV_MIDI_MonitorView() override;

	SVGPathView* artworkStore;
	MIDIEvent events[kCapacity];
	int32_t eventCount = 0;
	int32_t writeIndex = 0;
	VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> highlightTimer;
	bool newData = false;
	int32_t topRow = 0;
	CRect thumbRect;
	CPoint downPoint;
	bool dragging = false;
	bool thumbDrag = false;
	bool autoScroll = true;
	int32_t topAtDown = 0;
	bool highlightNewest = false;
	VSTGUI::CControl* scrollButton;

	// One accepted event; copies 8 bytes, allocates nothing.
	void addEvent(MIDIEvent event);
	void clear();
	void setAutoScroll(bool on) { autoScroll = on; }
	// The stored event at list position p (0 = oldest stored).
	const MIDIEvent& eventAt(int32_t p) const;

	// What a row shows.
	enum Icon : uint8_t
	{
		kNoIcon,
		kUSBTypeB,
		kMIDIPort,
		kUSBPort,
	};
	struct Row
	{
		char type[32] = {};
		char channel[8] = {};
		char value1[8] = {};
		char value2[8] = {};
		// The source as text, or an icon with its share of the cell width.
		char source[4] = {};
		Icon sourceIcon = kNoIcon;
		float sourceIconSize = 0.f;
		// The destination icons in order, kNoIcon after the last.
		Icon destinations[3] = {};
		char flags[48] = {};
	};
	static Row describe(const MIDIEvent& event);
	// The fill of a row by its source code, lit or not.
	static CColor rowColour(int sourceCode, bool highlight);

	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	void setDirty(bool state = true) override { QVView::setDirty(state); }
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	bool onWheel(const CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
	             const CButtonState& buttons) override;
	void setupFont() override;
	void drawView(CDrawContext* context, CRect rect) override;
	// Its texts and icons are shown parts from `slot` on (kPartsPerRow of
	// them: type, three values, source, up to three outputs, flags).
	void drawItem(CDrawContext* context, const MIDIEvent& event, CRect row, bool highlight, size_t slot);
	static constexpr size_t kPartsPerRow = 9;

	CBaseObject* newCopy() const override { return nullptr; }

private:
	// The thumb test of a move without a button: on the thumb, bar shown.
	void hoverThumb(const CPoint& where);
	// topRow to a new value; redraws only on a change.
	void scrollTo(int32_t row);
	// Hand scrolling: auto-scroll off and the "Scroll" button with it.
	void stopFollowing();
	QV_SVG_BaseObject* icon(Icon which) const;
	void drawIcon(CDrawContext* context, Icon which, const CRect& cell, float share, int colourMode,
	              size_t slot);
	void drawText(CDrawContext* context, const char* text, const CRect& cell, VSTGUI::CHoriTxtAlign align,
	              size_t slot);
};
