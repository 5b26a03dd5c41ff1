#include "core/services/ThreadName.h"

#include <pthread.h>

#include <cstring>

void nameThisThread(const char* name)
{
	// pthread_setname_np refuses (ERANGE) rather than cuts a long name.
	char text[16] = {};
	std::strncpy(text, name, sizeof text - 1);
	pthread_setname_np(pthread_self(), text);
}
