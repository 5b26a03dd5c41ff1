#pragma once
// The configuration file ~/.QuartzVale/MIDI_ONDIX/MIDI_ONDIX.cfg: one setting
// per line, "key;value\n". It is read when the editor view is created and
// written when it is removed; the values live in `oxuf` and in QV_Config.
#include <cstdint>
#include <istream>
#include <string>

inline constexpr const char* kConfigFileName = "MIDI_ONDIX.cfg";

// The note-naming settings, read by the numeric fields at every display.
// GUI thread only.
class QV_Config
{
public:
	static QV_Config& get();

	int noteNaming = 3;             // octave number of middle C (MIDI note 60), 2..5
	bool useNoteNumbers = false;    // show note numbers instead of names
	std::uint32_t changedMarks = 0; // bit 0: a naming setting changed since the editor refreshed

	// The firmware image key from a "firmwareKey" line, as raw bytes; empty
	// when the file has none. It is never logged, shown or written by this
	// program (the writer carries the file's own line over unchanged).
	const std::string& firmwareKey() const { return firmwareKey_; }

	// Set by the configuration reader only.
	void firmwareKeyFromFile(std::string key);

	// Scheme and host of the maker's bug-report page. A "bugReportBase" line
	// naming an http or https address replaces it; the writer keeps it only
	// when it differs from the default.
	static constexpr const char* kDefaultBugReportBase = "https://www.quartzvale.com";
	std::string bugReportBase = kDefaultBugReportBase;

	// Scheme and host of the online manual; a "manualBase" line naming an
	// http or https address replaces it, kept by the writer only when it
	// differs from the default. manualPrefix() is the address of a manual
	// page without its number.
	static constexpr const char* kDefaultManualBase = "https://www.quartzvale.com";
	std::string manualBase = kDefaultManualBase;
	std::string manualPrefix() const { return manualBase + "/MIDI_Ondix_2.9.4.pdf#page="; }

	// Scheme and host of the controls' tutorial videos, read and written as
	// manualBase is ("videoBase"); videoPrefix() is followed by a video id.
	static constexpr const char* kDefaultVideoBase = "https://video.example.com";
	std::string videoBase = kDefaultVideoBase;
	std::string videoPrefix() const { return videoBase + "/"; }

	// The texts of the crash notice's request for the log file, of the
	// firmware page's fatal-error message and of the about box's credits.
	// Neutral until a "supportLine", "firmwareErrorText", "developerName" or
	// "thanksNames" line of printable text names them; the writer keeps each
	// only when it differs from its default.
	static constexpr const char* kDefaultSupportLine =
	    "Please send this file to the support address so that the problem can be fixed.";
	static constexpr const char* kDefaultFirmwareErrorText =
	    "Fatal error. Please send OXC_log.txt to the support address.";
	static constexpr const char* kDefaultDeveloperName = "the Notaboard developers";
	static constexpr const char* kDefaultThanksNames = "everyone who tested and contributed";
	std::string supportLine = kDefaultSupportLine;
	std::string firmwareErrorText = kDefaultFirmwareErrorText;
	std::string developerName = kDefaultDeveloperName;
	std::string thanksNames = kDefaultThanksNames;

private:
	std::string firmwareKey_;
};

// Reads the file into `oxuf` and QV_Config. Missing file: the defaults stay;
// a file there that cannot be read (no permission, a directory) is logged
// once and the defaults stay. The window size is then made 5:3 and no larger
// than a screen.
void readConfig();

// Writes the file through a temporary file renamed over the old one, so a
// failed write never loses the settings. A file there that cannot be read is
// kept as it is. False when it was not written.
bool writeToConfig();

// The reading rules, applied to any text: lines of at most 62 characters
// (longer lines are skipped, and their count and the first one's number
// logged in one line), reading stops before a last line without a line
// break; unknown keys are ignored; values that are used as indexes or sizes
// and lie outside their range keep the current value or fall back to the
// default.
void applyConfig(std::istream& in);

// The fourteen lines the writer emits, from the current values.
std::string configText();

// value with "%f" into dst (size bytes, zero-filled after the text).
void float2String(float value, char* dst, int size);
