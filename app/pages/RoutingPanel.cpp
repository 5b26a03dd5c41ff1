/*
 * Builds the routing panel's controls for the current model and carries state both ways between
 * them and the unit. addChildren reads the model first, since the positions from columnsOf and the
 * numbering of the sources depend on it. A USB or DIN click arrives in valueChanged, which shows
 * or hides the wire and sends the source's byte. A filter button opens, retargets or closes
 * filterPanel, while the masks stay in filterMask and outlast it. The set functions apply reported
 * values to the same arrays, where a null entry is a control the layout lacks and is skipped.
 */
#include "app/pages/RoutingPanel.h"

#include "app/pages/OX_DeviceRoutingView.h"
#include "app/pages/QV_Routing_Filter.h"
#include "app/pages/RoutingSwitches.h"
#include "app/views/ControlTagsShared.h"
#include "app/views/LEDView.h"
#include "app/views/OXWriring.h"

#include "artwork/SVGPathView.h"
#include "core/link/UnitCommands.h"
#include "core/snapshot/SnapshotLayout.h"
#include "core/state/SharedState.h"
#include "core/state/Versions.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"
#include "toolkit/views/QVTextLabel.h"

#include <cstdio>

using namespace VSTGUI;

namespace {

// Bases of the switch tags: adding a source number from 0 to 5 gives the tag, and valueChanged
// subtracts the base to get the source back.
const int32_t kUSB = fourCC("USB");
const int32_t kDIN = fourCC("DIN");
const int32_t kFilterTags[RoutingPanel::kFilterPorts] = {fourCC("FLTR"), fourCC("FLTS"), fourCC("FLTT"),
                                                         fourCC("FLTU")};
const CColor kOrange(255, 128, 0, 255);

// Where a family's routing controls stand, as fractions of the panel.
struct Columns
{
	// Jack k stands at x0 + dx * k. The extra columns are numbered after the jacks, so with four
	// jacks the extras are sources 4 and 5.
	int jacks;
	double x0, dx, selectorY;
	double usbOutX, dinOutX;
	double extraX[2]; // the MIDI inputs' columns: DIN-in and USB-in, or USB-in alone
	int extras;
	double filterX[RoutingPanel::kFilterPorts];
};

// Fills c only for families 0, 1, 2 and 8. For others it returns false and leaves c unset, so a
// caller must test the result or already know that the family is one of these.
bool columnsOf(int family, int model, Columns& c)
{
	switch (family)
	{
	case 0:
		// The filter positions stay zero here and in family 1, because addFilterRow runs only for
		// families 2 and 8.
		c = {1, 0.41, 0.0925, 0.29, 0.648, 0.765, {0.573, 0}, 1, {}};
		return true;
	case 1:
		c = {4, 0.212, 0.075, 0.29, 0.73, 0.776, {0.665, 0}, 1, {}};
		return true;
	case 2:
		c = {3, 0.231, 0.0925, 0.21, 0.73, 0.765, {0.59, 0.67}, 2, {0.67, 0.73, 0.59, 0.765}};
		return true;
	case 8:
		if (model == 10)
			c = {4, 0.2332, 0.0682, 0.17, 0.73, 0.769, {0.5825, 0.692}, 2, {0.692, 0.73, 0.5825, 0.769}};
		else
			c = {4, 0.222, 0.0716, 0.23, 0.73, 0.776, {0.586, 0.67}, 2, {0.67, 0.73, 0.586, 0.776}};
		return true;
	default:
		return false;
	}
}

constexpr double kTransformerRow = 0.62;
constexpr double kUSBRow = 0.72;
constexpr double kDINRow = 0.84;

// Null is accepted, so callers can loop over all sources without asking which switches the layout
// has.
void setOn(QVButton* b, bool on)
{
	if (!b)
		return;
	b->setValue(on ? 1.f : 0.f);
	b->invalid();
}

void show(BentLine* wire, bool on)
{
	if (wire)
	{
		wire->setCanSee(on);
		wire->invalid();
	}
}

void flash(QVButton* b)
{
	if (b)
		b->flashTimer->arm();
}

} // namespace

RoutingPanel::RoutingPanel(const CRect& rect, float scale, VSTGUI::IControlListener* listener,
                           QVTipMan* tipMan, SVGPathView* artwork)
    : QVContainer(rect, scale, listener, tipMan), artwork(artwork)
{}

int RoutingPanel::sourceCount() const
{
	Columns c;
	return columnsOf(layoutClass, model, c) ? c.jacks + c.extras : 1;
}

