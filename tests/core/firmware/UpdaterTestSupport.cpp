#include "tests/core/firmware/UpdaterTestSupport.h"

#include "core/services/QV_Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <unistd.h>

namespace fwtest {

namespace {
int treeCounter = 0;
}

TempTree::TempTree()
{
	root = fs::temp_directory_path() /
	       ("nb-fwupd-" + std::to_string(::getpid()) + "-" + std::to_string(++treeCounter));
	fs::remove_all(root);
	fs::create_directories(home());
	fs::create_directories(firmware());
	::setenv("HOME", home().c_str(), 1);
	QV_Paths::Get().forget();
}

TempTree::~TempTree()
{
	fs::remove_all(root);
	QV_Paths::Get().forget();
}

std::string TempTree::log() const
{
	std::ifstream in(home() / ".QuartzVale" / "OXC_log.txt");
	std::stringstream s;
	s << in.rdbuf();
	return s.str();
}

std::string hexText(const std::map<uint32_t, uint8_t>& bytes)
{
	std::string text;
	auto record = [&text](uint32_t count, uint32_t address, uint32_t type, const std::vector<uint8_t>& data) {
		char head[16];
		std::snprintf(head, sizeof head, ":%02X%04X%02X", count, address & 0xFFFF, type);
		text += head;
		uint32_t sum = count + ((address >> 8) & 0xFF) + (address & 0xFF) + type;
		for (uint8_t b : data)
		{
			char hex[3];
			std::snprintf(hex, sizeof hex, "%02X", b);
			text += hex;
			sum += b;
		}
		char tail[4];
		std::snprintf(tail, sizeof tail, "%02X\n", (0x100 - (sum & 0xFF)) & 0xFF);
		text += tail;
	};
	uint32_t upper = 0;
	auto it = bytes.begin();
	while (it != bytes.end())
	{
		const uint32_t start = it->first;
		if ((start >> 16) != upper)
		{
			upper = start >> 16;
			record(2, 0, 4, {uint8_t(upper >> 8), uint8_t(upper)});
		}
		std::vector<uint8_t> data;
		uint32_t next = start;
		while (it != bytes.end() && it->first == next && data.size() < 16 && (next >> 16) == upper)
		{
			data.push_back(it->second);
			++next;
			++it;
		}
		record(uint32_t(data.size()), start, 0, data);
	}
	text += ":00000001FF\n";
	return text;
}

void writeImage(const TempTree& tree, const std::string& model, const std::string& colour,
                const std::string& text)
{
	fs::create_directories(tree.firmware() / model);
	const std::vector<uint8_t> image = encipherFirmwareText(text, firmwareKey());
	std::ofstream(tree.firmware() / model / (colour + ".hex"), std::ios::binary)
	    .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
}

std::vector<uint8_t> expectedFlash(const std::map<uint32_t, uint8_t>& bytes, uint32_t codeSize,
                                   uint32_t blockSize)
{
	std::vector<uint8_t> flash(codeSize, 0xFF);
	for (uint32_t block = 0; block < codeSize; block += blockSize)
	{
		bool data = block == 0;
		for (uint32_t a = block; a < block + blockSize && !data; ++a)
		{
			auto it = bytes.find(a);
			data = it != bytes.end() && it->second != 0xFF;
		}
		if (!data)
			continue;
		uint32_t end = block + blockSize;
		if (blockSize == 128 && end > codeSize - 2)
			end = codeSize - 2; // the last transfer is cut to the code size
		for (uint32_t a = block; a < end; ++a)
			if (auto it = bytes.find(a); it != bytes.end())
				flash[a] = it->second;
	}
	return flash;
}

std::vector<int> RecordingListener::states() const
{
	std::vector<int> out;
	for (const std::string& e : events())
		if (e[0] == 'S')
			out.push_back(std::stoi(e.substr(1)));
	return out;
}

std::vector<int> RecordingListener::messages() const
{
	std::vector<int> out;
	for (const std::string& e : events())
		if (e[0] == 'M')
			out.push_back(std::stoi(e.substr(1)));
	return out;
}

void expectLogInOrder(const std::string& log, const std::vector<std::string>& texts)
{
	size_t from = 0;
	for (const std::string& t : texts)
	{
		const size_t at = log.find(t, from);
		EXPECT_NE(at, std::string::npos) << "missing or out of order in the log: " << t << "\nlog:\n" << log;
		if (at == std::string::npos)
			return;
		from = at + t.size();
	}
}

} // namespace fwtest
