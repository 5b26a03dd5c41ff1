/*
 * Shows an opener's linked list of choices as a grid of tiles and carries a click back to the
 * opener. setOpener must come before addChildren, which otherwise builds nothing. While the grid
 * exists, each choice shown points at its tile; a clicked tile reports its name label, and the
 * grid finds the choice through that pointer. The opener is then updated before the grid's own
 * listener is told. The opener is used up to the destructor, so it must outlive the grid or be
 * unlinked first.
 */
#include "toolkit/svgcontrols/QVTileSelector.h"

#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVSVG_View.h"
#include "toolkit/views/QVTextLabel.h"
#include "toolkit/views/QV_Help_View.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace VSTGUI;

namespace {

const CColor kGrey(127, 127, 127, 255);

bool validColumn(int column) { return column >= 0 && column <= 9; }

} // namespace

// --- QVTileSelector ---

QVTileSelector::~QVTileSelector()
{
	if (!opener)
		return;
	// The choices outlive the tiles, so their tile pointers are cleared while the opener is still
	// linked.
	zeroPointers();
	opener->openGrid = nullptr;
	opener->setValue(0);
	opener->setDirty(true);
	opener = nullptr;
}

void QVTileSelector::setOpener(QVOpenTileSelector* button)
{
	opener = button;
	if (button)
		button->openGrid = this;
}

int QVTileSelector::rowsFor(const QVOpenTileSelector& o)
{
	// A single column ignores the choices' column numbers, just as addChildren does.
	if (o.columns <= 1)
		return o.choiceCount;
	// Choices in columns 0, 0, 1 and 2 count as 2, 1 and 1, so the grid needs 2 rows. A column
	// outside 0 to 9 would index past the array and is left out.
	int counts[10] = {};
	for (const QVTileChoice* c = o.firstChoice; c; c = c->next)
		if (validColumn(c->column))
			++counts[c->column];
	return *std::max_element(counts, counts + 10);
}

void QVTileSelector::zeroPointers()
{
	if (!opener)
		return;
	for (QVTileChoice* c = opener->firstChoice; c; c = c->next)
		c->tile = nullptr;
}

void QVTileSelector::addChildren()
{
	if (!opener)
		return;
	subIndex = opener->getSubIndex();
	columns = std::max(1, opener->columns);
	const int rows = rowsFor(*opener);
	// An empty grid would divide by zero below.
	if (rows <= 0)
		return;
	const double cellW = getWidth() / columns, cellH = getHeight() / rows;
	// The artwork's width as a fraction of the tile: a 200 by 50 cell with tileAspect 1 gives
	// 0.25.
	const float share = static_cast<float>(cellH * opener->tileAspect / cellW);
	const float s = static_cast<float>(scaler);
	for (int i = 0; i < columns; ++i)
	{
		int row = 0;
		for (QVTileChoice* c = opener->firstChoice; c; c = c->next)
		{
			if (columns > 1 && (c->column != i || !validColumn(c->column)))
				continue;
			const CRect cell(i * cellW, row * cellH, (i + 1) * cellW, (row + 1) * cellH);
			// Counts placed choices only, so each column fills from the top without gaps, in list
			// order.
			++row;
			const CRect r = columns == 1 ? getSmallerPx(cell, 2 * s, s, 3) : getSmallerPx(cell, s, s, 3);
			auto* tile = new QVSelectorTile(r, getScaler(), this, nullptr);
			tile->artwork = c->artwork;
			// Cut to the tile's fields (its description is the shorter), always ended.
			std::snprintf(tile->name, sizeof tile->name, "%.*s", int(sizeof tile->name - 1), c->name);
			std::snprintf(tile->description, sizeof tile->description, "%.*s",
			              int(sizeof tile->description - 1), c->description);
			tile->artworkColour = c->colour;
			tile->value = static_cast<int>(c->value);
			std::memcpy(tile->layerCode, c->layerCode, sizeof(tile->layerCode));
			tile->id = c->helpId;
			tile->artworkWidthShare = share;
			tile->artworkScale = c->artworkScale * opener->tileArtworkScale;
			tile->backgroundColour = opener->tileBackground;
			tile->colourMode = c->colourMode;
			// The flag is read once here; a later change of it does not reach this tile. A choice
			// with a flag is also not highlighted as the selected one below.
			if (c->optionFlag)
			{
				tile->hasOption = true;
				tile->optionState = *c->optionFlag;
			}
			c->tile = tile;
			tile->setBackgroundColor(tile->backgroundColour);
			if (!c->optionFlag && c->value == opener->selectedValue)
			{
				tile->selected = true;
				tile->setBackgroundColor(
				    cb(tile->backgroundColour, kWhiteCColor, 0.15 + (tile->hover ? 0.15 : 0)));
			}
			addView(tile);
		}
	}
}

