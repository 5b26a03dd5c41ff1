#include "app/editor/RunEndRecord.h"

#include "app/editor/FirmwareTexts.h"
#include "core/firmware/QV_HID_Firmware_Updater.h"
#include "core/services/QV_Paths.h"
#include "core/state/ModelTable.h"
#include "core/state/SharedState.h"

UnseenRunEnd& unseenRunEnd()
{
	static UnseenRunEnd end;
	return end;
}

std::optional<bool> RunEndRecord::updaterOutcome()
{
	const QV_HID_Firmware_Updater& updater = QV_HID_Firmware_Updater::Get();
	// Its failure is final only once its thread has ended.
	if (updater.running())
		return std::nullopt;
	return updater.failed;
}

void RunEndRecord::forget() { unseenRunEnd() = {}; }

void RunEndRecord::pageClosed(const char* model)
{
	if (!outcome())
		end = {.pending = true, .model = model};
}

bool RunEndRecord::serve()
{
	if (!end.pending)
		return false;
	// Read before the codes: a run seen ended has left all of its codes.
	const std::optional<bool> ended = outcome();
	if (const int code = oxuf.fwMessage; code >= 0)
	{
		oxuf.fwMessage = -1;
		end.message = code;
	}
	const bool failed = oxuf.fwState.exchange(-1) == 1 || ended.value_or(false);
	if (!failed && !ended)
		return true;
	end.pending = false;
	if (!failed)
	{
		say("Firmware Update Complete", false);
		return true;
	}
	end.failed = true;
	sayFailure();
	return true;
}

void RunEndRecord::opened()
{
	if (end.failed)
		sayFailure();
}

void RunEndRecord::serveUntoldUpdatedUnit()
{
	const int usage = fwf.updatedUnitUntold;
	if (usage == 0 || !outcome() || end.pending)
		return;
	fwf.updatedUnitUntold = 0;
	const OX_ModelInfo* model = modelOfUsage(usage);
	const std::string name = model ? model->code : "unit";
	// One line of the notice: short enough to be read whole at any size.
	std::string text = name + " updated, but not told apart from another " + name;
	text += QV_Paths::Get().i_autoUpdateFirmware() ? ": colour and reset not sent" : " plugged in meanwhile";
	say(text.c_str(), true);
}

void RunEndRecord::sayFailure()
{
	std::string text = end.model + " update failed";
	if (const char* message = firmwareMessageText(end.message))
		text = text + ": " + message;
	say(text.c_str(), true);
}
