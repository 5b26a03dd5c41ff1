/*
 * Reads a folder of snapshot files into rows, draws them and turns pointer input into an action
 * code for the listener. An empty entry list is the signal to read again: the next draw reads the
 * folder, sorts it and restores the selection, first by file name and then by the index remembered
 * for the family. Each draw also sets the row height, on which hit testing, dragging and the wheel
 * depend, so they do nothing before the first one. Moves keep the hovered row and the icon flags
 * current; a release combines them into the action and calls the listener last.
 */
#include "app/pages/PresetList.h"

#include "artwork/SVGPathView.h"
#include "core/snapshot/SnapshotLayout.h"
#include "core/state/HostWindowHooks.h"
#include "core/state/SharedState.h"

#include "platform/gui/CDrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace VSTGUI;

namespace {

const CColor kAmber(255, 211, 59, 255);

constexpr const char* kLoadTip = "Double-Click to load preset";
constexpr const char* kEmptyText = "There are no saved snapshots.";
// The order must follow the Icon enum, as trackIcons indexes this table with the icon's number.
constexpr const char* kIconTips[PresetList::kIconCount] = {"Delete Preset", "Rename Preset",
                                                           "Overwrite Preset", "Load Preset"};

// Bounded copy of a name that is known to fit.
void copyName(char (&dst)[64], const char* src, std::size_t length)
{
	std::memcpy(dst, src, length);
	dst[length] = '\0';
}

// The first bytes of a regular file, read without following it anywhere
// else and without waiting on a pipe; false when it cannot be used.
bool readHead(int folder, const char* name, std::uint8_t (&head)[3], std::int64_t& modified)
{
	const int fd = ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
	if (fd < 0)
		return false;
	struct stat st
	{};
	// The type and time come from the open descriptor, so they belong to the same file whose bytes
	// are read below.
	bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
	if (ok)
	{
		std::size_t got = 0;
		// A read may return fewer bytes than asked for, so it goes on until three have arrived;
		// end of file or an error stops it and the file is refused.
		while (got < sizeof head)
		{
			const ssize_t n = ::read(fd, head + got, sizeof head - got);
			if (n <= 0)
				break;
			got += static_cast<std::size_t>(n);
		}
		ok = got == sizeof head;
		modified = static_cast<std::int64_t>(st.st_mtime);
	}
	::close(fd);
	return ok;
}

// Length of the well-formed UTF-8 character at s (no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0.
std::size_t utf8Length(const unsigned char* s)
{
	// The first byte decides the length and, for some values, a narrower range for the second
	// byte. The caller's text must end in a zero byte: zero fails each range test, so a character
	// cut short at the end answers 0 before anything past the terminator is read.
	const unsigned char b = s[0];
	if (b < 0x80)
		return 1;
	std::size_t n = 0;
	unsigned char low = 0x80, high = 0xBF;
	if (b >= 0xC2 && b <= 0xDF)
		n = 2;
	else if (b >= 0xE0 && b <= 0xEF)
	{
		n = 3;
		// The narrowed ranges do the exclusions: E0 80 would be an overlong form, and ED A0 would
		// start a surrogate.
		low = b == 0xE0 ? 0xA0 : 0x80;
		high = b == 0xED ? 0x9F : 0xBF;
	}
	else if (b >= 0xF0 && b <= 0xF4)
	{
		n = 4;
		low = b == 0xF0 ? 0x90 : 0x80;
		high = b == 0xF4 ? 0x8F : 0xBF;
	}
	else
		return 0;
	if (s[1] < low || s[1] > high)
		return 0;
	for (std::size_t i = 2; i < n; ++i)
		if ((s[i] & 0xC0) != 0x80)
			return 0;
	return n;
}

} // namespace