void QVTileSelector::valueChanged(CControl* control)
{
	if (!opener)
		return;
	QVTileChoice* choice = opener->firstChoice;
	// The label's address identifies the choice. Choices that got no tile have a null pointer and
	// are passed over.
	while (choice && !(choice->tile && choice->tile->nameLabel == control))
		choice = choice->next;
	if (!choice)
		return;
	opener->selectedValue = static_cast<int>(choice->value);
	opener->showOnFace(*choice);
	opener->changed = 1;
	// All state is written before the listener runs, because the listener may remove this grid;
	// nothing may touch members after that call.
	chosen = 1;
	if (listener)
		listener->valueChanged(opener);
}

// --- QVSelectorTile ---

void QVSelectorTile::zeroPointers()
{
	// Once nameLabel is null, onMouseUp reports nothing.
	artworkView = nullptr;
	nameLabel = nullptr;
	descriptionLabel = nullptr;
}

void QVSelectorTile::addChildren()
{
	const CRect local(0, 0, getWidth(), getHeight());
	const double inset = getHeight() * 0.1;
	const CRect inner = getSmallerPx(local, inset, inset, 3);
	CRect area = getSmallerRect(inner, artworkWidthShare, artworkHeightShare, 4);
	area = getSmallerRect(area, artworkScale, artworkScale, 3);
	if (hasOption)
		artworkColour = optionState ? cb(kGrey, CColor(0, 255, 0, 255), 0.5) : cb(kGrey, kBlackCColor, 0.4);
	const float s = static_cast<float>(scaler);
	artworkView = new QVSVG_View(getSmallerPx(area, 2 * s, 2 * s, 3), 1.f, artwork, artworkColour);
	artworkView->setLayerId(layerCode);
	if (hasOption)
		artworkView->colourMode = 2;
	else if (colourMode != 0)
		artworkView->colourMode = colourMode;
	addView(artworkView);

	// The text takes the width the artwork leaves, less a 2% gap: a share of 0.25 leaves 0.73.
	const CRect text = getSmallerRect(inner, 1 - artworkWidthShare - 0.02, 1.0, 5);
	const CColor nameColour = cb(kWhiteCColor, kBlackCColor, 0.1);
	if (description[0])
	{
		// The name sits in a strip ending at the middle of the text area: with a height of 40 and
		// a scale of 1 it spans 10 to 20.
		CRect top = text;
		top.bottom = text.top + text.getHeight() / 2;
		const CRect nameRect(top.left, top.bottom - 10 * s, top.right, top.bottom);
		nameLabel = new QVTextLabel(nameRect, name, 9, getScaler(), false, nameColour);
		descriptionLabel = new QVTextLabel(getSmallerRect(text, 1.0, descriptionHeightShare, 8), description,
		                                   8, getScaler(), false, cb(kWhiteCColor, kBlackCColor, 0.2));
		descriptionLabel->setHoriAlign(kLeftText);
	}
	else
		nameLabel = new QVTextLabel(text, name, 9, getScaler(), false, nameColour);
	nameLabel->setHoriAlign(kLeftText);
	addView(nameLabel);
	if (descriptionLabel)
		addView(descriptionLabel);
}

CMouseEventResult QVSelectorTile::onMouseEntered(CPoint&, const CButtonState&)
{
	if (enabled)
	{
		hover = true;
		// Hover and selection add up: 0.15 for either, 0.30 for both.
		setBackgroundColor(cb(backgroundColour, kWhiteCColor, 0.15 + (selected ? 0.15 : 0)));
		setDirty(true);
	}
	return kMouseEventHandled;
}

CMouseEventResult QVSelectorTile::onMouseExited(CPoint&, const CButtonState&)
{
	if (enabled)
	{
		hover = false;
		setBackgroundColor(cb(backgroundColour, kWhiteCColor, selected ? 0.15 : 0));
		setDirty(true);
	}
	return kMouseEventHandled;
}

CMouseEventResult QVSelectorTile::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	if ((buttons & kRButton) && helpView && (id > 0 || helpPage != 0 || helpVideo[0] != 0))
	{
		CPoint framePoint = where;
		localToFrame(framePoint);
		helpView->toggleHelp(this, framePoint);
	}
	// The press must be reported as handled for VSTGUI to send this view the matching mouse-up.
	return kMouseEventHandled;
}

CMouseEventResult QVSelectorTile::onMouseUp(CPoint&, const CButtonState&)
{
	// The listener may destroy this tile along with the grid, so no member is used after the call.
	if (enabled && listener && nameLabel)
		listener->valueChanged(nameLabel);
	return kMouseMoveEventHandledButDontNeedMoreEvents;
}

CMouseEventResult QVSelectorTile::onMouseMoved(CPoint&, const CButtonState&) { return kMouseEventHandled; }
