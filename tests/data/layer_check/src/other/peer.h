// A peer of low: may not use it.
#pragma once
#include "low/base.h"
