// Units plugged in when a program starts on the fake libusb: the list in
// NOTABOARD_SIM_UNITS, e.g. "OXQ,OXIO:2" (model code, optional housing
// colour 0..5), or "none". The preloadable library plugs one OXQ unit when
// the variable is not set; the test library plugs nothing.
#include "sim/SimUnit.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace nbsim {

void plugDevicesFromEnvironment()
{
    const char* text = std::getenv("NOTABOARD_SIM_UNITS");
#ifdef NB_FAKEUSB_PRELOAD
    if (!text)
        text = "OXQ";
#endif
    if (!text)
        return;
    std::stringstream list(text);
    std::string entry;
    while (std::getline(list, entry, ',')) {
        if (entry.empty() || entry == "none")
            continue;
        SimUnit::Config config;
        const std::size_t colon = entry.find(':');
        const std::string code = entry.substr(0, colon);
        const SimModel* model = simModelByCode(code);
        if (!model) {
            std::fprintf(stderr, "simulated units: unknown model \"%s\" ignored\n", code.c_str());
            continue;
        }
        config.modelType = model->type;
        if (colon != std::string::npos) {
            const int colour = std::atoi(entry.c_str() + colon + 1);
            config.colour = colour >= 0 && colour <= 5 ? colour : 0;
        }
        plug(SimUnit::create(config));
    }
}

} // namespace nbsim
