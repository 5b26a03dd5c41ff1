#pragma once
// What the firmware page shows for the update engine's reports: one mapping
// for the state codes (the status button) and one for the message codes (the
// message label).

// "Error", "Programming...", "Retry in...3", ...; null for codes that show
// nothing (0 and anything outside 1 to 19).
const char* firmwareStateText(int state);

// The engine's messages 1 to 6; null for any other code. Message 1, the fatal
// error, is the configured text that refers the user to support.
const char* firmwareMessageText(int message);

// "Programming 42%" into dst (at most size - 1 characters).
void firmwarePercentText(char* dst, int size, int percent);
