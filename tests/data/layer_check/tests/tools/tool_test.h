// A folder of tests that mirrors no layer and has no line: it may include nothing.
#include "low/base.h"
