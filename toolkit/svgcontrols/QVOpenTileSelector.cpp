/*
 * Keeps a linked list of choices and paints the current one as the button's face. addTile fills
 * the list, selectChoice looks a choice up by value and hands it to showOnFace, which copies its
 * picture pointer, name, scale and layer into the button's own fields. drawView works from those
 * fields and does not read the list, so a change in a node shows only after another showOnFace.
 */
#include "toolkit/svgcontrols/QVOpenTileSelector.h"

#include "toolkit/svgcontrols/QVTileSelector.h"

#include "platform/gui/CDrawContext.h"

#include <cstring>

using namespace VSTGUI;

namespace {

template <class T>
void setAndMark(QVOpenTileSelector& s, T& field, const T& v)
{
	if (field == v)
		return;
	field = v;
	s.setDirty(true);
}

} // namespace

QVOpenTileSelector::QVOpenTileSelector(const CRect& rect, IControlListener* listener, long tag,
                                       SVGPathView* store, float scale, QVTipMan* tipMan,
                                       const char* tipTitle)
    : QVSVG_Button(rect, listener, tag, nullptr, kUnset, scale, tipMan, tipTitle, "---", "---", 1.0f),
      store(store), popupBackground(cb(kBlackCColor, kWhiteCColor, 0.3)),
      tileBackground(cb(kBlackCColor, kWhiteCColor, 0.35))
{
	useFont("Arial", 9, &scaler);
	setPushButton(true);
	setLatchButton(true);
	showOverlay = true;
	overlayAlpha = 0.3f;
}

QVOpenTileSelector::~QVOpenTileSelector()
{
	// A grid that is still open must lose its way back to this button before the button's memory
	// goes.
	if (openGrid)
		openGrid->opener = nullptr;
	clearChoices();
	artwork = nullptr;
}

QVTileChoice* QVOpenTileSelector::addTile(const char* name, const char* description, QV_SVG_BaseObject* art,
                                          long value, CColor tint, float artworkScale, int helpId, int column)
{
	// The braces zero the whole node, so the copies below, which stop one byte short, leave both
	// strings terminated, and a null name or description stays empty.
	auto* node = new QVTileChoice{};
	if (name)
		std::strncpy(node->name, name, sizeof(node->name) - 1);
	if (description)
		std::strncpy(node->description, description, sizeof(node->description) - 1);
	node->artwork = art;
	node->value = value;
	node->colour = tint;
	node->artworkScale = artworkScale;
	node->helpId = helpId;
	node->column = column;
	// Walking the links themselves makes an empty list no special case. Choices keep the order
	// they were added in, which matters because selectChoice falls back on the first.
	QVTileChoice** link = &firstChoice;
	while (*link)
		link = &(*link)->next;
	*link = node;
	++choiceCount;
	return node;
}

// Pointers answered by addTile are dead after this. The face is left alone: caption, artwork and
// selectedValue still hold the last choice.
void QVOpenTileSelector::clearChoices()
{
	while (firstChoice)
	{
		QVTileChoice* next = firstChoice->next;
		delete firstChoice;
		firstChoice = next;
	}
	choiceCount = 0;
	columns = 1;
}

void QVOpenTileSelector::showOnFace(const QVTileChoice& choice)
{
	if (keepFace || choice.optionFlag)
		return;
	artwork = choice.artwork;
	std::memcpy(caption, choice.name, sizeof(caption));
	caption[sizeof(caption) - 1] = 0;
	// A base of 0.8 and a choice scale of 1.5 give 1.2. The base has its own field so that factors
	// do not pile up from one choice to the next.
	sizeFactor = faceBaseScale * choice.artworkScale;
	std::memcpy(ownLayerId, choice.layerCode, sizeof(ownLayerId));
	setDirty(true);
}

