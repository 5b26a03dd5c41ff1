#pragma once
// Window operations that a stand-alone application window would need. The
// window belongs to the host here, so most of them do nothing; the few that
// act only change words of `oxuf` that the editor tick serves. All of them
// run on the GUI thread.

void minimizeApp();

// Toggles the module-wide maximised state (false at load) and returns the new
// value. The window itself is not resized: the editor's frame is marked as
// being resized and the next tick ends the resize and redraws everything.
bool maximizeApp();
// Sets the maximised state back to its value at load.
void resetMaximized();

// phase: 1 press, 0 move, 2 release (the release redraws the window).
void moveWindow(int phase);

// Stores `on` in `oxuf.topMost` when it differs or when `force` is set;
// returns the value held before. No window call is made.
bool setTopMost(bool on, bool force);
bool getTopMost();

// Bracket a drag as one host edit gesture on other platforms; nothing here.
void sendBeginEdit();
void sendEndEdit();

// How `maximizeApp` marks the editor's frame as being resized. The editor
// installs its marker when it builds its frame and removes it (nullptr) when
// it closes; without one, nothing is marked.
using FrameResizeMarker = void (*)();
void setFrameResizeMarker(FrameResizeMarker marker);
