#pragma once
// The small controls of the routing switch panel: the sample-resolution
// selector of a jack source, and the loop-back and wand toggles drawn with
// one artwork each.

#include "toolkit/controls/QVButton.h"
#include "toolkit/views/QVFontExt.h"

class QV_SVG_BaseObject;
class SVGPathView;

// Four levels stepped by each press: 0 "Low" (50 values per second), 1
// "Norm" (125), 2 "High" (250), 3 "Max" (500). Its value is level / 255.
class ResolutionSelector : public QVButton, public QVFontExt
{
public:
	ResolutionSelector(const CRect& rect, IControlListener* listener, long tag, float scale,
	                   QVTipMan* tipMan);
	~ResolutionSelector() override;

	int32_t level = 1;

	// The word of a level; null outside 0 to 3.
	static const char* levelWord(int level);
	// The tooltip text of a level; null outside 0 to 3.
	static const char* levelTip(int level);
	// A level from the unit: stored as it is; the tooltip text follows
	// levels 0 to 3, another keeps the text it had. Redraws on a change.
	void setLevel(int level);

	void setupFont() override { QVFontExt::setupFont(); }
	void drawImage(CDrawContext* context) override;
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
};

// A toggle drawn as one artwork of the store, white while on, half white
// while off.
class ArtworkToggle : public QVButton
{
public:
	ArtworkToggle(const CRect& rect, IControlListener* listener, long tag, float scale, QVTipMan* tipMan,
	              const char* tipTitle);

	SVGPathView* artworkStore = nullptr;

	void drawImage(CDrawContext* context) override;

protected:
	virtual QV_SVG_BaseObject* face() const = 0;
};

// "Loop USB MIDI" of the USB-only units ('LOOP').
class Use_LoopBack : public ArtworkToggle
{
public:
	using ArtworkToggle::ArtworkToggle;

protected:
	QV_SVG_BaseObject* face() const override;
};

// The same toggle with the wand artwork.
class Use_Global : public ArtworkToggle
{
public:
	using ArtworkToggle::ArtworkToggle;

protected:
	QV_SVG_BaseObject* face() const override;
};
