#pragma once
// The editor's pages, apart from the window, for the code that only names one.

// The editor pages; the number also travels to the unit (command 120).
enum OX_Pages : int
{
	kPageMain = 0,
	kPageRouting = 1,
	kPageTransformer = 2,
	kPageSnapshots = 3,
	kPageMonitor = 4,
	kPageFirmware = 5,
	kPageOptions = 6,
};
