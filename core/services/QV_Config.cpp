#include "core/services/QV_Config.h"

#include "core/services/FileWrite.h"
#include "core/services/QV_Log.h"
#include "core/services/QV_Paths.h"
#include "core/state/SharedState.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kLineBuffer = 63; // at most 62 characters per line
constexpr int kMaxWindowSide = 16384;
// The window's design size: every view scales by width / 500.
constexpr int kDesignWidth = 500;
constexpr int kDesignHeight = 300;
// The largest 5:3 size an 8K screen (7680 x 4320) shows whole.
constexpr int kLargestWidth = 7200;
constexpr int kLargestHeight = 4320;
constexpr const char* kFirmwareKeyName = "firmwareKey";

float toFloat(const char* text)
{
	const double d = std::strtod(text, nullptr);
	// Out-of-range doubles would not convert to float; saturate them.
	if (std::isfinite(d))
		return static_cast<float>(std::clamp(d, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
	return static_cast<float>(d);
}

// Truncates toward zero; false when the value has no int.
bool truncated(float f, int& out)
{
	if (!(f > -2147483649.0 && f < 2147483648.0))
		return false;
	out = static_cast<int>(f);
	return true;
}

void setIndex(RelaxedWord<std::int32_t>& word, float f, int low, int high, int fallback)
{
	int v = 0;
	word = truncated(f, v) && v >= low && v <= high ? v : fallback;
}

void setFlag(RelaxedWord<std::uint8_t>& word, bool on) { word = on ? 1 : 0; }

// An http or https address of printable characters without blanks: it
// reaches the browser as one argument.
bool isWebBase(const char* text)
{
	if (std::strncmp(text, "https://", 8) != 0 && std::strncmp(text, "http://", 7) != 0)
		return false;
	for (const char* p = text; *p; ++p)
		if (*p <= ' ' || *p > '~')
			return false;
	return true;
}

// Printable ASCII only: the texts are drawn as glyph outlines.
bool isPrintable(const char* text)
{
	for (const char* p = text; *p; ++p)
		if (*p < ' ' || *p > '~')
			return false;
	return *text != '\0';
}

struct TextSetting
{
	const char* key;
	std::string& text;
	const char* fallback;
};

std::array<TextSetting, 4> textSettings()
{
	QV_Config& cfg = QV_Config::get();
	return {{{"supportLine", cfg.supportLine, QV_Config::kDefaultSupportLine},
	         {"firmwareErrorText", cfg.firmwareErrorText, QV_Config::kDefaultFirmwareErrorText},
	         {"developerName", cfg.developerName, QV_Config::kDefaultDeveloperName},
	         {"thanksNames", cfg.thanksNames, QV_Config::kDefaultThanksNames}}};
}

// The web addresses and the texts; a value that is not one stays out. True
// when key names one of them.
bool applyTextSetting(const char* key, const char* value)
{
	QV_Config& cfg = QV_Config::get();
	const std::pair<const char*, std::string*> webBases[] = {{"bugReportBase", &cfg.bugReportBase},
	                                                         {"manualBase", &cfg.manualBase},
	                                                         {"videoBase", &cfg.videoBase}};
	for (const auto& [name, base] : webBases)
	{
		if (std::strcmp(key, name) == 0)
		{
			if (isWebBase(value))
				*base = value;
			return true;
		}
	}
	for (const auto& [name, text, fallback] : textSettings())
	{
		if (std::strcmp(key, name) == 0)
		{
			if (isPrintable(value))
				text = value;
			return true;
		}
	}
	return false;
}

// The window's size (a side of at most kMaxWindowSide) and place.
bool applyWindowSetting(const char* key, float f)
{
	int v = 0;
	if (!std::strcmp(key, "lastx"))
	{
		if (truncated(f, v) && v >= 0 && v <= kMaxWindowSide)
			oxuf.lastx = v;
	}
	else if (!std::strcmp(key, "lasty"))
	{
		if (truncated(f, v) && v >= 0 && v <= kMaxWindowSide)
			oxuf.lasty = v;
	}
	else if (!std::strcmp(key, "lastXPos"))
	{
		if (truncated(f, v))
			oxuf.lastXPos = v;
	}
	else if (!std::strcmp(key, "lastYPos"))
	{
		if (truncated(f, v))
			oxuf.lastYPos = v;
	}
	else
		return false;
	return true;
}

// The switches (on unless 0; "autoSave" above one half) and the indexes (a
// value outside their range gives the first).
bool applySwitchOrIndex(const char* key, float f)
{
	const std::pair<const char*, RelaxedWord<std::uint8_t>*> flags[] = {{"topMost", &oxuf.topMost},
	                                                                    {"follow", &oxuf.follow},
	                                                                    {"showToolTips", &oxuf.showToolTips},
	                                                                    {"filterMIDI", &oxuf.filterMIDI}};
	for (const auto& [name, word] : flags)
	{
		if (!std::strcmp(key, name))
		{
			setFlag(*word, f != 0);
			return true;
		}
	}
	if (!std::strcmp(key, "autoSave"))
		setFlag(oxuf.autoSave, f > 0.5f);
	else if (!std::strcmp(key, "curDevice"))
		setIndex(oxuf.curDevice, f, -1, 3, 0); // -1: no current unit
	else if (!std::strcmp(key, "curJack"))
		setIndex(oxuf.curJack, f, 0, 3, 0);
	else if (!std::strcmp(key, "sortBy"))
		setIndex(oxuf.sortBy, f, 0, 1, 0);
	else
		return false;
	return true;
}

// How notes are named; a change marks the settings as changed.
void applyNoteSetting(const char* key, float f)
{
	QV_Config& cfg = QV_Config::get();
	int v = 0;
	if (!std::strcmp(key, "useNoteNumbers"))
	{
		cfg.useNoteNumbers = f != 0;
		cfg.changedMarks |= 1;
	}
	else if (!std::strcmp(key, "noteNaming"))
	{
		if (truncated(f, v) && v >= 2 && v <= 5)
		{
			cfg.noteNaming = v;
			cfg.changedMarks |= 1;
		}
	}
}

// Key is the first token delimited by blanks or ";", value the next token
// delimited by ";" only.
void applyLine(char* line)
{
	const std::string rawCopy(line);
	char* save = nullptr;
	const char* key = strtok_r(line, " ;", &save);
	if (key == nullptr)
		return;
	const char* value = strtok_r(nullptr, ";", &save);
	if (value == nullptr)
		return;

	if (std::strcmp(key, kFirmwareKeyName) == 0)
	{
		// Raw bytes after the first ";", not a number.
		const std::size_t semicolon = rawCopy.find(';', rawCopy.find(kFirmwareKeyName));
		if (semicolon != std::string::npos)
			QV_Config::get().firmwareKeyFromFile(rawCopy.substr(semicolon + 1));
		return;
	}
	if (applyTextSetting(key, value))
		return;
	const float f = toFloat(value);
	if (!applyWindowSetting(key, f) && !applySwitchOrIndex(key, f))
		applyNoteSetting(key, f);
}

bool configFilePath(char* path, std::size_t size)
{
	return QV_Paths::composePath(path, size, QV_Paths::Get().makeAppFolder(), kConfigFileName);
}

// The file as it stands: its text, missing, or there but unreadable (no
// permission, a directory, ...). An unreadable one is never replaced: it
// holds the user's settings and "firmwareKey" line, which this run cannot see.
struct StoredFile
{
	enum State
	{
		Missing,
		Read,
		Unreadable
	} state = Missing;
	std::string text;
	std::string reason; // why it is unreadable
};

StoredFile readStoredFile(const char* path)
{
	StoredFile file;
	// Not blocking: a FIFO in the file's place must not hang the host.
	const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
	if (fd < 0)
	{
		file.state = errno == ENOENT ? StoredFile::Missing : StoredFile::Unreadable;
		file.reason = std::strerror(errno);
		return file;
	}
	file.state = StoredFile::Read;
	struct stat st
	{};
	if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
	{
		file.state = StoredFile::Unreadable;
		file.reason = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file";
	}
	char buffer[4096];
	while (file.state == StoredFile::Read)
	{
		const ssize_t n = read(fd, buffer, sizeof buffer);
		if (n < 0 && errno == EINTR)
			continue;
		if (n < 0)
		{
			file.state = StoredFile::Unreadable;
			file.reason = std::strerror(errno);
		}
		if (n <= 0)
			break;
		file.text.append(buffer, static_cast<std::size_t>(n));
	}
	close(fd);
	return file;
}

// The stored window size as the editor can use it: the layout scales by the
// width alone, so a size that is not 5:3 becomes the largest 5:3 size within
// it (one the editor saved, within a pixel of 5:3, stays as it is), and no
// larger than a screen shows.
void fitWindowSize()
{
	int w = std::max<int>(oxuf.lastx, 0);
	int h = std::max<int>(oxuf.lasty, 0);
	if (std::abs(3 * w - 5 * h) > 5)
	{
		const float scale =
		    std::min(static_cast<float>(w) / kDesignWidth, static_cast<float>(h) / kDesignHeight);
		w = static_cast<int>(kDesignWidth * scale);
		h = static_cast<int>(kDesignHeight * scale);
	}
	if (w > kLargestWidth || h > kLargestHeight)
	{
		w = kLargestWidth;
		h = kLargestHeight;
	}
	oxuf.lastx = w;
	oxuf.lasty = h;
}

// The old file's "firmwareKey" lines, byte for byte, so that a rewrite keeps
// the setting without this program ever producing it.
std::string carriedLines(const std::string& text)
{
	std::istringstream in(text);
	std::string carried, line;
	while (std::getline(in, line))
	{
		const std::size_t start = line.find_first_not_of(" ;");
		if (start == std::string::npos ||
		    line.compare(start, std::strlen(kFirmwareKeyName), kFirmwareKeyName) != 0)
			continue;
		const char after = line.size() > start + std::strlen(kFirmwareKeyName)
		                       ? line[start + std::strlen(kFirmwareKeyName)]
		                       : '\0';
		if (after != ' ' && after != ';')
			continue;
		carried += line;
		if (!in.eof())
			carried += '\n';
	}
	return carried;
}

} // namespace

QV_Config& QV_Config::get()
{
	static QV_Config instance;
	return instance;
}

void QV_Config::firmwareKeyFromFile(std::string key) { firmwareKey_ = std::move(key); }

void float2String(float value, char* dst, int size)
{
	if (dst == nullptr || size <= 0)
		return;
	char text[256];
	std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
	std::memset(dst, 0, static_cast<std::size_t>(size));
	std::strncpy(dst, text, static_cast<std::size_t>(size) - 1);
}

void applyConfig(std::istream& in)
{
	char line[kLineBuffer];
	int skipped = 0;
	int firstSkipped = 0;
	for (int number = 1;; ++number)
	{
		in.getline(line, sizeof line);
		if (in.fail() && !in.eof())
		{
			// A longer line: skipped to its end, so that one long value (a
			// "firmwareKey", say) does not hide every setting after it.
			in.clear();
			in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
			if (skipped++ == 0)
				firstSkipped = number;
			if (!in.good())
				break;
			continue;
		}
		// A last line without a break sets eofbit: it is not applied.
		if (!in.good())
			break;
		applyLine(line);
	}
	// One line for them all: a file of garbage must not flood the log.
	if (skipped > 0)
	{
		char detail[64];
		std::snprintf(detail, sizeof detail, "%d, the first is line %d", skipped, firstSkipped);
		QV_Log::Get().i_writeToLog("Configuration lines too long, skipped: ", detail);
	}
}

void readConfig()
{
	char path[QV_Paths::kPathSize];
	if (!configFilePath(path, sizeof path))
		return;
	const StoredFile file = readStoredFile(path);
	if (file.state == StoredFile::Unreadable)
		QV_Log::Get().i_writeToLog("Settings not read, the file is kept: ", file.reason.c_str());
	if (file.state == StoredFile::Read)
	{
		std::istringstream in(file.text);
		applyConfig(in);
	}
	fitWindowSize();
}

std::string configText()
{
	const QV_Config& cfg = QV_Config::get();
	std::string text;
	char number[64];
	const auto floatLine = [&](const char* key, float value) {
		float2String(value, number, sizeof number);
		text += key;
		text += ';';
		text += number;
		text += '\n';
	};
	const auto intLine = [&](const char* key, int value) {
		std::snprintf(number, sizeof number, "%s;%d\n", key, value);
		text += number;
	};
	floatLine("lastx", static_cast<float>(oxuf.lastx.load()));
	floatLine("lasty", static_cast<float>(oxuf.lasty.load()));
	floatLine("lastXPos", static_cast<float>(oxuf.lastXPos.load()));
	floatLine("lastYPos", static_cast<float>(oxuf.lastYPos.load()));
	floatLine("topMost", oxuf.topMost != 0 ? 1.0f : 0.0f);
	floatLine("follow", oxuf.follow != 0 ? 1.0f : 0.0f);
	floatLine("useNoteNumbers", cfg.useNoteNumbers ? 1.0f : 0.0f);
	intLine("autoSave", oxuf.autoSave != 0 ? 1 : 0);
	intLine("showToolTips", oxuf.showToolTips != 0 ? 1 : 0);
	intLine("filterMIDI", oxuf.filterMIDI != 0 ? 1 : 0);
	intLine("curDevice", oxuf.curDevice);
	intLine("curJack", oxuf.curJack);
	intLine("sortBy", oxuf.sortBy);
	intLine("noteNaming", cfg.noteNaming);
	if (cfg.bugReportBase != QV_Config::kDefaultBugReportBase)
		text += "bugReportBase;" + cfg.bugReportBase + "\n";
	if (cfg.manualBase != QV_Config::kDefaultManualBase)
		text += "manualBase;" + cfg.manualBase + "\n";
	if (cfg.videoBase != QV_Config::kDefaultVideoBase)
		text += "videoBase;" + cfg.videoBase + "\n";
	// A line the reader would stop at is not written.
	for (const auto& [name, value, fallback] : textSettings())
		if (value != fallback && std::strlen(name) + 1 + value.size() < kLineBuffer)
			text += std::string(name) + ';' + value + '\n';
	return text;
}

bool writeToConfig()
{
	char path[QV_Paths::kPathSize];
	char temp[QV_Paths::kPathSize];
	if (!configFilePath(path, sizeof path) ||
	    !QV_Paths::composePath(temp, sizeof temp, QV_Paths::Get().appPath(), "MIDI_ONDIX.cfg.XXXXXX"))
	{
		QV_Log::Get().i_writeToLog("Settings not saved: ", "no path for the configuration file");
		return false;
	}
	// The reader has said why an unreadable file is kept.
	const StoredFile old = readStoredFile(path);
	if (old.state == StoredFile::Unreadable)
		return false;
	const std::string text = configText() + carriedLines(old.text);

	const int fd = mkostemp(temp, O_CLOEXEC); // mode 0600
	if (fd < 0)
	{
		QV_Log::Get().i_writeToLog("Settings not saved: ", std::strerror(QV_Paths::Get().causeOf(errno)));
		return false;
	}
	const bool written = writeAll(fd, text.data(), text.size()) == 0 && fsync(fd) == 0;
	const int savedErrno = errno;
	if (close(fd) != 0 || !written || rename(temp, path) != 0)
	{
		const char* reason = std::strerror(written ? errno : savedErrno);
		unlink(temp);
		QV_Log::Get().i_writeToLog("Settings not saved: ", reason);
		return false;
	}
	return true;
}
