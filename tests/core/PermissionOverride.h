#pragma once
// Tests run as root, which reads and writes any file whatever its mode. A
// test that needs a folder or file refused as an ordinary user is refused
// drops, for the calling thread, the capabilities that bypass file
// permissions (they stay permitted, so they can be taken back).
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace nbtest {

inline bool setPermissionOverride(bool on)
{
	__user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
	__user_cap_data_struct data[2] = {};
	if (syscall(SYS_capget, &header, data) != 0)
		return false;
	const unsigned bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
	data[0].effective = on ? data[0].effective | (data[0].permitted & bits) : data[0].effective & ~bits;
	return syscall(SYS_capset, &header, data) == 0;
}

// The calling thread without the override while the object lives.
class WithoutPermissionOverride
{
public:
	WithoutPermissionOverride() : dropped_(setPermissionOverride(false)) {}
	~WithoutPermissionOverride() { setPermissionOverride(true); }
	WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
	WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;
	bool dropped() const { return dropped_; }

private:
	bool dropped_;
};

} // namespace nbtest
