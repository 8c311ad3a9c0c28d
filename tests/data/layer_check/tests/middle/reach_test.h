// A test of middle: what middle reaches and the test support are allowed; a folder above is not.
#include "high/top.h"
#include "low/base.h"
#include "middle/allowed.h"
#include "support/helper.h"
