/*
 * Builds the MIDI routing page around a RoutingPanel and keeps it in step with the unit.
 * addChildren binds the unit, passes that binding to the panel and sends requests; the answers
 * come back through handleReport, which writes them into the controls. The firmware version and
 * header layout decide which fields exist and which requests are sent, so a null pointer stands
 * for a field this unit does not have.
 */
#include "app/pages/OXC_Routing.h"

#include "app/pages/RoutingPanel.h"
#include "app/views/ControlTagsShared.h"

#include "core/link/ReportCodes.h"
#include "core/link/UnitCommands.h"
#include "core/state/SharedState.h"
#include "core/state/Versions.h"
#include "toolkit/controls/QVCheckBoxAndText.h"
#include "toolkit/editing/QVNumericTextEdit.h"
#include "toolkit/views/QVMovableViews.h"
#include "toolkit/views/QVTextLabel.h"

using namespace VSTGUI;

namespace {

// Maps channels 1 to 16 onto a control's 0 to 1: channel 1 gives 0, 10 gives 0.6 and 16 gives 1.
float channelValue(int channel) { return static_cast<float>(channel - 1) / 15.f; }

} // namespace

bool OXC_Routing::newerLayout() { return curDevMem.load().hasGlobalBlock(); }

void OXC_Routing::addChildren()
{
	const float s = getScaler();
	const CRect p(0, 0, getWidth(), getHeight());
	const bool newer = newerLayout();

	background = new QVTileBar(p, kTransparentCColor,
	                           cb(CColor(127, 127, 127, 255), CColor(0, 0, 0, 255), 0.35), 1, 2, s);
	addView(background);

	CRect t = getSmallerRect(p, 0.29, 0.08, 0);
	t.offset(newer ? 0.01 * p.getWidth() : 0, 0.01 * p.getWidth());
	title = new QVTextLabel(t, newer ? "MIDI ROUTING" : "MIDI Transformer", 12, s, true, kWhiteCColor);
	title->setHoriAlign(newer ? kLeftText : kCenterText);
	title->setBackColor(kTransparentCColor);
	title->setFrameColor(kTransparentCColor);
	addView(title);

	// Bound before the panel takes its copy and before the first request, so both address the same
	// unit.
	unit.bindCurrent();
	panel = new RoutingPanel(p, s, listener, tipMan, artwork);
	panel->unit = unit;
	panel->setBackgroundColor(kTransparentCColor);
	addView(panel);
	unit.send(UnitCommand::kRoutesRequest, 0.f, oxuf.curJack.load());

	if (!newer)
		addChannelRow(p);
	sendStateRequests();
}

void OXC_Routing::addChannelRow(const CRect& p)
{
	const float s = getScaler();
	CRect c = getSmallerRect(p, 0.29, 0.08, 0);
	c.offset(0.14 * p.getHeight(), 0.1 * p.getHeight());
	auto field = [&](const CRect& r, int32_t tag, float minimum, float maximum, const char* caption) {
		auto* f = new QVNumericTextEdit(r, listener, tag, minimum, maximum, 0, caption, s, 12, 30, 5,
		                                kWhiteCColor, alpha(CColor(0, 0, 0, 255), 0.2), kWhiteCColor);
		addView(f);
		return f;
	};
	double step = 1.15;
	if (qualify(2, 6, 0, 1))
	{
		const CRect square = getShapedRect(getSmallerRect(c, 0.85, 0.85, 2), 1.0, 0);
		oneChannel = new QVCheckBoxAndText(square, listener, ControlTag::kOneChannel, "", s, kWhiteCColor,
		                                   alpha(CColor(0, 0, 0, 255), 0.3), 12, 10, 0, 4, tipMan,
		                                   "Only Process One Channel", nullptr, nullptr, 0);
		addView(oneChannel);
		c.offset(square.getWidth(), 0);
		inputChannel = field(c, ControlTag::kInputChannel, 1, 16, "Input Channel");
		// The input channel stays locked until the unit reports that it processes one channel.
		setOneChannel(false);
		c.offset(1.09 * 0.95 * c.getWidth(), 0);
		step = 1.09;
	}
	outputChannel = field(c, ControlTag::kOutputChannel, 1, 16, "Output Channel");
	if (qualify(2, 6, -1, -1))
	{
		c.offset(step * 0.85 * c.getWidth(), 0);
		transpose = field(c, ControlTag::kTranspose, -60, 67, "Transpose");
		// The range -60 to 67 spans 127 steps, so no transposition lies at 60/127.
		transpose->setDefaultValue(60.f / 127.f);
		transpose->setValue(60.f / 127.f);
	}
}

