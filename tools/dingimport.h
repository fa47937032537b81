// The import of the TU Chemnitz list: its entry function lives with its passes in tools/ding/.
#pragma once

#include "tools/ding/import.h"
