#pragma once
// The construction values of a meter knob, passed by value.

struct QVParameter
{
	float min = 0.f;
	float max = 1.f;
	// In readout units.
	float defaultValue = 0.f;
	// Carried for the owner; the knob does not read it.
	int reserved = 0;
	int decimals = 0;
	long tag = 0;
	char name[32] = {};
	char title[64] = {};
	char unit[16] = {};
};
