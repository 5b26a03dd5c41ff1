// Exits 0 when a "MIDI Ondix" unit is on a real USB bus, 1 otherwise. The
// run scripts use it to choose the simulated units when none is plugged in.
// It only enumerates: nothing is opened or claimed.
#include <usb.h>

#include <cstdio>

int main()
{
	usb_init();
	usb_find_busses();
	usb_find_devices();
	int found = 0;
	for (struct usb_bus* bus = usb_get_busses(); bus; bus = bus->next)
		for (struct usb_device* dev = bus->devices; dev; dev = dev->next)
			if (dev->descriptor.idVendor == 0x16C0 && dev->descriptor.idProduct >= 0x0470 &&
			    dev->descriptor.idProduct <= 0x0475)
				++found;
	std::printf("%d unit(s) on USB\n", found);
	return found > 0 ? 0 : 1;
}
