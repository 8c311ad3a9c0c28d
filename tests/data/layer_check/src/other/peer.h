// A folder of no edges: may not use its neighbour.
#pragma once
#include "low/base.h"
