#pragma once

#include "platform/gui/GuiTypes.h"

#include <atomic>
#include <utility>

namespace VSTGUI {

// Reference-counted base of views, paths, gradients, fonts, bitmaps and
// timers. A new object holds one reference; forget() at zero deletes it.
class CBaseObject
{
public:
	CBaseObject () = default;
	CBaseObject (const CBaseObject&) : nbReference (1) {}
	CBaseObject& operator= (const CBaseObject&) { return *this; }
	virtual ~CBaseObject () = default;

	virtual void remember () { nbReference.fetch_add (1, std::memory_order_relaxed); }
	virtual void forget ()
	{
		if (nbReference.fetch_sub (1, std::memory_order_acq_rel) == 1)
			delete this;
	}
	int32_t getNbReference () const { return nbReference.load (std::memory_order_relaxed); }

	virtual CMessageResult notify (CBaseObject* sender, IdStringPtr message) { return kMessageUnknown; }
	virtual CBaseObject* newCopy () const { return nullptr; }

private:
	std::atomic<int32_t> nbReference{1};
};

// Points slot at object, holding a reference to it and releasing the one
// held before; answers whether the slot changed.
template <class T>
bool rebind (T*& slot, T* object)
{
	if (slot == object)
		return false;
	if (object)
		object->remember ();
	if (slot)
		slot->forget ();
	slot = object;
	return true;
}

// Holds one reference to a CBaseObject.
template <class T>
class SharedPointer
{
public:
	SharedPointer () = default;
	SharedPointer (std::nullptr_t) {}
	SharedPointer (T* p, bool remember = true) : ptr (p)
	{
		if (ptr && remember)
			ptr->remember ();
	}
	SharedPointer (const SharedPointer& o) : SharedPointer (o.ptr) {}
	template <class U>
	SharedPointer (const SharedPointer<U>& o) : SharedPointer (o.get ())
	{}
	SharedPointer (SharedPointer&& o) noexcept : ptr (std::exchange (o.ptr, nullptr)) {}
	~SharedPointer () { reset (); }

	SharedPointer& operator= (const SharedPointer& o) { return *this = o.ptr; }
	SharedPointer& operator= (SharedPointer&& o) noexcept
	{
		if (this != &o)
		{
			reset ();
			ptr = std::exchange (o.ptr, nullptr);
		}
		return *this;
	}
	SharedPointer& operator= (T* p)
	{
		if (p != ptr)
		{
			if (p)
				p->remember ();
			reset ();
			ptr = p;
		}
		return *this;
	}

	void reset ()
	{
		if (auto p = std::exchange (ptr, nullptr))
			p->forget ();
	}
	T* get () const { return ptr; }
	T* operator->() const { return ptr; }
	T& operator* () const { return *ptr; }
	operator T* () const { return ptr; }
	explicit operator bool () const { return ptr != nullptr; }

	template <class U>
	SharedPointer<U> cast () const
	{
		return SharedPointer<U> (dynamic_cast<U*> (ptr));
	}

private:
	T* ptr{nullptr};
};

// Takes over the caller's reference.
template <class T>
SharedPointer<T> owned (T* p)
{
	return SharedPointer<T> (p, false);
}

// Adds a reference.
template <class T>
SharedPointer<T> shared (T* p)
{
	return SharedPointer<T> (p, true);
}

template <class T, class... Args>
SharedPointer<T> makeOwned (Args&&... args)
{
	return SharedPointer<T> (new T (std::forward<Args> (args)...), false);
}

} // namespace VSTGUI