void QVOpenTileSelector::selectChoice(long v)
{
	if (!firstChoice)
		return;
	// With values 3, 5 and 7, asking for 5 takes the second, while 9 falls back to the first and
	// records 3. Among equal values the one added first wins.
	QVTileChoice* choice = firstChoice;
	for (QVTileChoice* c = firstChoice; c; c = c->next)
		if (c->value == v)
		{
			choice = c;
			break;
		}
	selectedValue = static_cast<int>(choice->value);
	showOnFace(*choice);
}

void QVOpenTileSelector::setPlaceholderArtwork(QV_SVG_BaseObject* art)
{
	setAndMark(*this, placeholderArtwork, art);
}

void QVOpenTileSelector::setKeepFace(bool on) { setAndMark(*this, keepFace, on); }

void QVOpenTileSelector::setShowCaption(bool on) { setAndMark(*this, showCaption, on); }

void QVOpenTileSelector::setShowMarker(bool on) { setAndMark(*this, showMarker, on); }

void QVOpenTileSelector::setColumns(int n) { setAndMark(*this, columns, n); }

void QVOpenTileSelector::setTileAspect(float aspect) { setAndMark(*this, tileAspect, aspect); }

void QVOpenTileSelector::setTileArtworkScale(float factor) { setAndMark(*this, tileArtworkScale, factor); }

void QVOpenTileSelector::setPopupBackground(CColor colour) { setAndMark(*this, popupBackground, colour); }

void QVOpenTileSelector::setTileBackground(CColor colour) { setAndMark(*this, tileBackground, colour); }

void QVOpenTileSelector::setScaleSVG(float factor)
{
	faceBaseScale = factor;
	setDrawn(sizeFactor, factor);
}

void QVOpenTileSelector::setupFont() { QVFontExt::setupFont(); }

void QVOpenTileSelector::drawCaption(CDrawContext* context, const CRect& rect, CHoriTxtAlign align)
{
	setupFont();
	context->setFont(font);
	context->setFontColor(alpha(cb(kWhiteCColor, kBlackCColor, 0.1), 0.7 + 0.3 * (active ? 1 : 0)));
	context->drawString(caption, rect, align, true);
}

void QVOpenTileSelector::drawView(CDrawContext* context, CRect rect)
{
	CRect face;
	if (showCaption)
	{
		face = getShapedRect(rect, 1.2, 0);
		QVSVG_Button::drawView(context, face);
		// The share of the width left for the text: a face 30 wide in a rectangle 100 wide leaves
		// 0.7. An empty rectangle would divide by zero.
		const double left = rect.getWidth() > 0 ? 1 - face.getWidth() / rect.getWidth() : 0;
		if (artwork)
			drawCaption(context, getSmallerRect(rect, left, 1.0, 11), kLeftText);
		else
			drawCaption(context, rect, kCenterText);
	}
	else
	{
		const CRect inner = getSmallerRect(rect, 0.9, 0.9, 3);
		face = getSmallerRect(inner, sizeFactor, sizeFactor, 3);
		QVSVG_Button::drawView(context, face);
		// A choice without an icon shows its name.
		if (!artwork && caption[0])
			drawCaption(context, rect, kCenterText);
	}
	if (artwork && artwork != placeholderArtwork && !keepFace && showMarker)
	{
		// The mark lies under the chosen picture, however wide the picker.
		const CRect bounds = artwork->getBounds(context);
		if (bounds.getHeight() > 0)
			face = getShapedRect(face, bounds.getWidth() / bounds.getHeight(), 3);
		const CRect view = getViewSize();
		// The mark takes its width from the picture but its height from the whole view: 15
		// percent, so 6 in a view 40 high, plus one scaler.
		CRect bar = getSmallerRect(CRect(face.left, view.top, face.right, view.bottom), 1.0, 0.15, 10);
		bar.bottom += scaler;
		context->setFillColor(CColor(255, 0, 0, 255));
		context->drawRect(bar, kDrawFilled);
	}
	// Called last so that an override paints over the mark. It also covers a face without artwork,
	// where the base drawView returns before its own call.
	drawSticker(context);
}
