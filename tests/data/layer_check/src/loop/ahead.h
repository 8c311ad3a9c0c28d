// Uses a folder whose line comes later.
#pragma once
#include "later/after.h"