std::string PresetList::shownName(const OX_PresetHeader& entry)
{
	if (!entry.displayName[0])
		return "untitled";
	std::string out;
	const auto* s = reinterpret_cast<const unsigned char*>(entry.displayName);
	while (*s)
	{
		const std::size_t n = utf8Length(s);
		if (n == 0)
		{
			out += '?';
			// Only the one bad byte is skipped, so decoding picks up again at the next character:
			// the bytes 41 E9 42 show as A?B.
			++s;
			continue;
		}
		out.append(reinterpret_cast<const char*>(s), n);
		s += n;
	}
	return out;
}

namespace {

// Cuts text at its end (whole UTF-8 characters) until it fits the width.
std::string fitted(CDrawContext* context, std::string s, double width)
{
	while (!s.empty() && context->getStringWidth(s.c_str()) > width)
	{
		s.pop_back();
		// Removing the last byte may leave part of a character behind. Its continuation bytes
		// (10xxxxxx) go here and its lead byte (11xxxxxx) just below, so the width is never
		// measured on a broken character.
		while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80)
			s.pop_back();
		if (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0xC0)
			s.pop_back();
	}
	return s;
}

} // namespace

PresetList::PresetList(const CRect& rect, IControlListener* listener, long tag, float scale,
                       SVGPathView* artworkStore, QVTipMan* tipMan)
    : QVControl(rect, listener, tag, scale), QVTipExt(this, tipMan), sortOrder(oxuf.sortBy),
      artworkStore(artworkStore)
{
	useFont("Arial", 11, &scaler);
	setTipTexts(kLoadTip, "---", "---");
}

int PresetList::familyOfModel(int model) { return familyOfType(model); }

int64_t* PresetList::rememberedSelection() const
{
	// The pointer leads into state that outlives this list, so writing through it keeps the
	// selection for the next list of the same family. Callers must test for null.
	return family >= 0 && family <= 12 ? &selectedPreset[family] : nullptr;
}

int32_t PresetList::getPresetList(int32_t familyCode)
{
	// The family is set before anything can fail, since rememberedSelection depends on it even
	// when the folder cannot be read.
	family = familyCode;
	entries.clear();
	if (!getSnapshotPath(folder, -1, sizeof folder))
		return 0;
	DIR* dir = ::opendir(folder);
	if (!dir)
		return 0;
	// This descriptor belongs to the directory stream and is closed with it by closedir, so it
	// must not be closed separately.
	const int folderFd = ::dirfd(dir);
	int32_t count = 0;
	while (const dirent* d = ::readdir(dir))
	{
		if (!std::strstr(d->d_name, ".oxp"))
			continue;
		++count;
		const std::size_t length = std::strlen(d->d_name);
		// A length equal to the array size is refused as well, because copyName adds a terminator.
		if (length >= sizeof OX_PresetHeader::fileName)
			continue;
		std::uint8_t head[3] = {};
		OX_PresetHeader entry{};
		if (!readHead(folderFd, d->d_name, head, entry.modified) || head[0] == 0xFF)
			continue;
		entry.layoutVersion = head[0];
		entry.typeColour = head[2];
		copyName(entry.fileName, d->d_name, length);
		// The dot exists because the name contains ".oxp". The shown name ends at the first dot,
		// so a.b.oxp shows as a, and a name that starts with a dot gives an empty one.
		const char* dot = std::strchr(d->d_name, '.');
		copyName(entry.displayName, d->d_name, static_cast<std::size_t>(dot - d->d_name));
		entries.push_back(entry);
	}
	::closedir(dir);
	return count;
}

void PresetList::sortEntries()
{
	// Stable, so that equal keys keep the folder's order between two sorts.
	if (sortOrder == 0)
		std::stable_sort(entries.begin(), entries.end(), sortByTimeStamp);
	else
		std::stable_sort(entries.begin(), entries.end(), wayToSort);
}

bool PresetList::selectByName()
{
	for (std::size_t i = 0; i < entries.size(); ++i)
	{
		if (std::strcmp(entries[i].fileName, selectedName) != 0)
			continue;
		selectedIndex = static_cast<int32_t>(i);
		// The remembered index is brought into line here, because drawView reads it right after
		// this call and would otherwise put an older row back.
		if (int64_t* remembered = rememberedSelection())
			*remembered = selectedIndex;
		return true;
	}
	return false;
}

