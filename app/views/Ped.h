#pragma once
// The large live picture of the current jack's pedal on the jack page: the
// jack view's pedal drawing over the whole view, moving with the live
// positions, with up to six amber read-outs on the pedal (one or two per
// output). The editor's mode setup says which read-outs show and their
// value ranges; the position reports and memory pages write the rest.

#include "app/views/DrawPedals.h"

#include "toolkit/vector/SVGSupport.h"
#include "toolkit/views/QVView.h"
#include "toolkit/views/ShownParts.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFontDesc.h"

class Ped : public QVView, public DrawPedals, public SVGSupport, public ShownParts
{
public:
	Ped(const CRect& rect, float scale);
	// The copy keeps every setting and holds its own reference to the font.
	Ped(const Ped& other) = default;
	Ped& operator=(const Ped&) = delete;

	static constexpr int kReadOuts = 6;
	static constexpr int kTextSize = 20;

	float levels[3] = {};
	float positions[3] = {};
	float maxValues[3] = {127, 127, 127};
	float minValues[3] = {};
	uint8_t pedalType = 0;
	bool showOutput[3] = {true, true, false};
	bool linkedSwitches = false;
	char readOuts[kReadOuts][kTextSize] = {};
	CColor backColour{255, 255, 255, 255};
	VSTGUI::SharedPointer<VSTGUI::CFontDesc> font;
	bool drawingEnabled = false;
	bool drawn = false;

	// Positions 0 and 1 from a and b; -1 or below leaves one; a is limited
	// to 1, b is not. Nothing while hidden or for a non-finite value.
	void setPos(float a, float b);
	// Position k (0 to 2) from v limited to 1; other k are ignored.
	void setPosition(unsigned char k, float v);
	// Read-outs 0 and 1 from a and b ("ON"/"OFF" with onOff, else the
	// number); -1 leaves one. Dropped while the picture is drawing.
	void setReadOut(int a, int b, bool onOff);
	// Read-out k (0 to 5), also while drawing; other k are ignored.
	void setReadOutSlot(int k, int value, bool onOff);
	// Levels, positions and read-out texts back to a new picture's (all 0,
	// no text), as another unit's page starts.
	void clearReadings();

	// One read-out to draw: its text and the centre it sits on.
	struct Place
	{
		const char* text;
		VSTGUI::CPoint centre;
	};
	// The read-outs shown on a pedal drawn at p, in drawing order; numbers
	// made from the levels go to numbers[]. Answers how many.
	int readOutPlaces(const CRect& p, Place out[kReadOuts], char numbers[3][kTextSize]) const;

	void afterAttached() override;
	void afterResize() override;
	// Draws the picture from a bitmap of its last drawing while nothing it
	// shows has changed (the window's redraws are mostly of an unchanged
	// picture).
	void drawImage(CDrawContext* context) override;
	void setDirty(bool dirty = true) override;
	// Repaints only where the picture changed since the window was last
	// asked to repaint it: the moving pieces and the read-outs whose text
	// changed; the whole view after any other change.
	void invalid() override;
	CBaseObject* newCopy() const override { return new Ped(*this); }

private:
	// Everything the picture shows; a drawing is reused while it is equal.
	struct Shown
	{
		bool live;
		float levels[3], positions[3], maxValues[3], minValues[3];
		uint8_t pedalType;
		bool showOutput[3];
		bool linkedSwitches;
		char readOuts[kReadOuts][kTextSize];
		CColor backColour;
		CRect view;
		double fontSize;
		const void* artwork;
		bool operator==(const Shown&) const = default;
	};
	Shown shown() const;
	// Where two pictures differ, in the view's coordinates (at most the
	// pedal's moving area twice and the read-out boxes of both).
	struct Changes
	{
		CRect rects[2 + 2 * kReadOuts];
		int count = 0;
		void add(const CRect& r);
	};
	// False when they may differ anywhere.
	bool changedBetween(const Shown& a, const Shown& b, Changes& out) const;
	// The background, the pedal and the read-outs into v; false while a
	// piece of the pedal is not built yet.
	bool drawPicture(CDrawContext* context, const CRect& v);
	// Where the kept picture lies: its first pixel's corner in the view's
	// coordinates, its size there and its pixels per unit. It lies on the
	// target's pixel grid, so that it is copied pixel for pixel, never
	// resampled, and shows what drawing straight into the target would.
	struct Grid
	{
		VSTGUI::CPoint origin, size;
		double scale = 1;
		bool operator==(const Grid&) const = default;
	};
	static Grid gridOf(const CDrawContext& target, const CRect& v);
	// Brings the kept picture to now, drawing again only where it changed;
	// false while a piece is not built.
	bool updatePicture(const Shown& now, const CRect& v, const Grid& grid);

	// The kept picture's surface; a copy of the view starts without one.
	struct Canvas
	{
		VSTGUI::SharedPointer<VSTGUI::COffscreenContext> context;
		Canvas() = default;
		Canvas(const Canvas&) {}
		Canvas& operator=(const Canvas&) = delete;
	};
	Canvas canvas;
	// What the kept picture shows (valid once drawn complete), and where.
	Shown pictureShows{};
	Grid pictureGrid;
	bool pictureValid = false;
	// What the window was last asked to show (known until a paint shows
	// something it was not asked for).
	Shown screenShows{};
	bool screenKnown = false;
	// Where the pedal's body sat in the last drawing, and the view's rect then.
	CRect body, bodyView;
};
