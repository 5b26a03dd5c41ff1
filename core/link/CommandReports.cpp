#include "core/link/CommandReports.h"

#include "core/services/QV_Log.h"

#include <cstdio>
#include <cstring>

constinit PacketOutQueue outq;

namespace {

packetBuf makeReport(std::uint8_t cmd, const void* value4, int b1, std::uint8_t b2)
{
    packetBuf r{};
    r.data[0] = cmd;
    r.data[1] = static_cast<std::uint8_t>(b1 & 0xFF);
    r.data[2] = b2;
    r.data[3] = 1;
    if (cmd != 0)
        std::memcpy(&r.data[4], value4, 4); // x86-64: already little-endian
    return r;
}

void queueReport(const packetBuf& report, int device)
{
    if (device < 0)
        return;
    QV_HID_Packet packet;
    std::memcpy(packet.report, report.data, sizeof packet.report);
    if (device == kAllUnits) {
        // The count is read again before every copy: units may come or go.
        for (int i = 0; i < oxuf.numOpened.load(); ++i) {
            packet.device = i & 0xFF;
            outq.push(packet);
        }
        return;
    }
    packet.device = device & 0xFF;
    outq.push(packet);
}

} // namespace

packetBuf makeCommandReport(std::uint8_t cmd, float value, int b1, std::uint8_t b2)
{
    static_assert(sizeof(float) == 4);
    return makeReport(cmd, &value, b1, b2);
}

packetBuf makeCommandReportRaw(std::uint8_t cmd, std::uint32_t word, int b1, std::uint8_t b2)
{
    return makeReport(cmd, &word, b1, b2);
}

void sendToDSPC(unsigned char cmd, float value, int device, int b1, bool, unsigned char b2)
{
    queueReport(makeCommandReport(cmd, value, b1, b2), device);
}

void sendToDSPCRaw(unsigned char cmd, std::uint32_t word, int device, int b1, unsigned char b2)
{
    queueReport(makeCommandReportRaw(cmd, word, b1, b2), device);
}

void sendDataToDevice(int device, const unsigned char* bytes, int len, int)
{
    if (len < 0 || len > 64 || (len > 0 && bytes == nullptr)) {
        char detail[64];
        std::snprintf(detail, sizeof detail, "%d", len);
        QV_Log::Get().i_writeToLog("Report dropped, bad length: ", detail);
        return;
    }
    QV_HID_Packet packet{};
    packet.device = device & 0xFF;
    if (len > 0)
        std::memcpy(packet.report, bytes, static_cast<std::size_t>(len));
    outq.push(packet);
}
