// Its own line's folders.
#pragma once
#include "low/base.h"
#include "middle/allowed.h"