void PresetList::setupFont() { QVFontExt::setupFont(); }

void PresetList::drawView(CDrawContext* context, CRect rect)
{
	context->setFillColor(kBlackCColor);
	context->drawRect(rect, kDrawFilled);
	const CRect first = getSmallerRect(rect, 1, 1.0 / kRowsPerView, 0);
	rowHeight = static_cast<float>(first.getHeight());
	const int32_t rowsFit = rowHeight > 0 ? static_cast<int32_t>(getHeight() / rowHeight) : 0;

	if (entries.empty())
	{
		getPresetList(familyOfModel(curDevMem.load().modelType()));
		if (!entries.empty())
		{
			sortEntries();
			selectByName();
			const int64_t* remembered = rememberedSelection();
			// This matters when the selected name is gone, for example after a delete: the
			// remembered index then picks the row that moved into its place. Negative or too large
			// values leave selectedIndex alone.
			if (remembered && *remembered >= 0 && *remembered < static_cast<int64_t>(entries.size()))
				selectedIndex = static_cast<int32_t>(*remembered);
		}
	}
	const auto count = static_cast<int32_t>(entries.size());
	// With 20 entries and 8 rows an offset of 12 is kept, while 13 returns the list to its top.
	// When fewer entries exist than rows fit, the right side is negative and the offset becomes 0.
	if (scrollOffset > count - rowsFit)
		scrollOffset = 0;

	setupFont();
	context->setFont(font);
	if (entries.empty())
	{
		context->setFontColor(alpha(kWhiteCColor, 0.8));
		context->drawString(kEmptyText, rect, kCenterText);
		setDirty(false);
		return;
	}
	// drawItem sets this again if an icon is not ready, and the final setDirty then asks for
	// another draw.
	artworkPending = false;
	CRect row = first;
	for (int32_t i = std::max(0, scrollOffset); i < count && row.top < rect.bottom; ++i)
	{
		drawItem(context, row, entries[i], i == hoverIndex, i == selectedIndex, true, true);
		row.offset(0, rowHeight);
	}
	// Keeping the name in step with the index lets the next reading find the same file, even if
	// the order has changed.
	if (selectedIndex >= 0 && selectedIndex < count &&
	    std::strcmp(selectedName, entries[selectedIndex].fileName) != 0)
		std::snprintf(selectedName, sizeof selectedName, "%s", entries[selectedIndex].fileName);
	// Icons the store has not built yet come with a later draw.
	setDirty(artworkPending);
}

CRect PresetList::iconBox(const CRect& innerRow, Icon icon)
{
	const double h = innerRow.getHeight();
	// For an inner row 20 high the box is 23.4 wide and 18 high, and each further icon lies 28.08
	// to the left of the one before.
	CRect box(innerRow.right - 1.17 * h, innerRow.bottom - 0.9 * h, innerRow.right, innerRow.bottom);
	return box.offset(-1.2 * box.getWidth() * static_cast<int>(icon), 0);
}

