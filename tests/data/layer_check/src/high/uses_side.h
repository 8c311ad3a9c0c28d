// Nothing in the stack uses the side layer.
#pragma once
#include "side/view.h"
