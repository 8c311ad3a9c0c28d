// A test of high with the further folder its line in the list adds.
#include "low/base.h"
#include "side/view.h"