// Here x and y are fractions of the panel and mark the switch's centre, while w and h are sizes
// before scaling. The listener in `to` decides who handles the click: this panel for the USB and
// DIN switches, the outer listener for the Transformer ones.
QVSVG_Button* RoutingPanel::addSwitch(double x, double y, double w, double h, long tag,
                                      QV_SVG_BaseObject* art, const char* tip, VSTGUI::IControlListener* to)
{
	const float s = getScaler();
	const CRect r(0, 0, getWidth(), getHeight());
	const CRect face = setCenterOnPoint(CRect(0, 0, w * s, h * s), getPoint(r, x, y));
	auto* b =
	    new QVSVG_Button(face, to, tag, art, QVSVG_Common::kUnset, s, tipMan, tip, nullptr, nullptr, 1.f);
	b->setOffColor(alpha(kWhiteCColor, 0.4));
	b->setOnColor(kWhiteCColor);
	b->flashColor = CColor(255, 179, 0, 255);
	addView(b);
	return b;
}

// Creates everything that belongs to source k. It ignores the result of columnsOf, so it may be
// called only for a known family, as addChildren does.
void RoutingPanel::addSourceColumn(int k, double x, bool withSelector, double selectorY)
{
	const float s = getScaler();
	const CRect r(0, 0, getWidth(), getHeight());
	Columns c;
	columnsOf(layoutClass, model, c);
	// There are only four selectors for up to six sources, so the index is checked before the
	// array is written.
	if (withSelector && k < kSelectors)
	{
		const CRect face = setCenterOnPoint(CRect(0, 0, 25 * s, 20 * s), getPoint(r, x, selectorY));
		resolution[k] = new ResolutionSelector(face, listener, ControlTag::kResolution[k], s, tipMan);
		addView(resolution[k]);
	}
	// Each wire starts just below its switch row (0.74 under the USB row at 0.72, 0.88 under the
	// DIN row at 0.84) and ends at the column of its output.
	const CPoint usbFrom = getPoint(r, x, 0.74), usbTo = getPoint(r, c.usbOutX, 0.775);
	const CPoint dinFrom = getPoint(r, x, 0.88), dinTo = getPoint(r, c.dinOutX, 0.91);
	usbWire[k] = new BentLine(CRect(usbFrom.x, usbFrom.y, usbTo.x, usbTo.y), s);
	dinWire[k] = new BentLine(CRect(dinFrom.x, dinFrom.y, dinTo.x, dinTo.y), s);
	// Wires start hidden and appear when a click or setRoutes turns the route on.
	usbWire[k]->setCanSee(false);
	dinWire[k]->setCanSee(false);
	addView(usbWire[k]);
	addView(dinWire[k]);
	transformerSwitch[k] =
	    addSwitch(x, kTransformerRow, 20, 20, ControlTag::kSendToTransformer + k,
	              artwork ? &artwork->mSVG_WAND : nullptr, "Send to Transformer", listener);
	usbSwitch[k] = addSwitch(x, kUSBRow, 25, 20, kUSB + k, artwork ? &artwork->mSVG_USB_PORT : nullptr,
	                         "Send to USB MIDI", this);
	dinSwitch[k] = addSwitch(x, kDINRow, 25, 20, kDIN + k, artwork ? &artwork->mSVG_MIDI_PORT : nullptr,
	                         "Send to MIDI DIN Out", this);
}

