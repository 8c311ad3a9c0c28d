// Two lines down and one: both allowed; a system header is no folder.
#pragma once
#include <string>

#include "low/base.h"
#include "middle/allowed.h"
