#pragma once
// SIGTERM and SIGINT as a request to close the editor window: while an
// instance lives, the signal only makes a descriptor readable, so the run
// loop ends and the host tears the plug-in down in order (a test's ending of
// the program then leaves what the plug-in and the libraries write at exit).
namespace NotaboardHost {

class StopSignals
{
public:
	StopSignals();  // installs the handlers
	~StopSignals(); // puts the previous ones back
	StopSignals(const StopSignals&) = delete;
	StopSignals& operator=(const StopSignals&) = delete;

	// Readable once a signal came; -1 when the pipe could not be made.
	int descriptor() const;
	// A signal came (the descriptor is readable).
	bool received() const;
};

} // namespace NotaboardHost
