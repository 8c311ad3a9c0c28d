// A folder that its line does not name: refused.
#pragma once
#include "side/view.h"
