#pragma once
// A small button drawn as a bug. Any click opens the maker's bug-report
// page in the desktop's browser, with product, system, software version,
// build type and the current unit's firmware version as query, then tells
// the listener.

#include "toolkit/controls/QVButton.h"

#include <string>

class QVBugReportButton : public QVButton
{
public:
	static constexpr int32_t kTag = fourCC("bug");

	// Push button with the title "Report a Bug" and no state texts.
	QVBugReportButton(const CRect& rect, IControlListener* listener, float scale, QVTipMan* tipMan);

	// base + "/bugReport.php?product=OXC&os=Windows&version=2.9.5.17"
	// "&type=standalone&firmVer=" + firmware.
	static std::string buildAddress(const std::string& base, const char* firmware);
	// The address for the configured base and the current unit's firmware.
	static std::string address();

	// The icon's parts for a view rectangle.
	static CRect bodyRect(const CRect& view);
	static CRect legsRect(const CRect& view);

	void drawImage(CDrawContext* context) override;
	// Opens the page without waiting for the browser, then reports.
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
};
