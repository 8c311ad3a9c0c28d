// Its line allows low, which it no longer uses.
#pragma once
