/*
 * Draws a bug icon and, on a press, hands a web address carrying the software and firmware
 * versions to the desktop's opener. The press calls address, which fetches the firmware text and
 * the configured base and lets buildAddress join them. The listener is told after the opener call,
 * whatever came of it.
 */
#include "toolkit/controls/QVBugReportButton.h"

#include "toolkit/controls/ControlPaint.h"

#include "core/services/QVOS.h"
#include "core/services/QV_Config.h"
#include "core/state/Versions.h"

#include "platform/gui/CDrawContext.h"

#include <cstdio>

using namespace VSTGUI;

QVBugReportButton::QVBugReportButton(const CRect& rect, IControlListener* listener, float scale,
                                     QVTipMan* tipMan)
    : QVButton(rect, listener, kTag, nullptr, "Report a Bug", scale, tipMan, "---", "---")
{
	pushButton = true;
}

std::string QVBugReportButton::buildAddress(const std::string& base, const char* firmware)
{
	char version[64];
	std::snprintf(version, sizeof(version), "%d.%d.%d.%d", kSoftwareMajor, kSoftwareMinor, kSoftwarePatch,
	              kSoftwareBuild);
	std::string address = base;
	address += "/bugReport.php?product=";
	address += "OXC";
	address += "&os=Windows";
	address += "&version=";
	address += version;
	address += "&type=standalone";
	address += "&firmVer=";
	// A null firmware leaves the last query value empty; appending a null pointer to a std::string
	// is undefined.
	address += firmware ? firmware : "";
	return address;
}

std::string QVBugReportButton::address()
{
	char firmware[256];
	getFirmVerString(firmware, true, sizeof(firmware));
	return buildAddress(QV_Config::get().bugReportBase, firmware);
}

CRect QVBugReportButton::bodyRect(const CRect& view)
{
	return getShapedRect(getSmallerRect(view, 0.3, -1, 3), 0.5, 3);
}

CRect QVBugReportButton::legsRect(const CRect& view) { return getSmallerRect(view, 0.9, -1, 3); }

// Replaces the base class's press handling, so there is no toggle, flash or help here and the
// value stays as it is.
CMouseEventResult QVBugReportButton::onMouseDown(CPoint&, const CButtonState&)
{
	// Started without a shell and not waited for: some desktops' openers
	// return only when the browser closes. A failure shows nothing.
	QVOS::openWithDesktop(address().c_str());
	valueChanged();
	return kMouseEventHandled;
}

void QVBugReportButton::drawImage(CDrawContext* context)
{
	const CRect view = getViewSize();
	auto body = owned(context->createGraphicsPath());
	if (!body)
		return;
	body->addEllipse(bodyRect(view));
	const CColor colour = alpha(CColor(255, 255, 255, 255), 0.9);
	// Both colours are set once: the fill colour serves the body, the frame colour the legs
	// stroked at the end.
	context->setFrameColor(colour);
	context->setFillColor(colour);
	context->drawGraphicsPath(body.get(), CDrawContext::kPathFilled);

	const CRect l = legsRect(view);
	context->setLineWidth(getScaler());
	auto legs = owned(context->createGraphicsPath());
	if (!legs)
		return;
	const CPoint centre = getPointOnRect(l, 0.5, 0.5);
	// Each row holds a leg's outer end and its knee as fractions of the legs rectangle; the centre
	// follows as the third point. The last three rows mirror the first three with x turned into 1
	// - x, so 0.15 pairs with 0.85 and 0.25 with 0.75.
	static const double kLegs[6][4] = {
	    {0.15, 0.9, 0.25, 0.7}, {0.15, 0.6, 0.25, 0.5}, {0.2, 0.15, 0.25, 0.3},
	    {0.85, 0.9, 0.75, 0.7}, {0.85, 0.6, 0.75, 0.5}, {0.8, 0.15, 0.75, 0.3},
	};
	for (const auto& leg : kLegs)
		controlpaint::addPolyline(
		    legs.get(), {getPointOnRect(l, leg[0], leg[1]), getPointOnRect(l, leg[2], leg[3]), centre});
	context->drawGraphicsPath(legs.get(), CDrawContext::kPathStroked);
}
