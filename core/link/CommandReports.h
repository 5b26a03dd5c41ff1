#pragma once
// The outbound report queue `outq` (host to units) and the two ways all other
// code queues a report for a unit.
//
// Command report, as built by sendToDSPC:
//   byte 0  command code
//   byte 1  first parameter (low 8 bits of b1; most often the jack)
//   byte 2  second parameter (output index, flag or sub-code)
//   byte 3  always 1
//   4..7    the value: a little-endian IEEE-754 float, or a raw 32-bit word
//           (key maps); all zero for command 0
//   8..63   zero
#include "core/link/CircularFifo.h"
#include "core/state/SharedState.h"

#include <cstdint>
#include <mutex>

using PacketFifo = CircularFifo<QV_HID_Packet, 255>;

// `outq` has several producers (GUI thread, the worker's notify callback, the
// firmware thread), so pushes are serialised by a lock held only for one push.
// The HID worker is its only consumer and pops without the lock.
class PacketOutQueue {
public:
    bool push(const QV_HID_Packet& packet)
    {
        std::lock_guard<std::mutex> lock(pushLock_);
        return fifo_.push(packet);
    }
    bool pop(QV_HID_Packet& packet) { return fifo_.pop(packet); }
    bool empty() const { return fifo_.empty(); }

private:
    std::mutex pushLock_;
    PacketFifo fifo_;
};

extern PacketOutQueue outq;

// Unit index that addresses every opened unit (0 .. oxuf.numOpened - 1).
inline constexpr int kAllUnits = 255;

// Builds the 64-byte command report for a float value.
packetBuf makeCommandReport(std::uint8_t cmd, float value, int b1, std::uint8_t b2);
// The same with a raw 32-bit word copied unchanged into bytes 4..7.
packetBuf makeCommandReportRaw(std::uint8_t cmd, std::uint32_t word, int b1, std::uint8_t b2);

// Queues a command report. A negative device queues nothing; kAllUnits
// queues one copy per opened unit in index order; any other value is stored
// as its low byte. A full queue drops the report (per copy for a broadcast).
// `flag` is accepted and ignored.
void sendToDSPC(unsigned char cmd, float value, int device, int b1, bool flag, unsigned char b2);

// The same for the key-map commands (35 to 38), whose 32-bit word must reach
// the unit bit for bit and so never passes through a float.
void sendToDSPCRaw(unsigned char cmd, std::uint32_t word, int device, int b1, unsigned char b2);

// Queues a report the caller built: its first `len` bytes, the rest zero, for
// one unit (no broadcast). A length outside 0..64 drops the report and logs.
// The fourth argument is ignored.
void sendDataToDevice(int device, const unsigned char* bytes, int len, int);
