// The folder of its line: allowed; a system header is no folder.
#pragma once
#include <string>

#include "middle/allowed.h"
