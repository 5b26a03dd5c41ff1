#pragma once
// A latching button that shows the current choice of its list (artwork and
// optionally its caption) and owns that list. A click latches it and tells
// the listener, which opens a QVTileSelector grid for it; the grid writes
// the choice back and, when it goes, releases the latch.

#include "toolkit/svgcontrols/QVSVG_Button.h"
#include "toolkit/views/QVFontExt.h"

#include <cstdint>

class SVGPathView;
class QVSelectorTile;
class QVTileSelector;

struct QVTileChoice
{
	char name[64];
	char description[128];
	int64_t value;
	int helpId;
	int column;
	char layerCode[8];
	bool* optionFlag;
	float artworkScale;
	VSTGUI::CColor colour;
	int colourMode;
	QVSelectorTile* tile;       // while a grid is open; not owned
	QV_SVG_BaseObject* artwork; // a store member; not owned
	QVTileChoice* next;
};

class QVOpenTileSelector : public QVSVG_Button, public QVFontExt
{
public:
	QVOpenTileSelector(const CRect& rect, IControlListener* listener, long tag, SVGPathView* store,
	                   float scale, QVTipMan* tipMan, const char* tipTitle);
	QVOpenTileSelector(const QVOpenTileSelector&) = delete;
	~QVOpenTileSelector() override;

	SVGPathView* store;
	int selectedValue = 0;
	int choiceCount = 0;
	QVTileChoice* firstChoice = nullptr;
	QV_SVG_BaseObject* placeholderArtwork = nullptr;
	char caption[64] = {};
	int changed = 0;
	bool keepFace = false;
	bool showCaption = false;
	bool showMarker = true;
	int columns = 1;
	float tileAspect = 1.2f;
	float tileArtworkScale = 1.0f;
	float faceBaseScale = 1.0f;
	CColor popupBackground;
	CColor tileBackground;
	// The grid open for this button, if any; it clears this when it goes.
	QVTileSelector* openGrid = nullptr;

	// Appends a choice (name cut to 63, description to 127 characters) and
	// answers it, so the caller can set its layer, option flag or mode.
	QVTileChoice* addTile(const char* name, const char* description, QV_SVG_BaseObject* artwork, long value,
	                      CColor colour, float artworkScale, int helpId, int column);
	void clearChoices();
	// The choice of that value, else the first one; nothing with no choices.
	void selectChoice(long value);
	// The choice on the button's face, unless the face is kept or the
	// choice is an option switch.
	void showOnFace(const QVTileChoice& choice);

	void setPlaceholderArtwork(QV_SVG_BaseObject* artwork);
	void setKeepFace(bool on);
	void setShowCaption(bool on);
	void setShowMarker(bool on);
	void setColumns(int n);
	void setTileAspect(float aspect);
	void setTileArtworkScale(float factor);
	void setPopupBackground(CColor colour);
	void setTileBackground(CColor colour);

	void setScaleSVG(float factor) override;
	void setupFont() override;
	void drawView(CDrawContext* context, CRect rect) override;
	void drawSticker(CDrawContext* context) override {}

private:
	// The face's choice name in the face's font and caption colour.
	void drawCaption(CDrawContext* context, const CRect& rect, VSTGUI::CHoriTxtAlign align);
};
