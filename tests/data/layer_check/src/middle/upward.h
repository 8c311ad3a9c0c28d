// A line above: refused.
#pragma once
#include "high/top.h"
