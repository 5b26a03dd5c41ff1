#pragma once
// The test artwork of the benchmarks: shapes in the form the artwork
// generator writes (polygons, cubic blobs and arc-made discs, fixed-point
// numbers each followed by a blank) and their colours.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

inline std::vector<std::string> makeShapes(int n)
{
	std::mt19937 rng(7);
	std::uniform_real_distribution<double> pos(20, 980), size(8, 60);
	auto num = [](double v) {
		char buf[32];
		std::snprintf(buf, sizeof buf, "%.3f ", v);
		return std::string(buf);
	};
	std::vector<std::string> shapes;
	for (int i = 0; i < n; ++i)
	{
		const double x = pos(rng), y = pos(rng), r = size(rng);
		std::string d;
		switch (i % 3)
		{
		case 0:
			d = "M " + num(x) + num(y);
			for (int k = 1; k < 7; ++k)
				d += "L " + num(x + r * std::cos(k * 0.9)) + num(y + r * std::sin(k * 1.1));
			break;
		case 1:
			d = "M " + num(x) + num(y) + "C " + num(x + r) + num(y - r) + num(x + 2 * r) + num(y + r) +
			    num(x + r) + num(y + 2 * r) + "c " + num(-r) + num(0) + num(-r) + num(-r) + num(-r) +
			    num(-2 * r);
			break;
		default:
			d = "m " + num(x) + num(y) + "a " + num(r) + num(r) + "0 1 1 " + num(2 * r) + "0 a " + num(r) +
			    num(r) + "0 1 1 " + num(-2 * r) + "0 ";
			break;
		}
		shapes.push_back(d + "Z ");
	}
	return shapes;
}

// 0xRRGGBBAA of shape i, at least half opaque.
inline uint32_t benchColour(size_t i) { return static_cast<uint32_t>((i + 1) * 2654435761u) | 0x80; }
