#pragma once
// The pop-up grid of an open tile selector: one tile per choice of the
// opener's list, laid out in the opener's columns. A click on a tile writes
// the choice back into the opener and reports the opener to the grid's
// listener, which then removes the grid.

#include "toolkit/views/QVContainer.h"

#include "platform/gui/CButtonState.h"

#include <cstdint>

class QVOpenTileSelector;
class QVSVG_View;
class QVTextLabel;
class QV_SVG_BaseObject;

class QVSelectorTile : public QVContainer
{
public:
	using QVContainer::QVContainer;

	char name[64] = {};
	char description[64] = {};
	QV_SVG_BaseObject* artwork = nullptr;
	QVSVG_View* artworkView = nullptr;
	QVTextLabel* nameLabel = nullptr;
	QVTextLabel* descriptionLabel = nullptr;
	CColor artworkColour;
	CColor backgroundColour;
	int colourMode = 0;
	int value = 0;
	bool selected = false;
	float artworkWidthShare = 0;
	float artworkHeightShare = 0.9f;
	float descriptionHeightShare = 0.4f;
	float artworkScale = 1.0f;
	bool hasOption = false;
	bool optionState = false;
	bool hover = false;
	char layerCode[8] = {};

	void addChildren() override;
	void zeroPointers() override;
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
};

class QVTileSelector : public QVContainer, public VSTGUI::IControlListener
{
public:
	// Built as a plain container (rect, scale, listener, no tooltips); the
	// creator then calls setOpener and sets the background and id.
	using QVContainer::QVContainer;
	~QVTileSelector() override;

	QVOpenTileSelector* opener = nullptr;
	int columns = 1;
	int chosen = 0;
	uint8_t subIndex = 0;

	// Links the grid and its opener both ways.
	void setOpener(QVOpenTileSelector* button);
	// Rows of the grid for the opener's choices and columns.
	static int rowsFor(const QVOpenTileSelector& opener);

	void addChildren() override;
	void zeroPointers() override;
	void valueChanged(VSTGUI::CControl* control) override;
};
