#pragma once
// Desktop programs started on the user's behalf. Each is started as a child
// with its argument passed as it is (no shell) and is not waited for, so the
// GUI thread never blocks on it.

class QVOS
{
public:
	// Shows path in the file manager ("nautilus path"); where nautilus is not
	// installed, the desktop's opener gets the folder ("xdg-open folder", the
	// folder that holds path when path is a file).
	static bool openFileLocation(const char* path);
	// Opens a document or web address with the desktop's opener ("xdg-open target").
	static bool openWithDesktop(const char* target);
};