void PresetList::drawItem(CDrawContext* context, CRect row, const OX_PresetHeader& entry, bool hovered,
                          bool selected, bool highlight, bool)
{
	const CRect inner = getSmallerRect(row, 0.97, 1, 3);
	// The hover highlight is held back while the list is dragged; the selected row stays lit.
	const bool lit = highlight && ((hovered && !dragging) || selected);
	context->setFillColor(lit ? alpha(kAmber, selected ? 1.0 : 0.6)
	                          : alpha(kWhiteCColor, active ? 0.06 : 0.05));
	context->drawRect(row, kDrawFilled);

	if (selected && artworkStore)
	{
		// Both arrays follow the order of the Icon enum, as the loop index also chooses the box.
		QV_SVG_BaseObject* icons[kIconCount] = {&artworkStore->mSVG_DELETE, &artworkStore->mSVG_RENAME_ICON,
		                                        &artworkStore->mSVG_SAVE_ICON,
		                                        &artworkStore->mSVG_LOAD_PRESET};
		const bool over[kIconCount] = {overDelete, overRename, overOverwrite, overLoad};
		for (int i = 0; i < kIconCount; ++i)
		{
			// The icon under the pointer gets a smaller inset and so appears larger; iconHitBox
			// uses that same inset.
			const double inset = 3 * scaler - (over[i] ? 2 : 0);
			const CRect box = iconBox(inner, static_cast<Icon>(i)).inset(inset, inset);
			if (!icons[i]->draw(context, box, 3, kTransparentCColor, false, 0))
				artworkPending = true;
		}
	}

	CRect text = getSmallerRect(inner, 0.7, 1, 0);
	text.inset(2 * scaler, 0);
	context->setFontColor(selected ? kBlackCColor : cb(textColour, kGreyCColor, active ? 0.3 : 0.6));
	context->drawString(fitted(context, shownName(entry), text.getWidth()).c_str(), text, kLeftText);
}

CRect PresetList::iconHitBox(Icon icon) const
{
	const CRect view = getViewSize();
	const double h = view.getHeight() / kRowsPerView;
	CRect row = getSmallerRect(view, 0.97, 1, 3);
	// This must follow the geometry of drawView and drawItem, or clicks miss the icons. With row 5
	// selected and an offset of 3, the row starts two row heights below the top.
	row.top = view.top + (selectedIndex - scrollOffset) * rowHeight;
	row.bottom = row.top + h;
	const double inset = 3 * scaler - 2;
	return iconBox(row, icon).inset(inset, inset);
}

bool* PresetList::iconFlag(Icon icon)
{
	switch (icon)
	{
	case kIconDelete:
		return &overDelete;
	case kIconRename:
		return &overRename;
	case kIconOverwrite:
		return &overOverwrite;
	default:
		return &overLoad;
	}
}

bool PresetList::clearIconFlags()
{
	const bool any = overLoad || overDelete || overOverwrite || overRename;
	overLoad = overDelete = overOverwrite = overRename = false;
	return any;
}

int32_t PresetList::rowAt(const CPoint& where) const
{
	if (rowHeight <= 0)
		return -1;
	const double offset = (where.y - getViewSize().top) / rowHeight;
	// The test comes before the cast, which truncates towards zero and would turn -0.5 into row 0.
	if (offset < 0)
		return -1;
	// With rows 20 high, a point 50 below the top gives 2.5, so 2; an offset of 3 makes that entry
	// 5.
	const auto row = static_cast<int64_t>(offset) + scrollOffset;
	return row < static_cast<int64_t>(entries.size()) ? static_cast<int32_t>(row) : -1;
}

int32_t PresetList::maxScrollOffset() const
{
	// The caller must make sure that rowHeight is above zero. The result is negative when the list
	// is shorter than the view.
	const auto rows = static_cast<int32_t>(std::lround(getHeight() / rowHeight));
	return static_cast<int32_t>(entries.size()) - rows;
}

void PresetList::trackPointer(const CPoint& where)
{
	if (rowHeight <= 0)
		return;
	const int32_t row = rowAt(where);
	// The hovered row changes only while the button is up, so a release acts on the row that was
	// pressed.
	if (!buttonDown)
	{
		if (row != hoverIndex)
		{
			hoverIndex = row;
			setDirty(true);
		}
	}
	else
	{
		const bool below = where.y > pressPoint.y + rowHeight;
		const bool above = where.y < pressPoint.y - rowHeight;
		if (below || above)
		{
			if (!dragging)
			{
				dragging = true;
				sendBeginEdit();
				setDirty(true);
			}
			// Moving the reference point makes each step need another full row height of travel.
			// Dragging down lowers the offset, so the rows follow the pointer by one per step.
			pressPoint = where;
			if (below && scrollOffset > 0)
			{
				--scrollOffset;
				setDirty(true);
			}
			else if (above && scrollOffset < maxScrollOffset())
			{
				++scrollOffset;
				setDirty(true);
			}
		}
	}
	trackIcons(where);
}

