// Its own list only.
#pragma once
#include "low/base.h"
#include "middle/allowed.h"
