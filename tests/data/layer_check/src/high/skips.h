// A folder that the folder of its line reaches, but that its own line does not name: refused.
#pragma once
#include "low/base.h"