void PresetList::trackIcons(const CPoint& where)
{
	if (hoverIndex != selectedIndex || !enabled || entries.empty())
	{
		// Away from the selected row no icon is under the pointer.
		if (clearIconFlags())
			setDirty(true);
		return;
	}
	for (int i = 0; i < kIconCount; ++i)
	{
		const auto icon = static_cast<Icon>(i);
		const CRect box = iconHitBox(icon);
		const bool inside =
		    where.x >= box.left && where.x < box.right && where.y >= box.top && where.y < box.bottom;
		bool* flag = iconFlag(icon);
		if (inside && !*flag)
		{
			// The other flags are cleared first, so that one icon at most is active when onMouseUp
			// reads them.
			clearIconFlags();
			std::snprintf(title, sizeof title, "%s", kIconTips[i]);
			processMouseMoved(0, 0, true);
			shown = false;
			*flag = true;
			setDirty(true);
		}
		else if (!inside && *flag)
		{
			*flag = false;
			setDirty(true);
		}
	}
}

CMouseEventResult PresetList::onMouseMoved(CPoint& where, const CButtonState&)
{
	trackPointer(where);
	return kMouseEventHandled;
}

CMouseEventResult PresetList::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	if (!isVisible() || !getCanSee() || !enabled)
		return kMouseEventNotHandled;
	// This runs before buttonDown is set, because hoverIndex is frozen from then on and must
	// already name the pressed row.
	trackPointer(where);
	pressPoint = where;
	buttonDown = true;
	if (buttons.isDoubleClick())
		actionCode = kLoad;
	return kMouseEventHandled;
}

CMouseEventResult PresetList::onMouseUp(CPoint&, const CButtonState&)
{
	buttonDown = false;
	// A release that ends a drag closes the edit begun in trackPointer and reports no action.
	if (dragging)
	{
		dragging = false;
		sendEndEdit();
		setDirty(true);
		return kMouseEventHandled;
	}
	if (hoverIndex < 0 || hoverIndex >= static_cast<int32_t>(entries.size()))
		return kMouseEventHandled;
	if (hoverIndex == selectedIndex)
	{
		if (overLoad)
			actionCode = kLoad;
		else if (overDelete)
			actionCode = kDelete;
		else if (overOverwrite)
			actionCode = kOverwrite;
		else if (overRename)
			actionCode = kRename;
	}
	else
		actionCode = kSelect;
	selectedIndex = hoverIndex;
	std::snprintf(title, sizeof title, "%s", kLoadTip);
	clearIconFlags();
	if (std::strcmp(selectedName, entries[selectedIndex].fileName) != 0)
		std::snprintf(selectedName, sizeof selectedName, "%s", entries[selectedIndex].fileName);
	setDirty(true);
	// The listener comes last, since it reads the action code and the selection and may empty the
	// entries.
	if (getListener())
		getListener()->valueChanged(this);
	return kMouseEventHandled;
}

CMouseEventResult PresetList::onMouseExited(CPoint& where, const CButtonState&)
{
	hoverIndex = -1;
	tipMouseExited(where);
	setDirty(true);
	return kMouseEventHandled;
}

bool PresetList::onWheel(const CPoint&, const VSTGUI::CMouseWheelAxis&, const float& distance,
                         const CButtonState&)
{
	if (rowHeight <= 0)
		return true;
	const int32_t next =
	    std::clamp(scrollOffset + (distance >= 0 ? -1 : 1), 0, std::max(0, maxScrollOffset()));
	if (next != scrollOffset)
	{
		scrollOffset = next;
		setDirty(true);
	}
	return true;
}

CMessageResult PresetList::notify(CBaseObject* sender, IdStringPtr message)
{
	// The tip handling sees the message first; only what it does not take goes on to the control.
	if (tipNotify(sender, message))
		return kMessageNotified;
	return QVControl::notify(sender, message);
}