// Uses the filter positions of columnsOf without testing its result, so it needs family 2 or 8.
// The button index j is also the port number: USB in, USB out, DIN in, DIN out.
void RoutingPanel::addFilterRow(const CRect& r)
{
	const float s = getScaler();
	Columns c;
	columnsOf(layoutClass, model, c);
	CRect labelRect = getSmallerRect(r, 0.2, 0.08, 11);
	labelRect.offset(0, 0.48 * r.getHeight());
	rowLabel[4] = new QVTextLabel(labelRect, "MIDI FILTERS", 10, s, true, kWhiteCColor);
	rowLabel[4]->setHoriAlign(kCenterText);
	rowLabel[4]->setBackColor(CColor(255, 255, 255, 0));
	rowLabel[4]->setFrameColor(CColor(255, 255, 255, 0));
	addView(rowLabel[4]);

	static const char* const kTips[kFilterPorts] = {"USB In Filter", "USB out Filter", "DIN In Filter",
	                                                "DIN Out Filter"};
	const bool usable = qualify(2, 9, 0, 4);
	for (int j = 0; j < kFilterPorts; ++j)
	{
		QV_SVG_BaseObject* art = nullptr;
		// Even ports are inputs and take the downward artwork, odd ports are outputs and take the
		// upward one.
		if (artwork)
			art = j % 2 == 0 ? static_cast<QV_SVG_BaseObject*>(&artwork->mSVG_FILTER_DOWN)
			                 : &artwork->mSVG_FILTER_UP;
		const CRect cell =
		    setCenterOnPoint(getSmallerRect(r, 0.04, 0.08, 3), getPoint(r, c.filterX[j], 0.515));
		auto* b = new QVSVG_Button(getSmallerPx(cell, 2, 2, 3), this, kFilterTags[j], art,
		                           QVSVG_Common::kUnset, s, tipMan, kTips[j], "---", "---", 1.f);
		b->setOffColor(alpha(cb(kWhiteCColor, kOrange, 0.2), 0.1));
		b->setOnColor(alpha(cb(kWhiteCColor, kOrange, 0.1), 0.4));
		b->flashColor = CColor(255, 179, 0, 255);
		// Without the required firmware the buttons keep their place but are dimmed and take no
		// mouse input, and they carry the reason as text.
		if (!usable)
		{
			b->setMouseEnabled(false);
			b->setEnabled(false);
			b->setDimmed(true);
			std::snprintf(b->naText, sizeof b->naText, "%s", "Must update firmware first!");
		}
		filterButton[j] = b;
		addView(b);
	}
}

void RoutingPanel::addChildren()
{
	// The model and its family come first: columnsOf, sourceCount and the choices below all read
	// them.
	model = curDevMem.load().modelType();
	layoutClass = familyOfType(model);
	// True when any of bits 1 to 3 of the model is set: model 10 (binary 1010) passes, 0 and 1 do
	// not.
	newerUnit = (model & 0x0E) != 0;
	const float s = getScaler();
	const CRect r(0, 0, getWidth(), getHeight());
	const CRect d = getShapedRect(getSmallerPx(r, 50 * s, 50 * s, 3), 2.04485, 3);
	Columns c;
	const bool known = columnsOf(layoutClass, model, c);
	const bool dinUnit = layoutClass == 2 || layoutClass == 8;

	// The offsets a and b are fractions of the shaped rectangle d, not of the whole panel.
	auto label = [&](int index, const char* text, double a, double b) {
		CRect lr = getSmallerRect(d, 0.18, 0.08, 2);
		lr.offset(a * d.getWidth(), b * d.getHeight());
		auto* l = new QVTextLabel(lr, text, 10, s, true, kWhiteCColor);
		l->setHoriAlign(kLeftText);
		l->setBackColor(CColor(83, 83, 83, 178));
		l->setFrameColor(CColor(255, 255, 255, 0));
		rowLabel[index] = l;
		addView(l);
	};
	if (dinUnit)
	{
		label(0, "SEND TO USB", -0.05, 0.28);
		label(1, "SEND TO DIN", -0.05, 0.428);
	}
	label(2, "TRANSFORM", -0.046, 0.155);
	const bool selectors = newerUnit && qualify(2, 8, 2, -1);
	// On the row of the resolution switches it names: lower, it ran into an
	// OXIO's picture.
	if (selectors)
		label(3, "RESOLUTION", -0.0475,
		      known ? (getPoint(r, 0, c.selectorY).y - d.getCenter().y) / d.getHeight() : -0.26);

	CRect pic = getSmallerRect(d, 0.8, 0.5, 1);
	pic.offset(0, (dinUnit ? -0.1 : 0.1) * pic.getHeight());
	picture = new OX_DeviceRoutingView(pic, s, artwork);
	addView(picture);

	// Families 0 and 1 get two lamps and any other layout four. The entries left null are skipped
	// by flashActivity.
	const int lamps = layoutClass == 0 || layoutClass == 1 ? 2 : 4;
	for (int i = 0; i < lamps; ++i)
	{
		lamp[i] = new LEDView(getLED(pic, i), 1.f);
		lamp[i]->colour = CColor(255, 0, 0, 255);
		lamp[i]->shape = 1;
		addView(lamp[i]);
	}

	wiring = new OXWriring(r, s);
	addView(wiring);

	if (known)
	{
		// Jacks take the first source numbers and the extras follow, so the bits in setRoutes
		// match the switches. Family 2 has jacks 0 to 2 and extras 3 and 4. Extras get no
		// resolution selector.
		for (int k = 0; k < c.jacks; ++k)
			addSourceColumn(k, c.x0 + c.dx * k, selectors, c.selectorY);
		if (dinUnit)
			for (int e = 0; e < 2; ++e)
				addSourceColumn(c.jacks + e, c.extraX[e], false, 0);
	}
	// Without DIN ports the input after the jacks gets only a Transformer switch, and the
	// loop-back switch stands in its USB row. The index is 1 for family 0 and 4 for family 1; an
	// unknown family has no jacks and uses 0.
	if (!dinUnit)
	{
		const int n = known ? c.jacks : 0;
		const double x = known ? c.extraX[0] : 0.0;
		transformerSwitch[n] =
		    addSwitch(x, kTransformerRow, 20, 20, ControlTag::kSendToTransformer + n,
		              artwork ? &artwork->mSVG_WAND : nullptr, "Send to Transformer", listener);
		const CRect face = setCenterOnPoint(CRect(0, 0, 25 * s, 15 * s), getPoint(r, x, kUSBRow));
		loopSwitch = new Use_LoopBack(face, listener, ControlTag::kLoopUsb, s, tipMan, "Loop USB MIDI");
		loopSwitch->artworkStore = artwork;
		addView(loopSwitch);
	}
	if (dinUnit)
		addFilterRow(r);
}