void OXC_Routing::sendStateRequests()
{
	const int jack = oxuf.curJack.load();
	if (qualify(2, 7, 0, 1))
		unit.send(UnitCommand::kSummaryRequest, 0.f, jack);
	else
		for (int cmd :
		     {UnitCommand::kOutputChannelRequest, UnitCommand::kChannelsRequest, UnitCommand::kLoopRequest})
			unit.send(static_cast<unsigned char>(cmd), 0.f, jack);
}

void OXC_Routing::zeroPointers()
{
	panel = nullptr;
	outputChannel = nullptr;
	inputChannel = nullptr;
	oneChannel = nullptr;
	transpose = nullptr;
	title = nullptr;
	background = nullptr;
}

void OXC_Routing::setOneChannel(bool on)
{
	// Compared first, so that a repeated report causes no repaint.
	if (oneChannel && (oneChannel->getValue() > 0.5f) != on)
	{
		oneChannel->setValue(on ? 1.f : 0.f);
		oneChannel->invalid();
	}
	if (!inputChannel || (inputChannel->inputEnabled == on && inputChannel->getMouseEnabled() == on))
		return;
	inputChannel->inputEnabled = on;
	inputChannel->setMouseEnabled(on);
	inputChannel->invalid();
}

// A negative input channel leaves that field alone, for reports that carry the output channel
// only.
void OXC_Routing::setChannels(int in, int out)
{
	if (inputChannel && in >= 0)
	{
		inputChannel->setValue(channelValue(in));
		inputChannel->invalid();
	}
	if (outputChannel)
	{
		outputChannel->setValue(channelValue(out));
		outputChannel->invalid();
	}
}

void OXC_Routing::handleReport(const ReportCode::ServedReport& r)
{
	// A report can arrive while the page has no controls.
	if (!panel)
		return;
	// Channels in 0x88 and 0x89 are stored less one from firmware 2.6.0.1 on.
	const int shift = qualify(2, 6, 0, 1) ? 1 : 0;
	// Marks the changes below as the unit's own. It is cleared at the end of the function, so the
	// cases must break and not return.
	panel->updatingFromDevice = true;
	using enum ReportCode::Served;
	switch (r.code())
	{
	case kGlobalBlock:
		panel->setRoutes(r[4], r[5]);
		break;
	case kActivity:
		panel->flashActivity(r[4], r[5]);
		break;
	case kOutputChannel:
		if (outputChannel)
			setChannels(-1, (r[4] & 0x0F) + shift);
		break;
	case kChannelTransformer:
		if (outputChannel)
		{
			setOneChannel(r[6] != 0);
			// The high four bits are the input, the low four the output: 0x3A with a shift of 1
			// gives channels 4 and 11.
			setChannels((r[5] >> 4) + shift, (r[5] & 0x0F) + shift);
		}
		panel->setTransformerBits(r[4], 5);
		break;
	case kLoopUsb:
		panel->setLoop(r[4] != 0);
		break;
	case kRoutingSummary:
		if (outputChannel)
		{
			setOneChannel(r[6] != 0);
			setChannels((r[5] >> 4) + 1, (r[5] & 0x0F) + 1);
			if (transpose)
			{
				// The byte is the position in the range: 60 shows 0 and 72 shows 12.
				transpose->setValue(r[8] / 127.f);
				transpose->invalid();
			}
		}
		panel->setTransformerBits(r[4], RoutingPanel::kSources);
		panel->setLoop(r[7] != 0);
		panel->setLevels(r + 9);
		panel->setFilterMasks(r + 20);
		break;
	default:
		break;
	}
	panel->updatingFromDevice = false;
}
