// A folder whose line is below: refused.
#pragma once
#include "high/top.h"