// Forgets the child views without deleting them. filterMask is left alone, so the masks are still
// there when the children are built again.
void RoutingPanel::zeroPointers()
{
	for (int k = 0; k < kSources; ++k)
	{
		usbSwitch[k] = dinSwitch[k] = transformerSwitch[k] = nullptr;
		usbWire[k] = dinWire[k] = nullptr;
	}
	for (auto*& b : filterButton)
		b = nullptr;
	for (auto*& sel : resolution)
		sel = nullptr;
	for (auto*& l : rowLabel)
		l = nullptr;
	for (auto*& l : lamp)
		l = nullptr;
	picture = nullptr;
	loopSwitch = nullptr;
	wiring = nullptr;
	filterPanel = nullptr;
}

// Sends both routes of source k in one byte, bit 0 for USB and bit 1 for DIN, so a click on one
// switch also repeats the state of the other. The value is scaled by 127: both routes on give 3 /
// 127, about 0.024.
void RoutingPanel::sendRoutingByte(int k)
{
	// While a report is being applied, a changed switch must not send the same routing back to the
	// unit.
	if (updatingFromDevice)
		return;
	int byte = 0;
	if (usbSwitch[k] && usbSwitch[k]->getValue() > 0.5f)
		byte |= 1;
	if (dinSwitch[k] && dinSwitch[k]->getValue() != 0.f)
		byte |= 2;
	unit.send(UnitCommand::kSourceRouting, static_cast<float>(byte) / 127.f, k);
}

// Tells controls apart by tag: six USB tags, six DIN tags, the four filter buttons, and last the
// small bit numbers of the filter panel's boxes. The early returns keep each change to one branch.
void RoutingPanel::valueChanged(CControl* control)
{
	const int32_t tag = control->getTag();
	if (tag >= kUSB && tag < kUSB + kSources)
	{
		const int k = tag - kUSB;
		show(usbWire[k], control->getValue() > 0.5f);
		sendRoutingByte(k);
		return;
	}
	if (tag >= kDIN && tag < kDIN + kSources)
	{
		const int k = tag - kDIN;
		show(dinWire[k], control->getValue() > 0.5f);
		sendRoutingByte(k);
		return;
	}
	for (int j = 0; j < kFilterPorts; ++j)
		if (tag == kFilterTags[j])
		{
			showFilterPanel(j);
			return;
		}
	// A filter panel's check box, after it has sent its command and
	// updated its mask.
	if (tag >= 0 && tag <= 14 && filterPanel && filterPanel->port >= 0 && filterPanel->port < kFilterPorts)
		filterMask[filterPanel->port] = filterPanel->mask;
}

