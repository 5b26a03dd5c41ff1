// Stand-ins for operations that other work provides.
#include "app/pages/OXC_Transformer.h"

void OXC_Transformer::setPower(bool) {}
