/*
 * Builds the icon column from top to bottom: a panel behind, then one rectangle that moves down a
 * row after each button, and the firmware icon placed separately from the whole bar. The buttons
 * are children of the container and get the bar's listener and a tag each; the pointers kept here
 * only give access to them, and zeroPointers clears them.
 */
#include "app/views/PageBar.h"

#include "app/views/ControlTagsShared.h"
#include "artwork/SVGPathView.h"

#include "core/state/SharedState.h"

#include "platform/gui/CFrame.h"

#include <cstdio>

using namespace VSTGUI;

namespace {

const CColor kArtworkOwn(255, 255, 255, 0);

} // namespace

const char* PageBar::transformerVideo = "trnsfrmHelp";

PageBar::PageBar(const CRect& rect, float scale, IControlListener* listener, QVTipMan* tipMan,
                 SVGPathView* artwork)
    : QVContainer(rect, scale, listener, tipMan), artwork(artwork)
{}

void PageBar::setAutoSelectColours(QVButton* button)
{
	button->setOnColor(CColor(240, 232, 209, 255));
	button->setOffColor(alpha(kWhiteCColor, 0.2));
}

CRect PageBar::firstButtonRect(const CRect& bar)
{
	// For a bar 46 wide and taller than that, the tile is 46 by 40, and 90 % of it is 41.4 by 36,
	// starting at 2.3, 2.
	return getSmallerRect(getShapedRect(bar, 1.15, 0), 0.9, 0.9, 3);
}

QVSVG_Button* PageBar::addPageButton(const CRect& rect, int32_t tag, const char* title,
                                     QV_SVG_BaseObject* art, CColor colour, float scale, float sizeFactor)
{
	auto* button =
	    new QVSVG_Button(rect, listener, tag, art, colour, scale, tipMan, title, "---", "---", sizeFactor);
	addView(button);
	return button;
}

void PageBar::addChildren()
{
	const CRect r(0, 0, getWidth(), getHeight());
	const float s = getScaler();
	backPanel = new QVTileBar(r, CColor(255, 255, 255, 0),
	                          cb(CColor(127, 127, 127, 255), CColor(0, 0, 0, 255), 0.55), 1, 2, s);
	addView(backPanel);

	CRect b = firstButtonRect(r);
	// Without artwork the method stops here and the button pointers stay null, those of auto
	// select and firmware included.
	if (!artwork)
		return;
	// Rows step by the reduced height, so the buttons touch: with h at 36 the page buttons start
	// at 2, 38, 74 and 110, and the extra tenth after them puts auto select at 149.6.
	const double h = b.getHeight();
	auto latching = [](QVButton* button) {
		button->setLatchButton(true);
		button->setPushButton(true);
		return button;
	};

	editorButton =
	    addPageButton(b, ControlTag::kPageEditor, "Input Editor", &artwork->mSVG_JACK, kArtworkOwn, s, 1);
	latching(editorButton)->setValue(1);
	b.offset(0, h);
	routingButton =
	    addPageButton(b, ControlTag::kPageRouting, "Routing", &artwork->mSVG_ROUTING, kArtworkOwn, s, 1);
	latching(routingButton);
	b.offset(0, h);
	transformerButton = addPageButton(b, ControlTag::kPageTransformer, "Transformer", &artwork->mSVG_WAND,
	                                  kWhiteCColor, s, 1);
	latching(transformerButton);
	// Bounded by the button's own array: a longer identifier would be cut but still terminated.
	std::snprintf(transformerButton->helpVideo, sizeof(transformerButton->helpVideo), "%s", transformerVideo);
	b.offset(0, h);
	snapshotButton = addPageButton(b, ControlTag::kPageSnapshots, "Snapshot Manager",
	                               &artwork->mSVG_PRESETS_ICON, kArtworkOwn, s, 1);
	latching(snapshotButton);
	b.offset(0, 1.1 * h);

	autoButton = new QVAutoButton(b, listener, ControlTag::kAutoSelect, s, tipMan);
	autoButton->setPushButton(true);
	autoButton->setLatchButton(true);
	autoButton->setOverlayColor(alpha(kWhiteCColor, 0.7));
	// Starts from the shared follow setting, so a bar built anew shows the state in force.
	autoButton->setValue(oxuf.follow != 0 ? 1.f : 0.f);
	setAutoSelectColours(autoButton);
	// The vector buttons place their overlay so from their constructor.
	autoButton->setOverlayRect(0.7, 0.2, 0, 0.2, 0);
	addView(autoButton);
	b.offset(0, h);

	optionsButton =
	    addPageButton(b, ControlTag::kAppSettings, "App Settings", &artwork->mSVG_COG2, kArtworkOwn, s, 0.8f);
	latching(optionsButton);
	// On and off share one colour, so the line colour does not tell whether the button is latched.
	optionsButton->setOnColor(alpha(kWhiteCColor, 0.7));
	optionsButton->setOffColor(alpha(kWhiteCColor, 0.7));
	optionsButton->setAlwaysMouseExit(true);
	b.offset(0, h);

	// Built at the frame's zoom rather than the bar's scale, so its overlay
	// and texts keep their design size.
	const float zoom = getFrame() ? static_cast<float>(getFrame()->getZoom()) : 1.f;
	pdfButton = addPageButton(b, ControlTag::kManual, "Open Manual", &artwork->mSVG_PDF_MANUAL, kArtworkOwn,
	                          zoom, 0.9f);
	pdfButton->setPushButton(true);
	pdfButton->setOverlayColor(alpha(kWhiteCColor, 0.65));
	pdfButton->setOnColor(alpha(kWhiteCColor, 0.65));
	pdfButton->setOffColor(alpha(kWhiteCColor, 0.65));

	firmwareButton = new FirmwareIcon(getShapedRect(r, 1, 10), listener, ControlTag::kFirmware,
	                                  &artwork->mSVG_FIRMWARE_ICON, kArtworkOwn, s, tipMan, "Update Firmware",
	                                  "---", "---", 0.8f);
	addView(firmwareButton);
}

void PageBar::zeroPointers()
{
	// Only the pointers are cleared; nothing is deleted here. artwork stays, as it was handed in
	// and addChildren needs it to build the buttons again.
	backPanel = nullptr;
	editorButton = routingButton = transformerButton = snapshotButton = nullptr;
	autoButton = nullptr;
	optionsButton = pdfButton = nullptr;
	firmwareButton = nullptr;
}
