#pragma once
// One input jack of the unit picture: a recessed socket that lights up when
// selected or hovered, flashes orange when its pedal moves and shows a live
// drawing of the pedal plugged into it. A click asks the editor to select
// the jack; Shift- or Alt-click also turns on a tooltip with two diagnostic
// numbers of the jack. The editor's report handlers write the public fields
// and mark the view dirty.

#include "app/views/DrawPedals.h"

#include "toolkit/views/QVControl.h"
#include "toolkit/views/QVTipExt.h"

#include <cstdint>

class OndixJack : public QVControl, public DrawPedals, public QVTipExt
{
public:
	using QVExt::owner;

	// Tags 'j0' to 'j3' for jacks 0 to 3.
	OndixJack(const CRect& rect, IControlListener* listener, long tag, float scale);
	OndixJack(const OndixJack&) = delete;
	OndixJack& operator=(const OndixJack&) = delete;
	~OndixJack() override;

	static constexpr uint32_t kFirstFlashPeriod = 125; // ms
	static constexpr uint32_t kFlashPeriod = 20;       // ms
	// A pedal step that moves no point of the drawing this far (in pixels)
	// repaints nothing.
	static constexpr double kUnseenMove = 0.5;

	VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> flashTimer; // made on the first flash
	uint8_t pedalType = 0;                                  // 0 to 8; above 8 shows the socket only
	bool selected = false;
	bool pedalPresent = false;
	float positions[3] = {}; // 0 to 1; the encoder's -1 means no value
	float flashStep = 0.2f;
	float flashLevel = 0.f;
	bool flashRequest = false;
	VSTGUI::SharedPointer<CGraphicsPath> framePath; // made and released within one draw
	int32_t diagValues[2] = {};
	bool diagTip = false;

	void drawImage(CDrawContext* context) override;
	void drawJack(CDrawContext* context);
	// Repaints only what changed since the window was last asked to show
	// the jack: nothing for a flash asked while one is lit (it lasts
	// longer) nor for a pedal step under kUnseenMove, the pedal's moving
	// pieces for a larger one; else the whole jack.
	void invalid() override;
	void clearCache() override;

	// The rectangle the pedal of kind is drawn into, in the jack rect v.
	static CRect pedalRect(const CRect& v, int kind);

	VSTGUI::CMessageResult notify(CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

	CBaseObject* newCopy() const override { return nullptr; }

private:
	void drawSocket(CDrawContext* context, const CRect& v);
	// Takes a flash request: lit at full level, the first step's wait anew.
	void startFlash();

	// Everything the jack's picture shows.
	struct Shown
	{
		float positions[3];
		float flashLevel;
		CRect view;
		const void* artwork;
		uint8_t pedalType;
		bool selected, mouseOver, pedalPresent, resizing, open;
		bool operator==(const Shown&) const = default;
	};
	// Now, with a waiting flash request taken.
	Shown shown() const;
	Shown screenShows{};
	bool screenKnown = false;
};
