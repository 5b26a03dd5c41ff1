#pragma once
// Reference counting and interface queries for objects that implement
// interfaces of the layer.
//
//   class Stream : public Implements<IBStream, ISizeableStream> { ... };
//   class Mine : public Extends<Stream, IStreamAttributes> { ... };
//
// `Implements` answers FUnknown (always the same pointer for one object),
// every listed interface and their bases, each with the pointer adjusted to
// that base. `Extends` adds interfaces to a class that already implements
// some. A new object has one reference; the last release deletes it.
#include "platform/vst3/abi/funknown.h"

#include <atomic>
#include <type_traits>

namespace Steinberg {

namespace Detail {

// True (and `*obj` set) when `iid` names I or one of its bases.
template <class I>
bool castTo(I* self, const TUID iid, void** obj)
{
	if (iidEqual(iid, I::iid))
	{
		*obj = self;
		return true;
	}
	if constexpr (!std::is_same_v<typename I::Base, FUnknown>)
		return castTo<typename I::Base>(self, iid, obj);
	return false;
}

template <class First, class...>
struct FirstOf
{
	using type = First;
};

} // namespace Detail

class FObject
{
public:
	FObject() = default;
	FObject(const FObject&) = delete;
	FObject& operator=(const FObject&) = delete;
	virtual ~FObject() = default;

	uint32 refCount() const { return count.load(std::memory_order_relaxed); }

protected:
	uint32 addRefImpl() { return count.fetch_add(1, std::memory_order_relaxed) + 1; }
	uint32 releaseImpl()
	{
		uint32 left = count.fetch_sub(1, std::memory_order_acq_rel) - 1;
		if (left == 0)
			delete this;
		return left;
	}

private:
	// Hosts call from the GUI and the audio thread.
	std::atomic<uint32> count{1};
};

template <class... Interfaces>
class Implements : public FObject, public Interfaces...
{
public:
	tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
	{
		if (!obj)
			return kInvalidArgument;
		using First = typename Detail::FirstOf<Interfaces...>::type;
		if (iidEqual(iid, FUnknown::iid))
		{
			*obj = static_cast<FUnknown*>(static_cast<First*>(this));
		}
		else if (!(Detail::castTo<Interfaces>(static_cast<Interfaces*>(this), iid, obj) || ...))
		{
			*obj = nullptr;
			return kNoInterface;
		}
		addRefImpl();
		return kResultOk;
	}
	uint32 PLUGIN_API addRef() override { return addRefImpl(); }
	uint32 PLUGIN_API release() override { return releaseImpl(); }

	// The object as FUnknown, without a new reference.
	FUnknown* unknown() { return static_cast<typename Detail::FirstOf<Interfaces...>::type*>(this); }
};

template <class BaseClass, class... Interfaces>
class Extends : public BaseClass, public Interfaces...
{
public:
	using BaseClass::BaseClass;

	tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
	{
		if (obj && (Detail::castTo<Interfaces>(static_cast<Interfaces*>(this), iid, obj) || ...))
		{
			this->addRefImpl();
			return kResultOk;
		}
		return BaseClass::queryInterface(iid, obj);
	}
	uint32 PLUGIN_API addRef() override { return BaseClass::addRef(); }
	uint32 PLUGIN_API release() override { return BaseClass::release(); }
};

// Creates an object with its first reference owned by the returned IPtr.
template <class T, class... Args>
IPtr<T> owned(Args&&... args)
{
	return IPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

} // namespace Steinberg