void RoutingPanel::showFilterPanel(int port)
{
	if (port < 0 || port >= kFilterPorts)
		return;
	static const char* const kTitles[kFilterPorts] = {
	    "USB MIDI in - Messages to filter", "USB MIDI out - Messages to filter",
	    "DIN MIDI in - Messages to filter", "DIN MIDI out - Messages to filter"};
	const CRect r(0, 0, getWidth(), getHeight());
	// Asking for the port already shown closes the panel. The member is cleared before the view is
	// removed, so nothing can reach the old panel through it.
	if (filterPanel && filterPanel->port == port)
	{
		QV_Routing_Filter* closing = filterPanel;
		filterPanel = nullptr;
		removeView(closing, true);
		setOn(filterButton[port], false);
		return;
	}
	if (filterPanel)
	{
		if (filterPanel->port >= 0 && filterPanel->port < kFilterPorts)
			setOn(filterButton[filterPanel->port], false);
		// An open panel is reused for another port: port and mask change together, so later clicks
		// are sent and stored for the new port.
		filterPanel->port = port;
		filterPanel->mask = filterMask[port];
		filterPanel->updateFilter(filterPanel->mask);
	}
	else
	{
		const CRect area = getSmallerRect(getSmallerRect(r, 1.0, 0.44, 10), 0.99, 0.94, 3);
		filterPanel = new QV_Routing_Filter(area, getScaler(), this, tipMan, artwork);
		// The filter sends through its own copy of unit, so it is set before a box can be clicked.
		filterPanel->unit = unit;
		filterPanel->setBackgroundColor(cb(CColor(0, 0, 0, 255), kWhiteCColor, 0.15));
		// The filter's addChildren reads columns and mask, so both are set before the panel is
		// added. With the default of one column only four boxes would be created.
		filterPanel->columns = 3;
		filterPanel->port = port;
		filterPanel->mask = filterMask[port];
		addView(filterPanel);
		filterPanel->updateFilter(filterPanel->mask);
	}
	// The title label exists only once the filter has built its children, and setTitle does
	// nothing before that, so this comes after addView.
	filterPanel->setTitle(kTitles[port]);
}

// Bit k of each byte stands for source k: usbBits of 5 turns on USB for sources 0 and 2 and off
// for the rest. Switch and wire are set together so that they agree.
void RoutingPanel::setRoutes(uint8_t usbBits, uint8_t dinBits)
{
	for (int k = 0; k < kSources; ++k)
	{
		const bool usb = (usbBits >> k) & 1;
		const bool din = (dinBits >> k) & 1;
		setOn(usbSwitch[k], usb);
		show(usbWire[k], usb);
		setOn(dinSwitch[k], din);
		show(dinWire[k], din);
	}
}

void RoutingPanel::flashActivity(uint8_t lampBits, uint8_t filterBits)
{
	// Unit lamps by the unit's activity bits: 1 and 5, 2 and 6, 0 and 4, 3 and 7.
	static const int kLampOfBit[8] = {2, 0, 1, 3, 2, 0, 1, 3};
	// Two bits share each lamp, so the hits are collected first and a lamp flashes once per call:
	// 0x22 sets bits 1 and 5, which both mean lamp 0.
	bool lit[kLamps] = {};
	for (int b = 0; b < 8; ++b)
		if ((lampBits >> b) & 1)
			lit[kLampOfBit[b]] = true;
	for (int i = 0; i < kLamps; ++i)
		if (lit[i] && lamp[i])
			lamp[i]->flash(CColor(0, 255, 0, 255));
	// USB in, DIN in, USB out, DIN out.
	static const int kButtonOfBit[4] = {0, 2, 1, 3};
	// Reported bits and buttons are ordered differently: bit 1 is DIN in, which is button 2.
	for (int b = 0; b < 4; ++b)
		if ((filterBits >> b) & 1)
			flash(filterButton[kButtonOfBit[b]]);
}

// Only the first count switches are changed; those beyond it keep their state. The second limit
// keeps a larger count inside the array.
void RoutingPanel::setTransformerBits(uint8_t bits, int count)
{
	for (int k = 0; k < count && k < kSources; ++k)
		if (transformerSwitch[k])
			setOn(transformerSwitch[k], (bits >> k) & 1);
}

void RoutingPanel::setLoop(bool on)
{
	// The loop switch exists only on layouts without DIN ports; on the others the report has no
	// effect here.
	if (loopSwitch)
		setOn(loopSwitch, on);
}

void RoutingPanel::setLevels(const uint8_t levels[kSelectors])
{
	for (int k = 0; k < kSelectors; ++k)
		if (resolution[k])
			resolution[k]->setLevel(levels[k]);
}

// Reads twelve bytes as six words, low byte first: 0x00, 0x40 gives 0x4000, which is bit 14, Note
// On / Off. It stores the masks and does not touch filterPanel.
void RoutingPanel::setFilterMasks(const uint8_t* w)
{
	for (int p = 0; p < kSources; ++p)
		filterMask[p] = static_cast<uint32_t>(w[2 * p] | (w[2 * p + 1] << 8));
}
