#pragma once
// FUnknown, the root of every interface, and small owning pointers.
#include "platform/vst3/abi/ftypes.h"

#include <utility>

namespace Steinberg {

// No virtual destructor and no other virtual than the three slots: the
// vtable order is the binary interface.
class FUnknown
{
public:
	virtual tresult PLUGIN_API queryInterface(const TUID iid, void** obj) = 0;
	virtual uint32 PLUGIN_API addRef() = 0;
	virtual uint32 PLUGIN_API release() = 0;
	DECLARE_IID(0x00000000, 0x00000000, 0xC0000000, 0x00000046);
};

// Holds one reference to an interface; releases it when it goes.
template <class I>
class IPtr
{
public:
	IPtr() = default;
	// Takes a new reference (addRef).
	explicit IPtr(I* p, bool addRef = true) : ptr(p)
	{
		if (ptr && addRef)
			ptr->addRef();
	}
	IPtr(const IPtr& o) : IPtr(o.ptr) {}
	IPtr(IPtr&& o) noexcept : ptr(std::exchange(o.ptr, nullptr)) {}
	~IPtr() { reset(); }
	IPtr& operator=(const IPtr& o)
	{
		if (this != &o)
		{
			if (o.ptr)
				o.ptr->addRef();
			reset();
			ptr = o.ptr;
		}
		return *this;
	}
	IPtr& operator=(IPtr&& o) noexcept
	{
		if (this != &o)
		{
			reset();
			ptr = std::exchange(o.ptr, nullptr);
		}
		return *this;
	}

	void reset()
	{
		if (auto* p = std::exchange(ptr, nullptr))
			p->release();
	}
	// Takes over a reference the caller already owns (factory results).
	static IPtr adopt(I* p) { return IPtr(p, false); }
	I* take() { return std::exchange(ptr, nullptr); }

	I* get() const { return ptr; }
	I* operator->() const { return ptr; }
	explicit operator bool() const { return ptr != nullptr; }

private:
	I* ptr = nullptr;
};

// Queries `unknown` for I; empty when the object does not offer it.
template <class I>
IPtr<I> queryPtr(FUnknown* unknown)
{
	void* obj = nullptr;
	if (unknown && unknown->queryInterface(I::iid, &obj) == kResultOk && obj)
		return IPtr<I>::adopt(static_cast<I*>(obj));
	return {};
}

} // namespace Steinberg
